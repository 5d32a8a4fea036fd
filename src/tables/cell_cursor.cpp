// The caret between the cells of the current table: the cursor cell (the grid position the caret
// logically stands on, possibly covered by a merge) and the caret cell (its merge owner, whose text
// frame holds the caret), the moves between them and out of the table, and making a table current.
#include <algorithm>

#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_cells.h"
#include "tables/table_op.h"
#include "tables/table_walkers.h"

namespace {

enum TLCellMove {
    CELL_MOVE_LEFT = 2,
    CELL_MOVE_RIGHT = 3,
    CELL_MOVE_UP = 4,
    CELL_MOVE_DOWN = 5,
    CELL_MOVE_ROW_START = 6,
    CELL_MOVE_ROW_END = 7,
    CELL_MOVE_COLUMN_TOP = 8,
    CELL_MOVE_COLUMN_BOTTOM = 9,
};

// Where the caret lands in the target cell of a move.
enum TLCellLanding {
    LAND_LAST_LINE_END,
    LAND_FIRST_LINE_START,
    LAND_FIRST_LINE_AT_X,
    LAND_LAST_LINE_AT_X,
};

// The index of the last character, not one past it: a line of 5 gives 4. A null or empty line
// gives 0.
WORD LineEndIndex(const TLLine* line) {
    const int n = line ? line->GetCharCount() : 0;
    return WORD(n > 0 ? n - 1 : 0);
}

TLCaret* OwnerCaret(TLTalOp* owner) {
    return owner ? owner->m_pCaret : nullptr;
}

}  // namespace

// Merge offsets are relative to the cell that carries them. A covered cell at (3, 2) with top -1
// and left -2 has its owner at (2, 0). A sum below 0 falls back to the given row or column, and a
// null or unmerged cell is its own owner.
void TLCell::GetOwnerPosition(const TLCell* cell, int row, int col, int* r, int* c) {
    int outRow = row;
    int outCol = col;
    if (cell && cell->m_nMergeState != MERGE_NONE) {
        outRow = row + cell->m_nMergeTop >= 0 ? row + cell->m_nMergeTop : row;
        outCol = col + cell->m_nMergeLeft >= 0 ? col + cell->m_nMergeLeft : col;
    }
    if (r) *r = outRow;
    if (c) *c = outCol;
}

void TLCell::GetSpanEndPosition(const TLCell* cell, int row, int col, int* r, int* c) {
    const BOOL merged = cell && cell->m_nMergeState != MERGE_NONE;
    if (r) *r = merged ? row + cell->m_nMergeBottom : row;
    if (c) *c = merged ? col + cell->m_nMergeRight : col;
}

// The answer comes from the frame of the caret's line, not from m_nCurRow and m_nCurCol, and is
// null unless the caret is shown.
TLCell* TLTableOP::GetCaretCell() {
    TLCaret* caret = OwnerCaret(m_pOwner);
    if (!m_pPart || !caret || caret->m_nState != CARET_SHOWN || !caret->m_pLine) return nullptr;
    TLFrame* frame = caret->m_pLine->GetFrame();
    return frame && frame->m_nKind == FRAME_CELL ? frame->m_pOwnerCell : nullptr;
}

// This reads the cell at the bottom right of the merge, not the owner, so a caret leaving the
// table forward starts from the end of the whole span.
TLLine* TLTableOP::GetSpanLastLine(int row, int col) {
    TLCell* cell = GetCell(row, col);
    if (!cell) return nullptr;
    int r = row, c = col;
    TLCell::GetSpanEndPosition(cell, row, col, &r, &c);
    TLCell* end = GetCell(r, c);
    return end && end->m_pFrame ? end->m_pFrame->GetLastLine() : nullptr;
}

