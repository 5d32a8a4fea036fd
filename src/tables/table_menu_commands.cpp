// Table menu commands that change the structure or format of the current table: deleting rows or
// columns, merging and unmerging, diagonals, the title row, locks, moving dragged rows or columns,
// cell sizes and the frames attached to cells. Each records its change for undo, but attaching and
// detaching frames, which clear the history.
#include <algorithm>

#include "model/base/open_flags.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/afx/wait_cursor.h"
#include "res/string_ids.h"
#include "tables/cell_frames.h"
#include "tables/cell_range_ops.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_commands.h"
#include "tables/table_dialogs.h"
#include "tables/table_op.h"
#include "tables/table_ranges.h"
#include "tables/table_undo_services.h"
#include "tables/table_walkers.h"

namespace {

// The slots of a range array, in order: first row, first column, last row, last column, both ends
// included. The brace lists such as {top, 0, bottom, m_nCols - 1} below are written in this order.
enum { MC_TOP = 0, MC_LEFT = 1, MC_BOTTOM = 2, MC_RIGHT = 3 };

// A caret left in the text of a cell about to be freed is reset first.
void ReleaseCaretFromRows(TLTableOP* op, TLTableRow* list) {
    TLCaret* caret = op->m_pOwner ? op->m_pOwner->m_pCaret : nullptr;
    TLFrame* caretFrame = caret && caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr;
    // Without an owner, a caret, a line under it or a frame round that line, no cell text can be
    // holding the caret.
    if (!caretFrame) return;
    // A row's cell chain may end at null or come back to row->m_pCells, so the walk tests for
    // both. The caret lies in one frame, so the first match ends the search.
    for (TLTableRow* row = TLTableRowList::GetFirst(list); row; row = TLTableRowList::GetNext(list, row))
        for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells); cell && cell != row->m_pCells;
             cell = cell->m_pNext)
            if (cell->m_pFrame == caretFrame) {
                caret->SetPosition(nullptr, 0, CARET_OFF, FALSE, FALSE);
                return;
            }
}

CTalDoc* OwnerDoc(TLTableOP* op) {
    return op->m_pOwner ? op->m_pOwner->m_pDoc : nullptr;
}

}  // namespace

// Takes the rows or columns out of the table as a detached list, repairs what the cut leaves
// behind, and only then lets go of the list. A kind of -1 asks the user; any other kind is stored
// in g_nCellInsDelKind, which decides only for a partial block. Returns 1 only when something was
// detached.
int TLTableOP::DeleteCells(CTalDoc* doc, int kind) {
    if (!m_pPart) return 0;
    CWaitCursor wait;
    const int blockKind = GetBlockKind();
    if (kind == -1) {
        if (g_TableDialogServices.RunCellInsDelDialog(CELLDLG_DELETE, blockKind) != IDOK) return 0;
    } else {
        g_nCellInsDelKind = kind;
    }
    // b points at m_Block itself and is no copy. Both ends count, so rows 2 to 4 give a rowCount
    // of 3.
    const int* b = m_Block;
    const int rowCount = b[MC_BOTTOM] - b[MC_TOP] + 1;
    const int colCount = b[MC_RIGHT] - b[MC_LEFT] + 1;
    // The rows or columns that go: by the choice for a partial block, else by the block.
    int goneKind = blockKind == BLOCK_ROWS      ? CELLS_ROWS
                   : blockKind == BLOCK_COLUMNS ? CELLS_COLUMNS
                                                : g_nCellInsDelKind;
    // The record is made while the table is still whole. The returns further down that refuse the
    // deletion leave without calling Done.
    TLTableUndoStep step(this, g_TableUndoServices.MakeDeleteCellsRecord(m_pOwner, goneKind));
    TLTableRow* detached = nullptr;
    // A partial block is widened to the full rows or columns it touches. With any other choice
    // detached stays null and the function returns 0 further down.
    if (blockKind == BLOCK_PARTIAL &&
        (g_nCellInsDelKind == CELLS_ROWS || g_nCellInsDelKind == CELLS_COLUMNS)) {
        const bool rows = g_nCellInsDelKind == CELLS_ROWS;
        int range[4] = {b[MC_TOP], 0, b[MC_BOTTOM], m_nCols - 1};
        if (!rows) {
            const int columns[4] = {0, b[MC_LEFT], m_nTotalRows - 1, b[MC_RIGHT]};
            // Only columns are tested here. Rows go on without the test, and their merges are
            // mended after the cut.
            if (!IsRangeAligned(columns)) {
                ShowTableMessage(IDS_ERR_RANGE_NOT_RECTANGULAR);
                return 0;
            }
            std::copy(columns, columns + 4, range);
        }
        // The widened range serves only to find the merges concerned; what goes is still counted
        // from the block. If a merge from row 1 reaches into a block of rows 2 to 3, range may
        // start at row 1, yet DetachRows takes two rows from row 2.
        ExpandRangeToMerges(range);
        // Collected before the cut, because afterwards the row and column numbers no longer fit
        // the areas. The list belongs to this function and is freed below, also when nothing was
        // detached.
        TLMergeAreaList* areas = CollectMergedAreas(range);
        detached = rows ? DetachRows(b[MC_TOP], rowCount) : DetachColumns(b[MC_LEFT], colCount);
        if (detached && areas) {
            if (rows)
                RepairMergesAfterRowDelete(doc, areas, b, rowCount);
            else
                RepairMergesAfterColumnDelete(doc, areas, b, colCount);
        }
        delete areas;
    } else if (blockKind == BLOCK_ROWS) {
        detached = DetachRows(b[MC_TOP], rowCount);
    } else if (blockKind == BLOCK_COLUMNS) {
        if (!IsRangeAligned(b)) {
            ShowTableMessage(IDS_ERR_RANGE_NOT_RECTANGULAR);
            return 0;
        }
        detached = DetachColumns(b[MC_LEFT], colCount);
    } else if (blockKind == BLOCK_TABLE) {
        ShowTableMessage(IDS_ERR_WHOLE_TABLE_SELECTED);
        return 0;
    }
    if (!detached) return 0;
    ReleaseCaretFromRows(this, detached);
    // A nonzero result from Done means the step has kept the detached list; otherwise it is freed
    // here. Freeing it in both cases would leave the undo step with dead rows.
    if (!step.Done(detached)) DeleteRowList(detached);
    EndTableBlock(this);
    RelayoutTable(doc);
    if (doc) doc->SetModifiedFlag(TRUE);
    ReturnCaretToTable(this);
    return 1;
}

