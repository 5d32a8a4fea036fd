// Questions about a range of cells of the current table (kind of block, straight edges, merges,
// widths and heights) and the setters of cell sizes. Ranges are top, left, bottom, right, global.
#include "tables/table_ranges.h"

#include <algorithm>
#include <climits>

#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/settings/paper_size.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

namespace {

// Treats a table split over pages as one grid, reading and writing its cells by table-wide row and
// column. GetCell finds the first wanted cell of a row, GetNextCell walks on from there, and
// m_nTotalRows and m_nCols bound the grid. IsRangeMergeAligned and FindCellByFrame both rest on
// ExpandRangeToMerges, which grows a range in place. The range setters write only numbers into the
// cells; laying out their text again is a separate call, ReformatRangeCells. Work handed to the
// current part needs the global row turned into one counted from m_nFirstRow.
enum { R_TOP = 0, R_LEFT = 1, R_BOTTOM = 2, R_RIGHT = 3 };

int RightEdge(const TLCell* cell) {
    return cell->m_nX + cell->m_nWidth;
}

}  // namespace

// Both ends of a range are inclusive, hence the + 1 in the spans. In a table of 5 rows and 3
// columns, the block 1,0,2,2 is BLOCK_ROWS, 0,1,4,1 is BLOCK_COLUMNS and 1,1,2,2 is BLOCK_PARTIAL.
int TLTableOP::GetBlockKind() {
    if (!m_pPart) return BLOCK_NO_TABLE;
    if (!m_bBlock) return BLOCK_NONE;
    const int* b = m_Block;
    const BOOL allCols = b[R_RIGHT] - b[R_LEFT] + 1 == m_nCols;
    const BOOL allRows = b[R_BOTTOM] - b[R_TOP] + 1 == m_nTotalRows;
    // The whole table must be tested first: it also spans all columns, and would otherwise come
    // out as BLOCK_ROWS.
    if (b[R_TOP] == 0 && b[R_BOTTOM] == m_nTotalRows - 1 && b[R_LEFT] == 0 && b[R_RIGHT] == m_nCols - 1)
        return BLOCK_TABLE;
    if (allCols) return BLOCK_ROWS;
    if (allRows) return BLOCK_COLUMNS;
    return BLOCK_PARTIAL;
}

// A position without a cell counts as not locked.
int TLTableOP::IsCellLocked(int row, int col) {
    TLCell* cell = GetCell(row, col);
    return cell ? cell->m_bLocked : 0;
}

// The top row's left and right edges are the measure, and the rows below must match them exactly.
// Cells that are not found are passed over.
int TLTableOP::IsRangeAligned(const int range[4]) {
    TLCell* topLeft = GetCell(range[R_TOP], range[R_LEFT]);
    TLCell* topRight = GetCell(range[R_TOP], range[R_RIGHT]);
    // Without a top right cell there is no right edge to compare with, so the range passes as
    // aligned.
    if (!topRight) return 1;
    const int left = topLeft ? topLeft->m_nX : 0;
    const int right = RightEdge(topRight);
    for (int r = range[R_TOP] + 1; r <= range[R_BOTTOM]; ++r) {
        TLCell* a = GetCell(r, range[R_LEFT]);
        if (topLeft && a && a->m_nX != left) return 0;
        TLCell* b = GetCell(r, range[R_RIGHT]);
        if (b && RightEdge(b) != right) return 0;
    }
    return 1;
}

// One merged cell is enough, even when its area lies wholly inside the range; whether an area
// sticks out is answered by IsRangeMergeAligned.
int TLTableOP::RangeHasMerge(const int range[4]) {
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        TLCell* cell = GetCell(r, range[R_LEFT]);
        // The column number and the cell advance together, so the row is looked up once and not
        // once per column. The test of cell ends the walk early where the row has no more cells.
        for (int c = range[R_LEFT]; c <= range[R_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell))
            if (cell->IsMerged()) return 1;
    }
    return 0;
}