// Only the grid positions change here; the callers place the caret afterwards. m_nCurRow and
// m_nCurCol take the merge owner, while the anchor pair remembers the line of travel, so a path
// through a merge can continue in its old row or column. A return of 0 leaves all four fields as
// they were.
int TLTableOP::MoveCellCursor(TLCell* caretCell, int dir) {
    const int r = m_nAnchorRow;
    const int c = m_nAnchorCol;
    // The caret cell becomes the owner of the cell at (row, col); 0 when none is there.
    const auto takeOwner = [this](int row, int col) {
        // The upper row limit is left to GetCell. On success m_nCurRow and m_nCurCol already hold
        // the new owner, so code after this call reads the target and no longer the starting cell.
        TLCell* cell = row >= 0 && col >= 0 && col < m_nCols ? GetCell(row, col) : nullptr;
        if (!cell) return FALSE;
        TLCell::GetOwnerPosition(cell, row, col, &m_nCurRow, &m_nCurCol);
        return TRUE;
    };
    TLCell* caret = caretCell ? caretCell : GetCell(m_nCurRow, m_nCurCol);
    const BOOL merged = caret && caret->m_nMergeState != MERGE_NONE;
    const int lastCol = m_nCols - 1;
    switch (dir) {
        case CELL_MOVE_LEFT: {
            // The anchor row counts too: in a merge over rows 0 to 2 of column 0, a cursor on row
            // 2 can still go left, to the last column of row 1.
            if (m_nCurRow < 1 && m_nCurCol < 1 && r < 1) return 0;
            const int row = m_nCurCol == 0 ? r - 1 : r;
            const int col = m_nCurCol == 0 ? lastCol : m_nCurCol - 1;
            if (!takeOwner(row, col)) return 0;
            m_nAnchorRow = row;
            m_nAnchorCol = m_nCurCol;
            return 1;
        }
        case CELL_MOVE_RIGHT: {
            int row = r;
            // The step starts behind the whole merge: an owner in column 1 with m_nMergeRight 2
            // goes to column 4, or to column 0 of the next row when the table has only 4 columns.
            int col = m_nCurCol + (merged ? caret->m_nMergeRight : 0) + 1;
            if (col > lastCol) {
                if (!merged && m_nCurRow >= m_nTotalRows - 1) return 0;
                row = r + 1;
                col = 0;
            }
            if (!takeOwner(row, col)) return 0;
            m_nAnchorRow = row;
            m_nAnchorCol = m_nCurCol;
            return 1;
        }
        case CELL_MOVE_UP: {
            if (m_nCurRow > 0) {
                if (!takeOwner(m_nCurRow - 1, c)) return 0;
                // The column is kept even when the owner lies further left. Going up from column 2
                // into a merge over columns 0 to 2 of row 1 gives owner (1, 0) and anchor (1, 2),
                // so the next move up reaches (0, 2).
                m_nAnchorRow = m_nCurRow;
                m_nAnchorCol = c;
                return 1;
            }
            // From the top row the move goes on in the column to the left, on the same cursor row,
            // and fails in column 0.
            if (m_nCurCol < 1) return 0;
            const int col = m_nCurCol - 1;
            if (!takeOwner(r, col)) return 0;
            m_nAnchorCol = col;
            return 1;
        }
        case CELL_MOVE_DOWN: {
            // An owner in row 1 with m_nMergeBottom 2 steps to row 4. Past the last row the move
            // goes to the first column right of the span instead.
            const int below = m_nCurRow + (merged ? caret->m_nMergeBottom : 0) + 1;
            if (below < m_nTotalRows) {
                if (!takeOwner(below, c)) return 0;
                m_nAnchorRow = m_nCurRow;
                m_nAnchorCol = c;
                return 1;
            }
            const int right = m_nCurCol + (merged ? caret->m_nMergeRight : 0) + 1;
            if (right > lastCol || !takeOwner(r, right)) return 0;
            m_nAnchorRow = m_nCurRow;
            m_nAnchorCol = right;
            return 1;
        }
        case CELL_MOVE_ROW_START:
        case CELL_MOVE_ROW_END: {
            // Only the row end refuses when the caret cell is already there; a move to the row
            // start from column 0 succeeds.
            if (dir == CELL_MOVE_ROW_END && m_nCurCol == lastCol) return 0;
            if (!takeOwner(r, dir == CELL_MOVE_ROW_START ? 0 : lastCol)) return 0;
            m_nAnchorRow = r;
            m_nAnchorCol = m_nCurCol;
            return 1;
        }
        case CELL_MOVE_COLUMN_TOP:
        case CELL_MOVE_COLUMN_BOTTOM:
            if (!takeOwner(dir == CELL_MOVE_COLUMN_TOP ? 0 : m_nTotalRows - 1, c)) return 0;
            m_nAnchorRow = m_nCurRow;
            m_nAnchorCol = c;
            return 1;
        default:
            return 0;
    }
}

