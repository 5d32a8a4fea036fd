/*
 * Paints a table part: its linked rows and cells become a grid of pointers, texts go down first
 * and the borders over them. DrawTableFrame finds the part, adds repeated title rows where needed
 * and passes the rows to DrawTablePart, which collects the grid for DrawGrid. Positions are kept
 * in twips and converted to device units through the draw scale. Where two rows meet, the boundary
 * is cut at the column edges of both, and PickBorderLine decides between the two lines by their
 * effective width. g_bPrinting is shared state: it changes the thickness of double and triple
 * lines and turns the visibility tests off.
 */
#include "tables/table_paint.h"

#include <algorithm>
#include <vector>

#include "drawing/line_width.h"
#include "model/base/mem_helpers.h"
#include "model/context/anchor_search.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_line_painter.h"
#include "tables/table_row.h"
#include "tables/table_walkers.h"

namespace {

// The highest width index that still has a thickness. From 12 up GetEffectiveLineWidth gives 0, so
// such a line loses to one with a thickness.
constexpr int kMaxWidthIndex = 11;

// Twips to device units at a zoom in percent: 144000 is 1440 twips per inch times 100. At zoom 100
// and 96 dpi, 1500 twips give 1500 * 9600 / 144000 = 100 pixels. MulDiv rounds to the nearest unit
// and holds the product in 64 bits.
int ScaleTwips(int v, int zoom, int dpi) {
    return MulDiv(v, zoom * dpi, 144000);
}

struct TLPaintGrid {
    TLTable* part;
    // The rows really found, which can be fewer than were asked for; loops over the cells go by
    // this number.
    int rows;
    std::vector<std::vector<TLCell*>> cells;
};

// Walks the row list up to the wanted number of rows. The part's own counts serve just to reserve
// memory and are clamped, so a negative or huge count cannot cause a wild allocation; the lists
// decide what is collected.
TLPaintGrid CollectRows(TLTable* part, int rows) {
    TLPaintGrid grid{part, 0, {}};
    // Room for the rows and columns the part says it has, so that a paint grows no vector.
    grid.cells.reserve(size_t(std::clamp(std::min(rows, part->m_nRows), 0, 4096)));
    const size_t columns = size_t(std::clamp(part->m_nCols, 0, 4096));
    for (TLTableRow* row = TLTableRowList::GetFirst(part->m_pRows); row && grid.rows < rows;
         row = TLTableRowList::GetNext(part->m_pRows, row), ++grid.rows) {
        std::vector<TLCell*> line;
        line.reserve(columns);
        // A row without a cell list still adds an empty line, so that the index into cells stays
        // equal to the row number. The cell list is a ring, and coming back to its head ends the
        // walk.
        if (row->m_pCells)
            for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells); cell && cell != row->m_pCells;
                 cell = cell->m_pNext)
                line.push_back(cell);
        grid.cells.push_back(std::move(line));
    }
    return grid;
}

// The rectangle comes by value, so the caller's twips stay untouched by the conversion.
bool IsVisible(CDC* dc, const TLDrawScale* ctx, RECT r) {
    if (g_bPrinting) return true;
    ctx->TwipsToDeviceRect(&r, true);
    // A horizontal or vertical line has a box without height or width, which would count as empty.
    // Two units on each side give it an area: a vertical line at x = 50 is tested as 48 to 52.
    InflateRect(&r, 2, 2);
    return RectVisible(dc->m_hDC, &r) != FALSE;
}

// A cell line from one twips point to another.
void DrawSide(CDC* dc, const TLDrawScale* ctx, int x1, int y1, int x2, int y2, const TLCellLine& line) {
    POINT a = {x1, y1};
    POINT b = {x2, y2};
    // The ends may come in either order, as with a diagonal running from right to left, so the box
    // is sorted before the visibility test. The line itself keeps its direction.
    RECT box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (!IsVisible(dc, ctx, box)) return;
    ctx->TwipsToDevicePoint(&a, true);
    ctx->TwipsToDevicePoint(&b, true);
    DrawCellLine(dc, a.x, a.y, b.x, b.y, line.m_nWidth, line.m_nStyle, line.m_nCap, line.m_crColor,
                 ctx->m_nDpiX, ctx->m_nDpiY, ctx->m_nZoom);
}