// Grows the range in place until no merged area crosses its edge. The range 2,3,2,3 on a covered
// cell whose owner sits at 1,3 and reaches one row down and one column right becomes 1,3,2,4.
void TLTableOP::ExpandRangeToMerges(int range[4]) {
    // Each pass only grows the range, which the table bounds: it settles. An area recorded as
    // reaching past the table (a damaged file, or a grid part-way through putting moved rows back)
    // counts only up to the table's edge, or the range would grow past it, be cut back and grow again
    // for ever.
    const int lastRow = std::max(m_nTotalRows - 1, 0), lastCol = std::max(m_nCols - 1, 0);
    // The whole grid of a table in one part holds every area as it stands: there is nothing to
    // grow, and no lookup that would step to another part.
    if (range[R_TOP] == 0 && range[R_LEFT] == 0 && range[R_BOTTOM] == lastRow && range[R_RIGHT] == lastCol &&
        m_pPart && m_nFirstRow == 0 && m_nTotalRows > 0 && m_pPart->m_nRows == m_nTotalRows)
        return;
    // Growth at the bottom or right is still met by the running loops, but rows and columns added
    // at the top or left lie behind them. Another pass looks at those, since they can touch
    // further areas.
    for (BOOL changed = TRUE; changed;) {
        changed = FALSE;
        for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
            for (int c = range[R_LEFT]; c <= range[R_RIGHT]; ++c) {
                TLCell* cell = GetCell(r, c);
                if (!cell || !cell->IsMerged()) continue;
                // Merge offsets count from the cell that holds them: a covered cell at 2,3 with
                // m_nMergeTop -1 and m_nMergeLeft 0 has its owner at 1,3. The far corner is then
                // taken from the owner's own offsets.
                int orow = r, ocol = c;
                TLCell* owner = cell;
                if (cell->IsCovered()) {
                    orow = r + cell->m_nMergeTop;
                    ocol = c + cell->m_nMergeLeft;
                    owner = GetCell(orow, ocol);
                    // An area whose owner cannot be found does not grow the range.
                    if (!owner) continue;
                }
                // In a table of 5 rows, an owner at row 3 with m_nMergeBottom 4 would reach row 7;
                // it is counted to row 4.
                const int area[4] = {std::max(orow, 0), std::max(ocol, 0),
                                     std::min(orow + owner->m_nMergeBottom, lastRow),
                                     std::min(ocol + owner->m_nMergeRight, lastCol)};
                if (area[R_TOP] < range[R_TOP]) range[R_TOP] = area[R_TOP], changed = TRUE;
                if (area[R_LEFT] < range[R_LEFT]) range[R_LEFT] = area[R_LEFT], changed = TRUE;
                if (area[R_BOTTOM] > range[R_BOTTOM]) range[R_BOTTOM] = area[R_BOTTOM], changed = TRUE;
                if (area[R_RIGHT] > range[R_RIGHT]) range[R_RIGHT] = area[R_RIGHT], changed = TRUE;
            }
        }
        // Ranges that leave the table stop growing there.
        range[R_TOP] = std::max(range[R_TOP], 0);
        range[R_LEFT] = std::max(range[R_LEFT], 0);
        // The inner max keeps the bottom from falling above the top, also when the table has no
        // rows and m_nTotalRows - 1 is -1.
        range[R_BOTTOM] = std::min(range[R_BOTTOM], std::max(m_nTotalRows - 1, range[R_TOP]));
        range[R_RIGHT] = std::min(range[R_RIGHT], std::max(m_nCols - 1, range[R_LEFT]));
    }
}

// Grows a copy and compares, so the caller's range stays as it was. A range whose bottom or right
// end lies past the table is cut back in the copy and therefore does not count as aligned.
int TLTableOP::IsRangeMergeAligned(const int range[4]) {
    int grown[4] = {range[0], range[1], range[2], range[3]};
    ExpandRangeToMerges(grown);
    return std::equal(grown, grown + 4, range);
}

// Compares the sums of the rows, not the single cells: 300 + 500 and 400 + 400 are equal. Here a
// missing cell makes the answer 0, where the other walks just end the row.
int TLTableOP::AreRowWidthsEqual(const int range[4]) {
    long long first = -1;
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        long long width = 0;
        TLCell* cell = GetCell(r, range[R_LEFT]);
        for (int c = range[R_LEFT]; c <= range[R_RIGHT]; ++c, cell = TLCell::GetNextCell(cell)) {
            if (!cell) return 0;
            width += cell->m_nWidth;
        }
        // The -1 marks that no row has been summed yet; the first row's sum becomes the measure
        // for the rest.
        if (first < 0) first = width;
        if (width != first) return 0;
    }
    return 1;
}