// Moves the rows or columns of the block to the target and lets the block follow them. A target
// inside the block on both axes is refused: with rows 1 to 2 and columns 0 to 3 selected, (2, 1)
// returns 0 while (5, 1) goes on.
int TLTableOP::MoveBlock(CTalDoc* doc, int moveKind, int targetRow, int targetCol) {
    if (!m_pPart) return 0;
    CWaitCursor wait;
    const int* b = m_Block;
    if (targetRow >= b[MC_TOP] && targetRow <= b[MC_BOTTOM] && targetCol >= b[MC_LEFT] &&
        targetCol <= b[MC_RIGHT])
        return 0;
    // Only the coordinate along the move is recorded: the row for BLOCK_ROWS, the column
    // otherwise.
    TLTableUndoStep step(this, g_TableUndoServices.MakeMoveBlockRecord(
                                   m_pOwner, moveKind, moveKind == BLOCK_ROWS ? targetRow : targetCol));
    int moved = 0;
    if (moveKind == BLOCK_ROWS)
        moved = MoveRows(doc, m_Block, targetRow);
    else if (moveKind == BLOCK_COLUMNS)
        moved = MoveColumns(doc, m_Block, targetCol);
    if (!moved) return 0;
    // Must come after the move, since MoveRows and MoveColumns read the old place of the block
    // from m_Block.
    AdjustRangeAfterMove(m_Block, targetRow, targetCol, moveKind);
    UpdateLayout();
    FinishTableChange(step, doc);
    return 1;
}

