#include "files/tal_doc.h"

#include "editing/caret.h"
#include "model/bullet.h"
#include "model/font_array.h"
#include "model/frame.h"
#include "model/frame_list.h"
#include "model/note_settings.h"
#include "model/page.h"
#include "model/page_array.h"
#include "model/pagination.h"
#include "model/para_att_array.h"
#include "model/style_att_array.h"
#include "model/tal_op.h"
#include "model/text_att_array.h"
#include "model/typeset_info.h"
#include "undo/undo_manager.h"

CTalDoc::CTalDoc()
    : m_pMasterPages(new TLPageArray),
      m_pBodyPages(new TLPageArray),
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
      m_pCaret(new TLCaret) {
    m_pMasterPages->m_pDocument = this;
    m_pBodyPages->m_pDocument = this;
    m_pAnchoredFrames->m_pOwnerDoc = this;
    m_pTalOp->m_pDoc = this;
    m_pTalOp->m_pCaret = m_pCaret;
    m_pCaret->m_pOp = m_pTalOp;
}

CTalDoc::~CTalDoc() {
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
    for (int n = 1; n <= m_pBodyPages->GetCount(); ++n) {
        if (TLLine* line = m_pBodyPages->GetPage(n)->GetFirstLine()) return line;
    }
    return nullptr;
}

TLFrame* CTalDoc::NewFrame(BYTE kind) {
    TLFrame* frame = new TLFrame(kind);
    frame->m_nId = ++m_nLastFrameId;
    return frame;
}
