// Building and applying the records of inserted, deleted, appended and moved rows and columns.
#include "undo/table_structure_undo.h"

#include <new>

#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "tables/cell_range_ops.h"
#include "tables/table_op.h"
#include "tables/table_ranges.h"

// Undoes and redoes row and column insertions, deletions, a Tab append and block moves by changing
// the table itself instead of rebuilding it. Except for moves, a record holds either the detached
// cells or nothing in m_pRows, and that pointer tells which direction may run next. Such an
// application captures the merge states first, attaches or detaches the cells, then swaps the
// capture with the kept grid. Appends and moves also carry cell sizes, captured before the change
// and put back after the layout. Each function returns 0 when it cannot apply and 1 when it has.
TLUndoTableRows::~TLUndoTableRows() {
    DeleteRowList(m_pRows);
}

namespace {

std::unique_ptr<TLUndoCellGrid> CaptureWholeMerge(TLTableOP* engine) {
    return CaptureCellGrid(engine, WholeTableRange(engine), GRID_MERGE);
}

// The record's merge states over the table, the table laid out, and the snapshot taken before this
// application kept in their place.
void SwapMergeGrid(TLTalOp* op, TLTableOP* engine, TLUndoTableRows* record,
                   std::unique_ptr<TLUndoCellGrid> now) {
    // The kept grid describes the table after this change, so the cells must already be in or out
    // when this runs, while the snapshot passed in must date from before it.
    RestoreCellGrid(engine, record->m_pGrid.get(), GRID_MERGE);
    record->m_pGrid = std::move(now);
    engine->RelayoutTable(op->m_pDoc);
}

// Used by the redo of an insertion or deletion, after which the old block indices no longer
// describe the same cells. Without an owner there is no selection or caret to reset, so only the
// block flag is cleared.
void EndBlockAndCaret(TLTableOP* engine) {
    engine->m_bBlock = 0;
    if (!engine->m_pOwner) return;
    if (engine->m_pOwner->m_pSelection) engine->m_pOwner->m_pSelection->RemoveAll();
    if (engine->m_pOwner->m_pCaret) engine->m_pOwner->m_pCaret->m_nState = CARET_OFF;
}

// Rows (111) or columns (112) of the range detached, the caret taken out of them first.
TLTableRow* DetachRange(TLTableOP* engine, const TLCellRange& r, int kind) {
    if (kind != CELLS_ROWS && kind != CELLS_COLUMNS) return nullptr;
    const TLCellRange whole = WholeTableRange(engine);
    // Whole rows or columns leave the table, so the caret must be let out of their full extent and
    // not just the block. For rows 2 to 3 with a block in column 1 of a table whose last column is
    // 4, the range released is rows 2 to 3, columns 0 to 4.
    ReleaseCaretFromRange(engine, kind == CELLS_ROWS ? TLCellRange{r.top, 0, r.bottom, whole.right}
                                                     : TLCellRange{0, r.left, whole.bottom, r.right});
    return kind == CELLS_ROWS ? engine->DetachRows(r.top, r.Rows()) : engine->DetachColumns(r.left, r.Cols());
}

// The kept rows or columns put in at index by side; the emptied list freed.
int InsertKept(TLTalOp* op, TLTableOP* engine, TLUndoTableRows* record, int kind, int index, int side) {
    TLTableRow* rows = record->m_pRows;
    // The record gives up the list before it is inserted, since it is freed below and the
    // destructor must not free it again. A null m_pRows then also marks the cells as being back in
    // the table.
    record->m_pRows = nullptr;
    int inserted = 0;
    if (kind == CELLS_ROWS)
        inserted = engine->InsertRows(op->m_pDoc, rows, index, side);
    else if (kind == CELLS_COLUMNS)
        inserted = engine->InsertColumns(op->m_pDoc, rows, index, side);
    DeleteRowList(rows);
    return inserted;
}

}  // namespace

// --- inserted rows or columns ---

