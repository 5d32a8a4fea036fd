// Tab in the last cell of a table: a new row with the last row's formats goes in below it.
#include "model/base/object_services.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

int TLTableOP::AppendRowOnTab(CTalDoc* doc) {
    TLCaret* caret = m_pOwner ? m_pOwner->m_pCaret : nullptr;
    TLFrame* cellFrame = caret && caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr;
    if (!doc || !cellFrame || cellFrame->m_nKind != FRAME_CELL || !cellFrame->m_pOwnerCell) return 0;
    TLCell* caretCell = cellFrame->m_pOwnerCell;
    const int lastRow = m_nTotalRows - 1;
    const int lastCol = m_nCols - 1;
    TLCell* last = GetCell(lastRow, lastCol);
    if (!last) return 0;
    int ownerRow = lastRow, ownerCol = lastCol;
    TLCell::GetOwnerPosition(last, lastRow, lastCol, &ownerRow, &ownerCol);
    if (GetCell(ownerRow, ownerCol) != caretCell) return 0;
    // The part that holds the last row gets the new row.
    TLCell* first = GetCell(lastRow, 0);
    TLTable* part = first ? TLCell::GetTable(first) : nullptr;
    TLFrame* tableFrame = part ? part->m_pFrame : nullptr;
    TLPage* page = tableFrame ? tableFrame->m_pPage : nullptr;
    if (!part || !page) return 0;
    TLTableRow* rows = BuildRowList(doc, page, part, 1, m_nCols, TRUE, TRUE);
    if (!rows) return 0;
    // The last row's formats without merges or formulas; the new row starts below it and is fitted
    // to its empty text with the table.
    TLCell* to = rows->m_pNext->m_pCells->m_pNext;
    for (TLCell* from = first; from && from->m_pFrame && to && to->m_pFrame;
         from = from->m_pNext, to = to->m_pNext) {
        TLCell::CopyFrom(to, from, TRUE, FALSE, TRUE);
        to->m_nY = from->m_nY + part->GetRowHeight(part->m_nRows - 1);
        TLCell::UpdateFrameRect(to);
    }
    TLTable::AppendRowsFrom(part, rows, m_nCols);
    DeleteRowNodes(rows);
    ++m_nTotalRows;
    // Recorded by the append-row record once the table commands record their changes.
    g_ObjectServices.ResetUndoHistory(m_pOwner->GetUndoManager());
    UpdateLayout();
    return 1;
}
