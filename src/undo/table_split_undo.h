// The record of a cell split (8319, a code of this program beside the table codes): where the caret
// or the block stood, the rows and columns the split inserted, and the merge states and sizes of
// every cell of the table that the next application puts back (those from before the split while
// it is in force). Undo takes the inserted rows and columns out, last first, and keeps them for redo.
#pragma once

#include <memory>
#include <vector>

#include "tables/cell_split.h"
#include "undo/table_cell_undo.h"

struct TLTableRow;

class TLUndoTableSplit : public TLUndoTableHeaded {
  public:
    ~TLUndoTableSplit() override;
    TLCellSplitSteps m_steps;
    std::unique_ptr<TLUndoCellGrid> m_pMerge;
    std::unique_ptr<TLUndoCellGrid> m_pSizes;
    std::vector<TLTableRow*> m_detached;  // while undone: the inserted rows and columns, last first
};
