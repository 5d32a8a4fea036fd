/*
 * Builds and tears down a document that owns its pages, frames, attribute tables, editing helpers
 * and undo manager, and offers small lookups over them. The constructor enters the document in the
 * list kept by GetTemplateDocuments and the destructor takes it out, which is how NoteObjectFreed
 * reaches the live documents. Note counts and the layout mark are read through the typeset object.
 */
#include "model/document.h"

#include <algorithm>

#include "model/anchor_search.h"
#include "model/bullet.h"
#include "model/caret.h"
#include "model/column_block.h"
#include "model/font_array.h"
#include "model/frame.h"
#include "model/frame_list.h"
#include "model/grap_att.h"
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

IMPLEMENT_DYNCREATE(CTalDoc, CDocument)

CTalDoc::CTalDoc()
    : m_pPagination(std::make_unique<TLPagination>()),
      m_pTypesetInfo(std::make_unique<TLTypesetInfo>()),
      m_pFontArray(std::make_unique<TLFontArray>()),
      m_pParaAttArray(std::make_unique<TLParaAttArray>()),
      m_pTextAttArray(std::make_unique<TLTextAttArray>()),
      m_pStyleAttArray(std::make_unique<TLStyleAttArray>()),
      m_pAnchoredFrames(std::make_unique<TLFrameList>()),
      m_pMasterPages(std::make_unique<TLPageArray>(this)),
      m_pBodyPages(std::make_unique<TLPageArray>(this)),
      m_pBulletArray(std::make_unique<TLBulletArray>()),
      m_pTalOp(std::make_unique<TLTalOp>()),
      m_pTableOP(NewTableOp()),
      m_pCaret(std::make_unique<TLCaret>()),
      m_pSelectionSet(std::make_unique<TLSelectionSet>()),
      m_pUndoManager(NewUndoManager()),
      m_pAnchorCache(std::make_unique<TLAnchorCache>()) {
    m_pAnchoredFrames->m_pOwnerDoc = this;
    m_pTalOp->Attach(this);
    // The counter is shared by all documents and raised before use, so the first one gets 1.
    static DWORD s_nLastSerialNo = 0;
    m_nSerialNo = ++s_nLastSerialNo;
    GetTemplateDocuments().push_back(this);
}

CTalDoc::~CTalDoc() {
    std::vector<CTalDoc*>& docs = GetTemplateDocuments();
    // Leaving the list comes first, so a NoteObjectFreed call made while the members are destroyed
    // does not reach this half-dismantled document.
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
    // The members go in this order, not in the reverse of their declaration.
    m_pSelectionSet.reset();
    m_pCaret.reset();
    m_pTalOp.reset();
    m_pUndoManager.reset();
    m_pBulletArray.reset();
    m_pTypesetInfo.reset();
    m_pPagination.reset();
    m_pStyleAttArray.reset();
    m_pTextAttArray.reset();
    m_pParaAttArray.reset();
    m_pFontArray.reset();
    // Anchored frames hold lines that pages' anchors refer to by id only; pages go first.
    m_pBodyPages.reset();
    m_pMasterPages.reset();
    m_pAnchoredFrames.reset();
    m_pFormInfo.reset();
}

// The framework calls this when a document is reused or closed; being empty, it leaves the members
// in place until the destructor releases them.
void CTalDoc::DeleteContents() {}

void CTalDoc::SetTitle(LPCWSTR lpszTitle) {
    CDocument::SetTitle(lpszTitle);
}

void CTalDoc::SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU) {
    CDocument::SetPathName(lpszPathName, bAddToMRU);
}

BOOL CTalDoc::IsModified() {
    return CDocument::IsModified();
}

void CTalDoc::SetModifiedFlag(BOOL bModified) {
    CDocument::SetModifiedFlag(bModified);
}

BOOL CTalDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CTalDoc::OnCloseDocument() {
    CDocument::OnCloseDocument();
}

void CTalDoc::NoteObjectFreed() {
    // The call does not say which document held the object, so each listed one is notified.
    for (CTalDoc* doc : GetTemplateDocuments()) doc->NoteEdit();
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
    return BYTE(m_pTypesetInfo->m_pFootnote->m_dwRunning);
}

TLFrame* CTalDoc::FindAnchoredFrame(DWORD id) const {
    // During teardown the list pointer may already be reset; a lookup then finds nothing.
    return m_pAnchoredFrames ? m_pAnchoredFrames->FindById(id) : nullptr;
}

TLPageArray* CTalDoc::GetCurPageArray() const {
    return (m_dwFlags & DOC_EDIT_MASTER) ? m_pMasterPages.get() : m_pBodyPages.get();
}

short CTalDoc::GetCurPageCount() const {
    return GetCurPageArray()->GetCount();
}

TLLine* CTalDoc::GetFirstTextLine() const {
    // Reads the body pages even while master pages are being edited, so body positions keep the
    // same starting line. Pages are numbered from 1, and those without a line are skipped.
    for (int n = 1; n <= m_pBodyPages->GetCount(); ++n) {
        if (TLLine* line = m_pBodyPages->GetPage(n)->GetFirstLine()) return line;
    }
    return nullptr;
}

TLFrame* CTalDoc::NewFrame(BYTE kind) {
    // The frame gets a fresh id but joins no list here, so the caller has to place or delete it.
    TLFrame* frame = new TLFrame(kind);
    frame->m_nId = ++m_nLastFrameId;
    return frame;
}

void CTalDoc::EnsurePageBodyFrames(TLPage* page) {
    if (page && !page->GetFirstBodyFrame()) page->BuildColumnFrames();
}

std::vector<CTalDoc*>& GetTemplateDocuments() {
    // A local static is created on the first call, so it is ready however early a document is
    // constructed.
    static std::vector<CTalDoc*> documents;
    return documents;
}
