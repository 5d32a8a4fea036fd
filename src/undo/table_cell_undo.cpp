// Building and applying the records of merges, diagonals, border lines, cell contents, sizes, locks
// and title rows.
#include "undo/table_cell_undo.h"

#include <new>

#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "tables/table.h"
#include "tables/table_op.h"

// Makes undo records from the table engine's present state and later applies them to the same
// table, found again by its id. A Make method gets the engine from RecordingTableEngine, fills a
// record before the command changes anything, and returns null if a part of it cannot be kept. An
// applying method opens the table, takes its present sizes if the record keeps sizes, sets the
// block or caret, changes the cells, lays out, and writes kept sizes back last. Merges, unmerges
// and diagonals have separate undo and redo; the other records swap their state with the table's,
// so one method serves both directions.
TLTableOP* OpenRecordedTable(TLTalOp* op, int tableId) {
    TLTableOP* engine = op ? op->SetActive() : nullptr;
    return engine && engine->ActivateTable(tableId) ? engine : nullptr;
}

// The manager is asked before SetActive, so the engine is left alone when nothing is being
// recorded. Null here makes every Make method in turn return null.
TLTableOP* RecordingTableEngine(TLTalOp* op) {
    TLUndoManager* manager = op ? op->GetUndoManager() : nullptr;
    if (!manager || !manager->IsRecording(TRUE)) return nullptr;
    TLTableOP* engine = op->SetActive();
    return engine && engine->HasCurrentTable() ? engine : nullptr;
}

// Works from the caret's line to its frame, to the cell owning that frame, to the cell's place in
// the current table. A caret outside a cell frame, or in a cell the engine cannot find, stays
// where it is.
void ReleaseCaretFromRange(TLTableOP* engine, const TLCellRange& range) {
    TLCaret* caret = engine->m_pOwner ? engine->m_pOwner->m_pCaret : nullptr;
    TLFrame* frame = caret && caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr;
    if (!frame || frame->m_nKind != FRAME_CELL || !frame->m_pOwnerCell) return;
    int row = 0, col = 0;
    if (!engine->FindCellPosition(frame->m_pOwnerCell, &row, &col)) return;
    // Both ends of the range belong to it: with rows 1 to 2 and columns 0 to 1, a caret in cell
    // (2, 1) is taken off and one in (3, 1) stays.
    if (row >= range.top && row <= range.bottom && col >= range.left && col <= range.right)
        caret->SetPosition(nullptr, 0, CARET_OFF, FALSE, FALSE);
}

// An empty list means failure here, but in a finished record it means that no sizes are kept. A
// caller therefore has to drop the record on false, or later applications would silently skip the
// sizes.
bool KeepTableSizes(TLTableOP* engine, TLUndoTableRecord* record) {
    record->m_keptSizes = CaptureWholeTableSizes(engine);
    return !record->m_keptSizes.empty();
}

// Has to run before the table is changed, since what it takes becomes the record's state for the
// opposite direction. A record without kept sizes passes even though now stays empty; one with
// them fails if now comes back empty.
bool SizesBeforeApplying(TLTalOp* op, const TLUndoTableRecord* record, TLKeptTableSizes* now) {
    *now = CaptureRecordedTableSizes(op, record->m_keptSizes);
    return record->m_keptSizes.empty() || !now->empty();
}

// Follows the layout, which may fit rows to their text and so undo the sizes written here. After
// an undo the record holds the sizes the redo needs, and the other way round.
void SizesAfterApplying(TLTalOp* op, TLUndoTableRecord* record, TLKeptTableSizes now) {
    RestoreRecordedTableSizes(op, &record->m_keptSizes, std::move(now));
}

void SelectCellRange(TLTableOP* engine, const TLCellRange& range) {
    engine->SelectBlock(range.top, range.left, range.bottom, range.right);
}

namespace {

CTalDoc* DocOf(TLTalOp* op) {
    return op ? op->m_pDoc : nullptr;
}

TLCaret* CaretOf(TLTableOP* engine) {
    return engine->m_pOwner ? engine->m_pOwner->m_pCaret : nullptr;
}

}  // namespace

