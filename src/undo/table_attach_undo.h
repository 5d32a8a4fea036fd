// The record of frames attached to table cells or detached from them (8320, a code of this program
// beside the table codes): every entry the command made or took, with its cell by table id and
// global row and column and its place in the cell's list.
#pragma once

#include <vector>

#include "tables/table_attach.h"
#include "undo/table_cell_undo.h"

class TLUndoTableAttach : public TLUndoTableRecord {
  public:
    BOOL m_bAttached = FALSE;                   // the command attached the frames, else detached them
    std::vector<TLCellAttachChange> m_changes;  // in the command's order
};