// The caret must have its new position before this call, since the view scrolls to its line and
// index. While m_bBlock is set the caret is turned off instead, and GetCaretCell then returns
// null.
void TLTableOP::RefreshCaretAfterMove() {
    TLCaret* caret = OwnerCaret(m_pOwner);
    if (!caret) return;
    if (m_bBlock) {
        caret->Hide();
        caret->m_nState = CARET_OFF;
        return;
    }
    caret->LoadCurrentAtt();
    caret->Show();
    m_pOwner->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
}

namespace {

// The caret into the caret cell's text after a cell move; vertical text lands by the remembered x.
int PlaceInCell(TLTableOP* tables, int horizontalLanding, int verticalLanding, BYTE state) {
    // The target is read from m_nCurRow and m_nCurCol, so MoveCellCursor must have succeeded
    // first.
    TLCaret* caret = OwnerCaret(tables->m_pOwner);
    TLCell* target = tables->GetCell(tables->m_nCurRow, tables->m_nCurCol);
    TLFrame* frame = target ? target->m_pFrame : nullptr;
    if (!caret || !frame || !frame->GetFirstLine()) return 0;
    const int landing = frame->m_bVertical ? verticalLanding : horizontalLanding;
    TLLine* line = landing == LAND_FIRST_LINE_START || landing == LAND_FIRST_LINE_AT_X ? frame->GetFirstLine()
                                                                                       : frame->GetLastLine();
    WORD index = 0;
    if (landing == LAND_LAST_LINE_END) index = LineEndIndex(line);
    if (landing == LAND_FIRST_LINE_AT_X || landing == LAND_LAST_LINE_AT_X) {
        // The value -1 means that no x is remembered. It is measured before SetPosition, while the
        // caret is still on its old line, and then kept, so further moves aim at the same x even
        // after a short line.
        if (g_nRememberedCaretX == -1 && caret->m_pLine)
            g_nRememberedCaretX = TLLine::GetCharX(tables->m_pOwner->m_pDoc, caret->m_pLine, caret->m_nIndex);
        index = caret->GetIndexAtX(line, g_nRememberedCaretX);
    }
    caret->SetPosition(line, index, state, FALSE, FALSE);
    tables->RefreshCaretAfterMove();
    return 1;
}

}  // namespace

int TLTableOP::MoveToCellLeft(TLCell* caretCell, BOOL bMayLeave) {
    if (MoveCellCursor(caretCell, CELL_MOVE_LEFT))
        return PlaceInCell(this, LAND_LAST_LINE_END, LAND_FIRST_LINE_AT_X, CARET_SHOWN);
    TLCaret* caret = OwnerCaret(m_pOwner);
    // MoveCellCursor has failed here, so the caret is still in its old cell and the way out starts
    // from its own line and index.
    if (!bMayLeave || m_nTableState != TABLE_ANCHORED || !caret || !caret->m_pLine) return 0;
    if (m_pOwner->CaretEnterFrameBackward(caret->m_pLine, caret->m_nIndex)) return 1;
    // A table at the very start of the body text: the caret goes before its anchor.
    TLFrame* cellFrame = caret->m_pLine->GetFrame();
    TLFrame* tableFrame =
        cellFrame && cellFrame->m_nKind == FRAME_CELL ? GetCellTableFrame(cellFrame) : nullptr;
    // The fallback holds only on page 1 and, below, only when the anchor is in the first line of a
    // body frame. Elsewhere the result is 0 and the caret stays.
    if (!tableFrame || !tableFrame->m_pPage || tableFrame->m_pPage->m_nPageNumber != 1) return 0;
    WORD index = 0;
    TLLine* anchor = GetTableAnchorPosition(m_nTableId, tableFrame, &index);
    TLFrame* text = anchor ? anchor->GetFrame() : nullptr;
    if (!text || text->m_nKind != FRAME_BODY || text->GetFirstLine() != anchor) return 0;
    caret->SetPosition(anchor, index, CARET_SHOWN, TRUE, TRUE);
    caret->Show();
    m_pOwner->ScrollToCaret(anchor, index, 0);
    return 1;
}

