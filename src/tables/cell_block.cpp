// The cell block: a rectangle of cells of the current table selected by the pen, by the block
// commands or directly. While it is shown the caret is off, the cells are inverted and the selection
// set holds their text frames.
#include <algorithm>

#include "model/base/object_services.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "tables/owner_dc.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_commands.h"
#include "tables/table_op.h"
#include "tables/table_parts.h"
#include "tables/table_undo_services.h"

namespace {

// The block from two corners, normalised and closed over merged areas.
void SetBlockFromCorners(TLTableOP* tables, int row1, int col1, int row2, int col2) {
    const int a[2] = {row1, col1};
    const int b[2] = {row2, col2};
    TLTableOP::NormalizeRange(tables->m_Block, a, b);
    tables->ExpandRangeToMerges(tables->m_Block);
}

void SetBlockFromDragCorners(TLTableOP* tables) {
    SetBlockFromCorners(tables, tables->m_nBlockAnchorRow, tables->m_nBlockAnchorCol, tables->m_nBlockEndRow,
                        tables->m_nBlockEndCol);
}

void FillSelection(TLTableOP* tables) {
    TLSelectionSet* set = tables->m_pOwner ? tables->m_pOwner->m_pSelection : nullptr;
    if (!set) return;
    set->RemoveAll();
    tables->AddRangeToSelection(set, tables->m_Block);
}

}  // namespace

void TLTableOP::AddRangeToSelection(TLSelectionSet* set, const int range[4]) {
    if (!set || !range) return;
    for (int r = range[0]; r <= range[2]; ++r) {
        TLCell* cell = GetCell(r, range[1]);
        // The cell is looked up once per row and then followed along its links; a row that ends
        // early just adds fewer frames.
        for (int c = range[1]; c <= range[3] && cell; ++c, cell = TLCell::GetNextCell(cell))
            if (cell->m_pFrame) set->Add(cell->m_pFrame);
    }
}

// Replaces an existing block without a drag. The old highlight is inverted away first, while
// m_Block still describes it. Returns 0 without a current table.
int TLTableOP::SelectBlock(int row1, int col1, int row2, int col2) {
    if (!m_pPart) return 0;
    TLCaret* caret = m_pOwner ? m_pOwner->m_pCaret : nullptr;
    if (m_bBlock) ClearBlock(nullptr);
    TakeCaretOff(caret);
    SetBlockFromCorners(this, row1, col1, row2, col2);
    FillSelection(this);
    m_bBlock = 1;
    // The callers repaint: the view's paint shows this block.
    for (int i = 0; i < 4; ++i) m_ShownBlock[i] = m_Block[i];
    return 1;
}

void TLTableOP::ClearBlock(CDC* dc) {
    {
        TLOwnerDC owned(m_pOwner, dc);
        // Inverting the block again removes its highlight, so this needs m_Block unchanged since
        // it was shown. The selection set is emptied even if no block was up.
        if (m_bBlock) InvertBlock(owned.Get());
    }
    m_bBlock = 0;
    if (m_pOwner && m_pOwner->m_pSelection) m_pOwner->m_pSelection->RemoveAll();
}

void TLTableOP::LeaveTable(CDC* dc) {
    // The block goes first, while the current table that its cells belong to is still set.
    if (m_pPart && m_bBlock) ClearBlock(dc);
    ResetCurrentTable();
    m_bMergeTool = 0;
    m_bUnmergeTool = 0;
}

int TLTableOP::IsPointInBlock(int x, int y) {
    if (!m_pOwner || !m_bBlock || !m_pPart) return 0;
    const POINT pt = {x, y};
    TLFrame* frame = m_pOwner->HitTestAtScreenPoint(&pt);
    if (!frame || frame->m_nKind != FRAME_CELL) return 0;
    for (int r = m_Block[0]; r <= m_Block[2]; ++r) {
        TLCell* cell = GetCell(r, m_Block[1]);
        for (int c = m_Block[1]; c <= m_Block[3] && cell; ++c, cell = TLCell::GetNextCell(cell))
            if (cell->m_pFrame == frame) return 1;
    }
    return 0;
}