// Each row is measured by its own leftmost cell, so a row of 400, 400 above a row of 300, 300
// still passes. A row without a left cell is passed over.
int TLTableOP::AreRowCellWidthsUniform(const int range[4]) {
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        TLCell* first = GetCell(r, range[R_LEFT]);
        TLCell* cell = first;
        for (int c = range[R_LEFT]; c <= range[R_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell))
            if (cell->m_nWidth != first->m_nWidth) return 0;
    }
    return 1;
}

// Each column is measured by its own top cell, so two columns may differ in height from each
// other. A column without a top cell is not checked.
int TLTableOP::AreColumnCellHeightsUniform(const int range[4]) {
    for (int c = range[R_LEFT]; c <= range[R_RIGHT]; ++c) {
        TLCell* top = GetCell(range[R_TOP], c);
        if (!top) continue;
        const int height = top->m_nHeight;
        for (int r = range[R_TOP] + 1; r <= range[R_BOTTOM]; ++r) {
            TLCell* cell = GetCell(r, c);
            if (cell && cell->m_nHeight != height) return 0;
        }
    }
    return 1;
}

// Sums the top row of the range only; the rows below do not count. The sum ends at the first
// missing cell.
int TLTableOP::GetRangeRowWidth(const int range[4]) {
    int width = 0;
    TLCell* cell = GetCell(range[R_TOP], range[R_LEFT]);
    for (int c = range[R_LEFT]; c <= range[R_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell))
        width += cell->m_nWidth;
    return width;
}

// Tells whether the width of the range would fit once more to the right of the current part's
// frame. With the frame's right edge at 5000 and a range 1500 wide, the limit must be at least
// 6500. A missing link on the way to that limit gives 0.
int TLTableOP::HasRoomRight(const int range[4]) {
    TLFrame* frame = m_pPart ? m_pPart->m_pFrame : nullptr;
    if (!frame) return 0;
    const long long wanted = (long long)frame->m_rect.right + GetRangeRowWidth(range);
    // Without an anchoring mode the limit is the paper's width; otherwise it is the right edge of
    // the frame whose line holds the anchor.
    if (!frame->GetAnchoringMode()) {
        TLPage* page = frame->m_pPage;
        return page && page->m_pPaper && page->m_pPaper->m_nWidth >= wanted;
    }
    CTalDoc* doc = frame->GetDocument();
    TLPosition anchor;
    if (!doc || !frame->m_pPage ||
        !TE::GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, &anchor, ANCHOR_SEARCH_ALL) ||
        !anchor.m_pLine)
        return 0;
    TLFrame* text = anchor.m_pLine->GetFrame();
    return text && text->m_rect.right >= wanted;
}

// The division drops the remainder: 1000 over 3 columns gives 333. A range with right before left
// gives 0 instead of dividing by nothing.
int TLTableOP::GetAverageCellWidth(const int range[4]) {
    const int n = range[R_RIGHT] - range[R_LEFT] + 1;
    return n > 0 ? GetRangeRowWidth(range) / n : 0;
}

// Heights are read from the left column of the range only. A row whose cell is missing adds
// nothing to the total but still counts in the divisor.
int TLTableOP::GetAverageCellHeight(const int range[4]) {
    const int n = range[R_BOTTOM] - range[R_TOP] + 1;
    if (n <= 0) return 0;
    long long total = 0;
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r)
        if (TLCell* cell = GetCell(r, range[R_LEFT])) total += cell->m_nHeight;
    return int(total / n);
}

namespace {

// The extreme cell width of a range and the row of its first occurrence.
template <class Better>
int ExtremeCellWidth(TLTableOP* op, const int range[4], int* row, int start, Better better) {
    int best = start;
    // Set before the search, so a range in which nothing beats the start value reports row 0.
    if (row) *row = 0;
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        TLCell* cell = op->GetCell(r, range[R_LEFT]);
        for (int c = range[R_LEFT]; c <= range[R_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell)) {
            // The comparisons passed in are strict, so of equal widths the topmost row is kept.
            if (better(cell->m_nWidth, best)) {
                best = cell->m_nWidth;
                if (row) *row = r;
            }
        }
    }
    return best;
}

}  // namespace

int TLTableOP::GetMaxCellWidth(const int range[4], int* row) {
    return ExtremeCellWidth(this, range, row, 0, [](int a, int b) { return a > b; });
}

// INT_MAX comes back when the range holds no cell, so a caller must not take it for a width.
int TLTableOP::GetMinCellWidth(const int range[4], int* row) {
    return ExtremeCellWidth(this, range, row, INT_MAX, [](int a, int b) { return a < b; });
}

