/*
 * Moves between a table frame and the text frames of its cells, checking the frame kind first and
 * answering nullptr when a step has no target.
 */
#include "model/table_cells.h"

#include "model/frame.h"
#include "tables/table.h"
#include "tables/table_cell.h"

TLFrame* GetCellTextFrame(TLFrame* tableFrame, int row, int column) {
    // The kind check is what makes the cast to TLTable below valid, and EnsureContent has to
    // succeed before m_pContent is used.
    if (!tableFrame || tableFrame->m_nKind != FRAME_TABLE || !tableFrame->EnsureContent()) return nullptr;
    const TLTable* table = static_cast<TLTable*>(tableFrame->m_pContent);
    if (row < 0) row = table->m_nRows - 1;
    if (column < 0) column = table->m_nCols - 1;
    const TLCell* cell = table->GetCell(row, column);
    return cell ? cell->m_pFrame : nullptr;
}

TLFrame* GetNextCellTextFrame(TLFrame* cellFrame) {
    // A cell frame finds its neighbours through its owner cell, so one without an owner ends the
    // walk like the last cell does.
    if (!cellFrame || cellFrame->m_nKind != FRAME_CELL || !cellFrame->m_pOwnerCell) return nullptr;
    const TLCell* next = TLCell::GetNextCell(cellFrame->m_pOwnerCell);
    return next ? next->m_pFrame : nullptr;
}

TLFrame* GetPrevCellTextFrame(TLFrame* cellFrame) {
    if (!cellFrame || cellFrame->m_nKind != FRAME_CELL || !cellFrame->m_pOwnerCell) return nullptr;
    const TLCell* prev = TLCell::GetPrevCell(cellFrame->m_pOwnerCell);
    return prev ? prev->m_pFrame : nullptr;
}

TLFrame* GetCellTableFrame(TLFrame* cellFrame) {
    if (!cellFrame || cellFrame->m_nKind != FRAME_CELL || !cellFrame->m_pOwnerCell) return nullptr;
    return TLCell::GetTableFrame(cellFrame->m_pOwnerCell);
}