int TLTableOP::MoveToCellRight(TLCell* caretCell, BOOL bMayLeave) {
    if (MoveCellCursor(caretCell, CELL_MOVE_RIGHT))
        return PlaceInCell(this, LAND_FIRST_LINE_START, LAND_LAST_LINE_AT_X, 255);
    // Once leaving is allowed the result is 1, even if the span has no last line and the caret
    // does not move. The same holds for the moves up and down.
    if (!bMayLeave || m_nTableState != TABLE_ANCHORED || !m_pOwner) return 0;
    TLLine* last = GetSpanLastLine(m_nCurRow, m_nCurCol);
    if (last) m_pOwner->CaretEnterFrameForward(last, LineEndIndex(last));
    return 1;
}

int TLTableOP::MoveToCellUp(TLCell* caretCell, BOOL bMayLeave) {
    if (MoveCellCursor(caretCell, CELL_MOVE_UP))
        return PlaceInCell(this, LAND_LAST_LINE_AT_X, LAND_LAST_LINE_END, 255);
    TLCaret* caret = OwnerCaret(m_pOwner);
    if (!bMayLeave || m_nTableState != TABLE_ANCHORED || !caret) return 0;
    // Index 0 is passed instead of the caret's own index, so the way out starts from the beginning
    // of its line.
    if (caret->m_pLine) m_pOwner->CaretEnterFrameBackward(caret->m_pLine, 0);
    return 1;
}

int TLTableOP::MoveToCellDown(TLCell* caretCell, BOOL bMayLeave) {
    if (MoveCellCursor(caretCell, CELL_MOVE_DOWN))
        return PlaceInCell(this, LAND_FIRST_LINE_AT_X, LAND_FIRST_LINE_START, 255);
    if (!bMayLeave || m_nTableState != TABLE_ANCHORED || !m_pOwner) return 0;
    TLLine* last = GetSpanLastLine(m_nCurRow, m_nCurCol);
    if (last) m_pOwner->CaretEnterFrameForward(last, LineEndIndex(last));
    return 1;
}

namespace {

// The caret at the start of the caret cell's text, state kept; 0 when that line holds it already
// and bRefuseSame is set.
int PlaceAtCellStart(TLTableOP* tables, BOOL bRefuseSame) {
    TLCaret* caret = OwnerCaret(tables->m_pOwner);
    TLCell* target = tables->GetCell(tables->m_nCurRow, tables->m_nCurCol);
    TLLine* first = target && target->m_pFrame ? target->m_pFrame->GetFirstLine() : nullptr;
    if (!caret || !first) return 0;
    // Lines are compared, not indexes: a caret further along the first line is refused as well and
    // stays where it is.
    if (bRefuseSame && caret->m_pLine == first) return 0;
    caret->SetPosition(first, 0, 255, FALSE, FALSE);
    tables->RefreshCaretAfterMove();
    return 1;
}

}  // namespace

int TLTableOP::MoveToRowStart(TLCell* caretCell) {
    // The result is ignored on purpose of the landing: even if the cursor cannot move, the caret
    // goes to the start of the current cell's text. MoveToRowEnd stops in that case.
    MoveCellCursor(caretCell, CELL_MOVE_ROW_START);
    return PlaceAtCellStart(this, FALSE);
}

int TLTableOP::MoveToRowEnd(TLCell* caretCell) {
    if (!MoveCellCursor(caretCell, CELL_MOVE_ROW_END)) return 0;
    return PlaceAtCellStart(this, FALSE);
}

int TLTableOP::MoveToColumnTop(TLCell* caretCell) {
    MoveCellCursor(caretCell, CELL_MOVE_COLUMN_TOP);
    return PlaceAtCellStart(this, TRUE);
}

int TLTableOP::MoveToColumnBottom(TLCell* caretCell) {
    MoveCellCursor(caretCell, CELL_MOVE_COLUMN_BOTTOM);
    return PlaceAtCellStart(this, TRUE);
}

