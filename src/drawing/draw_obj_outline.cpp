// A drawing object's outline: the polygon that painting, filling and shadowing share (the polygon
// cache), the outline as a path of typed points and polygons parallel to a path.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/draw_obj.h"
#include "geometry/angles.h"
#include "geometry/curve_flatten.h"
#include "geometry/saturate.h"
#include "model/base/mem_helpers.h"
#include "model/settings/draw_scale.h"

namespace {

// Copies the points into a new[] array that the caller owns and frees with delete[]. An empty list
// gives a null pointer and a count of 0, so the flatteners pass {} when there is no outline.
POINT* OutlineNewArray(const std::vector<POINT>& pts, int* count) {
    *count = int(pts.size());
    if (pts.empty()) return nullptr;
    POINT* out = new POINT[pts.size()];
    std::copy(pts.begin(), pts.end(), out);
    return out;
}

// The midpoint of two points, halves rounded toward minus infinity.
POINT OutlineMidpoint(POINT a, POINT b) {
    // The sum is taken in 64 bits because two large coordinates can overflow an int. The shift
    // rounds down below zero too: -3 and 0 give -2, where a division by 2 would give -1.
    return {int((int64_t(a.x) + b.x) >> 1), int((int64_t(a.y) + b.y) >> 1)};
}

bool OutlineSamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

// The point d units below w (as seen for a segment running to the right), turned with the
// segment from u to v.
POINT OutlineOffset(POINT w, POINT u, POINT v, int d) {
    // The point is first put straight below w and then turned about w by the segment's angle, so
    // the side depends on the direction of travel: swapping u and v moves the offset to the other
    // side.
    return RotatePointAboutCentre(w, {w.x, ClampToInt(int64_t(w.y) + d)}, SegmentAngleDegrees(u, v));
}

// Where the offset lines of the segments u -> v and v -> w meet.
POINT OutlineOffsetJoint(POINT u, POINT v, POINT w, int d) {
    // Two points fix each offset line: the ends of u -> v and the ends of v -> w, each moved by d
    // with its own segment's angle.
    return IntersectLines(OutlineOffset(u, u, v, d), OutlineOffset(v, u, v, d), OutlineOffset(v, v, w, d),
                          OutlineOffset(w, v, w, d));
}

}  // namespace

void TLDrawObj::RebuildPolygonCache() {
    // The cache is emptied before flattening, so an allocation that throws leaves a null pointer
    // here and not a freed one.
    delete[] m_pPolyCache;
    m_pPolyCache = nullptr;
    m_nPolyCache = 0;
    int count = 0;
    POINT* polygon = FlattenToPolygon(&count, m_nCornerCounts);
    m_pPolyCache = polygon;
    m_nPolyCache = polygon ? count : 0;
}

// Returns either an array with a count above zero, owned by the caller, or null with a count of 0,
// so callers need to test only the pointer. Kinds without a case here have no polygon.
POINT* TLDrawObj::FlattenToPolygon(int* count, int cornerCounts[4]) {
    POINT* polygon = nullptr;
    *count = 0;
    switch (m_nObjKind) {
        case DRAW_LINE:
            polygon = FlattenLine(count);
            break;
        case DRAW_RECTANGLE:
        case DRAW_ROUNDRECT:
            polygon = FlattenRect(count, cornerCounts);
            break;
        case DRAW_ARC:
            polygon = FlattenArc(count);
            break;
        case DRAW_PIE:
            polygon = FlattenPie(count);
            break;
        case DRAW_ELLIPSE:
            polygon = FlattenEllipse(count);
            break;
        case DRAW_POLY:
            polygon = FlattenPoly(count);
            break;
        default:
            break;
    }
    if (!polygon || *count == 0) {
        delete[] polygon;
        *count = 0;
        return nullptr;
    }
    return polygon;
}

POINT* TLDrawObj::FlattenLine(int* count) const {
    if (!m_pPoints || m_nPoints < 2) return OutlineNewArray({}, count);
    return OutlineNewArray({m_pPoints[0], m_pPoints[1]}, count);
}