TLUndoRecord* TLUndoManager::MakeInsertCellsRecord(TLTalOp* op, int kind, int side, const int block[4],
                                                   int blockKind) {
    TLTableOP* engine = RecordingTableEngine(op);
    if (!engine || !block) return nullptr;
    auto* record = NewTableRecord<TLUndoTableInsertCells>(engine, UNDO_INSERT_CELLS);
    if (!record) return nullptr;
    record->m_nKind = kind;
    record->m_nSide = side;
    record->m_block = TLCellRange::Of(block);
    record->m_nBlockKind = blockKind;
    // The snapshot has to predate the insertion, because undo writes it over the table once the
    // inserted cells are out.
    return KeepWithGrid(record, CaptureWholeMerge(engine));
}

int TLUndoManager::UndoInsertCells(TLUndoManager*, TLTalOp* op, TLUndoTableInsertCells* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    // Rows already held by the record mean the insertion is undone; a second pass would detach
    // original cells and overwrite the pointer to the held ones.
    if (!engine || !record->m_pGrid || record->m_pRows) return 0;
    std::unique_ptr<TLUndoCellGrid> now = CaptureWholeMerge(engine);
    if (!now) return 0;
    // The inserted cells: the block's place, or past it when they went in after it.
    int range[4];
    record->m_block.To(range);
    // The inserted cells are as many as the block's. With a block of rows 2 to 3, an insertion
    // after it stands at rows 4 to 5, and one before it at rows 2 to 3, having pushed the block
    // down.
    ShiftRangeBySize(range, record->m_nKind, record->m_nSide);
    record->m_pRows = DetachRange(engine, TLCellRange::Of(range), record->m_nKind);
    if (!record->m_pRows) return 0;
    SwapMergeGrid(op, engine, record, std::move(now));
    // With the inserted cells gone, the block's own cells are back at their recorded indices.
    SelectCellRange(engine, record->m_block);
    return 1;
}

int TLUndoManager::RedoInsertCells(TLUndoManager*, TLTalOp* op, TLUndoTableInsertCells* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine || !record->m_pGrid) return 0;
    std::unique_ptr<TLUndoCellGrid> now = CaptureWholeMerge(engine);
    if (!now || !record->m_pRows) return 0;
    const TLCellRange& b = record->m_block;
    const bool before = record->m_nSide == INSERT_BEFORE;
    // The insertion hangs on the block's edge at the chosen side: for rows 2 to 3, index 2 when it
    // goes before and index 3 when it goes after.
    const int index =
        record->m_nKind == CELLS_ROWS ? (before ? b.top : b.bottom) : (before ? b.left : b.right);
    const int inserted =
        InsertKept(op, engine, record, record->m_nKind, index, before ? INSERT_BEFORE : INSERT_AFTER);
    if (!inserted) return 0;
    EndBlockAndCaret(engine);
    SwapMergeGrid(op, engine, record, std::move(now));
    return 1;
}

// --- deleted rows or columns ---

TLUndoRecord* TLUndoManager::MakeDeleteCellsRecord(TLTalOp* op, int kind) {
    TLTableOP* engine = RecordingTableEngine(op);
    if (!engine || !engine->m_bBlock) return nullptr;
    auto* record = NewTableRecord<TLUndoTableDeleteCells>(engine, UNDO_DELETE_CELLS);
    if (!record) return nullptr;
    record->m_nKind = kind;
    // m_pRows stays null here, as the cells are not detached yet; AddTableUndo hands them to the
    // record afterwards.
    record->m_block = TLCellRange::Of(engine->m_Block);
    record->m_nBlockKind = engine->GetBlockKind();
    return KeepWithGrid(record, CaptureWholeMerge(engine));
}

int TLUndoManager::UndoDeleteCells(TLUndoManager*, TLTalOp* op, TLUndoTableDeleteCells* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine || !record->m_pGrid) return 0;
    std::unique_ptr<TLUndoCellGrid> now = CaptureWholeMerge(engine);
    if (!now || !record->m_pRows) return 0;
    int range[4], index = 0, side = 0;
    record->m_block.To(range);
    // The old index may no longer exist: deleting rows 3 to 4 of a five-row table leaves 0 to 2,
    // so there is no row 3 to insert before. The engine therefore gives both the index and the
    // side for the table as it now stands.
    engine->GetInsertPosition(range, &index, record->m_nKind, &side);
    if (!InsertKept(op, engine, record, record->m_nKind, index, side)) return 0;
    SwapMergeGrid(op, engine, record, std::move(now));
    SelectCellRange(engine, record->m_block);
    return 1;
}