void DrawDiagonal(CDC* dc, const TLDrawScale* ctx, const TLCell* cell, const RECT& r) {
    // The kind is a set of bits: 1 runs from top right to bottom left, 2 from top left to bottom
    // right, and 3 draws both with the same line.
    const DWORD kind = cell->GetDrawnDiagonalKind();
    if (kind & 1) DrawSide(dc, ctx, r.right, r.top, r.left, r.bottom, cell->m_Diagonal);
    if (kind & 2) DrawSide(dc, ctx, r.left, r.top, r.right, r.bottom, cell->m_Diagonal);
}

void DrawCellText(CDC* dc, TLDrawScale* ctx, TLCell* cell) {
    TLFrame* frame = cell->m_pFrame;
    if (frame && IsVisible(dc, ctx, frame->m_rect)) frame->Draw(dc, ctx);
}

// A row's cells by position. Cells laid side by side from left to right (a row's usual order) are
// found by a binary search; any other order is walked from the first cell.
class TLRowCells {
  public:
    explicit TLRowCells(const std::vector<TLCell*>& row) : m_row(row) {
        // Gaps between cells are allowed, but an overlap or a width of 0 or less makes the order
        // unusable for the binary search. The loop checks the width of the left cell of each pair,
        // so the last cell needs the check below.
        for (size_t c = 1; c < row.size() && m_bOrdered; ++c)
            m_bOrdered = row[c - 1]->m_nX + row[c - 1]->m_nWidth <= row[c]->m_nX && row[c - 1]->m_nWidth > 0;
        if (!row.empty() && row.back()->m_nWidth <= 0) m_bOrdered = false;
    }

    // The cell that covers x, with its column.
    TLCell* Covering(int x, int* col) const {
        if (m_bOrdered) {
            const size_t c = Last(x);
            if (c == kNone || x >= m_row[c]->m_nX + m_row[c]->m_nWidth) return nullptr;
            *col = int(c);
            return m_row[c];
        }
        for (size_t c = 0; c < m_row.size(); ++c)
            if (x >= m_row[c]->m_nX && x < m_row[c]->m_nX + m_row[c]->m_nWidth) {
                *col = int(c);
                return m_row[c];
            }
        return nullptr;
    }

    // The vertical line at x among the first cols cells: the left line of the cell starting there,
    // or the right line of the last of them ending there.
    const TLCellLine* VerticalAt(int x, int cols) const {
        const int n = std::min<int>(int(m_row.size()), cols);
        if (n <= 0) return nullptr;
        if (m_bOrdered) {
            const size_t c = Last(x);
            // A cell starting at x but lying past the first cols cells is passed over; x can then
            // still match the right line of the last cell that counts.
            if (c != kNone && int(c) < n && m_row[c]->m_nX == x) return LeftOf(m_row[c]);
            const TLCell* last = m_row[size_t(n - 1)];
            return last->m_nX + last->m_nWidth == x ? &last->m_Border[CELL_RIGHT] : nullptr;
        }
        for (int c = 0; c < n; ++c) {
            const TLCell* cell = m_row[size_t(c)];
            if (cell->m_nX == x) return LeftOf(cell);
            if (c == n - 1 && cell->m_nX + cell->m_nWidth == x) return &cell->m_Border[CELL_RIGHT];
        }
        return nullptr;
    }

  private:
    static constexpr size_t kNone = size_t(-1);

    // A covered cell has no left line of its own to join, matching DrawGrid, which does not draw
    // it either.
    static const TLCellLine* LeftOf(const TLCell* cell) {
        return cell->m_nMergeState != MERGE_COVERED ? &cell->m_Border[CELL_LEFT] : nullptr;
    }

    // The last cell starting at or before x, of ordered cells.
    size_t Last(int x) const {
        // upper_bound finds the first cell starting after x, and the one before it is the answer.
        // For starts 0, 100 and 250, x = 100 gives index 1; an x left of 0 gives kNone.
        auto after = std::upper_bound(m_row.begin(), m_row.end(), x,
                                      [](int v, const TLCell* cell) { return v < cell->m_nX; });
        return after == m_row.begin() ? kNone : size_t(after - m_row.begin() - 1);
    }

