#include "platform/win/gdi_shape_spans.h"

#include <algorithm>
#include <cmath>

#include "platform/win/gdi_defs.h"

namespace {

LONG PixelStart(double x) {
    return static_cast<LONG>(std::ceil(x - 0.5));
}

}  // namespace

void GdiPolygonScan::AddEdge(double ax, double ay, double bx, double by) {
    if (ay == by) return;
    Edge e = ay < by ? Edge{ax, ay, bx, by, 1} : Edge{bx, by, ax, ay, -1};
    m_top = m_edges.empty() ? e.y0 : std::min(m_top, e.y0);
    m_bottom = m_edges.empty() ? e.y1 : std::max(m_bottom, e.y1);
    m_edges.push_back(e);
}

void GdiPolygonScan::AddContour(const GdiPointD* pts, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GdiPointD& a = pts[i];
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
    std::sort(m_edges.begin(), m_edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    --m_y;
    return true;
}

bool GdiPolygonScan::NextRow() {
    if (m_y >= m_end || ++m_y >= m_end) return false;
    const double yc = m_y + 0.5;
    while (m_nNext < m_edges.size() && m_edges[m_nNext].y0 <= yc) m_active.push_back(&m_edges[m_nNext++]);
    m_active.erase(
        std::remove_if(m_active.begin(), m_active.end(), [yc](const Edge* e) { return e->y1 <= yc; }),
        m_active.end());
    m_crossings.clear();
    for (const Edge* e : m_active)
        m_crossings.push_back({e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
    std::sort(m_crossings.begin(), m_crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    m_spans.clear();
    int winding = 0;
    for (size_t i = 0; i + 1 < m_crossings.size(); ++i) {
        bool inside;
        if (m_nFillMode == WINDING) {
            winding += m_crossings[i].dir;
            inside = winding != 0;
        } else {
            inside = i % 2 == 0;
        }
        if (!inside) continue;
        LONG a = PixelStart(m_crossings[i].x), b = PixelStart(m_crossings[i + 1].x);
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
    LONG y0 = scan.Y() + 1;
    std::vector<std::vector<LONG>> rows;
    while (scan.NextRow()) rows.push_back(scan.Spans());
    return GdiRegion::FromRows(y0, rows);
}

namespace {

// The span of row y of the ellipse inscribed in box (empty when x1 >= x2).
void EllipseSpan(const RECT& box, LONG y, LONG& x1, LONG& x2) {
    double cx = (static_cast<double>(box.left) + box.right) / 2.0,
           cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
    double a = (static_cast<double>(box.right) - box.left) / 2.0,
           b = (static_cast<double>(box.bottom) - box.top) / 2.0;
    double dy = (y + 0.5 - cy) / b;
    double t = 1.0 - dy * dy;
    if (t < 0) {
        x1 = x2 = 0;
        return;
    }
    double w = a * std::sqrt(t);
    x1 = std::max(PixelStart(cx - w), box.left);
    x2 = std::min(static_cast<LONG>(std::floor(cx + w - 0.5)) + 1, box.right);
}

}  // namespace

GdiRows GdiEllipseRows(const RECT& box, LONG yMin, LONG yMax) {
    GdiRows rows;
    LONG y1 = std::max(box.top, yMin), y2 = std::min(box.bottom, yMax);
    rows.y0 = y1;
    if (box.right <= box.left || y1 >= y2) return rows;
    for (LONG y = y1; y < y2; ++y) {
        LONG x1, x2;
        EllipseSpan(box, y, x1, x2);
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
    for (LONG y = y1; y < y2; ++y) {
        long long i = static_cast<long long>(y) - box.top, fromBottom = boxH - 1 - i;
        LONG inset = 0;
        if (w > 0 && h > 0 && (i < h / 2 || fromBottom < h / 2)) {
            LONG x1, x2;
            EllipseSpan(corner, static_cast<LONG>(i < h / 2 ? i : h - 1 - fromBottom), x1, x2);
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
    for (size_t i = 0; i < n; ++i) {
        if (i == 0 || i + 1 == n) {
            out.spans.emplace_back(0, 0);
            continue;
        }
        const auto& s = rows.spans[i];
        const auto& up = rows.spans[i - 1];
        const auto& down = rows.spans[i + 1];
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
