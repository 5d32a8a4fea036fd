// The records of table commands that change the grid: rows or columns inserted (8303) or deleted
// (8300), a row appended by Tab in the last cell (8494), and whole rows or columns moved by dragging
// a block (8496). The first three keep the detached rows or columns that the next application puts
// back, and a merge snapshot of the whole table that each application swaps.
#pragma once

#include <memory>

#include "undo/table_cell_undo.h"

struct TLTableRow;

// Frees its detached rows or columns with their cells.
class TLUndoTableRows : public TLUndoTableRecord {
  public:
    ~TLUndoTableRows() override;
    std::unique_ptr<TLUndoCellGrid> m_pGrid;
    TLTableRow* m_pRows = nullptr;
};

class TLUndoTableInsertCells : public TLUndoTableRows {
  public:
    int m_nKind = 0;  // 111 rows, 112 columns
    int m_nSide = 0;  // 8805 before the block, 8806 after it
    TLCellRange m_block;
    int m_nBlockKind = 0;
};

class TLUndoTableDeleteCells : public TLUndoTableRows {
  public:
    int m_nKind = 0;
    TLCellRange m_block;
    int m_nBlockKind = 0;
};

class TLUndoTableAppendRow : public TLUndoTableRows {
  public:
    int m_nRow = 0, m_nCol = 0;  // the caret cell
    TLCellRange m_range;         // the last row before the append
};

class TLUndoTableMove : public TLUndoTableRecord {
  public:
    TLCellRange m_block;
    int m_nMoveKind = 0;  // 8204 rows, 8205 columns
    int m_nTarget = 0;
};

// A table command's record into the context's history under its code (the deletion record takes
// the detached rows: TRUE); without a record, or when the history does not take it, the history is
// cleared and the record deleted.
BOOL AddTableUndo(TLTalOp* op, TLUndoRecord* record, TLTableRow* detached);
void DropTableUndo(TLUndoRecord* record);