// Merges the selected block and leaves its top left cell current. A block over the whole table is
// refused only when bRefuseWhole is set. The tests all come before the undo record, so a refusal
// leaves none.
int TLTableOP::MergeCells(CTalDoc* doc, BOOL bRefuseWhole) {
    if (!m_pPart) return 0;
    CWaitCursor wait;
    if (bRefuseWhole && GetBlockKind() == BLOCK_TABLE) {
        ShowTableMessage(IDS_ERR_WHOLE_TABLE_SELECTED);
        return 0;
    }
    if (!m_bBlock || !GetCell(m_Block[MC_TOP], m_Block[MC_LEFT])) return 0;
    // A block that is not rectangular merges nothing and changes nothing.
    if (!IsRangeAligned(m_Block)) {
        ShowTableMessage(IDS_ERR_RANGE_NOT_RECTANGULAR);
        return 0;
    }
    TLTableUndoStep step(this, g_TableUndoServices.MakeMergeRecord(m_pOwner));
    // This call does the merging, for all its name says of frame rectangles.
    UpdateRangeFrameRects(doc, m_Block);
    EndTableBlock(this);
    if (doc) m_pPart->InvalidateAll(doc);
    // m_Block is read after the block has ended, so EndTableBlock has to leave its four numbers in
    // place.
    m_nCurRow = m_Block[MC_TOP];
    m_nCurCol = m_Block[MC_LEFT];
    TLCell* owner = GetCell(m_nCurRow, m_nCurCol);
    TLLine* first = owner && owner->m_pFrame ? owner->m_pFrame->GetFirstLine() : nullptr;
    // The anchor moves only together with the caret. If the cell has no text line to stand in, the
    // current cell is still set but the anchor and the caret stay as they were.
    if (first && m_pOwner && m_pOwner->m_pCaret) {
        m_nAnchorRow = m_nCurRow;
        m_nAnchorCol = m_nCurCol;
        m_pOwner->m_pCaret->SetPosition(first, 0, CARET_SHOWN, TRUE, TRUE);
        m_pOwner->m_pCaret->Show();
    }
    FinishTableChange(step, doc);
    return 1;
}

// The same merge for given corners, which may come in any order, and without a selection. Unlike
// MergeCells it opens no undo step and shows no message: a range that cannot merge just returns 0.
int TLTableOP::MergeRangeOfCurrentPart(CTalDoc* doc, int row1, int col1, int row2, int col2) {
    if (!m_pPart) return 0;
    int range[4];
    const int a[2] = {row1, col1};
    const int b[2] = {row2, col2};
    NormalizeRange(range, a, b);
    ExpandRangeToMerges(range);
    if (!GetCell(range[MC_TOP], range[MC_LEFT]) || !IsRangeAligned(range)) return 0;
    // The block as selecting it leaves it, then merged and ended.
    if (m_bBlock) ClearBlock(nullptr);
    TakeCaretOff(m_pOwner ? m_pOwner->m_pCaret : nullptr);
    // Both copies of the block are set, so that the one shown agrees with the one merged when the
    // block ends.
    for (int i = 0; i < 4; ++i) m_Block[i] = m_ShownBlock[i] = range[i];
    UpdateRangeFrameRects(doc, m_Block);
    EndTableBlock(this);
    if (doc) m_pPart->InvalidateAll(doc);
    m_nCurRow = m_Block[MC_TOP];
    m_nCurCol = m_Block[MC_LEFT];
    if (m_pOwner && m_pOwner->m_pCaret) PlaceCaretInCell(m_nCurRow, m_nCurCol, true);
    if (doc) doc->SetModifiedFlag(TRUE);
    return 1;
}

// With a block, clears the merges in its range; without one, the caret has to be in the owner cell
// of a merge, whose whole area is then cleared.
int TLTableOP::UnmergeCells(CTalDoc* doc) {
    if (!m_pPart) return 0;
    CWaitCursor wait;
    if (m_bBlock) {
        if (!GetCell(m_Block[MC_TOP], m_Block[MC_LEFT])) return 0;
        TLTableUndoStep step(this, g_TableUndoServices.MakeUnmergeRecord(m_pOwner));
        ClearMergeState(doc, m_Block);
        UpdateLayout();
        FinishTableChange(step, doc);
        return 1;
    }
    TLCell* cell = GetCommandCaretCell(this);
    if (!cell || cell->m_nMergeState != MERGE_OWNER) return 0;
    TLTableUndoStep step(this, g_TableUndoServices.MakeUnmergeRecord(m_pOwner));
    TLCaret* caret = m_pOwner->m_pCaret;
    caret->Hide();
    // m_nMergeBottom and m_nMergeRight are distances from the owner, not positions: an owner at
    // row 2, column 1 with 1 and 2 there gives {2, 1, 3, 3}.
    const int area[4] = {m_nCurRow, m_nCurCol, m_nCurRow + cell->m_nMergeBottom,
                         m_nCurCol + cell->m_nMergeRight};
    ClearMergeState(doc, area);
    UpdateLayout();
    m_nAnchorRow = m_nCurRow;
    m_nAnchorCol = m_nCurCol;
    FinishTableChange(step, doc);
    caret->Show();
    return 1;
}