// Builds the corners in the order top left, bottom left, bottom right, top right, each an arc of
// radius r squeezed to rx by ry and moved to its own centre. For a box at 0,0 that is 1000 wide
// and 400 high with r = 300: rx = 300, ry = 200, sx = 200 and sy = 0, so the arcs are centred at x
// = 300 and x = 700, at y = 200. The radius must be above zero because it is the divisor below;
// the users of UseRoundedCorners test that first.
void TLDrawObj::RoundRectCorners(std::vector<POINT> corners[4]) const {
    const int r = m_nCornerRadius;
    const RECT b{GetMinX(m_ptControl, 4), GetMinY(m_ptControl, 4), GetMaxX(m_ptControl, 4),
                 GetMaxY(m_ptControl, 4)};
    const int cx = int((int64_t(b.left) + b.right) >> 1);
    const int cy = int((int64_t(b.top) + b.bottom) >> 1);
    const int hw = ClampToInt(int64_t(cx) - b.left);
    const int hh = ClampToInt(int64_t(cy) - b.top);
    const int rx = std::min(r, hw);
    const int ry = std::min(r, hh);
    const int sx = std::max(hw - r, 0);
    const int sy = std::max(hh - r, 0);
    struct Corner {
        double from, to;
        int ox, oy;
    };
    const Corner table[4] = {
        {kGeomHalfPi, kGeomPi, cx - sx, cy - sy},
        {kGeomPi, kGeomThreeHalfPi, cx - sx, cy + sy},
        {kGeomThreeHalfPi, kGeomTwoPi, cx + sx, cy + sy},
        {0, kGeomHalfPi, cx + sx, cy - sy},
    };
    for (int i = 0; i < 4; ++i) {
        std::vector<POINT> pts = ArcToPolygonPoints(r, table[i].from, table[i].to);
        pts.pop_back();  // the slice's centre
        for (POINT& p : pts)
            p = {ClampToInt(int64_t(MulDiv(p.x, rx, r)) + table[i].ox),
                 ClampToInt(int64_t(MulDiv(p.y, ry, r)) + table[i].oy)};
        corners[i] = std::move(pts);
    }
}

void TLDrawObj::TransformBack(std::vector<POINT>& points) const {
    const POINT c = m_ptRotCentre;
    for (POINT& p : points) {
        // The y shear needs the x from before the x shear. With the centre at 0,0, shears of 0.5
        // and 0.25 and the point 100,40, x becomes 120 and y becomes 65; the new x would give 70.
        const int x = p.x;
        p.x = ClampToInt(int64_t(p.x) + TruncToInt((double(p.y) - c.y) * m_dShearX));
        p.y = ClampToInt(int64_t(p.y) + TruncToInt((double(x) - c.x) * m_dShearY));
        p = RotatePointAboutCentre(c, p, m_dRotation);
    }
}

// The corners are measured from the smallest and largest control coordinates, which describe the
// box only while it is upright, so a transformed object's stored points are turned first and the
// finished corners are turned afterwards. The callback returns a reference because TransformBack
// changes that list in place; the list must outlive the call.
void TLDrawObj::UseRoundedCorners(const std::function<std::vector<POINT>&(const std::vector<POINT>*)>& use) {
    const bool transformed = m_bTransformed != 0;
    if (transformed) {
        RotateStored();
        ShearPointsX();
    }
    std::vector<POINT> corners[4];
    RoundRectCorners(corners);
    std::vector<POINT>& made = use(corners);
    if (transformed) {
        TransformBack(made);
        ShearPointsY();
        RotateStoredB();
    }
}

