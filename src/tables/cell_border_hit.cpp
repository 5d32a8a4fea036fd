// Which part of the current table a page point lies on: a cell's select zone, a column or row border
// to drag, the strips above and left of the table that select columns and rows, or a cell's inside.
#include <cstdlib>

#include "model/document/frame.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

namespace {

constexpr int kBorderZone = 60;   // either side of a border
constexpr int kSelectZone = 120;  // the cell's select zone ends here, the strips reach this far

enum TLBorderHit {
    HIT_NOTHING = -1,
    HIT_ROW_STRIP = 0,
    HIT_COLUMN_STRIP = 1,
    HIT_ROW_BORDER = 2,
    HIT_COLUMN_BORDER = 3,
    HIT_INSIDE = 4,
    HIT_SELECT_CELL = 5,
};

struct TLHitBox {
    long long left, top, right, bottom;
};

// Right and bottom are summed in 64 bits, so a cell near the end of the int range cannot wrap
// round.
TLHitBox BoxOf(const TLCell* cell) {
    return {cell->m_nX, cell->m_nY, (long long)cell->m_nX + cell->m_nWidth,
            (long long)cell->m_nY + cell->m_nHeight};
}

// The order of the tests settles overlaps: the select zone wins over a column border, and at a
// corner the column border wins over the row border. Only right and bottom edges are tested, so a
// border belongs to the cell before it. In a cell from x 1000 to 3000, x 1061 to 1120 selects the
// cell and x 2941 to 3059 takes its column border.
int HitOnCell(const TLHitBox& b, int x, int y) {
    const bool acrossRow = y >= b.top && y < b.bottom;
    const bool acrossColumn = x >= b.left && x < b.right;
    if (acrossRow && x - b.left > kBorderZone && x - b.left <= kSelectZone) return HIT_SELECT_CELL;
    if (acrossRow && std::llabs(x - b.right) < kBorderZone) return HIT_COLUMN_BORDER;
    if (acrossColumn && std::llabs(y - b.bottom) < kBorderZone) return HIT_ROW_BORDER;
    return HIT_NOTHING;
}

}  // namespace

int TLTableOP::HitTestCellBorder(TLPage* page, TLCell** cellOut, int pos[2], int x, int y) {
    if (cellOut) *cellOut = nullptr;
    if (!page || !m_pPart || m_nTableId <= 0) return HIT_NOTHING;
    for (int r = 0; r < m_nTotalRows; ++r) {
        TLTableRow* row = GetRow(r);
        TLTable* part = row ? row->m_pTable : nullptr;
        // A row whose part is on another page is skipped but still counted, so r stays the row of
        // the whole table.
        if (!part || !part->m_pFrame || part->m_pFrame->m_pPage != page || !row->m_pCells) continue;
        int c = 0;
        for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells); cell && cell != row->m_pCells;
             cell = cell->m_pNext, ++c) {
            const TLHitBox b = BoxOf(cell);
            int hit = HitOnCell(b, x, y);
            if (hit != HIT_NOTHING && cell->IsMerged()) {
                // Inside a merged area only its outer edges are borders.
                TLCell* first = GetCell(r + cell->m_nMergeTop, c + cell->m_nMergeLeft);
                TLCell* last = GetCell(r + cell->m_nMergeBottom, c + cell->m_nMergeRight);
                if (first && last) {
                    const TLHitBox area = {first->m_nX, first->m_nY, BoxOf(last).right, BoxOf(last).bottom};
                    // Away from the other edges, a select hit stands only less than 120 from the
                    // area's left. With the area at x 1000 and a covered cell at 3000, x 3100 is a
                    // select hit for that cell but lies 2100 into the area, so it becomes an
                    // inside hit.
                    const int fromLeft = hit == HIT_SELECT_CELL ? kSelectZone : kBorderZone;
                    if (x - area.left >= fromLeft && area.right - x > kBorderZone &&
                        y - area.top > kBorderZone && area.bottom - y > kBorderZone)
                        hit = HIT_INSIDE;
                }
            }
            int hitRow = r;
            int hitCol = c;
            if (hit == HIT_NOTHING) {
                if (r == 0 && y < b.top && y >= b.top - kSelectZone && x > b.left && x < b.right) {
                    hit = HIT_COLUMN_STRIP;
                    hitRow = 0;
                } else if (c == 0 && x < b.left && x >= b.left - kSelectZone && y > b.top && y < b.bottom) {
                    hit = HIT_ROW_STRIP;
                    hitCol = 0;
                } else if (x > b.left && x < b.right && y > b.top && y < b.bottom) {
                    hit = HIT_INSIDE;
                }
            }
            if (hit == HIT_NOTHING) continue;
            // The caller gets the cell under the point, which may be covered by a merge, and not
            // the merge owner.
            if (cellOut) *cellOut = cell;
            if (pos) {
                pos[0] = hitRow;
                pos[1] = hitCol;
            }
            return hit;
        }
    }
    return HIT_NOTHING;
}