// In a block each cell gets the diagonal and the result is 1 whatever the single cells answer; at
// the caret the result is that of its one cell.
int TLTableOP::SetDiagonal(int kind) {
    if (!m_pPart) return 0;
    CWaitCursor wait;
    CTalDoc* doc = OwnerDoc(this);
    const TLCellLine line = {0, 0, 1, 2};
    TLTableUndoStep step(this, g_TableUndoServices.MakeDiagonalRecord(m_pOwner, &line, kind));
    if (m_bBlock) {
        for (int r = m_Block[MC_TOP]; r <= m_Block[MC_BOTTOM]; ++r)
            for (int c = m_Block[MC_LEFT]; c <= m_Block[MC_RIGHT]; ++c) SetCellDiagonal(r, c, line, kind);
        if (doc && m_pPart) m_pPart->InvalidateAll(doc);
        FinishTableChange(step, doc);
        return 1;
    }
    if (!GetCommandCaretCell(this)) return 0;
    TLCaret* caret = m_pOwner->m_pCaret;
    caret->Hide();
    const int done = SetCellDiagonal(m_nCurRow, m_nCurCol, line, kind);
    if (done) {
        if (doc && m_pPart) m_pPart->InvalidateAll(doc);
        FinishTableChange(step, doc);
    }
    // Reached also when the cell took no diagonal, so that the Hide above is matched either way.
    caret->Show();
    return done ? 1 : 0;
}

// Turns the rows from the top down to the block's end, or to the caret's row, into title rows, or
// takes existing ones off. The range tests hold for both directions. They measure against the part
// found through the table's frame, which need not be m_pPart.
int TLTableOP::SetTitleRow(CTalDoc* doc) {
    if (!m_pPart || !doc) return 0;
    TLFrame* frame = FindTableFrameById(doc, m_nTableId, ANCHOR_SEARCH_ALL);
    // Title rows exist only for tables in the text flow.
    if (!frame || !frame->GetAnchoringMode()) return 0;
    TLTable* part = static_cast<TLTable*>(frame->EnsureContent());
    if (!part) return 0;
    CWaitCursor wait;
    int range[4] = {m_Block[0], m_Block[1], m_Block[2], m_Block[3]};
    TLCaret* caret = nullptr;
    if (m_bBlock) {
        // The block must start at the first cell, span all columns and leave at least one row of
        // the part below it: with 5 rows the last title row may be row 3, since row 4 fails the
        // test.
        if (range[MC_TOP] != 0 || range[MC_LEFT] != 0 || range[MC_RIGHT] != m_nCols - 1 ||
            range[MC_BOTTOM] >= part->m_nRows - 1) {
            ShowTableMessage(IDS_ERR_TITLE_ROW_FROM_FIRST_CELL);
            return 0;
        }
    } else {
        if (!GetCommandCaretCell(this)) return 0;
        const int row[4] = {0, 0, m_nCurRow, m_nCols - 1};
        std::copy(row, row + 4, range);
        // Merges can push the last row further down, so the limits are tested after this step.
        ExpandRangeToMerges(range);
        if (range[MC_TOP] != 0 || range[MC_LEFT] != 0 || range[MC_RIGHT] != m_nCols - 1 ||
            range[MC_BOTTOM] >= part->m_nRows - 1) {
            ShowTableMessage(IDS_ERR_TITLE_ROW_FIRST_PAGE);
            return 0;
        }
        caret = m_pOwner->m_pCaret;
        caret->Hide();
    }
    // The command toggles: a table with title rows loses them.
    TLTableUndoStep step(this, g_TableUndoServices.MakeTitleRowRecord(m_pOwner));
    // A caret in row 1 with no merges gives the range 0 to 1, hence 2 title rows.
    SetTitleRowCount(part->m_nTitleRows ? 0 : range[MC_BOTTOM] - range[MC_TOP] + 1);
    RelayoutTable(doc);
    FinishTableChange(step, doc);
    if (caret) caret->Show();
    return 1;
}