// The anchor is copied from the engine's current cell, not from row and col, so the current cell
// has to be right before the call. A missing cell changes nothing; a cell without a first line
// still moves the anchor but leaves the caret alone.
void EndWithCaretIn(TLTableOP* engine, int row, int col) {
    TLCell* cell = engine->GetCell(row, col);
    if (!cell) return;
    engine->m_nAnchorRow = engine->m_nCurRow;
    engine->m_nAnchorCol = engine->m_nCurCol;
    TLLine* first = cell->m_pFrame ? cell->m_pFrame->GetFirstLine() : nullptr;
    TLCaret* caret = CaretOf(engine);
    if (!caret || !first) return;
    caret->SetPosition(first, 0, CARET_SHOWN, TRUE, TRUE);
    caret->Show();
}

// The block lives in two places, the engine's flag and the context's selection, and both have to
// be cleared to agree.
void EndBlock(TLTableOP* engine) {
    engine->m_bBlock = 0;
    if (engine->m_pOwner && engine->m_pOwner->m_pSelection) engine->m_pOwner->m_pSelection->RemoveAll();
}

namespace {

// The caret wins over a block, so at most one of the two flags is set. With neither, both stay 0,
// and ApplyHeaded then accepts the record only for size changes.
void FillHeader(TLTableOP* engine, TLUndoTableHeaded* record) {
    if (engine->GetCaretCell()) {
        record->m_bCaret = 1;
        record->m_nRow = engine->m_nCurRow;
        record->m_nCol = engine->m_nCurCol;
    } else if (engine->m_bBlock) {
        record->m_bBlock = 1;
        record->m_block = TLCellRange::Of(engine->m_Block);
    }
}

// The grid covers the whole table, not just the block, because SwapHeadedState swaps over the
// whole range too. No sizes are kept separately, so SizesBeforeApplying lets these records through
// with an empty list.
template <class Record>
TLUndoRecord* MakeHeadedGridRecord(TLTalOp* op, int code, TLCellGridKind kind) {
    TLTableOP* engine = RecordingTableEngine(op);
    Record* record = engine ? NewTableRecord<Record>(engine, code) : nullptr;
    if (!record) return nullptr;
    FillHeader(engine, record);
    return KeepWithGrid(record, CaptureCellGrid(engine, WholeTableRange(engine), kind));
}

enum TLHeadedSwap { SWAP_SIZES, SWAP_DRAGGED_SIZES, SWAP_LOCKS, SWAP_TABLE_LOCK, SWAP_TITLE_ROWS };

// The record's state swapped in; then the sizes it keeps (if any) written back, and sizes, those
// taken before the swap, kept for the next application.
void SwapHeadedState(TLTalOp* op, TLTableOP* engine, TLUndoTableHeaded* record, TLHeadedSwap what,
                     TLKeptTableSizes sizes) {
    // The casts below are unchecked: what has to match the type the record was made as. Sizes and
    // row locks share the grid class, the table lock and title rows the single-value class.
    switch (what) {
        case SWAP_SIZES:
        case SWAP_DRAGGED_SIZES: {
            auto* sized = static_cast<TLUndoTableCellSize*>(record);
            const TLCellRange whole = WholeTableRange(engine);
            // The swap leaves the outgoing rectangles in the record, ready for the next
            // application in the other direction.
            SwapCellGrid(engine, &sized->m_pGrid, GRID_RECTS, &whole);
            if (what == SWAP_SIZES) {
                engine->RelayoutTable(DocOf(op));
            } else {
                // Laid out as the drag laid it out: the rows fit their text in the widths that
                // came back.
                engine->LayoutAllParts(DocOf(op));
                engine->UpdateLayout();
            }
            break;
        }
        case SWAP_LOCKS: {
            auto* locks = static_cast<TLUndoTableCellSize*>(record);
            const TLCellRange whole = WholeTableRange(engine);
            SwapCellGrid(engine, &locks->m_pGrid, GRID_LOCKS, &whole);
            engine->RelayoutTable(DocOf(op));
            break;
        }
        case SWAP_TABLE_LOCK: {
            auto* lock = static_cast<TLUndoTableLock*>(record);
            // The present value is read before it is overwritten. For a table that was unlocked
            // when recorded, m_nValue is 0: undo reads 1, sets 0 and stores 1; redo reads 0, sets
            // 1 and stores 0.
            const int now = engine->m_pPart->m_bLocked;
            engine->SetTableLock(lock->m_nValue);
            lock->m_nValue = now;
            break;
        }
        case SWAP_TITLE_ROWS: {
            auto* title = static_cast<TLUndoTableLock*>(record);
            // The same exchange for the count: recorded at 0 and since set to 2, the undo sets 0
            // and stores 2 for the redo. The layout has to follow, as it works with the new count.
            const int now = engine->m_pPart->m_nTitleRows;
            engine->SetTitleRowCount(title->m_nValue);
            title->m_nValue = now;
            engine->RelayoutTable(DocOf(op));
            break;
        }
    }
    SizesAfterApplying(op, record, std::move(sizes));
}

// Takes one of three ways, by what FillHeader found: back to the caret's cell, back to the block,
// or, for sizes alone, with no selection. The state is swapped in the same manner in each.
int ApplyHeaded(TLTalOp* op, TLUndoTableHeaded* record, TLHeadedSwap what) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine) return 0;
    TLKeptTableSizes sizes;
    // Taken before the caret, the block or a cell is touched, so a failure returns with the table
    // as it was.
    if (!SizesBeforeApplying(op, record, &sizes)) return 0;
    if (record->m_bCaret) {
        engine->SetCaretToCell(record->m_nRow, record->m_nCol);
        // Hidden while cells move under it; EndWithCaretIn places it anew after the layout and
        // shows it.
        if (TLCaret* caret = CaretOf(engine)) caret->Hide();
        SwapHeadedState(op, engine, record, what, std::move(sizes));
        EndWithCaretIn(engine, record->m_nRow, record->m_nCol);
        return 1;
    }
    if (record->m_bBlock) {
        SelectCellRange(engine, record->m_block);
        SwapHeadedState(op, engine, record, what, std::move(sizes));
        return 1;
    }
    // A lock or title-row record made with neither caret nor block is refused here, before its
    // state is swapped.
    if (what != SWAP_SIZES && what != SWAP_DRAGGED_SIZES) return 0;
    if (TLCaret* caret = CaretOf(engine)) {
        if (caret->m_nState == CARET_SELECTION)
            caret->UpdateMS();
        else if (caret->m_nState == CARET_SHOWN)
            caret->Hide();
    }
    engine->ClearBlock(nullptr);
    SwapHeadedState(op, engine, record, what, std::move(sizes));
    return 1;
}

}  // namespace