int TLTableOP::ActivateTable(int tableId) {
    CTalDoc* doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    if (!doc) return 0;
    // The table takes over what is selected: the text selection, or outside text editing the
    // selected frames and the tool.
    if (m_pOwner->m_nMode == MODE_TEXT)
        m_pOwner->ClearSelection();
    else
        m_pOwner->SetViewFrameSelectMode();
    // The selection is already gone by now, so an unknown id returns 0 but does not bring it back.
    TLFrame* frame = FindTableFrameById(doc, tableId, ANCHOR_SEARCH_ALL);
    if (!frame) return 0;
    // Another table is left before the new one becomes current; activating the same table again
    // skips this.
    if (m_pPart && m_nTableId != tableId) LeaveTable(nullptr);
    return SetCurrentTable(tableId, frame, 1);
}

int TLTableOP::EnterCellFrame(TLFrame* cellFrame) {
    if (!cellFrame || cellFrame->m_nKind != FRAME_CELL || !cellFrame->m_pOwnerCell) return 0;
    TLCell* cell = cellFrame->m_pOwnerCell;
    TLFrame* tableFrame = TLCell::GetTableFrame(cell);
    TLTable* part = TLCell::GetTable(cell);
    // The frame must hold the very part the cell belongs to, otherwise the table would be made
    // current with a frame that shows different content.
    if (!tableFrame || !part || tableFrame->m_pContent != part) return 0;
    if (!SetCurrentTable(part->m_nLinkId, tableFrame, 1)) return 0;
    int row = 0, col = 0;
    if (!FindCellPosition(cell, &row, &col)) return 0;
    // The anchor takes the cell itself and the current pair its owner: a cell at (2, 3) with left
    // offset -1 gives anchor (2, 3) and current (2, 2).
    m_nAnchorRow = row;
    m_nAnchorCol = col;
    TLCell::GetOwnerPosition(cell, row, col, &m_nCurRow, &m_nCurCol);
    return 1;
}

int TLTableOP::SetCaretToCell(int row, int col) {
    return PlaceCaretInCell(row, col, false);
}

int TLTableOP::SetCaretToCellOfCurrentPart(int row, int col) {
    return PlaceCaretInCell(row, col, true);
}

// The result is the id of the text frame, or -1 on failure, unlike the 0 and 1 of the moves. The
// owner's first line is looked up before the positions change, so a failure leaves them alone,
// though a block has been cleared by then.
int TLTableOP::PlaceCaretInCell(int row, int col, bool partIsCurrent) {
    TLCaret* caret = OwnerCaret(m_pOwner);
    if (!m_pPart || !caret) return -1;
    if (m_bBlock) ClearBlock(nullptr);
    TLCell* cell = GetCell(row, col);
    if (!cell) return -1;
    int r = row, c = col;
    TLCell::GetOwnerPosition(cell, row, col, &r, &c);
    TLCell* owner = GetCell(r, c);
    TLFrame* frame = owner ? owner->m_pFrame : nullptr;
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    if (!first) return -1;
    m_nCurRow = r;
    m_nCurCol = c;
    m_nAnchorRow = row;
    m_nAnchorCol = col;
    // The caret coming into another cell frame enters that cell's table, which leaves the engine
    // as it is when the cell is in the current part, at (r, c) with no merge above or left of it.
    TLTable* part = TLCell::GetTable(owner);
    // Each condition is something that entering the table would check or set. If one fails,
    // SetPosition is told to do the full entry.
    const bool entered =
        partIsCurrent && caret->m_pFrame != frame && frame->m_nKind == FRAME_CELL &&
        frame->m_pOwnerCell == owner &&
        (owner->m_nMergeState == MERGE_NONE || (owner->m_nMergeTop == 0 && owner->m_nMergeLeft == 0)) &&
        part == m_pPart && m_pFirstPart && part->m_pFrame && part->m_pFrame->m_nKind == FRAME_TABLE &&
        part->m_pFrame->m_pPage && part->m_pFrame->m_pContent == part && part->m_nLinkId == m_nTableId &&
        m_nTableId > 0 && c < m_nCols;
    caret->SetPosition(first, 0, CARET_SHOWN, TRUE, !entered);
    // Entering by the owner's frame puts the anchor on the owner, as EnterCellFrame does, so it is
    // set by hand when the entry is skipped. A request for (2, 3) covered by owner (2, 2) ends
    // with both pairs at (2, 2).
    if (entered) {
        m_nAnchorRow = r;
        m_nAnchorCol = c;
    }
    caret->Show();
    return int(frame->m_nId);
}