POINT* TLDrawObj::FlattenRect(int* count, int cornerCounts[4]) {
    // A box has four points; one with fewer (a record may hold none) has no outline.
    if (!m_pPoints || m_nPoints < 4) return OutlineNewArray({}, count);
    std::vector<POINT> polygon;
    if (m_nCornerRadius <= 0) {
        // Square corners (a negative radius from a damaged record counts as none): the points.
        polygon.assign(m_pPoints, m_pPoints + m_nPoints);
    } else {
        UseRoundedCorners([&](const std::vector<POINT>* corners) -> std::vector<POINT>& {
            for (int i = 0; i < 4; ++i) {
                const std::vector<POINT> flat = PathToPolygon(corners[i].data(), int(corners[i].size()));
                // Records how many polygon points each corner supplied, in the order the corners
                // are made. With square corners the counts are not written at all.
                cornerCounts[i] = int(flat.size());
                polygon.insert(polygon.end(), flat.begin(), flat.end());
            }
            return polygon;
        });
    }
    if (m_bMirrored) std::reverse(polygon.begin(), polygon.end());
    return OutlineNewArray(polygon, count);
}

POINT* TLDrawObj::FlattenArc(int* count) const {
    // A curve of at least two points and the centre.
    if (!m_pPoints || m_nPoints < 3) return OutlineNewArray({}, count);
    std::vector<POINT> polygon = PathToPolygon(m_pPoints, m_nPoints - 1);
    // The centre is kept out of the smoothing and added last; PaintPenArc and PaintPenPie rely on
    // finding it there.
    polygon.push_back(m_pPoints[m_nPoints - 1]);
    return OutlineNewArray(polygon, count);
}

POINT* TLDrawObj::FlattenEllipse(int* count) const {
    if (!m_pPoints || m_nPoints < 1) return OutlineNewArray({}, count);
    return OutlineNewArray(PathToPolygonClosed(m_pPoints, m_nPoints), count);
}

POINT* TLDrawObj::FlattenPoly(int* count) const {
    if (!m_pPoints || m_nPoints < 1) return OutlineNewArray({}, count);
    // A straight polygon has the same points whether open or closed: no closing point is added,
    // and the painting code decides about the last edge.
    if (!m_bCurved) return OutlineNewArray(std::vector<POINT>(m_pPoints, m_pPoints + m_nPoints), count);
    return OutlineNewArray(
        m_bClosed ? PathToPolygonClosed(m_pPoints, m_nPoints) : PathToPolygon(m_pPoints, m_nPoints), count);
}

// Flattens afresh and then detaches the array from the cache, so the caller owns it and a later
// release of the cache cannot free it.
POINT* TLDrawObj::TakePolygon(int* count) {
    RebuildPolygonCache();
    POINT* polygon = m_pPolyCache;
    *count = polygon ? m_nPolyCache : 0;
    m_pPolyCache = nullptr;
    m_nPolyCache = 0;
    return polygon;
}

// The object's own points are converted first and flattened afterwards, so the polygon is made in
// device units; points and radius then go back. Only the left and top of the rectangle are used,
// as the origin. The returned array belongs to the caller.
POINT* TLDrawObj::ScaleToRect(int* count, const TLDrawScale* scale, RECT rect) {
    *count = 0;
    // A backup held by a tracking loop must survive: the device outline waits until it ends.
    if (m_bStateSaved || !scale) return nullptr;
    SaveState();
    scale->TwipsToDeviceRect(&rect, true);
    SetDeviceOrigin(rect.left, rect.top);
    const int radius = m_nCornerRadius;
    int w = radius, h = radius;
    DocToDeviceSize(&w, &h);
    // One radius serves both axes, so the larger converted size wins: 30 across and 20 down give
    // 30. If both come to 0, FlattenRect treats the corners as square.
    m_nCornerRadius = std::max(w, h);
    DocToDevicePoints(m_pPoints, m_pPoints ? m_nPoints : 0);
    DocToDevicePoints(m_ptControl, 4);
    int n = 0;
    POINT* polygon = TakePolygon(&n);
    RestoreState();
    m_nCornerRadius = radius;
    for (int i = 0; polygon && i < n; ++i)
        polygon[i] = {ClampToInt(int64_t(polygon[i].x) + 1), ClampToInt(int64_t(polygon[i].y) + 1)};
    *count = polygon ? n : 0;
    return polygon;
}

