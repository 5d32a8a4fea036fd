// Entering and leaving master-page editing: the body pages and the master pages each keep their
// own zoom, shown pages, scroll origin and work area.
#include <utility>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "objedit/track_state.h"

int TLTalOp::EditMasterPage(BOOL bEnter) {
    TLTalOp* op = this;
    CTalDoc* doc = op->m_pDoc;
    op->m_nCurPage = 0;
    g_ptTrack = {0, 0};
    if (!doc || !doc->m_pMasterPages || !doc->m_pBodyPages) return 0;
    const bool editing = (doc->m_dwFlags & DOC_EDIT_MASTER) != 0;
    if ((bEnter != FALSE) == editing) return 0;
    // The caret and the frame selection belong to the pages being left.
    op->DeselectAll();
    if (op->m_pCaret) {
        if (op->m_pCaret->m_nState != CARET_OFF) op->m_pCaret->Deactivate();
        op->m_pCaret->Reset();
    }
    if (editing)
        doc->m_dwFlags &= ~DWORD(DOC_EDIT_MASTER);
    else
        doc->m_dwFlags |= DOC_EDIT_MASTER;
    doc->m_pMasterPages->ClearMasterRefs();
    // Each page array is shown again from where the view left it.
    std::swap(op->m_nZoom, op->m_nAltZoom);
    std::swap(op->m_nFirstPage, op->m_nAltFirstPage);
    std::swap(op->m_nLastPage, op->m_nAltLastPage);
    std::swap(op->m_ptScroll, op->m_ptAltScroll);
    std::swap(op->m_szWork, op->m_szAltWork);
    op->m_nCurPage = 0;
    TLPageArray* pages = doc->GetCurPageArray();
    op->LayoutPageOrigins(pages, 1);
    op->UpdateWorkArea();
    op->AdjustScrollOrigin();
    op->UpdateVisiblePages();
    // Every view lays the other pages out and redraws.
    doc->UpdateAllViews(nullptr, 0x01 | kHintPageCount, pages);
    return 1;
}