// --- merging and unmerging ---

TLUndoRecord* TLUndoManager::MakeMergeRecord(TLTalOp* op) {
    TLTableOP* engine = RecordingTableEngine(op);
    // Only block mode 1 is accepted, where the other Make methods test for any block. The record
    // has to be made before the merge, as the grid takes the merge states the undo writes back.
    if (!engine || engine->m_bBlock != 1) return nullptr;
    auto* record = NewTableRecord<TLUndoTableMerge>(engine, UNDO_MERGE_CELLS);
    if (!record) return nullptr;
    record->m_range = TLCellRange::Of(engine->m_Block);
    return KeepWithGrid(record, CaptureCellGrid(engine, record->m_range, GRID_MERGE));
}

int TLUndoManager::UndoMerge(TLUndoManager*, TLTalOp* op, TLUndoTableMerge* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine || !record->m_pGrid) return 0;
    SelectCellRange(engine, record->m_range);
    // Written back, not swapped: the record goes on holding the states from before the merge,
    // since the redo works from the range alone.
    RestoreCellGrid(engine, record->m_pGrid.get(), GRID_MERGE);
    engine->RelayoutTable(DocOf(op));
    return 1;
}

int TLUndoManager::RedoMerge(TLUndoManager*, TLTalOp* op, TLUndoTableMerge* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine) return 0;
    const TLCellRange& r = record->m_range;
    SelectCellRange(engine, r);
    int range[4];
    r.To(range);
    engine->UpdateRangeFrameRects(DocOf(op), range);
    // The block ends before the caret goes in, so the redo finishes with a caret in the merged
    // cell and nothing selected.
    EndBlock(engine);
    engine->InvalidateRange(range);
    // EndWithCaretIn copies the current cell to the anchor, so the current cell has to be the top
    // left one by then.
    engine->m_nCurRow = r.top;
    engine->m_nCurCol = r.left;
    TLCell* owner = engine->GetCell(r.top, r.left);
    if (!owner || !owner->m_pFrame) return 0;
    EndWithCaretIn(engine, r.top, r.left);
    return 1;
}

