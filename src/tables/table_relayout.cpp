// A cell's row fitted to its text after an edit, and the row questions of one part.
#include <algorithm>

#include "model/base/open_flags.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "tables/relayout.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

namespace {

// The cell's row within the part and its column within the row, counted back from the cell to the
// starts of the row and of the part; false when either start is not met within the part's size.
bool CountBackToCell(const TLTable* part, const TLCell* cell, int* row, int* col) {
    const TLTableRow* node = cell->m_pRow;
    if (!node || !node->m_pCells || !part->m_pRows) return false;
    int c = 0;
    for (const TLCell* each = cell->m_pPrev; each != node->m_pCells; each = each->m_pPrev)
        if (!each || ++c >= part->m_nCols) return false;
    int r = 0;
    for (const TLTableRow* each = node->m_pPrev; each != part->m_pRows; each = each->m_pPrev)
        if (!each || ++r >= part->m_nRows) return false;
    *row = r;
    *col = c;
    return true;
}

}  // namespace

int TLTable::FindCell(const TLCell* cell, int* row, int* col) const {
    if (!cell || !m_pRows) return 0;
    // Where counting back from the cell puts it, when the cell is found there; else a walk over
    // every row.
    int r = 0, c = 0;
    if (CountBackToCell(this, cell, &r, &c) && GetCell(r, c) == cell) {
        if (row) *row = r;
        if (col) *col = c;
        return 1;
    }
    r = 0;
    for (TLTableRow* node = TLTableRowList::GetFirst(m_pRows); node;
         node = TLTableRowList::GetNext(m_pRows, node), ++r) {
        if (!node->m_pCells) continue;
        c = 0;
        for (TLCell* each = TLTableRow::GetFirstCell(node->m_pCells); each && each != node->m_pCells;
             each = each->m_pNext, ++c) {
            if (each != cell) continue;
            if (row) *row = r;
            if (col) *col = c;
            return 1;
        }
    }
    return 0;
}

int TLTable::GetRowTextBottom(CTalDoc* doc, int row) {
    TLTableRow* node = GetRow(row);
    if (!node || !node->m_pCells) return 0;
    int bottom = 0;
    int c = 0;
    // Where the owner last looked up for a covered cell stands: the covered cells after it in the row
    // that name the same place give the same value.
    int measuredRow = -1, measuredCol = -1;
    for (TLCell* cell = TLTableRow::GetFirstCell(node->m_pCells); cell && cell != node->m_pCells;
         cell = cell->m_pNext, ++c) {
        int ownerRow = row;
        TLCell* owner = cell;
        if (cell->IsCovered()) {
            ownerRow = row + cell->m_nMergeTop;
            const int ownerCol = c + cell->m_nMergeLeft;
            if (ownerRow == measuredRow && ownerCol == measuredCol) continue;
            owner = GetCell(ownerRow, ownerCol);
            // An owner in an earlier part: the cell is measured as its own.
            if (!owner) {
                owner = cell;
                ownerRow = row;
            } else {
                measuredRow = ownerRow;
                measuredCol = ownerCol;
            }
        }
        TLFrame* frame = owner->m_pFrame;
        if (!frame) continue;
        int value = g_LayoutServices.GetTextBottom(doc, frame) + frame->m_rcInset.bottom;
        if (owner->m_nMergeState == MERGE_OWNER) {
            // The rows below that the merged cell spans, walked down from this row's node.
            const int first = std::max(ownerRow + 1, row + 1);
            const int last = std::min(ownerRow + owner->m_nMergeBottom, m_nRows - 1);
            TLTableRow* below = TLTableRowList::GetNext(m_pRows, node);
            for (int r = row + 1; r <= last && below; ++r, below = TLTableRowList::GetNext(m_pRows, below))
                if (r >= first) value -= TLTableRow::GetHeight(below);
        }
        bottom = std::max(bottom, value);
    }
    return bottom;
}