// Turns the caret off and returns the cell it stood in, or null if it is not in a cell's text. The
// block commands give up on null.
TLCell* TLTableOP::TakeCaretForBlock() {
    TLCaret* caret = m_pOwner ? m_pOwner->m_pCaret : nullptr;
    if (!m_pPart || !caret || caret->m_nSavedFrameKind != FRAME_CELL) return nullptr;
    TakeCaretOff(caret);
    TLFrame* frame = caret->m_pFrame;
    return frame && frame->m_nKind == FRAME_CELL ? frame->m_pOwnerCell : nullptr;
}

// Starts a drag according to m_nBlockDrag. With 0, a press in a cell, the anchor is noted and
// nothing is highlighted yet. With 3 the anchor is the bottom row of the pressed column, with 4
// the last column of the pressed row, with 5 the cell itself, and that block is highlighted at
// once: pressing row 0 of column 2 in a table of 6 rows gives rows 0 to 5.
int TLTableOP::BeginBlockDrag(CDC* dc, const int cell[2]) {
    if (!cell) return 0;
    switch (m_nBlockDrag) {
        case 0:
            m_nBlockAnchorRow = m_nBlockEndRow = cell[0];
            m_nBlockAnchorCol = m_nBlockEndCol = cell[1];
            SetBlockFromDragCorners(this);
            m_nBlockDrag = 1;
            m_bBlock = 0;
            return 1;
        case 3:
            m_nBlockAnchorRow = m_nTotalRows - 1;
            m_nBlockAnchorCol = cell[1];
            break;
        case 4:
            m_nBlockAnchorRow = cell[0];
            m_nBlockAnchorCol = m_nCols - 1;
            break;
        case 5:
            m_nBlockAnchorRow = cell[0];
            m_nBlockAnchorCol = cell[1];
            break;
        default:
            return 0;
    }
    m_nBlockEndRow = cell[0];
    m_nBlockEndCol = cell[1];
    m_bBlock = 0;
    SetBlockFromDragCorners(this);
    InvertBlockChange(dc);
    // The highlight is up, but the block does not count as selected until EndBlockDrag has filled
    // the selection set.
    m_bBlock = 0;
    return 1;
}

int TLTableOP::TrackBlockDrag(CDC* dc, const int cell[2]) {
    if (!cell) return 0;
    if (m_nBlockDrag == 0) {
        m_nBlockDrag = 1;
        return 1;
    }
    if (m_nBlockDrag < 1 || m_nBlockDrag > 5) return 0;
    // A press on a row, column or cell shows its block before the drag: that highlight is what
    // the next change inverts from.
    const BOOL shown = m_nBlockDrag >= 3 || m_bBlock;
    m_nBlockDrag = 2;
    // Back on the anchor the highlight is taken off, and m_bBlock = 0 tells the next move that
    // there is nothing to invert from.
    if (cell[0] == m_nBlockAnchorRow && cell[1] == m_nBlockAnchorCol) {
        if (shown) InvertBlock(dc);
        m_bBlock = 0;
        return 1;
    }
    m_nBlockEndRow = cell[0];
    m_nBlockEndCol = cell[1];
    m_bBlock = shown;
    SetBlockFromDragCorners(this);
    InvertBlockChange(dc);
    return 1;
}

