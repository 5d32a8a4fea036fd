/*
 * Turns polygons, ellipses and rounded rectangles into pixel spans per row, and those spans into
 * regions. Polygon contours are broken into edges; Start sorts them and sets the row range, then
 * each NextRow updates the active edges and pairs their crossings into spans. Contours must be
 * added before Start, because the active list holds pointers into the edge list. The convex shapes
 * skip the edges: they work out one span per row, which can be eroded before it becomes a region.
 * Both paths judge a row at its centre, y + 0.5.
 */
#include "platform/win/gdi_shape_spans.h"

#include <algorithm>
#include <cmath>

#include "platform/win/gdi_defs.h"

namespace {

// The first pixel whose centre is at or right of x: 2.5 gives 2 and 2.6 gives 3. Using it for both
// ends of a span lets shapes with a common edge meet without overlap or gap.
LONG PixelStart(double x) {
    return static_cast<LONG>(std::ceil(x - 0.5));
}

}  // namespace

void GdiPolygonScan::AddEdge(double ax, double ay, double bx, double by) {
    // A horizontal edge adds no crossing, and its zero height would be a divisor in NextRow.
    if (ay == by) return;
    // Edges are stored top to bottom; dir remembers the way they were drawn for the winding rule.
    Edge e = ay < by ? Edge{ax, ay, bx, by, 1} : Edge{bx, by, ax, ay, -1};
    m_top = m_edges.empty() ? e.y0 : std::min(m_top, e.y0);
    m_bottom = m_edges.empty() ? e.y1 : std::max(m_bottom, e.y1);
    m_edges.push_back(e);
}

void GdiPolygonScan::AddContour(const GdiPointD* pts, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GdiPointD& a = pts[i];
        // The modulo joins the last point to the first. A single point joins itself and adds no
        // edge.
        const GdiPointD& b = pts[(i + 1) % count];
        AddEdge(a.x, a.y, b.x, b.y);
    }
}

void GdiPolygonScan::AddContour(const POINT* pts, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const POINT& a = pts[i];
        const POINT& b = pts[(i + 1) % count];
        AddEdge(a.x, a.y, b.x, b.y);
    }
}