int TLUndoManager::RedoDeleteCells(TLUndoManager*, TLTalOp* op, TLUndoTableDeleteCells* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine || !record->m_pGrid || record->m_pRows) return 0;
    std::unique_ptr<TLUndoCellGrid> now = CaptureWholeMerge(engine);
    if (!now) return 0;
    // The range is the recorded one and not the current block, so redo takes out the same cells
    // whatever is selected now.
    record->m_pRows = DetachRange(engine, record->m_block, record->m_nKind);
    if (!record->m_pRows) return 0;
    EndBlockAndCaret(engine);
    SwapMergeGrid(op, engine, record, std::move(now));
    return 1;
}

// --- a row appended by Tab ---

TLUndoRecord* TLUndoManager::MakeAppendRowRecord(TLTalOp* op, const int range[4]) {
    TLTableOP* engine = RecordingTableEngine(op);
    if (!engine || !range) return nullptr;
    auto* record = NewTableRecord<TLUndoTableAppendRow>(engine, UNDO_APPEND_ROW);
    if (!record) return nullptr;
    record->m_nRow = engine->m_nCurRow;
    record->m_nCol = engine->m_nCurCol;
    record->m_range = TLCellRange::Of(range);
    // An append also keeps sizes, because the new row changes the table's height and, for a table
    // inside a cell, that of the rows around it.
    if (!KeepTableSizes(engine, record)) {
        delete record;
        return nullptr;
    }
    return KeepWithGrid(record, CaptureWholeMerge(engine));
}

int TLUndoManager::UndoAppendRow(TLUndoManager*, TLTalOp* op, TLUndoTableAppendRow* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine || !record->m_pGrid || record->m_pRows) return 0;
    std::unique_ptr<TLUndoCellGrid> now = CaptureWholeMerge(engine);
    TLKeptTableSizes sizes;
    // Both captures must succeed before anything is detached, so that a refusal here leaves the
    // table as it was.
    if (!now || !SizesBeforeApplying(op, record, &sizes)) return 0;
    int range[4];
    record->m_range.To(range);
    // The appended row lies just below the recorded last row: if that was row 4, the range becomes
    // row 5.
    ShiftRangeBySize(range, CELLS_ROWS, INSERT_AFTER);
    record->m_pRows = DetachRange(engine, TLCellRange::Of(range), CELLS_ROWS);
    if (!record->m_pRows) return 0;
    SwapMergeGrid(op, engine, record, std::move(now));
    // This comes after the merge swap, whose layout would otherwise have the last word on the row
    // heights that the kept sizes are to bring back.
    SizesAfterApplying(op, record, std::move(sizes));
    engine->SetCaretToCell(record->m_nRow, record->m_nCol);
    return 1;
}

int TLUndoManager::RedoAppendRow(TLUndoManager*, TLTalOp* op, TLUndoTableAppendRow* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    if (!engine || !record->m_pGrid) return 0;
    std::unique_ptr<TLUndoCellGrid> now = CaptureWholeMerge(engine);
    TLKeptTableSizes sizes;
    if (!now || !record->m_pRows || !SizesBeforeApplying(op, record, &sizes)) return 0;
    if (!InsertKept(op, engine, record, CELLS_ROWS, record->m_range.bottom, INSERT_AFTER)) return 0;
    SwapMergeGrid(op, engine, record, std::move(now));
    SizesAfterApplying(op, record, std::move(sizes));
    // The caret is first set in the recorded cell, the one Tab was pressed in, because the step to
    // the right below starts from the caret's cell.
    engine->SetCaretToCell(record->m_nRow, record->m_nCol);
    // Into the first cell of the new row, as Tab went.
    if (TLCell* caretCell = engine->GetCaretCell()) engine->MoveToCellRight(caretCell, FALSE);
    return 1;
}

// --- rows or columns moved ---

TLUndoRecord* TLUndoManager::MakeMoveBlockRecord(TLTalOp* op, int moveKind, int target) {
    TLTableOP* engine = RecordingTableEngine(op);
    if (!engine) return nullptr;
    auto* record = NewTableRecord<TLUndoTableMove>(engine, UNDO_MOVE_CELLS);
    if (!record) return nullptr;
    record->m_block = TLCellRange::Of(engine->m_Block);
    record->m_nMoveKind = moveKind;
    record->m_nTarget = target;
    // A move takes no cells out of the table, so its record has neither detached rows nor a merge
    // grid, only the sizes.
    if (KeepTableSizes(engine, record)) return record;
    delete record;
    return nullptr;
}