// Finishes the drag and fills the selection set from the final block. In states 3 to 5 the pen has
// not moved, so the block from the press is kept as it is. In state 0 or 1 it was a plain click:
// the state returns to 0 and no block is made.
int TLTableOP::EndBlockDrag(CDC* dc, const int cell[2]) {
    if (!cell) return 0;
    if (m_nBlockDrag == 2) {
        const BOOL shown = m_bBlock;
        if (cell[0] == m_nBlockAnchorRow && cell[1] == m_nBlockAnchorCol) {
            // Back on the anchor: no block remains.
            if (shown) InvertBlock(dc);
            m_nBlockEndRow = cell[0];
            m_nBlockEndCol = cell[1];
            SetBlockFromDragCorners(this);
            m_bBlock = 0;
            return 1;
        }
        m_nBlockEndRow = cell[0];
        m_nBlockEndCol = cell[1];
        SetBlockFromDragCorners(this);
        m_bBlock = shown;
        InvertBlockChange(dc);
    } else if (m_nBlockDrag < 3 || m_nBlockDrag > 5) {
        m_nBlockDrag = 0;
        return 0;
    }
    FillSelection(this);
    m_bBlock = 1;
    return 1;
}

namespace {

// The block commands: from the caret cell, one move, the free corner to where the caret went.
template <typename Move>
void ExtendBlockBy(TLTableOP* tables, Move move) {
    // Runs one keyboard step as a complete drag: begin, track, end. The first command anchors the
    // block at the current cell; later ones keep that anchor and move the free corner. From row 2,
    // column 1, two steps right give columns 1 to 2, then 1 to 3, if no merged area widens them.
    // Stepping back onto the anchor removes the block.
    if (!tables->m_pPart) return;
    TLCell* cell = tables->TakeCaretForBlock();
    if (!cell) return;
    TLOwnerDC dc(tables->m_pOwner, nullptr);
    if (!tables->m_bBlock) {
        tables->m_nBlockDrag = 0;
        const int at[2] = {tables->m_nCurRow, tables->m_nCurCol};
        tables->BeginBlockDrag(dc.Get(), at);
    } else {
        // The drag goes on from where the last command left it.
        tables->m_nBlockDrag = 2;
    }
    move(tables->GetCell(tables->m_nCurRow, tables->m_nCurCol));
    const int to[2] = {tables->m_nCurRow, tables->m_nCurCol};
    tables->TrackBlockDrag(dc.Get(), to);
    tables->EndBlockDrag(dc.Get(), to);
    // Whatever the move did to the caret, it must be off while the block is shown.
    if (TLCaret* caret = tables->m_pOwner->m_pCaret) {
        caret->Hide();
        caret->m_nState = CARET_OFF;
    }
}

}  // namespace

void TLTableOP::SelectCurrentCell() {
    if (!m_pPart || !TakeCaretForBlock()) return;
    TLOwnerDC dc(m_pOwner, nullptr);
    if (m_bBlock) ClearBlock(dc.Get());
    // State 5 makes BeginBlockDrag highlight the single cell, and EndBlockDrag accepts it without
    // a move in between.
    m_nBlockDrag = 5;
    const int at[2] = {m_nCurRow, m_nCurCol};
    BeginBlockDrag(dc.Get(), at);
    EndBlockDrag(dc.Get(), at);
}

void TLTableOP::SelectAllCells() {
    if (!m_pPart || !TakeCaretForBlock()) return;
    TLOwnerDC dc(m_pOwner, nullptr);
    if (m_bBlock) ClearBlock(dc.Get());
    m_nBlockDrag = 0;
    // Each move updates m_nCurRow and m_nCurCol, and the next one starts from there. The top left
    // cell becomes the anchor and the bottom right cell the free corner.
    MoveToRowStart(GetCell(m_nCurRow, m_nCurCol));
    MoveToColumnTop(GetCell(m_nCurRow, m_nCurCol));
    const int start[2] = {m_nCurRow, m_nCurCol};
    BeginBlockDrag(dc.Get(), start);
    MoveToRowEnd(GetCell(m_nCurRow, m_nCurCol));
    MoveToColumnBottom(GetCell(m_nCurRow, m_nCurCol));
    const int end[2] = {m_nCurRow, m_nCurCol};
    TrackBlockDrag(dc.Get(), end);
    EndBlockDrag(dc.Get(), end);
    if (TLCaret* caret = m_pOwner->m_pCaret) {
        caret->Hide();
        caret->m_nState = CARET_OFF;
    }
}