    // Held by reference, so the row must outlive this object and must not change while it is used.
    const std::vector<TLCell*>& m_row;
    bool m_bOrdered = true;
};

// Of two vertical lines meeting a horizontal one from above and below, the thicker.
const TLCellLine* Thicker(const TLCellLine* a, const TLCellLine* b) {
    // With one line missing the other is taken, and with both missing the result is null. On equal
    // thickness the first one stays.
    if (!a || !b) return a ? a : b;
    return GetEffectiveLineWidth(b->m_nStyle, b->m_nWidth, g_bPrinting) >
                   GetEffectiveLineWidth(a->m_nStyle, a->m_nWidth, g_bPrinting)
               ? b
               : a;
}

int WidthOf(const TLCellLine& line) {
    return GetEffectiveLineWidth(line.m_nStyle, line.m_nWidth, g_bPrinting);
}

// The top (or bottom) lines of a row, each joined to the lines at its ends.
void DrawRowEdge(TLLinePainter& lines, const std::vector<TLCell*>& row, int cols, int side) {
    const TLRowCells cells(row);
    const int n = std::min<int>(int(row.size()), cols);
    for (int c = 0; c < n; ++c) {
        const TLCell* cell = row[size_t(c)];
        const TLCellLine& line = cell->m_Border[side];
        const int y = side == CELL_TOP ? cell->m_nY : cell->m_nY + cell->m_nHeight;
        const int right = cell->m_nX + cell->m_nWidth;
        // Inside the row the line at a cell's right end is the next cell's left line; the last
        // cell has to use its own right line.
        const TLCellLine* atRight = c == n - 1 ? &cell->m_Border[CELL_RIGHT] : cells.VerticalAt(right, cols);
        // Mode 1 means the line is at least as thick as the one arriving from the left, 0 that a
        // thicker one arrives. The first cell has no left neighbour and takes 1.
        const int mode = c == 0 || WidthOf(line) >= WidthOf(row[size_t(c - 1)]->m_Border[side]) ? 1 : 0;
        lines.Horizontal(cell->m_nX, right, y, line, {&cell->m_Border[CELL_LEFT], c == 0},
                         {atRight, c == n - 1}, mode);
    }
}

// Which rows a paint reaches: those within a row of the clip box, so that lines joining rows
// inside it still see their neighbours. All of them when printing or without a clip box.
std::vector<char> RowsToPaint(CDC* dc, const TLDrawScale* ctx, const TLPaintGrid& grid) {
    const size_t n = size_t(grid.rows);
    RECT clip = {};
    const int kind = g_bPrinting ? ERROR : GetClipBox(dc->m_hDC, &clip);
    // An empty clip region and an error take the same way out as printing: every row is marked.
    if (kind != SIMPLEREGION && kind != COMPLEXREGION) return std::vector<char>(n, 1);
    std::vector<char> seen(n, 0);
    for (size_t r = 0; r < n; ++r) {
        const auto& row = grid.cells[r];
        if (row.empty()) continue;
        // The band takes its height from the row's first cell and spans from the first cell to the
        // last. Only its vertical position is compared with the clip box below.
        RECT band = {row.front()->m_nX, row.front()->m_nY, row.back()->m_nX + row.back()->m_nWidth,
                     row.front()->m_nY + row.front()->m_nHeight};
        ctx->TwipsToDeviceRect(&band, true);
        seen[r] = band.bottom + 2 >= clip.top && band.top - 2 <= clip.bottom;
    }
    std::vector<char> paint(n, 0);
    // Spreads each hit to the rows beside it: if only row 3 touches the clip box, rows 2, 3 and 4
    // are painted. It needs the finished seen list, hence the second loop.
    for (size_t r = 0; r < n; ++r) paint[r] = seen[r] || (r > 0 && seen[r - 1]) || (r + 1 < n && seen[r + 1]);
    return paint;
}