namespace {

int MoveCells(TLTalOp* op, TLTableOP* engine, int moveKind, const int range[4], int target) {
    if (moveKind == BLOCK_ROWS) return engine->MoveRows(op->m_pDoc, range, target);
    if (moveKind == BLOCK_COLUMNS) return engine->MoveColumns(op->m_pDoc, range, target);
    return 0;
}

// The move has already run when this is entered, and its result arrives in moved. The layout is
// updated before the kept sizes go back, so that it does not replace them; a failed move changes
// neither sizes nor the modified flag.
int FinishMove(TLTalOp* op, TLTableOP* engine, TLUndoTableMove* record, TLKeptTableSizes sizes, int moved) {
    if (!moved) return 0;
    engine->UpdateLayout();
    SizesAfterApplying(op, record, std::move(sizes));
    if (CTalDoc* doc = op->m_pDoc) doc->SetModifiedFlag(TRUE);
    return 1;
}

}  // namespace

int TLUndoManager::UndoMoveBlock(TLUndoManager*, TLTalOp* op, TLUndoTableMove* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    TLKeptTableSizes sizes;
    if (!engine || !SizesBeforeApplying(op, record, &sizes)) return 0;
    // The recorded block is where the cells will stand again after the move back, so it can be
    // selected beforehand.
    SelectCellRange(engine, record->m_block);
    const bool rows = record->m_nMoveKind == BLOCK_ROWS;
    int moved[4];
    record->m_block.To(moved);
    // The call shifts moved to where the cells stand now and returns the target that brings them
    // back. Only the axis of the move gets a target, the other gets -1: a row move to 5 passes 5
    // and -1, a column move to 5 passes -1 and 5.
    const int back = AdjustRangeAfterMove(moved, rows ? record->m_nTarget : -1, rows ? -1 : record->m_nTarget,
                                          record->m_nMoveKind);
    return FinishMove(op, engine, record, std::move(sizes),
                      MoveCells(op, engine, record->m_nMoveKind, moved, back));
}

int TLUndoManager::RedoMoveBlock(TLUndoManager*, TLTalOp* op, TLUndoTableMove* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    TLKeptTableSizes sizes;
    if (!engine || !SizesBeforeApplying(op, record, &sizes)) return 0;
    SelectCellRange(engine, record->m_block);
    const bool rows = record->m_nMoveKind == BLOCK_ROWS;
    // The range comes from the engine's block, which the selection above has set to the recorded
    // one, so that call must come first.
    if (!MoveCells(op, engine, record->m_nMoveKind, engine->m_Block, record->m_nTarget)) return 0;
    // The moved cells stay selected.
    AdjustRangeAfterMove(engine->m_Block, rows ? record->m_nTarget : -1, rows ? -1 : record->m_nTarget,
                         record->m_nMoveKind);
    return FinishMove(op, engine, record, std::move(sizes), 1);
}

// The result tells who owns the detached cells: after TRUE they belong to the record, even if it
// was deleted here, and the caller must not free them; after FALSE they are still the caller's.
BOOL AddTableUndo(TLTalOp* op, TLUndoRecord* record, TLTableRow* detached) {
    auto* table = static_cast<TLUndoTableRecord*>(record);
    const int code = table ? table->m_nCode : 0;
    BOOL taken = FALSE;
    if (record && detached && code == UNDO_DELETE_CELLS) {
        static_cast<TLUndoTableDeleteCells*>(record)->m_pRows = detached;
        taken = TRUE;
    }
    // The manager is called even with a null record, passing code 0, so that it can clear a
    // history that no longer matches the table.
    if (TLUndoManager* manager = op ? op->GetUndoManager() : nullptr)
        manager->AddUndoOrReset(code, record);
    else
        delete record;
    return taken;
}

// For a record that was made but never handed to the history. A null record is fine, as delete
// ignores it.
void DropTableUndo(TLUndoRecord* record) {
    delete record;
}
