/*
 * Finds cell text frames from a table frame, through its table part, or from another cell's text
 * frame, through m_pOwnerCell. The frame's kind is tested before its content is cast to TLTable or
 * its owner cell is used. Lookups call EnsureContent first, so the content is there before it is
 * read, while the move works on content that is already present.
 */
#include "tables/table_cells.h"

#include "model/document/frame.h"
#include "tables/table.h"
#include "tables/table_cell.h"

TLFrame* GetCellTextFrame(TLFrame* tableFrame, int row, int column) {
    if (!tableFrame || tableFrame->m_nKind != FRAME_TABLE || !tableFrame->EnsureContent()) return nullptr;
    const TLTable* table = static_cast<TLTable*>(tableFrame->m_pContent);
    // In a table of 3 rows a negative row becomes 2, the last index; columns work the same way.
    if (row < 0) row = table->m_nRows - 1;
    if (column < 0) column = table->m_nCols - 1;
    const TLCell* cell = table->GetCell(row, column);
    return cell ? cell->m_pFrame : nullptr;
}

int GetTableRowCount(TLFrame* tableFrame) {
    if (!tableFrame || tableFrame->m_nKind != FRAME_TABLE || !tableFrame->EnsureContent()) return 0;
    return static_cast<TLTable*>(tableFrame->m_pContent)->m_nRows;
}

TLFrame* GetNextCellTextFrame(TLFrame* cellFrame) {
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

std::vector<TLFrame*> GetCellTextFrames(TLFrame* tableFrame) {
    std::vector<TLFrame*> frames;
    if (!tableFrame || tableFrame->m_nKind != FRAME_TABLE) return frames;
    TLTable* table = static_cast<TLTable*>(tableFrame->EnsureContent());
    if (!table) return frames;
    // GetNextCell runs on from the end of one row to the start of the next, so a single loop
    // covers the whole part.
    for (TLCell* cell = table->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell))
        if (cell->m_pFrame) frames.push_back(cell->m_pFrame);
    return frames;
}

void OffsetTableCells(TLFrame* tableFrame, const POINT* delta) {
    if (!tableFrame || tableFrame->m_nKind != FRAME_TABLE || !tableFrame->m_pContent) return;
    TLTable* table = static_cast<TLTable*>(tableFrame->m_pContent);
    // Cells keep their own positions beside their text frames' rectangles.
    for (int r = 0; r < table->m_nRows; ++r) {
        TLCell* cell = table->GetCell(r, 0);
        // The column bound keeps this walk inside row r; GetNextCell alone would go on into the
        // next row and move its cells twice.
        for (int c = 0; c < table->m_nCols && cell; ++c, cell = TLCell::GetNextCell(cell)) {
            // A cell without a text frame keeps its own position too.
            if (!cell->m_pFrame) continue;
            cell->m_nX -= delta->x;
            cell->m_nY -= delta->y;
            const RECT& old = cell->m_pFrame->m_rect;
            // The moved rectangle is a separate copy because old refers to the frame's own m_rect,
            // which SetRect is about to change. With left 500 and delta x 120 the new left is 380.
            const RECT r2 = {old.left - delta->x, old.top - delta->y, old.right - delta->x,
                             old.bottom - delta->y};
            cell->m_pFrame->SetRect(&r2, TRUE);
        }
    }
}