// Looks at the left column only, and gives 0 when no cell is found there.
int TLTableOP::GetMaxCellHeight(const int range[4]) {
    int best = 0;
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r)
        if (TLCell* cell = GetCell(r, range[R_LEFT])) best = std::max(best, cell->m_nHeight);
    return best;
}

// Looks at the left column only, and gives INT_MAX when no cell is found there.
int TLTableOP::GetMinCellHeight(const int range[4]) {
    int best = INT_MAX;
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r)
        if (TLCell* cell = GetCell(r, range[R_LEFT])) best = std::min(best, cell->m_nHeight);
    return best;
}

// Writes the same height into each cell found, covered ones included; m_nMinHeight follows only
// when bSetMinimum is set.
void TLTableOP::SetRangeHeight(const int range[4], int height, BOOL bSetMinimum) {
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        TLCell* cell = GetCell(r, range[R_LEFT]);
        for (int c = range[R_LEFT]; c <= range[R_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell)) {
            cell->m_nHeight = height;
            if (bSetMinimum) cell->m_nMinHeight = height;
        }
    }
}

// Only widths change. m_nX stays in these cells and in those to their right, so positions have to
// be brought into line separately.
void TLTableOP::SetRangeWidth(const int range[4], int width) {
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        TLCell* cell = GetCell(r, range[R_LEFT]);
        for (int c = range[R_LEFT]; c <= range[R_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell))
            cell->m_nWidth = width;
    }
}

// Brings the rows of the range to the width of the widest row in the whole table by widening their
// last cell. If the widest row is 1000 and a row measures 900, its last cell gains 100; no row is
// narrowed.
void TLTableOP::BalanceRowWidths(const int range[4]) {
    const int all[4] = {0, 0, 0, m_nCols - 1};
    long long widest = 0;
    for (int r = 0; r < m_nTotalRows; ++r) {
        const int row[4] = {r, all[1], r, all[3]};
        widest = std::max<long long>(widest, GetRangeRowWidth(row));
    }
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        const int row[4] = {r, 0, r, m_nCols - 1};
        const long long diff = widest - GetRangeRowWidth(row);
        TLCell* last = GetCell(r, m_nCols - 1);
        if (diff && last) last->m_nWidth += int(diff);
    }
}

// Copies widths and left edges across all columns, whatever columns the range names; heights stay.
// It gives 0 at the first missing cell, and what was copied up to there remains.
int TLTableOP::CopyRowGeometry(const int range[4], int srcRow) {
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        if (r == srcRow) continue;
        for (int c = 0; c < m_nCols; ++c) {
            TLCell* src = GetCell(srcRow, c);
            TLCell* dst = src ? GetCell(r, c) : nullptr;
            if (!src || !dst) return 0;
            dst->m_nWidth = src->m_nWidth;
            dst->m_nX = src->m_nX;
        }
    }
    return 1;
}

// Starts the layout of each cell at the first line of its frame; cells without a frame or without
// a line are skipped.
void TLTableOP::ReformatRangeCells(CTalDoc* doc, const int range[4]) {
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        TLCell* cell = GetCell(r, range[R_LEFT]);
        for (int c = range[R_LEFT]; c <= range[R_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell))
            if (cell->m_pFrame)
                if (TLLine* first = cell->m_pFrame->GetFirstLine())
                    g_LayoutServices.Reformat(doc, first, nullptr);
    }
}

// Gives the global position of a cell. On failure it returns 0 and leaves row and col untouched.
int TLTableOP::FindCellPosition(TLCell* cell, int* row, int* col) {
    if (!cell || !m_pPart || !m_pFirstPart || m_nTableId <= 0) return 0;
    // A cell of the current part is found in it, after the part's first row.
    int r = 0, c = 0;
    if (TLCell::GetTable(cell) == m_pPart && m_pPart->FindCell(cell, &r, &c) && c < m_nCols) {
        if (row) *row = m_nFirstRow + r;
        if (col) *col = c;
        return 1;
    }
    // A cell outside the current part is searched for through the whole grid, comparing addresses
    // row by row.
    for (int r = 0; r < m_nTotalRows; ++r) {
        TLCell* c = GetCell(r, 0);
        for (int i = 0; c && i < m_nCols; ++i, c = TLCell::GetNextCell(c)) {
            if (c != cell) continue;
            if (row) *row = r;
            if (col) *col = i;
            return 1;
        }
    }
    return 0;
}