// Locks or unlocks full rows, but not while the part is locked as a whole. One cell decides for
// all: if the block's top left cell, or the caret's cell, is unlocked, the whole range becomes
// locked, so a mixed range ends up uniform.
int TLTableOP::LockRows() {
    if (!m_pPart || m_pPart->m_bLocked) return 0;
    CWaitCursor wait;
    int range[4];
    TLTableUndoStep step(this, g_TableUndoServices.MakeLockRowsRecord(m_pOwner));
    if (m_bBlock) {
        const int rows[4] = {m_Block[MC_TOP], 0, m_Block[MC_BOTTOM], m_nCols - 1};
        std::copy(rows, rows + 4, range);
        SetRangeLock(range, !IsCellLocked(m_Block[MC_TOP], m_Block[MC_LEFT]));
    } else {
        if (!GetCommandCaretCell(this)) return 0;
        const int flag = !IsCellLocked(m_nCurRow, m_nCurCol);
        const int row[4] = {m_nCurRow, 0, m_nCurRow, m_nCols - 1};
        std::copy(row, row + 4, range);
        // Only the caret's row is widened to its merges; a block's rows are taken as selected.
        ExpandRangeToMerges(range);
        SetRangeLock(range, flag);
    }
    FinishTableChange(step, OwnerDoc(this));
    return 1;
}

int TLTableOP::LockTable() {
    if (!m_pPart) return 0;
    CWaitCursor wait;
    TLTableUndoStep step(this, g_TableUndoServices.MakeLockTableRecord(m_pOwner));
    SetTableLock(!m_pPart->m_bLocked);
    FinishTableChange(step, OwnerDoc(this));
    return 1;
}

namespace {

// Does nothing, and tells nobody, when the row widths over the range differ. During an import the
// cells are not reformatted here.
void SetColumnsWidth(TLTableOP* op, CTalDoc* doc, const int range[4], int width) {
    if (!op->AreRowWidthsEqual(range)) return;
    op->SetRangeWidth(range, width);
    if (!g_bImportingTables) op->ReformatRangeCells(doc, range);
}

void SetRowsHeight(TLTableOP* op, CTalDoc* doc, const int range[4], int height) {
    op->SetRangeHeight(range, height, TRUE);
    if (!g_bImportingTables) op->ReformatRangeCells(doc, range);
}

}  // namespace

// Sets widths over full columns and heights over full rows, not just the selected cells. Opens no
// undo step, and returns 1 with the document marked modified even when no size was changed.
int TLTableOP::SetBlockCellSize(CTalDoc* doc, BOOL bSetWidth, BOOL bSetHeight, int width, int height,
                                BOOL bSpanOnly) {
    if (m_bBlock) {
        // In a table of 10 rows and 4 columns, a block of rows 2 to 3 in column 1 gives columns
        // {0, 1, 9, 1} and rows {2, 0, 3, 3}.
        const int columns[4] = {0, m_Block[MC_LEFT], m_nTotalRows - 1, m_Block[MC_RIGHT]};
        const int rows[4] = {m_Block[MC_TOP], 0, m_Block[MC_BOTTOM], m_nCols - 1};
        if (bSetWidth) SetColumnsWidth(this, doc, columns, width);
        if (bSetHeight) SetRowsHeight(this, doc, rows, height);
    } else if (GetCommandCaretCell(this)) {
        int span[4];
        GetMergedSpan(this, m_nCurRow, m_nCurCol, span);
        m_pOwner->m_pCaret->Hide();
        m_pOwner->m_pCaret->m_nState = CARET_OFF;
        // bSpanOnly counts only here, without a block. It resizes just the caret cell's span,
        // skips the test for equal row widths and then has BalanceRowWidths even out the rows.
        if (bSetWidth && bSpanOnly) {
            SetRangeWidth(span, width);
            BalanceRowWidths(span);
        } else if (bSetWidth) {
            const int columns[4] = {0, span[MC_LEFT], m_nTotalRows - 1, span[MC_RIGHT]};
            SetColumnsWidth(this, doc, columns, width);
        }
        if (bSetHeight) {
            const int rows[4] = {span[MC_TOP], 0, span[MC_BOTTOM], m_nCols - 1};
            SetRowsHeight(this, doc, rows, height);
        }
    }
    if (doc) doc->SetModifiedFlag(TRUE);
    return 1;
}

// The merge and unmerge tools exclude each other: switching either one clears the other, and a
// second switch leaves both off.
void TLTableOP::ToggleMergeTool() {
    m_bMergeTool = !m_bMergeTool;
    m_bUnmergeTool = 0;
}

void TLTableOP::ToggleUnmergeTool() {
    m_bUnmergeTool = !m_bUnmergeTool;
    m_bMergeTool = 0;
}