TLUndoRecord* TLUndoManager::MakeUnmergeRecord(TLTalOp* op) {
    TLTableOP* engine = RecordingTableEngine(op);
    if (!engine) return nullptr;
    TLCellRange range;
    BYTE mode = 0;
    if (!engine->m_bBlock) {
        if (!engine->GetCaretCell()) return nullptr;
        TLCell* cell = engine->GetCell(engine->m_nCurRow, engine->m_nCurCol);
        if (!cell) return nullptr;
        // The merge counts are the rows and columns beyond the owner cell. A caret cell at (2, 1)
        // with 1 below and 2 to the right gives rows 2 to 3 and columns 1 to 3; with both 0 the
        // range is the cell itself.
        range = {engine->m_nCurRow, engine->m_nCurCol, engine->m_nCurRow + cell->m_nMergeBottom,
                 engine->m_nCurCol + cell->m_nMergeRight};
        mode = 1;
    } else {
        range = TLCellRange::Of(engine->m_Block);
    }
    auto* record = NewTableRecord<TLUndoTableUnmerge>(engine, UNDO_UNMERGE_CELLS);
    if (!record) return nullptr;
    record->m_nMode = mode;
    record->m_nRow = engine->m_nCurRow;
    record->m_nCol = engine->m_nCurCol;
    record->m_range = range;
    if (!KeepTableSizes(engine, record)) {
        // The record is a plain pointer until it is returned, so this way out has to delete it.
        // KeepWithGrid does the same itself when the grid fails.
        delete record;
        return nullptr;
    }
    return KeepWithGrid(record, CaptureCellGrid(engine, range, GRID_MERGE));
}

// Puts the merge states back from the grid, lays the table out and then writes the kept sizes.
// Mode 1 ends with the caret in the merged cell, mode 0 with the block selected.
int TLUndoManager::UndoUnmerge(TLUndoManager*, TLTalOp* op, TLUndoTableUnmerge* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    TLKeptTableSizes sizes;
    if (!engine || !SizesBeforeApplying(op, record, &sizes)) return 0;
    if (record->m_nMode == 1) {
        engine->SetCaretToCell(record->m_nRow, record->m_nCol);
        if (TLCaret* caret = CaretOf(engine)) caret->Hide();
        if (record->m_pGrid) RestoreCellGrid(engine, record->m_pGrid.get(), GRID_MERGE);
        engine->RelayoutTable(DocOf(op));
        SizesAfterApplying(op, record, std::move(sizes));
        if (!engine->GetCell(record->m_nRow, record->m_nCol)) return 0;
        EndWithCaretIn(engine, record->m_nRow, record->m_nCol);
        return 1;
    }
    SelectCellRange(engine, record->m_range);
    if (record->m_pGrid) RestoreCellGrid(engine, record->m_pGrid.get(), GRID_MERGE);
    engine->RelayoutTable(DocOf(op));
    SizesAfterApplying(op, record, std::move(sizes));
    return 1;
}

// Clears the merge through the engine instead of using the grid, which keeps the merged states for
// the next undo.
int TLUndoManager::RedoUnmerge(TLUndoManager*, TLTalOp* op, TLUndoTableUnmerge* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    TLKeptTableSizes sizes;
    if (!engine || !SizesBeforeApplying(op, record, &sizes)) return 0;
    int range[4];
    if (record->m_nMode == 0) {
        SelectCellRange(engine, record->m_range);
        record->m_range.To(range);
        engine->ClearMergeState(DocOf(op), range);
        engine->UpdateLayout();
        SizesAfterApplying(op, record, std::move(sizes));
        return 1;
    }
    engine->SetCaretToCell(record->m_nRow, record->m_nCol);
    TLCell* cell = engine->GetCell(record->m_nRow, record->m_nCol);
    // Mode 1 reads the area from the cell itself, and only the owner of a merge is accepted for
    // that.
    if (!cell || cell->m_nMergeState != MERGE_OWNER) return 0;
    TLCaret* caret = CaretOf(engine);
    if (caret) caret->Hide();
    // Copied out before ClearMergeState, which works on the very state these counts belong to.
    const int area[4] = {record->m_nRow, record->m_nCol, record->m_nRow + cell->m_nMergeBottom,
                         record->m_nCol + cell->m_nMergeRight};
    engine->ClearMergeState(DocOf(op), area);
    engine->UpdateLayout();
    SizesAfterApplying(op, record, std::move(sizes));
    // Current and anchor cell are both set to the former owner, so no range is left between them.
    engine->m_nAnchorRow = engine->m_nCurRow = record->m_nRow;
    engine->m_nAnchorCol = engine->m_nCurCol = record->m_nCol;
    if (caret) caret->Show();
    return 1;
}