bool GdiPolygonScan::Start(int fillMode, LONG yMin, LONG yMax) {
    m_nFillMode = fillMode;
    m_active.clear();
    m_nNext = 0;
    if (m_edges.empty()) return false;
    m_y = std::max(yMin, PixelStart(m_top));
    m_end = std::min(yMax, PixelStart(m_bottom));
    if (m_y >= m_end) return false;
    // With the edges sorted by top, m_nNext only has to move forward. Sorting later would leave
    // m_active pointing at the wrong edges.
    std::sort(m_edges.begin(), m_edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    // NextRow steps before it scans, so the scan starts one row early.
    --m_y;
    return true;
}

bool GdiPolygonScan::NextRow() {
    if (m_y >= m_end || ++m_y >= m_end) return false;
    const double yc = m_y + 0.5;
    while (m_nNext < m_edges.size() && m_edges[m_nNext].y0 <= yc) m_active.push_back(&m_edges[m_nNext++]);
    // An edge counts while y0 <= yc < y1, so a vertex exactly on the centre line is not counted
    // for both the edge ending there and the one starting there.
    m_active.erase(
        std::remove_if(m_active.begin(), m_active.end(), [yc](const Edge* e) { return e->y1 <= yc; }),
        m_active.end());
    m_crossings.clear();
    // An edge from (0, 0) to (4, 8) crosses row 1, centre 1.5, at x = 1.5 * 4 / 8 = 0.75.
    for (const Edge* e : m_active)
        m_crossings.push_back({e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
    // A row crosses few edges: sorted by insertion.
    for (size_t i = 1; i < m_crossings.size(); ++i) {
        const Crossing c = m_crossings[i];
        size_t j = i;
        for (; j > 0 && c.x < m_crossings[j - 1].x; --j) m_crossings[j] = m_crossings[j - 1];
        m_crossings[j] = c;
    }
    m_spans.clear();
    int winding = 0;
    for (size_t i = 0; i + 1 < m_crossings.size(); ++i) {
        bool inside;
        // Two squares drawn the same way over x 0 to 6 and 4 to 10 cross at 0, 4, 6 and 10.
        // WINDING counts 1, 2, 1 and fills three touching spans; the other mode leaves out 4 to 6.
        if (m_nFillMode == WINDING) {
            winding += m_crossings[i].dir;
            inside = winding != 0;
        } else {
            inside = i % 2 == 0;
        }
        if (!inside) continue;
        LONG a = PixelStart(m_crossings[i].x), b = PixelStart(m_crossings[i + 1].x);
        // A gap between crossings that holds no pixel centre gives a == b and is dropped.
        if (a < b) m_spans.insert(m_spans.end(), {a, b});
    }
    return true;
}

GdiRegion GdiPolygonRegion(const std::vector<std::vector<GdiPointD>>& contours, int fillMode, LONG yMin,
                           LONG yMax) {
    GdiPolygonScan scan;
    for (const auto& c : contours) scan.AddContour(c.data(), c.size());
    GdiRegion rgn;
    if (!scan.Start(fillMode, yMin, yMax)) return rgn;
    // Y() is still one above the first row here, so this must be read before NextRow.
    LONG y0 = scan.Y() + 1;
    std::vector<std::vector<LONG>> rows;
    while (scan.NextRow()) rows.push_back(scan.Spans());
    return GdiRegion::FromRows(y0, rows);
}

namespace {

// Ellipses up to this many rows high keep their rows' half widths for the next one of their size.
constexpr long long kKeptEllipseRows = 4096;

// The half width of row y of the ellipse inscribed in box, negative for a row it misses. It depends
// only on the box's size and the row's place in it (the differences below are exact), so the rows of
// the last size drawn are kept: a wide pen stamps many discs of one size.
double EllipseHalfWidth(const RECT& box, LONG y) {
    const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
    const double a = (static_cast<double>(box.right) - box.left) / 2.0,
                 b = (static_cast<double>(box.bottom) - box.top) / 2.0;
    auto compute = [&](LONG row) {
        double dy = (row + 0.5 - cy) / b;
        double t = 1.0 - dy * dy;
        return t < 0 ? -1.0 : a * std::sqrt(t);
    };
    const long long height = static_cast<long long>(box.bottom) - box.top,
                    width = static_cast<long long>(box.right) - box.left,
                    index = static_cast<long long>(y) - box.top;
    // Besides tall shapes this catches boxes without height, so the table below is indexed only
    // within its size.
    if (height > kKeptEllipseRows || index < 0 || index >= height) return compute(y);
    struct Kept {
        long long width = -1, height = -1;
        std::vector<double> half;
    };
    thread_local Kept kept;
    // Position is not compared, so an ellipse that only moved reuses the table; another size
    // overwrites it.
    if (kept.width != width || kept.height != height) {
        kept.width = width;
        kept.height = height;
        kept.half.resize(static_cast<size_t>(height));
        for (long long i = 0; i < height; ++i)
            kept.half[static_cast<size_t>(i)] = compute(static_cast<LONG>(box.top + i));
    }
    return kept.half[static_cast<size_t>(index)];
}

}  // namespace

void GdiEllipseSpan(const RECT& box, LONG y, LONG& x1, LONG& x2) {
    double cx = (static_cast<double>(box.left) + box.right) / 2.0;
    double w = EllipseHalfWidth(box, y);
    if (w < 0) {
        x1 = x2 = 0;
        return;
    }
    x1 = std::max(PixelStart(cx - w), box.left);
    // Unlike PixelStart, this keeps a pixel whose centre is exactly on the right boundary, to
    // match the left. In a 4 by 4 box at 0, row 0 has half width 1.32 and gets [1, 3).
    x2 = std::min(static_cast<LONG>(std::floor(cx + w - 0.5)) + 1, box.right);
}

GdiRows GdiEllipseRows(const RECT& box, LONG yMin, LONG yMax) {
    GdiRows rows;
    LONG y1 = std::max(box.top, yMin), y2 = std::min(box.bottom, yMax);
    rows.y0 = y1;
    if (box.right <= box.left || y1 >= y2) return rows;
    rows.spans.reserve(static_cast<size_t>(y2 - y1));
    for (LONG y = y1; y < y2; ++y) {
        LONG x1, x2;
        GdiEllipseSpan(box, y, x1, x2);
        // Missed rows are stored as empty pairs, so index i stays row y0 + i.
        rows.spans.emplace_back(x1, x2);
    }
    return rows;
}

GdiRows GdiRoundRectRows(const RECT& box, int cornerWidth, int cornerHeight, LONG yMin, LONG yMax) {
    long long boxW = static_cast<long long>(box.right) - box.left,
              boxH = static_cast<long long>(box.bottom) - box.top;
    LONG w = static_cast<LONG>(std::min<long long>(std::abs(static_cast<long long>(cornerWidth)), boxW));
    LONG h = static_cast<LONG>(std::min<long long>(std::abs(static_cast<long long>(cornerHeight)), boxH));
    GdiRows rows;
    LONG y1 = std::max(box.top, yMin), y2 = std::min(box.bottom, yMax);
    rows.y0 = y1;
    if (box.right <= box.left || y1 >= y2) return rows;
    RECT corner{0, 0, w, h};
    rows.spans.reserve(static_cast<size_t>(y2 - y1));
    for (LONG y = y1; y < y2; ++y) {
        long long i = static_cast<long long>(y) - box.top, fromBottom = boxH - 1 - i;
        LONG inset = 0;
        if (w > 0 && h > 0 && (i < h / 2 || fromBottom < h / 2)) {
            LONG x1, x2;
            // The corner ellipse's upper half serves the top rows and its lower half the bottom
            // ones. With h = 10, the box's last row has fromBottom 0 and uses ellipse row 9.
            GdiEllipseSpan(corner, static_cast<LONG>(i < h / 2 ? i : h - 1 - fromBottom), x1, x2);
            inset = x1 < x2 ? x1 : w / 2;
        }
        rows.spans.emplace_back(box.left + inset, box.right - inset);
    }
    return rows;
}

GdiRows GdiErodeRows(const GdiRows& rows) {
    GdiRows out;
    out.y0 = rows.y0;
    size_t n = rows.spans.size();
    out.spans.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // The end rows lack a neighbour and become empty, but they stay in the list so that the
        // row count is unchanged.
        if (i == 0 || i + 1 == n) {
            out.spans.emplace_back(0, 0);
            continue;
        }
        const auto& s = rows.spans[i];
        const auto& up = rows.spans[i - 1];
        const auto& down = rows.spans[i + 1];
        // With [2, 10) between [4, 8) and [0, 12), x1 is max(3, 4, 0) = 4 and x2 is min(9, 8, 12)
        // = 8. An empty neighbour makes the result empty too.
        LONG x1 = std::max({s.first + 1, up.first, down.first});
        LONG x2 = std::min({s.second - 1, up.second, down.second});
        out.spans.emplace_back(x1, std::max(x1, x2));
    }
    return out;
}

GdiRegion GdiRowsRegion(const GdiRows& rows) {
    std::vector<std::vector<LONG>> lists(rows.spans.size());
    for (size_t i = 0; i < rows.spans.size(); ++i)
        if (rows.spans[i].first < rows.spans[i].second)
            lists[i] = {rows.spans[i].first, rows.spans[i].second};
    return GdiRegion::FromRows(rows.y0, lists);
}
