// The caret into a frame anchored in the text it stands beside, and out of a frame anchored in text
// at the very end or start of that frame's text (past or before its anchor).
#include "layout/table_split.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_cells.h"
#include "tables/table_op.h"
#include "tables/table_walkers.h"

namespace {

WORD EnterLineEnd(const TLLine* line) {
    const int n = line ? line->GetCharCount() : 0;
    return WORD(n > 0 ? n - 1 : 0);
}

// The frame anchored by the node, when the document's anchored frames hold it.
TLFrame* AnchoredFrameOf(CTalDoc* doc, const TLCharNode* node) {
    return node && node->IsFrameAnchor() ? doc->FindAnchoredFrame(node->value) : nullptr;
}

// The caret shown at (line, index) and scrolled into view.
void ShowCaretAt(TLTalOp* op, TLLine* line, WORD index, BOOL notify) {
    op->m_pCaret->SetPosition(line, index, CARET_SHOWN, TRUE, notify);
    op->m_pCaret->Show();
    op->ScrollToCaret(line, index, 0);
}

// Into the anchored frame: a text frame at its start (forward) or end, a table in its first or last
// cell. 0 for other frames.
int EnterAnchoredFrame(TLTalOp* op, TLFrame* frame, BOOL forward) {
    if (IsTextFrameKind(frame)) {
        TLLine* line = forward ? frame->GetFirstLine() : frame->GetLastLine();
        if (!line) return 0;
        ShowCaretAt(op, line, forward ? 0 : EnterLineEnd(line), TRUE);
        return 1;
    }
    if (frame->m_nKind != FRAME_TABLE || !frame->m_pContent) return 0;
    TLTableOP* tables = op->SetActive();
    TLTable* part = static_cast<TLTable*>(frame->m_pContent);
    if (!tables || !tables->SetCurrentTable(part->m_nLinkId, frame, 1)) return 0;
    int row = 0, col = 0;
    TLCell* cell = forward ? GetTableFirstCell(frame) : GetTableLastCell(frame, &row, &col, true);
    if (!cell || !cell->m_pFrame || !tables->FindCellPosition(cell, &row, &col)) return 0;
    TLLine* line = forward ? cell->m_pFrame->GetFirstLine() : cell->m_pFrame->GetLastLine();
    if (!line) return 0;
    tables->m_nAnchorRow = tables->m_nCurRow = row;
    tables->m_nAnchorCol = tables->m_nCurCol = col;
    op->m_pCaret->SetPosition(line, forward ? 0 : EnterLineEnd(line), CARET_SHOWN, TRUE, FALSE);
    op->m_pCaret->Show();
    op->ScrollToCaret(line, op->m_pCaret->m_nIndex, 0);
    return 1;
}

// Out of the frame holding line past its anchor (forward) or before it.
int LeaveAnchoredFrame(TLTalOp* op, TLLine* line, BOOL forward) {
    CTalDoc* doc = op->m_pDoc;
    TLFrame* frame = line->GetFrame();
    if (!frame) return 0;
    if (frame->m_nKind == FRAME_CELL) {
        TLCell* cell = frame->m_pOwnerCell;
        TLTable* part = cell ? TLCell::GetTable(cell) : nullptr;
        if (!part) return 0;
        TLCell* edge = forward ? part->GetCell(part->m_nRows - 1, part->m_nCols - 1) : part->GetCell(0, 0);
        if (edge != cell) return 0;
        frame = TLCell::GetTableFrame(cell);
        if (!frame) return 0;
    }
    if (!frame->GetAnchoringMode()) return 0;
    TLPosition anchor;
    if (!TE::GetAnchorPositionInPage(doc, frame->m_nId, &anchor, ANCHOR_SEARCH_ALL) || !anchor.IsValid())
        return 0;
    TLFrame* host = anchor.m_pLine->GetFrame();
    if (!host) return 0;
    const int index = anchor.m_nIndex + (forward ? 1 : 0);
    // Between two parts of one table split over pages the caret has nowhere to stand.
    if (host->m_nKind == FRAME_BODY && TE::IsBetweenLinkedTables(doc, anchor.m_pLine, index)) return 0;
    BOOL notify = TRUE;
    if (host->m_nKind == FRAME_CELL) {
        TLTableOP* tables = op->SetActive();
        if (tables && tables->EnterCellFrame(host)) notify = FALSE;
    }
    ShowCaretAt(op, anchor.m_pLine, WORD(index), notify);
    return 1;
}

}  // namespace

int TLTalOp::CaretEnterFrameForward(TLLine* line, int index) {
    if (!m_pDoc || !m_pCaret || !line || !line->GetFrame() || index < 0) return 0;
    if (index < line->GetCharCount())
        if (TLFrame* frame = AnchoredFrameOf(m_pDoc, line->GetNodeAt(index)))
            if (EnterAnchoredFrame(this, frame, TRUE)) return 1;
    TLFrame* frame = line->GetFrame();
    if (frame->GetLastLine() != line || index < line->GetCharCount() - 1) return 0;
    return LeaveAnchoredFrame(this, line, TRUE);
}

int TLTalOp::CaretEnterFrameBackward(TLLine* line, int index) {
    if (!m_pDoc || !m_pCaret || !line || !line->GetFrame() || index < 0) return 0;
    TLPosition pos(line, WORD(index));
    if (TLFrame* frame = AnchoredFrameOf(m_pDoc, pos.GetPrevNode(FALSE)))
        if (EnterAnchoredFrame(this, frame, FALSE)) return 1;
    if (index != 0 || line->GetFrame()->GetFirstLine() != line) return 0;
    return LeaveAnchoredFrame(this, line, FALSE);
}