// --- diagonals ---

TLUndoRecord* TLUndoManager::MakeDiagonalRecord(TLTalOp* op, const TLCellLine* line, int kind) {
    TLTableOP* engine = RecordingTableEngine(op);
    if (!engine || !line) return nullptr;
    TLCellRange range;
    BYTE mode = 0;
    if (!engine->m_bBlock) {
        if (!engine->GetCaretCell()) return nullptr;
        // Just the caret's cell, not widened by its merge counts as an unmerge record's range is.
        range = {engine->m_nCurRow, engine->m_nCurCol, engine->m_nCurRow, engine->m_nCurCol};
        mode = 1;
    } else {
        range = TLCellRange::Of(engine->m_Block);
    }
    auto* record = NewTableRecord<TLUndoTableDiagonal>(engine, UNDO_CELL_DIAGONAL);
    if (!record) return nullptr;
    record->m_nMode = mode;
    record->m_nRow = engine->m_nCurRow;
    record->m_nCol = engine->m_nCurCol;
    record->m_range = range;
    // Copied into the record, as the redo needs the new line long after the caller's pointer may
    // be gone. The grid below holds the old diagonals for the undo.
    record->m_line = *line;
    record->m_nKind = kind;
    return KeepWithGrid(record, CaptureCellGrid(engine, range, GRID_DIAGONALS));
}

namespace {

// The old diagonals (undo: written back as they were kept) or the new one (redo: through the
// engine, as the command set it) on the recorded cells; true when the cell took it.
bool WriteDiagonal(TLTableOP* engine, TLUndoTableDiagonal* record, int row, int col, bool old) {
    if (!old) return engine->SetCellDiagonal(row, col, record->m_line, record->m_nKind) != 0;
    // Looked up by table row and column, not by offset within the range. The cast holds because
    // the grid was captured as GRID_DIAGONALS; a place without an item is skipped.
    auto* item =
        record->m_pGrid ? static_cast<TLUndoCellDiagonalItem*>(record->m_pGrid->At(row, col)) : nullptr;
    TLCell* cell = item ? engine->GetCell(row, col) : nullptr;
    if (!cell) return false;
    cell->m_Diagonal = item->line;
    cell->m_nDiagonalKind = item->kind;
    return true;
}

// Block mode goes on past cells that do not take the diagonal and returns 1 regardless; caret mode
// reports its single cell's result.
int WriteDiagonals(TLTalOp* op, TLUndoTableDiagonal* record, bool old) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine) return 0;
    if (record->m_nMode == 0) {
        const TLCellRange& r = record->m_range;
        SelectCellRange(engine, r);
        // Both ends are included: rows 1 to 2 and columns 0 to 1 make four cells. Only a cell that
        // took its diagonal is redrawn.
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col)
                if (WriteDiagonal(engine, record, row, col, old)) engine->InvalidateCell(row, col);
        return 1;
    }
    engine->SetCaretToCell(record->m_nRow, record->m_nCol);
    // Checked before the caret is hidden, so this return cannot leave it hidden.
    if (old && (!record->m_pGrid || !record->m_pGrid->At(record->m_nRow, record->m_nCol))) return 0;
    TLCaret* caret = CaretOf(engine);
    if (caret) caret->Hide();
    const bool stored = WriteDiagonal(engine, record, record->m_nRow, record->m_nCol, old);
    if (stored) engine->InvalidateCell(record->m_nRow, record->m_nCol);
    if (caret) caret->Show();
    return stored ? 1 : 0;
}

}  // namespace

int TLUndoManager::UndoDiagonal(TLUndoManager*, TLTalOp* op, TLUndoTableDiagonal* record) {
    return WriteDiagonals(op, record, true);
}

