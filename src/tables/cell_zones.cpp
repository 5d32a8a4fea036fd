// Where a page point lies on one table part: beside it, on a border, in a cell's select strip or
// inside a cell.
#include <algorithm>
#include <cstdlib>

#include "model/base/open_flags.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "tables/cell_zones.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_cells.h"
#include "tables/table_op.h"

namespace {

// How far from a border a press still takes the border, how wide the strip beside the table and
// inside a cell's left edge is (twips).
const int kBorderReach = 60;
const int kSelectStrip = 120;

}  // namespace

int HitTestTablePart(TLTable* part, int x, int y, TLCell** outCell, int pos[2]) {
    if (outCell) *outCell = nullptr;
    if (!part) return -1;
    for (int r = 0; r < part->m_nRows; ++r) {
        TLCell* cell = part->GetCell(r, 0);
        for (int c = 0; c < part->m_nCols && cell; ++c, cell = TLCell::GetNextCell(cell)) {
            const int left = cell->m_nX, top = cell->m_nY;
            const int right = left + cell->m_nWidth, bottom = top + cell->m_nHeight;
            const BOOL inRows = y > top && y < bottom;
            const BOOL inCols = x > left && x < right;
            int zone = -1;
            int at[2] = {r, c};
            if (inRows && x > left + kBorderReach && x <= left + kSelectStrip) {
                zone = 5;
            } else if (inRows && std::abs(x - right) < kBorderReach) {
                zone = 3;
            } else if (inCols && std::abs(y - bottom) < kBorderReach) {
                zone = 2;
            } else if (r == 0 && inCols && y >= top - kSelectStrip && y < top) {
                zone = 1;
            } else if (c == 0 && inRows && x >= left - kSelectStrip && x < left) {
                zone = 0;
            } else if (inRows && inCols) {
                zone = 4;
            }
            if (zone == -1) continue;
            // Borders and the strip inside a merged area belong to the area.
            if ((zone == 2 || zone == 3 || zone == 5) && cell->IsMerged()) {
                int ownerRow = r, ownerCol = c, endRow = r, endCol = c;
                TLCell::GetOwnerPosition(cell, r, c, &ownerRow, &ownerCol);
                TLCell* owner = part->GetCell(ownerRow, ownerCol);
                if (owner) TLCell::GetSpanEndPosition(owner, ownerRow, ownerCol, &endRow, &endCol);
                TLCell* last = owner ? part->GetCell(std::min(endRow, part->m_nRows - 1), endCol) : nullptr;
                if (owner && last) {
                    const int areaLeft = owner->m_nX, areaTop = owner->m_nY;
                    const int areaRight = last->m_nX + last->m_nWidth,
                              areaBottom = last->m_nY + last->m_nHeight;
                    const int reach = zone == 5 ? kSelectStrip : kBorderReach;
                    if (x >= areaLeft + reach && x < areaRight - kBorderReach && y > areaTop + kBorderReach &&
                        y < areaBottom - kBorderReach)
                        zone = 4;
                }
            }
            if (outCell) *outCell = cell;
            if (pos) {
                pos[0] = at[0];
                pos[1] = at[1];
            }
            return zone;
        }
    }
    return -1;
}

TLFrame* FindTableBesidePoint(TLTalOp* op, const POINT* ptClient) {
    TLPage* page = op && ptClient ? op->PageFromPoint(ptClient->x, ptClient->y, TRUE) : nullptr;
    if (!page) return nullptr;
    POINT pt = *ptClient;
    op->ScreenPointToDoc(page, &pt);
    // The strips reach the width of the select zone: one step right (or down) lands in the first
    // column's (or row's) cell of the table they belong to.
    const POINT probes[2] = {{pt.x + kSelectStrip, pt.y}, {pt.x, pt.y + kSelectStrip}};
    for (const POINT& probe : probes) {
        TLFrame* cell = op->FindTextFrameAt(page, &probe);
        TLFrame* table = cell && cell->m_nKind == FRAME_CELL ? GetCellTableFrame(cell) : nullptr;
        if (!table || !table->m_pContent) continue;
        const int zone =
            HitTestTablePart(static_cast<TLTable*>(table->m_pContent), pt.x, pt.y, nullptr, nullptr);
        if (zone == CELL_ZONE_ROW_SELECT || zone == CELL_ZONE_COLUMN_SELECT) return table;
    }
    return nullptr;
}
