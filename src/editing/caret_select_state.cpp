// The context's selection state: clearing the caret or text selection, following a tap, and drawing
// what is selected after the view painted.
#include "layout/invalidate.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "tables/table_op.h"

namespace {

// Third flag byte of a frame, bit 0x02: select the whole text at the next tap.
const DWORD kSelectTextOnTap = 0x020000;

}  // namespace

void TLTalOp::ClearSelection() {
    TLCaret* caret = m_pCaret;
    if (!caret) return;
    if (caret->m_nState == CARET_SHOWN) caret->Hide();
    if (caret->m_nState == CARET_SELECTION) caret->UpdateMS();
    if (TLPage* page = caret->GetCurrentPage()) m_nCurPage = page->GetPageNumber();
    caret->m_nState = CARET_OFF;
}

void TLTalOp::DeselectAll() {
    TLCaret* caret = m_pCaret;
    if (!caret || !m_pSelection) return;
    TLFrame* first = m_pSelection->GetFirstFrame();
    if (const TLPage* page = first ? first->m_pPage : caret->GetCurrentPage())
        m_nCurPage = page->GetPageNumber();
    if (TLTableOP* tables = m_pDoc ? m_pDoc->m_pTableOP.get() : nullptr) {
        // A block shown on the current table ends with it (its cells leave the selection below):
        // the cells are painted again without the highlight, and no later tap inverts it back.
        if (tables->HasShownBlock()) tables->InvalidateRange(tables->m_Block);
        tables->m_bBlock = 0;
        tables->ResetCurrentTable();
    }
    if (first) {
        // The handles go with the picture under them.
        TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
        m_pSelection->RemoveAll();
    }
    // Hidden or its marking erased, off; it keeps its position for a later restore.
    caret->Deactivate();
}

void TLTalOp::ClearAllStatus() {
    if (m_pCaret) ClearSelection();
}

void TLTalOp::SyncCaretFrameState() {
    TLCaret* caret = m_pCaret;
    if (!caret || !caret->m_pLine) return;
    TLFrame* frame = nullptr;
    if (caret->m_nState == CARET_SHOWN) {
        frame = caret->m_pLine->GetFrame();
    } else if (caret->m_nState == CARET_SELECTION && caret->m_pAnchorLine &&
               caret->m_pAnchorLine->GetFrame() == caret->m_pLine->GetFrame()) {
        frame = caret->m_pLine->GetFrame();
    }
    if (!frame) return;
    if (frame->m_pPage) m_nCurPage = frame->m_pPage->GetPageNumber();
    if (frame->m_dwFlags & kSelectTextOnTap) {
        caret->SelectFrameText();
        frame->m_dwFlags &= ~kSelectTextOnTap;
    }
}

void TLTalOp::DrawSelection(HDC hdc) {
    TLCaret* caret = m_pCaret;
    if (!hdc || !caret || !m_pSelection) return;
    if (caret->m_nState == CARET_SELECTION && caret->m_pAnchorLine && caret->m_pLine)
        InvertSelection(hdc, caret->m_pAnchorLine, caret->m_pLine, caret->m_nAnchorIndex, caret->m_nIndex);
    // A cell block is inverted as the table engine shows it; else the selected frames get their
    // handles. Both in XOR: drawn again they go.
    TLTableOP* tables = m_pDoc ? m_pDoc->m_pTableOP.get() : nullptr;
    if (tables && tables->m_pOwner == this && tables->IsBlockHighlighted()) {
        CDC dc;
        dc.Attach(hdc);
        tables->InvertBlock(&dc);
        dc.Detach();
        return;
    }
    DrawSelectionMarks(hdc, m_pSelection, FALSE);
}