int TLUndoManager::RedoDiagonal(TLUndoManager*, TLTalOp* op, TLUndoTableDiagonal* record) {
    return WriteDiagonals(op, record, false);
}

// --- border lines and contents ---

TLUndoRecord* TLUndoManager::MakeCellLinesRecord(TLTalOp* op) {
    TLTableOP* engine = RecordingTableEngine(op);
    auto* record = engine ? NewTableRecord<TLUndoTableCellLines>(engine, UNDO_CELL_LINES) : nullptr;
    if (!record) return nullptr;
    if (!KeepTableSizes(engine, record)) {
        delete record;
        return nullptr;
    }
    record->m_range = TLCellRange::Of(engine->m_Block);
    // The lines of the whole table are kept, matching the swap in ApplyCellLines; m_range serves
    // only to select the block again.
    return KeepWithGrid(record, CaptureCellGrid(engine, WholeTableRange(engine), GRID_LINES));
}

int TLUndoManager::ApplyCellLines(TLUndoManager*, TLTalOp* op, TLUndoTableCellLines* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine || !record->m_pGrid) return 0;
    TLKeptTableSizes sizes;
    if (!SizesBeforeApplying(op, record, &sizes)) return 0;
    SelectCellRange(engine, record->m_range);
    const TLCellRange whole = WholeTableRange(engine);
    // Serves undo and redo alike: the lines going out stay in the record's grid for the next
    // application.
    SwapCellGrid(engine, &record->m_pGrid, GRID_LINES, &whole);
    engine->UpdateLayout();
    SizesAfterApplying(op, record, std::move(sizes));
    return 1;
}

// Keeps the texts of the block alone. Frames anchored in them are not taken here; HoldCellFrames
// adds them to the finished record.
TLUndoRecord* TLUndoManager::MakeCellContentRecord(TLTalOp* op) {
    TLTableOP* engine = RecordingTableEngine(op);
    auto* record = engine ? NewTableRecord<TLUndoTableCellContent>(engine, UNDO_CELL_CONTENT) : nullptr;
    if (!record) return nullptr;
    if (!KeepTableSizes(engine, record)) {
        delete record;
        return nullptr;
    }
    record->m_range = TLCellRange::Of(engine->m_Block);
    return KeepWithGrid(record, CaptureCellGrid(engine, record->m_range, GRID_CONTENTS));
}

BOOL HoldCellFrames(TLUndoRecord* record, CTalDoc* doc, TLLineList* lines) {
    auto* table = static_cast<TLUndoTableRecord*>(record);
    // The code is tested before the cast to the content record. It is itself read through an
    // unchecked cast, so the caller has to pass a table record or null.
    if (!table || table->m_nCode != UNDO_CELL_CONTENT || !doc || !lines) return FALSE;
    auto* content = static_cast<TLUndoTableCellContent*>(table);
    TLCharNodeArray anchors;
    TLTalOp::CollectSpecialNodesInLines(doc, lines, nullptr, nullptr, &anchors);
    // Asked before a holder is made, so lines whose frames cannot be taken leave the record as it
    // was.
    if (!TLHeldFrames::CanTake(doc, &anchors)) return FALSE;
    if (!content->m_pFrames) content->m_pFrames.reset(new (std::nothrow) TLHeldFrames);
    return content->m_pFrames && content->m_pFrames->Take(doc, &anchors);
}

int TLUndoManager::ApplyCellContent(TLUndoManager*, TLTalOp* op, TLUndoTableCellContent* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    TLKeptTableSizes sizes;
    if (!engine || !record->m_pGrid || !SizesBeforeApplying(op, record, &sizes)) return 0;
    SelectCellRange(engine, record->m_range);
    ReleaseCaretFromRange(engine, record->m_range);
    // The frames anchored in the texts that go out leave the document with them; those the record
    // kept come back with its texts.
    CTalDoc* doc = DocOf(op);
    TLCharNodeArray anchors;
    // Gathered while the leaving texts are still in their cells; after the swap the cells hold the
    // other texts.
    CollectLeavingAnchors(engine, *record->m_pGrid, &anchors);
    std::unique_ptr<TLHeldFrames> leaving(new (std::nothrow) TLHeldFrames);
    // The holder and the check come before the swap, so a failure here cannot leave texts
    // exchanged without their frames.
    if (!leaving || !TLHeldFrames::CanTake(doc, &anchors)) return 0;
    if (SwapCellGrid(engine, &record->m_pGrid, GRID_CONTENTS)) {
        // If the old text anchors frame A and the new one frame B, the record holds A before an
        // undo. B is taken out, A is put back and the record ends up holding B, which the redo
        // exchanges again.
        leaving->Take(doc, &anchors);
        if (record->m_pFrames) record->m_pFrames->PutBack(doc);
        record->m_pFrames = std::move(leaving);
    }
    engine->UpdateLayout();
    SizesAfterApplying(op, record, std::move(sizes));
    return 1;
}

