/*
 * Owns the parts of an open document and connects them with its compound storage. The constructor
 * creates the page arrays, attribute tables, undo and editing objects and enters the document in
 * the global template list; the destructor undoes both. Lookups forward to those parts, with the
 * master-edit flag choosing which page array counts as current. Objects are read and written one
 * per stream through an archive that carries the document pointer, and this needs the root storage
 * to be set.
 */
#include "files/tal_doc.h"

#include <algorithm>

#include "model/anchor_search.h"
#include "model/bullet.h"
#include "model/caret.h"
#include "model/column_block.h"
#include "model/font_array.h"
#include "model/frame.h"
#include "model/frame_list.h"
#include "model/note_settings.h"
#include "model/page.h"
#include "model/page_array.h"
#include "model/page_form.h"
#include "model/pagination.h"
#include "model/para_att_array.h"
#include "model/selection_set.h"
#include "model/style_att_array.h"
#include "model/tal_op.h"
#include "model/text_att_array.h"
#include "model/typeset_info.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/ole_stream_file.h"
#include "shell/main_frame.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

CTalDoc::CTalDoc()
    : m_pMasterPages(new TLPageArray(this)),
      m_pBodyPages(new TLPageArray(this)),
      m_pAnchoredFrames(new TLFrameList),
      m_pFonts(new TLFontArray),
      m_pParaAtts(new TLParaAttArray),
      m_pTextAtts(new TLTextAttArray),
      m_pStyles(new TLStyleAttArray),
      m_pPagination(new TLPagination),
      m_pTypesetInfo(new TLTypesetInfo),
      m_pBullets(new TLBulletArray),
      m_pUndoManager(new TLUndoManager),
      m_pTalOp(new TLTalOp),
      m_pCaret(new TLCaret),
      m_pSelection(new TLSelectionSet) {
    m_pAnchoredFrames->m_pOwnerDoc = this;
    m_pTalOp->Attach(this);
    // Shared by all documents of the process, so serial numbers start at 1 and go up even after
    // documents are destroyed. The increment takes no lock.
    static DWORD s_nLastSerialNo = 0;
    m_nSerialNo = ++s_nLastSerialNo;
    GetTemplateDocuments().push_back(this);
}

CTalDoc::~CTalDoc() {
    // Leaves the list before any member is deleted, so that nobody walking it meets a
    // half-destroyed document.
    std::vector<CTalDoc*>& docs = GetTemplateDocuments();
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
    delete m_pSelection;
    delete m_pCaret;
    delete m_pTalOp;
    delete m_pUndoManager;
    delete m_pBullets;
    delete m_pTypesetInfo;
    delete m_pPagination;
    delete m_pStyles;
    delete m_pTextAtts;
    delete m_pParaAtts;
    delete m_pFonts;
    // Anchored frames hold lines that pages' anchors refer to by id only; pages go first.
    delete m_pBodyPages;
    delete m_pMasterPages;
    delete m_pAnchoredFrames;
    delete m_pFormInfo;
    // A later document may get this address; the anchor cache must not answer for it.
    TE::ForgetAnchorCacheDocument(this);
}

WORD CTalDoc::GetFootnoteCount() const {
    return m_pTypesetInfo->m_pFootnote->m_wCount;
}

WORD CTalDoc::GetEndnoteCount() const {
    return m_pTypesetInfo->m_pEndnote->m_wCount;
}

WORD CTalDoc::GetNoteLayoutMark() const {
    return m_pTypesetInfo->m_wNoteLayoutMark;
}

void CTalDoc::SetNoteLayoutMark(WORD mark) {
    m_pTypesetInfo->m_wNoteLayoutMark = mark;
}

BYTE CTalDoc::GetFootnotePlacement() const {
    // Only the low byte survives the cast: a running value of 0x0102 gives 2.
    return BYTE(m_pTypesetInfo->m_pFootnote->m_dwRunning);
}

