// Lines and shapes: the pen strokes the outline, the brush fills the inside, and both follow SetROP2.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi_raster.h"
#include "platform/win/gdi_record.h"
#include "platform/win/gdi_shape_spans.h"
#include "platform/win/rect.h"

namespace {

// Wider pens than this are drawn this wide.
const int kMaxPenWidth = 4096;

// Corners may arrive reversed or be flipped by the mapping. Afterwards left <= right and top <=
// bottom, which the shape code relies on.
RECT NormalDeviceRect(GdiDC* dc, int l, int t, int r, int b) {
    RECT d = dc->ToDevice(RECT{l, t, r, b});
    if (d.left > d.right) std::swap(d.left, d.right);
    if (d.top > d.bottom) std::swap(d.top, d.bottom);
    return d;
}

// When the brush gives no ink, the pixels are left as they are.
void FillBrush(GdiDC* dc, const GdiRegion& rgn) {
    GdiInk ink;
    if (GdiBrushInk(dc, *dc->m_state.m_pBrush, ink)) GdiFillRegion(dc, rgn, ink);
}

// The rectangle's rows (its corners in either order, as a region takes them) with the brush,
// without making a region of it: selection handles are many such rectangles.
void FillRectWithBrush(GdiDC* dc, const RECT& r) {
    const LONG left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const LONG top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    if (left >= right || top >= bottom) return;
    GdiInk ink;
    if (!GdiBrushInk(dc, *dc->m_state.m_pBrush, ink)) return;
    GdiSpanFiller(dc, ink).FillRows(top, bottom, left, right);
}

// Only the pen's colour is used here, as solid ink; its style and width play no part.
void FillPen(GdiDC* dc, const GdiRegion& rgn) {
    GdiFillRegion(dc, rgn, GdiSolidInk(dc, dc->m_state.m_pPen->m_color));
}

// count must not be negative, as the cast would turn it into a huge size. The callers check it
// first.
std::vector<POINT> DevicePoints(GdiDC* dc, const POINT* pts, int count) {
    std::vector<POINT> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = dc->ToDevice(pts[i].x, pts[i].y);
    return out;
}

// A four-sided polygon with axis-aligned sides (a closing fifth point on the first allowed) as the
// rectangle it covers; such a polygon fills its rows from the left side to the right one.
bool AxisAlignedRect(const POINT* p, size_t n, RECT& rect) {
    if (n == 5 && p[4].x == p[0].x && p[4].y == p[0].y) n = 4;
    if (n != 4) return false;
    // The first side may run horizontally (across) or vertically (upright). The points (0,0),
    // (4,0), (4,3), (0,3) are across and give the rectangle 0, 0, 4, 3.
    const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool upright = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (!across && !upright) return false;
    // In both cases points 0 and 2 are opposite corners, whichever way round the polygon was
    // drawn.
    rect = RECT{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
                std::max(p[0].y, p[2].y)};
    return true;
}

// Fills the polygons (device points, one after the other) with the brush, row by row.
void FillPolygons(GdiDC* dc, const std::vector<POINT>& points, const INT* counts, int polygons) {
    GdiInk ink;
    if (!GdiBrushInk(dc, *dc->m_state.m_pBrush, ink)) return;
    GdiSpanFiller filler(dc, ink);
    const RECT& clip = filler.ClipBox();
    RECT rect;
    if (polygons == 1 && AxisAlignedRect(points.data(), points.size(), rect)) {
        // Only rows inside the clip box are visited, so a huge rectangle costs no more than its
        // visible height.
        for (LONG y = std::max(rect.top, clip.top); y < std::min(rect.bottom, clip.bottom); ++y)
            filler.Fill(y, rect.left, rect.right);
        return;
    }
    // The scan's memory is kept from one polygon to the next.
    static GdiPolygonScan scan;
    // The static scan still holds the edges of the previous call, which would be filled again
    // without this.
    scan.Clear();
    size_t at = 0;
    for (int i = 0; i < polygons; ++i) {
        // All polygons go into one scan, so the fill mode decides across them: under ALTERNATE a
        // polygon inside another cuts a hole.
        scan.AddContour(points.data() + at, static_cast<size_t>(counts[i]));
        at += static_cast<size_t>(counts[i]);
    }
    if (!scan.Start(dc->m_state.m_nPolyFillMode, clip.top, clip.bottom)) return;
    while (scan.NextRow()) {
        const std::vector<LONG>& spans = scan.Spans();
        // Spans of a row may touch but do not overlap, so each pixel is filled once. That matters
        // for raster operations such as XOR, where a second pass would undo the first.
        for (size_t i = 0; i < spans.size(); i += 2) filler.Fill(scan.Y(), spans[i], spans[i + 1]);
    }
}

// The rows of a convex shape drawn with the selected pen: without a pen only the inside; with one
// also the outer rows, of which the outline is what the inside leaves. The inside's rows are the
// outer rows eroded by the pen's width, so that both hold the same rows.
struct ShapeRows {
    GdiRows inside;
    GdiRows outer;
    bool bPen = false;
};

using RowMaker = GdiRows (*)(const RECT&, int, int, LONG, LONG);

ShapeRows SplitShape(GdiDC* dc, RECT box, RowMaker rows, int cw, int ch) {
    const GdiPen& pen = *dc->m_state.m_pPen;
    RECT clip = dc->Clip().Box();
    ShapeRows parts;
    if (pen.m_nStyle == PS_NULL) {
        // Without a pen the shape is one pixel smaller to the right and at the bottom.
        box.right -= 1;
        box.bottom -= 1;
        // Nothing is eroded without a pen, so the clip's own rows are enough.
        parts.inside = rows(box, cw, ch, clip.top, clip.bottom);
        return parts;
    }
    // A pen of width 0 still draws one pixel wide.
    int width = std::clamp(pen.m_nWidth, 1, kMaxPenWidth);
    // Growing by half the width centres the outline on the box's edge pixels. For width 5, a side
    // at 0 moves to -2 and five erosions bring the inside to 3, so the pen covers -2 to 2.
    InflateRect(&box, (width - 1) / 2, (width - 1) / 2);
    // Rows just outside the clip are made too, so that the outline is not cut open at its edge.
    parts.bPen = true;
    // Each erosion empties one more row at both ends of the list. The margin of width + 1 rows
    // keeps those losses outside the clip, where they cannot show as a false outline.
    parts.outer = rows(box, cw, ch, clip.top - width - 1, clip.bottom + width + 1);
    parts.inside = parts.outer;
    // Each pass takes off one pixel on every side, so the cost grows with pen width times rows.
    for (int i = 0; i < width; ++i) parts.inside = GdiErodeRows(parts.inside);
    return parts;
}

// Brush and pen spans do not overlap, so a raster operation hits each pixel once, with either the
// brush or the pen.
void FillShape(GdiDC* dc, const ShapeRows& parts) {
    GdiInk ink;
    if (GdiBrushInk(dc, *dc->m_state.m_pBrush, ink)) {
        GdiSpanFiller brush(dc, ink);
        for (size_t i = 0; i < parts.inside.spans.size(); ++i)
            brush.Fill(parts.inside.y0 + static_cast<LONG>(i), parts.inside.spans[i].first,
                       parts.inside.spans[i].second);
    }
    // Without a pen, outer was never filled in and there is no outline to draw.
    if (!parts.bPen) return;
    GdiSpanFiller pen(dc, GdiSolidInk(dc, dc->m_state.m_pPen->m_color));
    for (size_t i = 0; i < parts.outer.spans.size(); ++i) {
        // The outline is the outer span less the inside's, which lies within it.
        const LONG y = parts.outer.y0 + static_cast<LONG>(i);
        const auto& o = parts.outer.spans[i];
        // The same index fits both lists because erosion keeps y0 and the number of rows.
        const auto& in = parts.inside.spans[i];
        // An outer span [2, 10) around an inside [4, 8) leaves [2, 4) and [8, 10) for the pen.
        // Where the inside is empty, as in the top and bottom rows, the pen takes the whole span.
        if (in.first < in.second) {
            pen.Fill(y, o.first, in.first);
            pen.Fill(y, in.second, o.second);
        } else {
            pen.Fill(y, o.first, o.second);
        }
    }
}

// Drops the two corner sizes so that ellipses fit the RowMaker signature.
GdiRows EllipseShape(const RECT& box, int, int, LONG yMin, LONG yMax) {
    return GdiEllipseRows(box, yMin, yMax);
}

GdiRows RoundShape(const RECT& box, int cw, int ch, LONG yMin, LONG yMax) {
    return GdiRoundRectRows(box, cw, ch, yMin, yMax);
}

// Keeps the pixels of rgn whose direction from the ellipse centre lies on the arc that runs
// counter-clockwise (as seen on the screen) from the start radial to the end radial.
struct Sector {
    double cx, cy, start, sweep;
    bool Contains(double x, double y) const {
        // Screen y grows downwards, so it is negated to make angles grow counter-clockwise. The
        // angle is then taken relative to the start radial.
        double a = std::atan2(-(y - cy), x - cx) - start;
        const double twoPi = 2 * M_PI;
        a = std::fmod(a, twoPi);
        // fmod keeps the sign of its input. With start 3 and a direction of -3 the difference is
        // -6, which becomes about 0.28 and so lies just past the start.
        if (a < 0) a += twoPi;
        return a <= sweep;
    }
};

Sector MakeSector(const RECT& box, POINT s, POINT e) {
    Sector sec;
    sec.cx = (static_cast<double>(box.left) + box.right) / 2.0;
    sec.cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
    sec.start = std::atan2(-(s.y - sec.cy), s.x - sec.cx);
    double end = std::atan2(-(e.y - sec.cy), e.x - sec.cx);
    double sweep = std::fmod(end - sec.start, 2 * M_PI);
    // Radials in the same direction give 0, which becomes a full turn: the whole ellipse is drawn,
    // not nothing.
    if (sweep <= 0) sweep += 2 * M_PI;
    sec.sweep = sweep;
    return sec;
}

GdiRegion FilterSector(GdiDC* dc, const GdiRegion& whole, const Sector& sec) {
    // Every remaining pixel is tested on its own below, so the region is cut to the clip box first
    // to bound the work.
    GdiRegion rgn = GdiRegion::Combine(whole, GdiRegion::FromRect(dc->Clip().Box()), RGN_AND);
    GdiRegion out;
    std::vector<std::vector<LONG>> rows;
    if (rgn.IsEmpty()) return out;
    RECT box = rgn.Box();
    // rows[0] stands for box.top, the same row that is passed to FromRows at the end.
    rows.resize(static_cast<size_t>(box.bottom - box.top));
    for (const GdiBand& band : rgn.m_bands)
        for (LONG y = band.y1; y < band.y2; ++y)
            for (size_t i = 0; i < band.xs.size(); i += 2)
                for (LONG x = band.xs[i]; x < band.xs[i + 1]; ++x)
                    if (sec.Contains(x + 0.5, y + 0.5))
                        rows[static_cast<size_t>(y - box.top)].insert(
                            rows[static_cast<size_t>(y - box.top)].end(), {x, x + 1});
    // The rows hold spans one pixel wide that may touch; FromRows joins them into proper bands.
    return GdiRegion::FromRows(box.top, rows);
}

// Finds where the ray from the centre towards a point meets the ellipse. len is the distance
// measured in radii: in a box 0, 0, 20, 10 the point (10, -20) has dy = -25 and len 5, so the
// result is (10, 0).
POINT RadialEnd(const RECT& box, POINT towards) {
    double cx = (static_cast<double>(box.left) + box.right) / 2.0,
           cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
    double a = (static_cast<double>(box.right) - box.left) / 2.0,
           b = (static_cast<double>(box.bottom) - box.top) / 2.0;
    double dx = towards.x - cx, dy = towards.y - cy;
    double len = std::sqrt((dx / a) * (dx / a) + (dy / b) * (dy / b));
    // A point at the centre has no direction and a flat box no radius. Both yield the centre, and
    // whatever the division above gave is not used.
    if (len == 0 || a <= 0 || b <= 0) return POINT{static_cast<LONG>(cx), static_cast<LONG>(cy)};
    return POINT{static_cast<LONG>(std::floor(cx + dx / len)), static_cast<LONG>(std::floor(cy + dy / len))};
}

BOOL ArcOrPie(HDC hdc, const char* name, bool pie, int l, int t, int r, int b, int xs, int ys, int xe,
              int ye) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    GdiRecord(dc, name, l, t, r, b, xs, ys, xe, ye);
    RECT box = NormalDeviceRect(dc, l, t, r, b);
    // The radial points are converted to device units like the box, since the angles are measured
    // around the box's centre.
    Sector sec = MakeSector(box, dc->ToDevice(xs, ys), dc->ToDevice(xe, ye));
    ShapeRows parts = SplitShape(dc, box, EllipseShape, 0, 0);
    GdiRegion inside = GdiRowsRegion(parts.inside);
    // Only a pie is filled; an arc goes straight to its outline.
    if (pie) FillBrush(dc, FilterSector(dc, inside, sec));
    if (parts.bPen)
        FillPen(dc, FilterSector(dc, GdiRegion::Combine(GdiRowsRegion(parts.outer), inside, RGN_DIFF), sec));
    // The curved outline is already drawn, so only the two straight sides are left: one open path
    // from the end radial through the centre to the start radial.
    if (pie && dc->m_state.m_pPen->m_nStyle != PS_NULL) {
        // floor rounds a centre of -0.5 to -1, where a plain cast would give 0.
        POINT c{static_cast<LONG>(std::floor((static_cast<double>(box.left) + box.right) / 2.0)),
                static_cast<LONG>(std::floor((static_cast<double>(box.top) + box.bottom) / 2.0))};
        POINT path[3] = {RadialEnd(box, dc->ToDevice(xe, ye)), c, RadialEnd(box, dc->ToDevice(xs, ys))};
        GdiStrokePath(dc, path, 3, false);
    }
    return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT prev) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    // The old position must be handed out before the next line replaces it.
    if (prev) *prev = dc->m_state.m_ptCurrent;
    dc->m_state.m_ptCurrent = POINT{x, y};
    // Starts the pen's pattern position afresh. LineTo does not reset it, so a chain of lines
    // carries it on.
    dc->m_nStylePos = 0;
    GdiRecord(dc, "MoveToEx", x, y);
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT out) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->m_state.m_ptCurrent;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    GdiRecord(dc, "LineTo", x, y);
    // The current position is kept in logical units and converted only now, so a mapping changed
    // since MoveToEx applies to both ends.
    POINT pts[2] = {dc->ToDevice(dc->m_state.m_ptCurrent.x, dc->m_state.m_ptCurrent.y), dc->ToDevice(x, y)};
    GdiStrokePath(dc, pts, 2, false);
    dc->m_state.m_ptCurrent = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int count) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !pts || count < 2) return FALSE;
    // The text is built only while recording, which spares ordinary drawing the string work.
    if (dc->m_bRecording) {
        std::string line = "Polyline(";
        for (int i = 0; i < count; ++i)
            line += (i ? " " : "") + std::to_string(pts[i].x) + "," + std::to_string(pts[i].y);
        dc->m_record += line + ")\n";
    }
    std::vector<POINT> dev = DevicePoints(dc, pts, count);
    // Each polyline starts its pattern at zero. Unlike LineTo, it does not begin at the current
    // position.
    dc->m_nStylePos = 0;
    GdiStrokePath(dc, dev.data(), count, false);
    return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polygons) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !pts || !counts || polygons <= 0) return FALSE;
    size_t total = 0;
    for (int i = 0; i < polygons; ++i) {
        // All counts are checked before anything is drawn, so one polygon with fewer than two
        // points rejects the whole call.
        if (counts[i] < 2) return FALSE;
        total += static_cast<size_t>(counts[i]);
    }
    std::vector<POINT> dev = DevicePoints(dc, pts, static_cast<int>(total));
    if (dc->m_bRecording) {
        std::string line = polygons == 1 ? "Polygon(" : "PolyPolygon(";
        // k runs on through all points while i restarts for each polygon. Two polygons of two
        // points are recorded as "PolyPolygon(0,0 4,0 | 9,9 12,9)".
        for (int p = 0, k = 0; p < polygons; ++p) {
            if (p) line += " |";
            for (int i = 0; i < counts[p]; ++i, ++k)
                line +=
                    (p == 0 && i == 0 ? "" : " ") + std::to_string(pts[k].x) + "," + std::to_string(pts[k].y);
        }
        dc->m_record += line + ")\n";
    }
    // All fills come before the first stroke, so no fill covers an outline.
    FillPolygons(dc, dev, counts, polygons);
    // at moves on by the current polygon's count before p changes; the other order would add the
    // wrong count.
    for (int p = 0, at = 0; p < polygons; at += counts[p], ++p) {
        dc->m_nStylePos = 0;
        GdiStrokePath(dc, dev.data() + at, counts[p], true);
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int count) {
    // PolyPolygon takes an array of counts, so the single count is passed by address. It also
    // rejects counts below 2.
    INT n = count;
    return PolyPolygon(hdc, pts, &n, 1);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    GdiRecord(dc, "Rectangle", left, top, right, bottom);
    RECT r = NormalDeviceRect(dc, left, top, right, bottom);
    const GdiPen& pen = *dc->m_state.m_pPen;
    if (pen.m_nStyle == PS_NULL) {
        FillRectWithBrush(dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1});
        return TRUE;
    }
    // With a thin pen, a rectangle less than two pixels wide or high is all outline, so it is
    // filled with the pen's colour and not stroked.
    if (pen.m_nWidth <= 1 && (r.right < r.left + 2 || r.bottom < r.top + 2)) {
        FillPen(dc, GdiRegion::FromRect(r));
        return TRUE;
    }
    // The brush stays one pixel inside each side: for 0, 0, 10, 6 it fills columns 1 to 8 and rows
    // 1 to 4.
    FillRectWithBrush(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    // The right and bottom edges are exclusive, so the path runs through right - 1 and bottom - 1.
    POINT path[4] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    dc->m_nStylePos = 0;
    GdiStrokePath(dc, path, 4, true);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    GdiRecord(dc, "Ellipse", left, top, right, bottom);
    RECT box = NormalDeviceRect(dc, left, top, right, bottom);
    if (dc->m_state.m_pPen->m_nStyle == PS_NULL) {
        // The brush alone, its rows painted as they are worked out.
        GdiInk ink;
        // A brush without ink is not an error: nothing is painted and the call still succeeds.
        if (!GdiBrushInk(dc, *dc->m_state.m_pBrush, ink)) return TRUE;
        box.right -= 1;
        box.bottom -= 1;
        // Only the width needs a test, because a box without height gives the loop below no rows.
        if (box.right <= box.left) return TRUE;
        GdiSpanFiller filler(dc, ink);
        const RECT& clip = filler.ClipBox();
        for (LONG y = std::max(box.top, clip.top); y < std::min(box.bottom, clip.bottom); ++y) {
            LONG x1, x2;
            GdiEllipseSpan(box, y, x1, x2);
            filler.Fill(y, x1, x2);
        }
        return TRUE;
    }
    FillShape(dc, SplitShape(dc, box, EllipseShape, 0, 0));
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    GdiRecord(dc, "RoundRect", left, top, right, bottom, width, height);
    FillShape(dc, SplitShape(dc, NormalDeviceRect(dc, left, top, right, bottom), RoundShape, width, height));
    return TRUE;
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    return ArcOrPie(hdc, "Arc", false, left, top, right, bottom, xs, ys, xe, ye);
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    return ArcOrPie(hdc, "Pie", true, left, top, right, bottom, xs, ys, xe, ye);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return CLR_INVALID;
    GdiRecord(dc, "SetPixel", x, y, GdiRecColor{color});
    POINT p = dc->ToDevice(x, y);
    // This test also guards the direct access to the row below, so it must come before it.
    if (!dc->Clip().Contains(p.x, p.y)) return CLR_INVALID;
    GdiSurface* s = dc->Surface();
    uint32_t v = ColorToPixel(color);
    // On a monochrome surface the colour is reduced before it is stored. The return value is made
    // from the stored pixel and can therefore differ from the colour asked for.
    if (s->m_bMono) v = MonoPixel(v);
    s->Row(p.y)[p.x] = v;
    return PixelToColor(v);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return CLR_INVALID;
    POINT p = dc->ToDevice(x, y);
    // A point outside the clip gives CLR_INVALID, even if a pixel exists there.
    if (!dc->Clip().Contains(p.x, p.y)) return CLR_INVALID;
    return PixelToColor(dc->Surface()->Row(p.y)[p.x]);
}
