#include "platform/win/gdi_shape_spans.h"

#include <algorithm>
#include <cmath>

#include "platform/win/gdi_defs.h"

namespace {

struct Edge {
    double x0, y0, x1, y1;  // y0 < y1
    int dir;
};

struct Crossing {
    double x;
    int dir;
};

LONG PixelStart(double x) {
    return static_cast<LONG>(std::ceil(x - 0.5));
}

}  // namespace

GdiRegion GdiPolygonRegion(const std::vector<std::vector<GdiPointD>>& contours, int fillMode, LONG yMin,
                           LONG yMax) {
    std::vector<Edge> edges;
    double top = 0, bottom = 0;
    bool any = false;
    for (const auto& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            const GdiPointD& a = c[i];
            const GdiPointD& b = c[(i + 1) % c.size()];
            if (a.y == b.y) continue;
            Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1};
            top = any ? std::min(top, e.y0) : e.y0;
            bottom = any ? std::max(bottom, e.y1) : e.y1;
            any = true;
            edges.push_back(e);
        }
    }
    GdiRegion rgn;
    if (!any) return rgn;
    LONG y1 = std::max(yMin, PixelStart(top));
    LONG y2 = std::min(yMax, PixelStart(bottom));
    if (y1 >= y2) return rgn;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::vector<std::vector<LONG>> rows(static_cast<size_t>(y2 - y1));
    std::vector<const Edge*> active;
    std::vector<Crossing> xs;
    size_t next = 0;
    for (LONG y = y1; y < y2; ++y) {
        double yc = y + 0.5;
        while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
        active.erase(
            std::remove_if(active.begin(), active.end(), [yc](const Edge* e) { return e->y1 <= yc; }),
            active.end());
        xs.clear();
        for (const Edge* e : active)
            if (e->y0 <= yc) xs.push_back({e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        std::vector<LONG>& row = rows[static_cast<size_t>(y - y1)];
        int winding = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            bool inside;
            if (fillMode == WINDING) {
                winding += xs[i].dir;
                inside = winding != 0;
            } else {
                inside = i % 2 == 0;
            }
            if (!inside) continue;
            LONG a = PixelStart(xs[i].x), b = PixelStart(xs[i + 1].x);
            if (a < b) row.insert(row.end(), {a, b});
        }
    }
    return GdiRegion::FromRows(y1, rows);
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