// --- sizes, locks and title rows ---

TLUndoRecord* TLUndoManager::MakeCellSizeRecord(TLTalOp* op) {
    return MakeHeadedGridRecord<TLUndoTableCellSize>(op, UNDO_CELL_SIZE, GRID_RECTS);
}

TLUndoRecord* TLUndoManager::MakeBorderDragRecord(TLTalOp* op) {
    // Captures the same rectangles as the cell size record; the separate code and type lead to
    // ApplyBorderDrag, which lays the table out differently.
    return MakeHeadedGridRecord<TLUndoTableResize>(op, UNDO_TABLE_RESIZE, GRID_RECTS);
}

TLUndoRecord* TLUndoManager::MakeLockRowsRecord(TLTalOp* op) {
    return MakeHeadedGridRecord<TLUndoTableLockRows>(op, UNDO_LOCK_ROWS, GRID_LOCKS);
}

TLUndoRecord* TLUndoManager::MakeLockTableRecord(TLTalOp* op) {
    TLTableOP* engine = RecordingTableEngine(op);
    auto* record = engine ? NewTableRecord<TLUndoTableLock>(engine, UNDO_TABLE_LOCK) : nullptr;
    if (!record) return nullptr;
    if (!KeepTableSizes(engine, record)) {
        delete record;
        return nullptr;
    }
    FillHeader(engine, record);
    // Read before the command changes the flag; this one value takes the place of a grid. The
    // sizes are kept beside it because rows may be fitted to their text again once the lock
    // changes.
    record->m_nValue = engine->m_pPart->m_bLocked;
    return record;
}

TLUndoRecord* TLUndoManager::MakeTitleRowRecord(TLTalOp* op) {
    TLTableOP* engine = RecordingTableEngine(op);
    auto* record = engine ? NewTableRecord<TLUndoTableTitleRow>(engine, UNDO_TITLE_ROW) : nullptr;
    if (!record) return nullptr;
    if (!KeepTableSizes(engine, record)) {
        delete record;
        return nullptr;
    }
    FillHeader(engine, record);
    // The count from before the command, which the first undo sets again.
    record->m_nValue = engine->m_pPart->m_nTitleRows;
    return record;
}

int TLUndoManager::ApplyCellSize(TLUndoManager*, TLTalOp* op, TLUndoTableCellSize* record) {
    // SwapHeadedState swaps the grid without testing it, so the methods for grid records check it
    // first. The table lock and title rows carry a value instead and need no such test.
    if (!record->m_pGrid) return 0;
    return ApplyHeaded(op, record, SWAP_SIZES);
}

int TLUndoManager::ApplyBorderDrag(TLUndoManager*, TLTalOp* op, TLUndoTableCellSize* record) {
    if (!record->m_pGrid) return 0;
    return ApplyHeaded(op, record, SWAP_DRAGGED_SIZES);
}

int TLUndoManager::ApplyLockRows(TLUndoManager*, TLTalOp* op, TLUndoTableLockRows* record) {
    if (!record->m_pGrid) return 0;
    return ApplyHeaded(op, record, SWAP_LOCKS);
}

int TLUndoManager::ApplyTableLock(TLUndoManager*, TLTalOp* op, TLUndoTableLock* record) {
    return ApplyHeaded(op, record, SWAP_TABLE_LOCK);
}

int TLUndoManager::ApplyTitleRow(TLUndoManager*, TLTalOp* op, TLUndoTableTitleRow* record) {
    return ApplyHeaded(op, record, SWAP_TITLE_ROWS);
}