// withBottom is false when the grid stops before the part's last row; the closing line under the
// last collected row is then left out.
void DrawGrid(CDC* dc, TLDrawScale* ctx, const TLPaintGrid& grid, int cols, bool withBottom) {
    const std::vector<char> paint = RowsToPaint(dc, ctx, grid);
    // Texts and fills first, the lines over them. A merged area's text reaches below its row.
    for (int r = 0; r < grid.rows; ++r)
        for (TLCell* cell : grid.cells[size_t(r)])
            if (!cell->IsCovered() && (paint[size_t(r)] || cell->m_nMergeState == MERGE_OWNER))
                DrawCellText(dc, ctx, cell);
    // Past this point row 0 exists, which the accesses to paint[0] and grid.cells[0] further down
    // rely on.
    if (grid.rows == 0) return;
    TLLinePainter lines(dc, ctx);
    for (int r = 0; r < grid.rows; ++r) {
        const auto& row = grid.cells[size_t(r)];
        const int n = std::min<int>(int(row.size()), cols);
        for (int c = 0; c < n; ++c) {
            TLCell* cell = row[size_t(c)];
            const int top = cell->m_nY;
            const int bottom = top + cell->m_nHeight;
            const TLLineEnd atTop = {&cell->m_Border[CELL_TOP], r == 0};
            const TLLineEnd atBottom = {&cell->m_Border[CELL_BOTTOM], withBottom && r == grid.rows - 1};
            // A covered cell inside an area draws no line across it.
            if (!paint[size_t(r)] && cell->m_nMergeState != MERGE_OWNER) continue;
            // A merged area's owner gets here even when its own row is outside the painted ones,
            // because its area can reach into them.
            if (cell->m_nMergeState != MERGE_COVERED)
                lines.Vertical(cell->m_nX, top, bottom, cell->m_Border[CELL_LEFT], atTop, atBottom);
            // Neighbouring cells share one vertical line, drawn as the left line of the right-hand
            // cell. Only the last column has no such neighbour and draws its right line too.
            if (c == n - 1)
                lines.Vertical(cell->m_nX + cell->m_nWidth, top, bottom, cell->m_Border[CELL_RIGHT], atTop,
                               atBottom);
            // A merged area's diagonal spans the rectangle of the owner's frame instead of the
            // owner's single cell box. Covered cells draw none.
            if (cell->m_nMergeState == MERGE_NONE)
                DrawDiagonal(dc, ctx, cell, {cell->m_nX, top, cell->m_nX + cell->m_nWidth, bottom});
            else if (cell->m_nMergeState == MERGE_OWNER && cell->m_pFrame)
                DrawDiagonal(dc, ctx, cell, cell->m_pFrame->m_rect);
        }
    }
    if (paint[0]) DrawRowEdge(lines, grid.cells[0], cols, CELL_TOP);
    // Between two rows each stretch between neighbouring column edges draws the winning line.
    std::vector<int> edges;
    for (int r = 1; r < grid.rows; ++r) {
        // The boundary belongs to both rows, so it is drawn as soon as one of them is painted.
        if (!paint[size_t(r - 1)] && !paint[size_t(r)]) continue;
        const auto& upper = grid.cells[size_t(r - 1)];
        const auto& lower = grid.cells[size_t(r)];
        const TLRowCells upperCells(upper);
        const TLRowCells lowerCells(lower);
        edges.clear();
        for (const auto* row : {&upper, &lower})
            for (TLCell* cell : *row) {
                edges.push_back(cell->m_nX);
                edges.push_back(cell->m_nX + cell->m_nWidth);
            }
        // Sorting and removing duplicates gives the cuts of both rows together. Upper cells
        // 0-100-300 over lower cells 0-200-300 give 0, 100, 200, 300 and so three stretches.
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        const size_t segments = edges.size() - 1;
        int previous = 0;
        for (size_t i = 0; i < segments; ++i) {
            int cu = 0;
            int cl = 0;
            // No cell edge lies inside a stretch, so the cell covering its left end covers all of
            // it, and one lookup per row is enough.
            TLCell* above = upperCells.Covering(edges[i], &cu);
            TLCell* below = lowerCells.Covering(edges[i], &cl);
            if (!above && !below) continue;
            // Both cells lie in one merged area, and a line here would cut through it. The columns
            // cu and cl are valid because both lookups succeeded.
            if (above && below && above->IsMerged() && below->IsMerged() &&
                TLCell::IsSameMergedArea(above, r - 1, cu, below, r, cl))
                continue;
            const TLCellLine line = !above   ? below->m_Border[CELL_TOP]
                                    : !below ? above->m_Border[CELL_BOTTOM]
                                             : PickBorderLine(above->m_Border[CELL_BOTTOM],
                                                              below->m_Border[CELL_TOP], g_bPrinting);
            // The lower row's top gives the height of the line; the upper cell's bottom serves
            // only where nothing lies below.
            const int y = below ? below->m_nY : above->m_nY + above->m_nHeight;
            const int mode = i == 0 ? 2 : int(i) == cols - 1 ? 3 : WidthOf(line) >= previous ? 1 : 0;
            // Remembered for the mode of the next stretch. Stretches skipped above leave it at the
            // width of the last one drawn.
            previous = WidthOf(line);
            // A vertical line can arrive from above, from below or from both sides; the thicker
            // one determines the join at this end.
            const TLCellLine* left =
                Thicker(upperCells.VerticalAt(edges[i], cols), lowerCells.VerticalAt(edges[i], cols));
            const TLCellLine* right =
                Thicker(upperCells.VerticalAt(edges[i + 1], cols), lowerCells.VerticalAt(edges[i + 1], cols));
            lines.Horizontal(edges[i], edges[i + 1], y, line, {left, i == 0}, {right, i + 1 == segments},
                             mode);
        }
    }
    if (withBottom && paint[size_t(grid.rows - 1)])
        DrawRowEdge(lines, grid.cells[size_t(grid.rows - 1)], cols, CELL_BOTTOM);
    lines.Flush();
}