void TLTableOP::ExtendBlockLeft() {
    ExtendBlockBy(this, [this](TLCell* c) { MoveToCellLeft(c, FALSE); });
}

void TLTableOP::ExtendBlockRight() {
    ExtendBlockBy(this, [this](TLCell* c) { MoveToCellRight(c, FALSE); });
}

void TLTableOP::ExtendBlockUp() {
    ExtendBlockBy(this, [this](TLCell* c) { MoveToCellUp(c, FALSE); });
}

void TLTableOP::ExtendBlockDown() {
    ExtendBlockBy(this, [this](TLCell* c) { MoveToCellDown(c, FALSE); });
}

void TLTableOP::ExtendBlockToRowStart() {
    ExtendBlockBy(this, [this](TLCell* c) { MoveToRowStart(c); });
}

void TLTableOP::ExtendBlockToRowEnd() {
    ExtendBlockBy(this, [this](TLCell* c) { MoveToRowEnd(c); });
}

void TLTableOP::ExtendBlockToTop() {
    ExtendBlockBy(this, [this](TLCell* c) { MoveToColumnTop(c); });
}

void TLTableOP::ExtendBlockToBottom() {
    ExtendBlockBy(this, [this](TLCell* c) { MoveToColumnBottom(c); });
}

namespace {

// The cell's text becomes one empty paragraph that keeps the first paragraph's attribute; the
// frames anchored in the text go with it, into the step's record. 0 when the cell had nothing to
// empty.
int EmptyCellText(CTalDoc* doc, TLFrame* frame, TLTableUndoStep& step) {
    TLLine* first = frame->GetFirstLine();
    if (!first) return 0;
    // A single line with at most one character counts as empty already, so it is left alone and
    // nothing is recorded for it.
    if (first == frame->GetLastLine() && first->GetCharCount() <= 1) return 0;
    // Read before the line list is replaced, as the first line goes with the old list.
    const WORD paraAtt = first->m_nParaAtt;
    step.ReleaseFrames(doc, frame);
    TLCaret* caret = doc->m_pCaret.get();
    // Also settled before the replacement: a caret in this text would otherwise keep pointing at a
    // line of the old list. It is moved to the start of the new line below.
    const BOOL caretHere = caret && caret->m_pLine && caret->m_pLine->GetFrame() == frame;
    frame->SetLineList(new TLLineList);
    doc->CreateEmptyLineList(frame);
    TLLine* line = frame->GetFirstLine();
    if (!line) return 0;
    line->m_nParaAtt = paraAtt;
    if (caretHere) {
        caret->m_pLine = caret->m_pAnchorLine = line;
        caret->m_nIndex = caret->m_nAnchorIndex = 0;
    }
    return 1;
}

}  // namespace

int TLTableOP::ClearBlockText(const int range[4], TLTableUndoStep& step) {
    CTalDoc* doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    if (!doc || !range) return 0;
    for (int r = range[0]; r <= range[2]; ++r) {
        TLCell* cell = GetCell(r, range[1]);
        for (int c = range[1]; c <= range[3]; ++c, cell = cell ? TLCell::GetNextCell(cell) : nullptr) {
            if (!cell || !cell->m_pFrame) return 0;
            // Covered cells keep their text; the merged area is emptied through its uncovered
            // cell.
            if (cell->IsCovered()) continue;
            if (cell->m_bHasFormula && cell->m_pFormula) {
                cell->m_pFormula[0] = 0;
                cell->m_pFormula[256] = 0;
            }
            EmptyCellText(doc, cell->m_pFrame, step);
        }
    }
    // The range is laid out once, after its cells have been emptied, instead of once per cell.
    ReformatRangeCells(doc, range);
    return 1;
}