// Each inner point gives three curve entries: the midpoint before it, the point itself and the
// midpoint after it. An open path of 5 points is a move to p[0], then p0 p1 m12, m12 p2 m23, m23
// p3 p4, which makes 10 entries, or 1 + 3 * (n - 2). A closed path starts and ends at the midpoint
// of its first and last points and has 3 * n + 2 entries, so 14 for 4 points.
void TLDrawObj::MakeCurvePolygon(const POINT* p, int n, int closed, TLOutlinePath* out) {
    out->Clear();
    if (!p || n <= 0) return;
    // With three points the first and last groups of an open curve would both be built round p[1],
    // and a closed curve of one point would read p[1], past the end.
    if (closed ? n < 2 : n < 4) {
        // Too few points for the curve's layout: the path goes straight through them.
        for (int i = 0; i < n; ++i) out->Add(p[i], i ? OUTLINE_LINETO : OUTLINE_MOVETO);
        return;
    }
    auto m = [&](int i, int j) { return OutlineMidpoint(p[i], p[j]); };
    if (closed) {
        out->Add(m(0, n - 1), OUTLINE_MOVETO);
        for (POINT q : {m(0, n - 1), p[0], m(0, 1)}) out->Add(q, OUTLINE_CURVE);
        for (int k = 1; k <= n - 2; ++k)
            for (POINT q : {m(k - 1, k), p[k], m(k, k + 1)}) out->Add(q, OUTLINE_CURVE);
        for (POINT q : {m(n - 2, n - 1), p[n - 1], m(0, n - 1)}) out->Add(q, OUTLINE_CURVE);
        out->Add(m(0, n - 1), OUTLINE_LINETO);
        return;
    }
    out->Add(p[0], OUTLINE_MOVETO);
    for (POINT q : {p[0], p[1], m(1, 2)}) out->Add(q, OUTLINE_CURVE);
    for (int k = 2; k <= n - 3; ++k)
        for (POINT q : {m(k - 1, k), p[k], m(k, k + 1)}) out->Add(q, OUTLINE_CURVE);
    for (POINT q : {m(n - 3, n - 2), p[n - 2], p[n - 1]}) out->Add(q, OUTLINE_CURVE);
}

int TLDrawObj::BuildOutline(TLOutlinePath* out) {
    out->Clear();
    return 0;
}

void TLDrawObj::BuildRectOutline(TLOutlinePath* out) {
    out->Clear();
    if (m_nCornerRadius <= 0) {
        for (int i = 0; m_pPoints && i < m_nPoints; ++i)
            out->Add(m_pPoints[i], i ? OUTLINE_LINETO : OUTLINE_MOVETO);
        return;
    }
    UseRoundedCorners([&](const std::vector<POINT>* corners) -> std::vector<POINT>& {
        for (int i = 0; i < 4; ++i) {
            TLOutlinePath corner;
            MakeCurvePolygon(corners[i].data(), int(corners[i].size()), 0, &corner);
            if (i == 0 && corner.Count()) out->Add(corner.points[0], OUTLINE_MOVETO);
            for (POINT q : corner.points) out->Add(q, OUTLINE_CURVE);
        }
        // UseRoundedCorners may still transform these points in place; the types need no change
        // because the two lists match by index.
        return out->points;
    });
}

int TLDrawRectangle::BuildOutline(TLOutlinePath* out) {
    BuildRectOutline(out);
    return out->Count();
}

int TLDrawRoundRect::BuildOutline(TLOutlinePath* out) {
    BuildRectOutline(out);
    if (out->types.empty()) return 0;
    if (m_bMirrored) {
        // Points and types are parallel lists and have to be reversed together, or each type would
        // describe a different point.
        std::reverse(out->points.begin(), out->points.end());
        std::reverse(out->types.begin(), out->types.end());
    }
    BYTE& first = out->types.front();
    BYTE& last = out->types.back();
    // After a reversal the type that closed the figure stands first, so its close flag is handed
    // to the new last point.
    if (first & OUTLINE_CLOSE) {
        first = 0;
        last |= OUTLINE_CLOSE;
    }
    if (last == 6 || last == 7) {
        last = 0;
        first |= OUTLINE_MOVETO;
    }
    return out->Count();
}