// Null for a missing frame, for another kind of frame and for content that is no table, so callers
// need just one test.
TLTable* PaintedPart(TLFrame* frame) {
    return frame && frame->m_nKind == FRAME_TABLE ? dynamic_cast<TLTable*>(frame->EnsureContent()) : nullptr;
}

}  // namespace

int GetEffectiveLineWidth(int style, int width, BOOL printing) {
    // Tested before the style, so a double line with width index 12 also counts as 0.
    if (width > kMaxWidthIndex || style == -1) return 0;
    switch (style) {
        // These styles have fixed thicknesses that ignore the width index. ReachOf uses them
        // unscaled, while the twips of the default case are converted.
        case 5:
            return printing ? 16 : 4;
        case 6:
        case 7:
            return printing ? 17 : 5;
        case 8:
            return printing ? 18 : 6;
        default:
            return LineWidthIndexToTwips(width);
    }
}

TLCellLine PickBorderLine(const TLCellLine& upper, const TLCellLine& lower, BOOL printing) {
    const int up = GetEffectiveLineWidth(upper.m_nStyle, upper.m_nWidth, printing);
    const int down = GetEffectiveLineWidth(lower.m_nStyle, lower.m_nWidth, printing);
    if (down > up) return lower;
    if (up > down) return upper;
    // A tie: the result is a copy, so changing its colour below leaves both cells' borders alone.
    TLCellLine line = upper.m_nStyle <= 0 && lower.m_nStyle > 0 ? lower : upper;
    // Colour is chosen apart from the style, so the result can mix the two: a lower line that won
    // by style still takes the upper line's colour if that is not 0.
    line.m_crColor = lower.m_crColor != 0 && upper.m_crColor == 0 ? lower.m_crColor : upper.m_crColor;
    return line;
}

namespace {

// The reach of a vertical line into a crossing horizontal one: its effective width (device units)
// and the half that lies past its centre.
struct TLLineReach {
    int w;
    int half;
    bool multi;
};

TLLineReach ReachOf(const TLDrawScale* ctx, int width, int style) {
    int w = GetEffectiveLineWidth(style, width, g_bPrinting);
    const bool multi = style >= 5;
    // A vertical line's thickness runs horizontally, hence the horizontal dpi. 30 twips at zoom
    // 100 and 96 dpi become 2 units.
    if (!multi) w = ScaleTwips(w, ctx->m_nZoom, ctx->m_nDpiX);
    // Half the width, rounded down, with one unit more for multiple lines: a single line of 5
    // gives 5 - 3 = 2, a multiple one of 5 gives 3.
    return {w, w - (w + 1) / 2 + (multi ? 1 : 0), multi};
}

}  // namespace

