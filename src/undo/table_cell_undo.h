// The records of table commands that change cells without changing the grid: merging (8318) and
// unmerging (8473), diagonals (8311), border lines (8400), the contents of a block (8227), cell
// sizes (8365) and border drags (8486), row locks (8321), the table lock (8309) and title rows
// (8317). Each names its table by link id and cells by global row and column.
#pragma once

#include <memory>
#include <new>

#include "undo/held_objects.h"
#include "undo/table_cell_grid.h"
#include "undo/table_kept_sizes.h"
#include "undo/undo_manager.h"

class CTalDoc;
class TLFrame;
class TLLineList;
class TLTableOP;

class TLUndoTableRecord : public TLUndoRecord {
  public:
    int m_nCode = 0;  // the action code it is added under
    int m_nTableId = 0;
    // For a change after which the table fits its rows to their texts again (the table lock, title
    // rows, border lines, rows moved or appended): the sizes of every cell that the next application
    // puts back, those from before the change while it is in force. A row whose text outgrew it
    // while the table was locked would otherwise come back grown. Those of the rows holding the table
    // in the tables around it follow. Empty for the other records.
    TLKeptTableSizes m_keptSizes;
};

// The block and the merge states of its cells before merging.
class TLUndoTableMerge : public TLUndoTableRecord {
  public:
    TLCellRange m_range;
    std::unique_ptr<TLUndoCellGrid> m_pGrid;
};

class TLUndoTableUnmerge : public TLUndoTableRecord {
  public:
    BYTE m_nMode = 0;  // 1 the caret's merged cell, 0 a block
    int m_nRow = 0, m_nCol = 0;
    TLCellRange m_range;
    std::unique_ptr<TLUndoCellGrid> m_pGrid;
};

class TLUndoTableDiagonal : public TLUndoTableRecord {
  public:
    BYTE m_nMode = 0;  // 1 the caret cell, 0 a block
    int m_nRow = 0, m_nCol = 0;
    TLCellRange m_range;
    TLCellLine m_line{};
    int m_nKind = 0;
    std::unique_ptr<TLUndoCellGrid> m_pGrid;  // the old diagonals
};

// The block and a grid that the next application swaps in (lines over the whole table, contents
// over the block).
class TLUndoTableCellLines : public TLUndoTableRecord {
  public:
    TLCellRange m_range;
    std::unique_ptr<TLUndoCellGrid> m_pGrid;
};

// The texts of a block (and the frames anchored in them, out of the document while the texts
// are out).
class TLUndoTableCellContent : public TLUndoTableCellLines {
  public:
    std::unique_ptr<TLHeldFrames> m_pFrames;
};
// The frames anchored in the lines go into the record when it is one of cell contents (8227).
BOOL HoldCellFrames(TLUndoRecord* record, CTalDoc* doc, TLLineList* lines);

// Where the caret or the block stood when the record was made.
class TLUndoTableHeaded : public TLUndoTableRecord {
  public:
    BYTE m_bCaret = 0;
    int m_nRow = 0, m_nCol = 0;
    int m_bBlock = 0;
    TLCellRange m_block;
};

// Sizes of every cell of the table (8365, 8486) or lock flags (8321).
class TLUndoTableCellSize : public TLUndoTableHeaded {
  public:
    std::unique_ptr<TLUndoCellGrid> m_pGrid;
};

class TLUndoTableResize : public TLUndoTableCellSize {};
class TLUndoTableLockRows : public TLUndoTableCellSize {};

// The table's lock flag (8309) or title-row count (8317).
class TLUndoTableLock : public TLUndoTableHeaded {
  public:
    int m_nValue = 0;
};

class TLUndoTableTitleRow : public TLUndoTableLock {};

// The sizes of every cell of the engine's current table kept in the record, with those of the tables
// around it; false when they cannot be.
bool KeepTableSizes(TLTableOP* engine, TLUndoTableRecord* record);
// Before an application of a table record: the sizes as they stand into now when the record keeps
// sizes (empty otherwise); false when they cannot be taken.
bool SizesBeforeApplying(TLTalOp* op, const TLUndoTableRecord* record, TLKeptTableSizes* now);
// After its change: the kept sizes written back and the tables placed again; the record then keeps
// now. Nothing happens for a record without kept sizes.
void SizesAfterApplying(TLTalOp* op, TLUndoTableRecord* record, TLKeptTableSizes now);

// The table of the record made current in the context's engine; nullptr when it is gone.
TLTableOP* OpenRecordedTable(TLTalOp* op, int tableId);
// The engine of the context when recording is wanted now; nullptr otherwise.
TLTableOP* RecordingTableEngine(TLTalOp* op);
// A caret in the text of a cell of the range is taken off before that text is replaced.
void ReleaseCaretFromRange(TLTableOP* engine, const TLCellRange& range);
// The caret at the start of the recorded cell, shown, the anchor cell with it.
void EndWithCaretIn(TLTableOP* engine, int row, int col);
// The block mode off and nothing selected.
void EndBlock(TLTableOP* engine);
// The range selected as the engine's block.
void SelectCellRange(TLTableOP* engine, const TLCellRange& range);
// A new record of the engine's current table under code; nullptr when memory runs out.
template <class Record, class Engine>
Record* NewTableRecord(const Engine* engine, int code) {
    auto* record = new (std::nothrow) Record;
    if (!record) return nullptr;
    record->m_nCode = code;
    record->m_nTableId = engine->m_nTableId;
    return record;
}
// The record holding its grid; nullptr, with the record deleted, when there is no grid.
template <class Record>
Record* KeepWithGrid(Record* record, std::unique_ptr<TLUndoCellGrid> grid) {
    record->m_pGrid = std::move(grid);
    if (record->m_pGrid) return record;
    delete record;
    return nullptr;
}