BOOL CTalDoc::GetShownPageRange(int& first, int& last) const {
    // One view per document: the pages its own context shows.
    const CTalView* view = m_pTalOp ? m_pTalOp->m_pView : nullptr;
    // The range comes from the operation object of the view, which need not be the document's own
    // m_pTalOp. Without a view or its object the result is FALSE and both outputs keep their old
    // values.
    const TLTalOp* op = view ? view->GetTalOp() : nullptr;
    if (!op) return FALSE;
    first = op->m_nFirstPage;
    last = op->m_nLastPage;
    return TRUE;
}

TLFrame* CTalDoc::FindAnchoredFrame(DWORD id) const {
    return m_pAnchoredFrames ? m_pAnchoredFrames->FindById(id) : nullptr;
}

TLPageArray* CTalDoc::GetCurPageArray() const {
    return (m_dwFlags & DOC_EDIT_MASTER) ? m_pMasterPages : m_pBodyPages;
}

short CTalDoc::GetCurPageCount() const {
    return GetCurPageArray()->GetCount();
}

TLLine* CTalDoc::GetFirstTextLine() const {
    // Page numbers start at 1 and the count itself is valid, hence the inclusive bound. Pages
    // without a line are passed over; this looks at body pages even while the master pages are
    // being edited.
    for (int n = 1; n <= m_pBodyPages->GetCount(); ++n) {
        if (TLLine* line = m_pBodyPages->GetPage(n)->GetFirstLine()) return line;
    }
    return nullptr;
}

TLFrame* CTalDoc::NewFrame(BYTE kind) {
    TLFrame* frame = new TLFrame(kind);
    // The counter is raised before use, so an id is never the counter's old value. The caller
    // receives the frame without it being entered in any list here.
    frame->m_nId = ++m_nLastFrameId;
    return frame;
}

void CTalDoc::EnsurePageBodyFrames(TLPage* page) {
    // Builds column frames only when the page has no body frame yet, so repeated calls do not
    // build them twice.
    if (page && !page->GetFirstBodyFrame()) page->BuildColumnFrames();
}

BOOL CTalDoc::ReadObjectStream(LPCWSTR name, CObject* obj) {
    if (!m_lpRootStg || !obj) return FALSE;
    COleStreamFile file;
    if (!file.OpenStream(m_lpRootStg, name, CFile::modeRead | CFile::shareExclusive)) return FALSE;
    try {
        CArchive ar(&file, CArchive::load);
        // Set before Serialize so that the objects being read can reach their document through the
        // archive.
        ar.m_pDocument = this;
        obj->Serialize(ar);
        ar.Close();
    } catch (CException&) {
        // A failure halfway leaves obj with whatever it had read by then; the caller must not
        // treat it as whole after FALSE.
        return FALSE;
    }
    return TRUE;
}

void CTalDoc::WriteObjectStream(LPCWSTR name, CObject* obj) {
    // Unlike reading, writing reports every failure by exception, including a missing storage or
    // object, so a caller cannot overlook a stream that was not written.
    if (!m_lpRootStg || !obj) AfxThrowUserException();
    COleStreamFile file;
    CFileException error;
    if (!file.CreateStream(m_lpRootStg, name,
                           CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError);
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = this;
    obj->Serialize(ar);
    // Closing the archive flushes its buffer into the stream, and must happen while file is still
    // alive.
    ar.Close();
}

DWORD CTalDoc::CountStreams() const {
    if (!m_lpRootStg) return 0;
    IEnumSTATSTG* items = nullptr;
    if (FAILED(m_lpRootStg->EnumElements(0, nullptr, 0, &items)) || !items) return 0;
    DWORD n = 0;
    STATSTG stat;
    ULONG fetched = 0;
    // Elements are fetched one at a time. Only streams directly under the root count; a substorage
    // is passed over and not entered.
    while (items->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        if (stat.type == STGTY_STREAM) ++n;
        // Next allocates the name for each element, whatever its type, so it is freed outside the
        // stream test.
        CoTaskMemFree(stat.pwcsName);
    }
    items->Release();
    return n;
}