// For rows or columns, a target outside the block is moved to the far edge of the merged areas it
// touches, so that it does not fall inside one. With rows 1 to 2 in the block and a target at row
// 4 in an area over rows 4 to 5, the range from row 0 to 4 grows to 5 and row 5 is the answer. A
// target before the block grows the other way and gives the top or left edge.
int TLTableOP::FindCellByFrame(TLFrame* frame, int kind, int* row, int* col) {
    int r = 0, c = 0;
    if (!frame || !frame->m_pOwnerCell || !FindCellPosition(frame->m_pOwnerCell, &r, &c)) return 0;
    if (kind == BLOCK_ROWS) {
        if (r > m_Block[R_BOTTOM]) {
            int range[4] = {0, 0, r, m_nCols - 1};
            ExpandRangeToMerges(range);
            r = range[R_BOTTOM];
            c = range[R_RIGHT];
        } else if (r < m_Block[R_TOP]) {
            int range[4] = {r, 0, m_nTotalRows - 1, m_nCols - 1};
            ExpandRangeToMerges(range);
            r = range[R_TOP];
            c = range[R_LEFT];
        }
    } else if (kind == BLOCK_COLUMNS) {
        if (c > m_Block[R_RIGHT]) {
            int range[4] = {0, 0, m_nTotalRows - 1, c};
            ExpandRangeToMerges(range);
            r = range[R_BOTTOM];
            c = range[R_RIGHT];
        } else if (c < m_Block[R_LEFT]) {
            int range[4] = {0, c, m_nTotalRows - 1, m_nCols - 1};
            ExpandRangeToMerges(range);
            r = range[R_TOP];
            c = range[R_LEFT];
        }
    } else {
        return 1;
    }
    if (row) *row = r;
    if (col) *col = c;
    return 1;
}

// Shifts the block so that it starts at a target before it or ends at a target after it, keeping
// its span. Rows 5 to 7 with target 2 become 2 to 4 and 7 is returned; with target 9 they become 7
// to 9 and 5 is returned. A target inside the block changes nothing and gives 0.
int AdjustRangeAfterMove(int range[4], int targetRow, int targetCol, int kind) {
    const int first = kind == BLOCK_COLUMNS ? R_LEFT : R_TOP;
    const int last = kind == BLOCK_COLUMNS ? R_RIGHT : R_BOTTOM;
    if (kind != BLOCK_COLUMNS && kind != BLOCK_ROWS) return 0;
    const int target = kind == BLOCK_COLUMNS ? targetCol : targetRow;
    const int span = range[last] - range[first];
    if (target < range[first]) {
        const int old = range[last];
        range[first] = target;
        range[last] = target + span;
        return old;
    }
    if (target > range[last]) {
        const int old = range[first];
        range[first] = target - span;
        range[last] = target;
        return old;
    }
    return 0;
}

// Turns both cells' offsets into global edges and compares all four. A cell at 2,3 with offsets
// 0,0,1,1 and one at 3,4 with -1,-1,0,0 both give 2,3,3,4.
int TLCell::IsSameMergedArea(const TLCell* a, int rowA, int colA, const TLCell* b, int rowB, int colB) {
    if (!a || !b) return 0;
    return rowA + a->m_nMergeTop == rowB + b->m_nMergeTop &&
           colA + a->m_nMergeLeft == colB + b->m_nMergeLeft &&
           rowA + a->m_nMergeBottom == rowB + b->m_nMergeBottom &&
           colA + a->m_nMergeRight == colB + b->m_nMergeRight;
}

// Compares with the frame of the one part that holds the cell, so the frame of another part of the
// same table gives 0.
int TLTableOP::IsCellFrameInTable(TLFrame* tableFrame, TLFrame* cellFrame) {
    if (!tableFrame || !cellFrame || cellFrame->m_nKind != FRAME_CELL || !cellFrame->m_pOwnerCell) return 0;
    TLTable* part = TLCell::GetTable(cellFrame->m_pOwnerCell);
    return part && part->m_pFrame == tableFrame;
}