void TLTable::ChangeRowHeight(int row, int delta, BOOL bSetMinimum) {
    if (delta == 0) return;
    TLTableRow* node = GetRow(row);
    if (!node || !node->m_pCells) return;
    int c = 0;
    for (TLCell* cell = TLTableRow::GetFirstCell(node->m_pCells);
         cell && cell != node->m_pCells && c < m_nCols; cell = cell->m_pNext, ++c) {
        cell->m_nHeight = std::max(0, cell->m_nHeight + delta);
        if (bSetMinimum) cell->m_nMinHeight = cell->m_nHeight;
    }
}

namespace {

// The height change the edit asks of the cell's row; 0 for none.
int CellFitDelta(CTalDoc* doc, TLCell* cell, int row, int mode, const TLLine* last) {
    // A cell's only line that holds frames is placed even when the row is too low for it (the frames
    // need a place): whether it overflows is measured.
    const bool placedAnyway = last->m_nY >= 0 && last->GetFlag(LF_ANCHOR) && cell->m_pFrame &&
                              cell->m_pFrame->GetFirstLine() == last;
    const bool overflows = last->m_nY < 0 || (placedAnyway && TLTableOP::GetCellOverflow(doc, cell, row) > 0);
    switch (mode) {
        case CELL_FIT_BOTH:
        case CELL_FIT_BOTH_TOO:
            if (overflows) {
                const int growth = TLTableOP::GetCellOverflow(doc, cell, row);
                return growth > 0 ? growth : 0;
            } else {
                const int fit = TLTableOP::GetCellSlack(doc, cell, row);
                return fit < 0 ? fit : 0;
            }
        case CELL_FIT_INSERTED: {
            if (!overflows) return 0;
            const int growth = TLTableOP::GetCellOverflow(doc, cell, row);
            return growth > 0 ? growth : 0;
        }
        case CELL_FIT_REMOVED: {
            // A text that still overflows is not cut shorter.
            if (overflows) return 0;
            const int fit = TLTableOP::GetCellSlack(doc, cell, row);
            return fit < 0 ? fit : 0;
        }
        default:
            return 0;
    }
}

}  // namespace

void RelayoutCellFrame(CTalDoc* doc, TLFrame* cellFrame, TLLine* line, TLLine* stopLine, int mode, int flags,
                       CTalView* view) {
    if (!doc || !cellFrame || !line) return;
    if (g_bImportingTables) {
        // The table layout lays every cell's text out once the table is built.
        line->SetFlag(LF_DIRTY, 1);
        return;
    }
    TLCell* cell = cellFrame->m_nKind == FRAME_CELL ? cellFrame->m_pOwnerCell : nullptr;
    TLTable* part = TLCell::GetTable(cell);
    TLFrame* tableFrame = part ? part->m_pFrame : nullptr;
    int row = 0;
    int col = 0;
    if (!tableFrame || !part->FindCell(cell, &row, &col)) return;
    TLTalOp::ReformatAndRedraw(doc, line, stopLine, flags, view);
    if (part->m_bLocked || cell->m_bLocked) return;
    const TLLine* last = cellFrame->GetLastLine();
    if (!last || mode < 0 || mode > CELL_FIT_BOTH_TOO) return;
    const int delta = CellFitDelta(doc, cell, row, mode, last);
    TLPage* page = tableFrame->m_pPage;
    if (delta == 0 || !page) return;
    part->ChangeRowHeight(row, delta, FALSE);
    TLTableOP scratch;
    TLTableOP* engine = doc->m_pTableOP ? doc->m_pTableOP.get() : &scratch;
    engine->LayoutCells(doc, page, tableFrame, tableFrame->m_rect.left, tableFrame->m_rect.top, row);
    if (tableFrame->GetAnchoringMode())
        g_LayoutServices.ReflowAroundInlineFrame(doc, tableFrame);
    else
        part->InvalidateFrom(doc, cell);
}