namespace {

// The open curve through all points but the last, then the last point (the centre) straight.
int OutlineArcPath(const TLDrawObj& obj, TLOutlinePath* out) {
    out->Clear();
    if (!obj.m_pPoints || obj.m_nPoints < 1) return 0;
    TLDrawObj::MakeCurvePolygon(obj.m_pPoints, obj.m_nPoints - 1, 0, out);
    // With a single stored point the curve is empty and the centre itself must open the path. With
    // 5 points the curve takes 4 of them and gives 7 entries, and the centre makes 8.
    out->Add(obj.m_pPoints[obj.m_nPoints - 1], out->Count() ? OUTLINE_LINETO : OUTLINE_MOVETO);
    return out->Count();
}

}  // namespace

int TLDrawArc::BuildOutline(TLOutlinePath* out) {
    return OutlineArcPath(*this, out);
}

int TLDrawPie::BuildOutline(TLOutlinePath* out) {
    return OutlineArcPath(*this, out);
}

int TLDrawEllipse::BuildOutline(TLOutlinePath* out) {
    MakeCurvePolygon(m_pPoints, m_pPoints ? m_nPoints : 0, 1, out);
    return out->Count();
}

int TLDrawPoly::BuildOutline(TLOutlinePath* out) {
    const int n = m_pPoints ? m_nPoints : 0;
    if (m_bCurved) {
        MakeCurvePolygon(m_pPoints, n, m_bClosed, out);
        return out->Count();
    }
    out->Clear();
    for (int i = 0; i < n; ++i) out->Add(m_pPoints[i], i ? OUTLINE_LINETO : OUTLINE_MOVETO);
    // The first point is repeated to draw the closing edge, so a closed triangle has four entries.
    if (m_bClosed && n > 0) out->Add(m_pPoints[0], OUTLINE_LINETO);
    return out->Count();
}

// Gives exactly n points at the signed distance a - b: the first offset square to its segment,
// then a joint for each real bend, then the end. Repeated points have no direction of their own
// and are skipped.
std::vector<POINT> TLDrawObj::OffsetOpenPath(const POINT* p, int n, int a, int b) {
    if (!p || n <= 0) return {};
    const int d = ClampToInt(int64_t(a) - b);
    std::vector<POINT> out;
    out.reserve(size_t(n));
    POINT prev = p[0];
    POINT cur = n > 1 ? p[1] : p[0];
    out.push_back(OutlineOffset(p[0], prev, cur, d));
    for (int i = 2; i < n; ++i) {
        const POINT next = p[i];
        if (OutlineSamePoint(cur, prev)) {
            cur = next;
        } else if (!OutlineSamePoint(cur, next)) {
            out.push_back(OutlineOffsetJoint(prev, cur, next, d));
            prev = cur;
            cur = next;
        }
    }
    const POINT last = OutlineOffset(cur, prev, cur, d);
    // Fills the places of skipped points with the end point, so the result is as long as the
    // input. For A, B, B, C the loop leaves two points, and the end point is added twice.
    out.resize(size_t(n), last);
    return out;
}

std::vector<POINT> TLDrawObj::OffsetClosedPath(const POINT* p, int n, int a, int b) {
    if (!p || n <= 0) return {};
    const int d = ClampToInt(int64_t(a) - b);
    std::vector<POINT> out(static_cast<size_t>(n));
    // The neighbours wrap round the ends: with n = 4, point 0 is joined from points 3 and 1, and
    // point 3 from points 2 and 0.
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = OutlineOffsetJoint(p[(i + n - 1) % n], p[i], p[(i + 1) % n], d);
    return out;
}