// An area can run over several parts. This walks down its left column to the first cell in the
// same part as the given one: for rows 8 to 12 and a part starting at row 10, that is the cell in
// row 10.
TLCell* TLTableOP::GetMergeFirstCellInPart(TLCell* cell, int row, int col) {
    TLTable* part = TLCell::GetTable(cell);
    if (!part) return nullptr;
    const int top = row + cell->m_nMergeTop, bottom = row + cell->m_nMergeBottom,
              left = col + cell->m_nMergeLeft;
    for (int r = top; r <= bottom; ++r) {
        TLCell* c = GetCell(r, left);
        if (c && TLCell::GetTable(c) == part) return c;
    }
    return nullptr;
}

// The counterpart for the lower right corner: it walks up the area's right column from the bottom.
TLCell* TLTableOP::GetMergeLastCellInPart(TLCell* cell, int row, int col) {
    TLTable* part = TLCell::GetTable(cell);
    if (!part) return nullptr;
    const int top = row + cell->m_nMergeTop, bottom = row + cell->m_nMergeBottom,
              right = col + cell->m_nMergeRight;
    for (int r = bottom; r >= top; --r) {
        TLCell* c = GetCell(r, right);
        if (c && TLCell::GetTable(c) == part) return c;
    }
    return nullptr;
}

// The two corners are row, column pairs in either order: 4,1 and 2,3 give 2,1,4,3.
void TLTableOP::NormalizeRange(int out[4], const int a[2], const int b[2]) {
    out[R_TOP] = std::min(a[0], b[0]);
    out[R_LEFT] = std::min(a[1], b[1]);
    out[R_BOTTOM] = std::max(a[0], b[0]);
    out[R_RIGHT] = std::max(a[1], b[1]);
}

int TLTableOP::GetRowTextBottom(CTalDoc* doc, int row) {
    TLTableRow* node = GetRow(row);
    if (!node || !node->m_pCells || !m_pPart) return 0;
    // The part counts rows from its own first one: with m_nFirstRow 10, global row 12 is its row
    // 2. m_nFirstRow is read after GetRow, since a lookup can step to another part.
    return m_pPart->GetRowTextBottom(doc, row - m_nFirstRow);
}

void TLTableOP::ChangeRowHeight(int row, int delta, BOOL bSetMinimum) {
    if (delta == 0 || !GetRow(row) || !m_pPart) return;
    m_pPart->ChangeRowHeight(row - m_nFirstRow, delta, bSetMinimum);
}

namespace {

// A covered cell narrowed below nothing is set to the least width and moved left by the excess; the
// cells before it back to the owner end where it starts.
void FixNegativeWidth(TLCell* cell) {
    const int kLeastWidth = 120;
    if (cell->m_nMergeState != MERGE_COVERED || cell->m_nWidth >= 0) return;
    // The right edge stays where it was: a cell at 1000 with width -50 ends at 950, and becomes
    // one at 830 with width 120.
    const int excess = -cell->m_nWidth;
    cell->m_nWidth = kLeastWidth;
    cell->m_nX -= excess + kLeastWidth;
    int start = cell->m_nX;
    for (TLCell* prev = TLCell::GetPrevCell(cell); prev && prev->m_pRow == cell->m_pRow;
         prev = TLCell::GetPrevCell(prev)) {
        // With start at 830, a cell at 600 is cut to width 230. One at 750 would keep only 80, so
        // it gets 120 and moves to 710, which then pushes on the cell before it.
        if (prev->m_nX + prev->m_nWidth > start) {
            const int width = start - prev->m_nX;
            if (width >= kLeastWidth) {
                prev->m_nWidth = width;
            } else {
                prev->m_nWidth = kLeastWidth;
                prev->m_nX = start - kLeastWidth;
            }
        }
        start = prev->m_nX;
        // The first cell that is not covered ends the walk, after it has been fitted itself.
        if (prev->m_nMergeState != MERGE_COVERED) break;
    }
}

}  // namespace

void TLTableOP::ChangeColumnWidth(int col, int delta) {
    const int range[4] = {0, col, m_nTotalRows - 1, col};
    ChangeRangeWidth(range, delta);
}

// Each cell gets the whole delta, so a range of three columns changes a row by three times as
// much.
void TLTableOP::ChangeRangeWidth(const int range[4], int delta) {
    for (int r = range[R_TOP]; r <= range[R_BOTTOM]; ++r) {
        TLCell* cell = GetCell(r, range[R_LEFT]);
        for (int c = range[R_LEFT]; c <= range[R_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell)) {
            cell->m_nWidth += delta;
            // Done cell by cell, as it can also reshape cells to the left that this loop has
            // already passed.
            FixNegativeWidth(cell);
        }
    }
}
