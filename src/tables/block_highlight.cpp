// The block highlight (the block's cells inverted on screen, changes inverting only the difference)
// and the hit test that tells a press on a cell from one on its borders or beside the table.
#include <algorithm>
#include <cstdlib>

#include "model/base/open_flags.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "tables/cell_zones.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

// How far from a border a press still takes the border, how wide the strip beside the table and
// inside a cell's left edge is (twips).
const int kBorderReach = 60;
const int kSelectStrip = 120;

// The union of the block's cells on the shown pages in client pixels; nullptr when empty.
HRGN BuildBlockRegion(TLTableOP* tables, const int range[4]) {
    // The region returned belongs to the caller, who must delete it. Cells on pages that are not
    // shown add nothing.
    TLTalOp* op = tables->m_pOwner;
    if (!op) return nullptr;
    HRGN region = nullptr;
    for (int r = range[0]; r <= range[2]; ++r) {
        TLCell* cell = tables->GetCell(r, range[1]);
        for (int c = range[1]; c <= range[3] && cell; ++c, cell = TLCell::GetNextCell(cell)) {
            TLPage* page = cell->m_pFrame ? cell->m_pFrame->m_pPage : nullptr;
            if (!page || !op->IsPageShown(page)) continue;
            RECT rect = {cell->m_nX, cell->m_nY, cell->m_nX + cell->m_nWidth, cell->m_nY + cell->m_nHeight};
            op->DocRectToScreen(page, &rect);
            // CreateRectRgn leaves out the right and bottom edges, hence the added pixel.
            // Neighbouring cells then overlap, but the union holds each pixel once, so it is not
            // inverted back.
            HRGN one = ::CreateRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
            if (!one) continue;
            if (!region) {
                // The first region becomes the result itself; later ones are merged into it and
                // deleted.
                region = one;
                continue;
            }
            ::CombineRgn(region, region, one, RGN_OR);
            ::DeleteObject(one);
        }
    }
    return region;
}

// Inverts the region's bounding box clipped to the region.
void InvertRegion(CDC* dc, HRGN region) {
    // Inverting the same region twice restores the picture. The clip region is in device units and
    // PatBlt takes logical ones, so the DC must map them one to one. Afterwards the DC has no clip
    // region, whatever it had before.
    RECT box = {};
    if (::GetRgnBox(region, &box) == NULLREGION) return;
    ::SelectClipRgn(dc->m_hDC, region);
    ::PatBlt(dc->m_hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, DSTINVERT);
    ::SelectClipRgn(dc->m_hDC, nullptr);
}

}  // namespace

// Toggles the whole block: a second call with the same block and view takes the highlight off
// again. It changes neither m_ShownBlock nor m_bBlock.
void TLTableOP::InvertBlock(CDC* dc) {
    if (g_bImporting || !dc || !m_pPart) return;
    HRGN region = BuildBlockRegion(this, m_Block);
    if (!region) return;
    InvertRegion(dc, region);
    ::DeleteObject(region);
}

void TLTableOP::InvertBlockChange(CDC* dc) {
    // The old region has to be built before m_ShownBlock is overwritten and m_bBlock is set,
    // because both decide what was on screen.
    HRGN shown = m_bBlock && m_pPart ? BuildBlockRegion(this, m_ShownBlock) : nullptr;
    HRGN now = m_pPart ? BuildBlockRegion(this, m_Block) : nullptr;
    for (int i = 0; i < 4; ++i) m_ShownBlock[i] = m_Block[i];
    m_bBlock = 1;
    if (dc && !g_bImporting && (shown || now)) {
        if (shown && now) {
            ::CombineRgn(now, now, shown, RGN_XOR);
            InvertRegion(dc, now);
        } else {
            InvertRegion(dc, shown ? shown : now);
        }
    }
    if (shown) ::DeleteObject(shown);
    if (now) ::DeleteObject(now);
}

// Tells what lies at x, y, given in the same coordinates as the cells: 0 left of the table, 1
// above it, 2 a bottom border, 3 a right border, 4 a cell's inside, 5 the strip at its left edge,
// -1 nothing. The position is local to the part.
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
            // The order decides. For a cell from 1000 to 3000, x 1100 gives 5, 2000 gives 4 and
            // 2950 gives 3. A press at 3030 also gives 3 for this cell, since it is tested before
            // its right neighbour.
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
                // The area may run past this part, so its last row is held to the part's rows.
                TLCell* last = owner ? part->GetCell(std::min(endRow, part->m_nRows - 1), endCol) : nullptr;
                if (owner && last) {
                    const int areaLeft = owner->m_nX, areaTop = owner->m_nY;
                    const int areaRight = last->m_nX + last->m_nWidth,
                              areaBottom = last->m_nY + last->m_nHeight;
                    // Lines between merged cells are not real borders, so points well inside the
                    // area become zone 4. The wider reach for zone 5 keeps the strip along the
                    // area's own left edge. The cell reported is still the one hit, not the owner.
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

int TLTableOP::HitTestCellBorder(TLPage* page, TLCell** outCell, int pos[2], int x, int y) {
    if (outCell) *outCell = nullptr;
    if (!m_pPart || !page) return -1;
    for (int r = 0; r < m_nTotalRows;) {
        TLCell* first = GetCell(r, 0);
        TLTable* part = first ? TLCell::GetTable(first) : nullptr;
        if (!part || part->m_nRows < 1) return -1;
        // Read after GetCell(r, 0) and taken as the global row where that cell's part starts: with
        // a part starting at 5, local row 2 is reported as 7.
        const int firstRow = m_nFirstRow;
        if (first->m_pFrame && first->m_pFrame->m_pPage == page) {
            int at[2] = {0, 0};
            int zone = HitTestTablePart(part, x, y, outCell, at);
            // Only the table's first row has the column strip above it.
            if (zone == 1 && firstRow != 0) zone = -1;
            if (zone >= 0) {
                if (pos) {
                    pos[0] = firstRow + at[0];
                    pos[1] = at[1];
                }
                return zone;
            }
        }
        // Jumps to the next part; the test for fewer than one row above keeps this step from
        // standing still.
        r = firstRow + part->m_nRows;
    }
    // A dropped zone 1 may have left a cell here, so it is cleared again.
    if (outCell) *outCell = nullptr;
    return -1;
}