void GetLineExtent(const TLDrawScale* ctx, const RECT* rect, RECT* out, int leftWidth, int leftStyle,
                   int rightWidth, int rightStyle, int mode) {
    if (!ctx || !rect || !out) return;
    // Working on a copy lets out and rect be the same rectangle. Top and bottom are passed on as
    // converted; only the ends are adjusted.
    RECT r = *rect;
    ctx->TwipsToDeviceRect(&r, true);
    const TLLineReach left = ReachOf(ctx, leftWidth, leftStyle);
    const TLLineReach right = ReachOf(ctx, rightWidth, rightStyle);
    *out = r;
    out->right = r.right + right.half;
    switch (mode) {
        case 1:
            // The horizontal line wins the corner and reaches back over the vertical one: with a
            // left width of 5 it starts 3 units before r.left. In mode 0 it starts half a width
            // after r.left instead, leaving the corner to the thicker line.
            out->left = left.w > 1 ? r.left - (left.w + 1) / 2 : r.left + left.half;
            break;
        case 2:
            // A single vertical line thinner than 2 units has a half of 0, so one unit is added to
            // start beside it.
            out->left = left.multi ? r.left : r.left + left.half + (left.w < 2 ? 1 : 0);
            break;
        case 3:
            out->left = r.left + left.half;
            // The last segment stops short of a single right-hand line instead of running into it:
            // with a half of 2 and r.right = 200 it ends at 198, not 202.
            if (!right.multi) out->right = r.right - right.half;
            break;
        default:
            out->left = r.left + left.half;
            break;
    }
}

void InvertRectDC(CDC* dc, const RECT* r) {
    if (!dc || !dc->m_hDC || !r) return;
    // Inverting the same rectangle a second time restores the picture. The right and bottom edges
    // are not included.
    PatBlt(dc->m_hDC, r->left, r->top, r->right - r->left, r->bottom - r->top, DSTINVERT);
}

void DrawTablePart(CDC* dc, TLDrawScale* ctx, TLTable* part, int rows, int cols) {
    if (!dc || !ctx || !part || rows <= 0) return;
    const TLPaintGrid grid = CollectRows(part, rows);
    // The closing bottom line is drawn only if all of the part's rows were collected: the first 2
    // rows of a 10-row part get none.
    DrawGrid(dc, ctx, grid, cols, grid.rows >= part->m_nRows);
}

int DrawTableFrame(CDC* dc, TLDrawScale* ctx, TLFrame* tableFrame) {
    TLTable* part = PaintedPart(tableFrame);
    if (!part || part->m_nRows < 1 || !part->m_pRows) return 0;
    // A part continued from an earlier page shows the table's title rows above its own: the first
    // part's title rows are painted shifted onto this part's place, without moving them.
    if (tableFrame->GetAnchoringMode() && part->m_nTitleRows > 0 && ctx && ctx->m_pDoc) {
        TLFrame* firstFrame = FindTableFrameById(ctx->m_pDoc, part->m_nLinkId, ANCHOR_SEARCH_ALL);
        TLTable* first = PaintedPart(firstFrame);
        // The part must not repeat its own titles. A non-null first also proves that firstFrame is
        // not null, since PaintedPart returns null for a null frame.
        if (first && first != part && first->m_nRows > 0) {
            // The shift goes into a copy of the scale, so the part's own rows are painted below
            // with the unshifted origin.
            TLDrawScale shifted = *ctx;
            shifted.m_nOriginX +=
                ScaleTwips(tableFrame->m_rect.left - firstFrame->m_rect.left, ctx->m_nZoom, ctx->m_nDpiX);
            shifted.m_nOriginY +=
                ScaleTwips(tableFrame->m_rect.top - firstFrame->m_rect.top, ctx->m_nZoom, ctx->m_nDpiY);
            // The smaller count keeps a title count above the number of existing rows from asking
            // for more rows than there are.
            DrawTablePart(dc, &shifted, first, std::min(first->m_nTitleRows, first->m_nRows), first->m_nCols);
        }
    }
    DrawTablePart(dc, ctx, part, part->m_nRows, part->m_nCols);
    return 1;
}
