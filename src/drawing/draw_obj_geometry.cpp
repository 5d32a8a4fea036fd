// Giving a drawing object its shape and changing it: the builders, resizing, flips, rotation,
// shear and the passes that take the rotation and shear out of the points and put them back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "drawing/draw_obj.h"
#include "geometry/angles.h"
#include "geometry/curve_flatten.h"
#include "geometry/saturate.h"
#include "model/base/mem_helpers.h"

namespace {

// Takes the two ends of a drag in either order: (30, 10) and (5, 40) give left 5, top 10, right
// 30, bottom 40.
RECT GeometryBoxOf(POINT p, POINT q) {
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// The order matters to later code: RotateStored measures the bottom edge from corner 3 to corner
// 2, ShearPointsX the left edge from corner 3 to corner 0, and box shapes use the corners as their
// outline.
void GeometrySetCorners(POINT control[4], const RECT& r) {
    control[0] = {r.left, r.top};
    control[1] = {r.right, r.top};
    control[2] = {r.right, r.bottom};
    control[3] = {r.left, r.bottom};
}

// Applies f to every point and every control point.
template <class F>
void GeometryEachPoint(TLDrawObj& obj, F f) {
    // Both sets have to move together, because RecalcLogicalRect derives the box from the control
    // points alone. Without a point list the control points are still changed.
    for (int i = 0; obj.m_pPoints && i < obj.m_nPoints; ++i) f(obj.m_pPoints[i]);
    for (POINT& p : obj.m_ptControl) f(p);
}

// Moves every point and control point so that the control points' box starts at (0, 0).
void GeometryControlsToOrigin(TLDrawObj& obj) {
    // Both minima are fixed before the first point moves, since the pass changes the control
    // points they come from. With minima (-20, 5), (0, 0) becomes (20, -5).
    const int minX = TLDrawObj::GetMinX(obj.m_ptControl, 4);
    const int minY = TLDrawObj::GetMinY(obj.m_ptControl, 4);
    GeometryEachPoint(obj, [&](POINT& p) {
        p.x = ClampToInt(int64_t(p.x) - minX);
        p.y = ClampToInt(int64_t(p.y) - minY);
    });
}

// (x, y) turned by theta radians about c, each coordinate truncated before the centre is added.
POINT GeometryTurn(POINT p, POINT c, double cosT, double sinT) {
    // With y growing downwards a positive theta turns clockwise on the page: for cosT 0 and sinT
    // 1, (10, 0) about (0, 0) becomes (0, 10). The differences are taken as doubles, so they
    // cannot overflow an int.
    const double dx = double(p.x) - c.x;
    const double dy = double(p.y) - c.y;
    return {ClampToInt(int64_t(TruncToInt(dx * cosT - dy * sinT)) + c.x),
            ClampToInt(int64_t(TruncToInt(dy * cosT + dx * sinT)) + c.y)};
}

// The slice of a circle of radius r, scaled by (w / r, h / r) and moved by the anchor.
std::vector<POINT> GeometryScaledSlice(int r, double a0, double a1, int w, int h, POINT anchor) {
    // r divides in the scaling below and must not be 0; BuildArc returns early for a box without
    // size.
    std::vector<POINT> pts = ArcToPolygonPoints(r, a0, a1);
    for (POINT& p : pts)
        p = {ClampToInt(int64_t(MulDiv(p.x, w, r)) + anchor.x),
             ClampToInt(int64_t(MulDiv(p.y, h, r)) + anchor.y)};
    return pts;
}

}  // namespace

void TLDrawObj::BuildLine(const POINT* from, const POINT* to) {
    m_nObjKind = DRAW_LINE;
    // The points keep the order of the drag, so the line's start and end stay known; only the box
    // is normalised.
    const POINT pts[2] = {*from, *to};
    SetPoints(pts, 2);
    m_rcLogical = GeometryBoxOf(*from, *to);
    GeometrySetCorners(m_ptControl, m_rcLogical);
    SetClosed(0);
    SetCurved(0);
}

void TLDrawObj::BuildRoundRect(const POINT* from, const POINT* to, int radius) {
    // Set before SetCornerRadius, which looks at the kind to decide whether the radius touches the
    // curved flag.
    m_nObjKind = DRAW_ROUNDRECT;
    m_rcLogical = GeometryBoxOf(*from, *to);
    GeometrySetCorners(m_ptControl, m_rcLogical);
    SetPoints(m_ptControl, 4);
    SetCornerRadius(radius);
    SetClosed(1);
    SetCurved(m_nCornerRadius != 0);
}

void TLDrawObj::BuildRectangle(const POINT* from, const POINT* to) {
    // Leaves the kind at DRAW_ROUNDRECT, even for an object constructed as DRAW_RECTANGLE, so a
    // test for a box has to accept both kinds, as SetCornerRadius and Rotate do.
    BuildRoundRect(from, to, 0);
    SetClosed(1);
    SetCurved(0);
}

void TLDrawObj::BuildArc(const POINT* from, const POINT* to) {
    m_nObjKind = DRAW_ARC;
    const RECT box = GeometryBoxOf(*from, *to);
    m_rcLogical = box;
    GeometrySetCorners(m_ptControl, box);
    const int w = ClampToInt(int64_t(box.right) - box.left);
    const int h = ClampToInt(int64_t(box.bottom) - box.top);
    // The slice is computed on a circle of the longer side and then squeezed: a box of 200 by 100
    // takes radius 200 and halves each y.
    const int r = std::max(w, h);
    if (r < 1) {
        // No size: the single point (left, top), as an ellipse of no size.
        const POINT single{box.left, box.top};
        SetPoints(&single, 1);
        return;
    }
    // The drag's angle picks a quarter turn and the box corner that is its centre: 45 degrees
    // takes 270 to 360 about the left-top corner, 135 degrees takes 180 to 270 about the right-top
    // one. An exact 90 belongs to the second case.
    const double a = SegmentAngleDegrees(*from, *to);
    double a0, a1;
    POINT anchor;
    if (a < 90) {
        a0 = kGeomThreeHalfPi, a1 = kGeomTwoPi, anchor = {box.left, box.top};
    } else if (a < 180) {
        a0 = kGeomPi, a1 = kGeomThreeHalfPi, anchor = {box.right, box.top};
    } else if (a < 270) {
        a0 = kGeomHalfPi, a1 = kGeomPi, anchor = {box.right, box.bottom};
    } else {
        a0 = 0, a1 = kGeomHalfPi, anchor = {box.left, box.bottom};
    }
    const std::vector<POINT> pts = GeometryScaledSlice(r, a0, a1, w, h, anchor);
    SetPoints(pts.data(), int(pts.size()));
    SetClosed(1);
    SetCurved(1);
}

void TLDrawObj::BuildPie(const POINT* from, const POINT* to, const POINT* centre) {
    m_nObjKind = DRAW_PIE;
    const POINT c = *centre;
    const double dx = double(c.x) - from->x;
    const double dy = double(c.y) - from->y;
    // Only from sets the radius: an offset of 30 and 40 from the centre gives 50. The other end,
    // to, gives just an angle and may lie at a different distance.
    const int r = TruncToInt(std::sqrt(dx * dx + dy * dy));
    const double a0 = SegmentAngleDegrees(c, *from) * kGeomDegree;
    double a1 = SegmentAngleDegrees(c, *to) * kGeomDegree;
    // The box is that of the whole circle, not of the slice, so it depends on the centre and
    // radius alone.
    m_rcLogical = {ClampToInt(int64_t(c.x) - r), ClampToInt(int64_t(c.y) - r), ClampToInt(int64_t(c.x) + r),
                   ClampToInt(int64_t(c.y) + r)};
    GeometrySetCorners(m_ptControl, m_rcLogical);
    // Keeps the sweep running forwards through 0: from 300 to 30 degrees becomes 300 to 390, a
    // slice of 90 degrees. Equal angles are left as they are.
    if (a0 > a1) a1 += kGeomTwoPi;
    std::vector<POINT> pts = ArcToPolygonPoints(r, a0, a1);
    for (POINT& p : pts) p = {ClampToInt(int64_t(p.x) + c.x), ClampToInt(int64_t(p.y) + c.y)};
    SetPoints(pts.data(), int(pts.size()));
    SetClosed(1);
    SetCurved(1);
}

void TLDrawObj::BuildEllipse(const RECT* rect) {
    m_nObjKind = DRAW_ELLIPSE;
    const RECT box = GeometryBoxOf({rect->left, rect->top}, {rect->right, rect->bottom});
    m_rcLogical = box;
    GeometrySetCorners(m_ptControl, box);
    // Halves round down, so a width of 101 gives rx 50. The single point below is used only when
    // both halves are 0; a box that is flat in one direction still gets its curve.
    const int rx = int((int64_t(box.right) - box.left) / 2);
    const int ry = int((int64_t(box.bottom) - box.top) / 2);
    const int r = std::max(rx, ry);
    if (r < 1) {
        const POINT single{box.left, box.top};
        SetPoints(&single, 1);
        return;
    }
    std::vector<POINT> pts = EllipseToPolygonPoints(r);
    for (POINT& p : pts)
        p = {ClampToInt(int64_t(MulDiv(p.x, rx, r)) + box.left + rx),
             ClampToInt(int64_t(MulDiv(p.y, ry, r)) + box.top + ry)};
    SetPoints(pts.data(), int(pts.size()));
    SetClosed(1);
    SetCurved(1);
}

int TLDrawObj::BuildPoly(const POINT* points, int count) {
    SetPoints(points, count);
    m_nObjKind = DRAW_POLY;
    // Reads the object's own copy, whose count SetPoints has put to 0 for a null list or a count
    // below 1; the box is then all zeros.
    m_rcLogical = m_nPoints ? RECT{GetMinX(m_pPoints, m_nPoints), GetMinY(m_pPoints, m_nPoints),
                                   GetMaxX(m_pPoints, m_nPoints), GetMaxY(m_pPoints, m_nPoints)}
                            : RECT{0, 0, 0, 0};
    GeometrySetCorners(m_ptControl, m_rcLogical);
    // A polygon counts as transformed from the start. The closed and curved flags are not set here
    // and keep the values they had.
    m_bTransformed = 1;
    return 1;
}

namespace {

// The least (or greatest) value of one coordinate over the points; the first point's when fewer
// than two, 0 for none.
int GeometryExtreme(const POINT* points, int count, LONG POINT::*coord, bool greatest) {
    if (!points || count < 1) return 0;
    // The member pointer picks x or y, so one loop serves all four public functions.
    int v = points[0].*coord;
    for (int i = 1; i < count; ++i)
        v = greatest ? std::max(v, int(points[i].*coord)) : std::min(v, int(points[i].*coord));
    return v;
}

}  // namespace

int TLDrawObj::GetMinX(const POINT* points, int count) {
    return GeometryExtreme(points, count, &POINT::x, false);
}

int TLDrawObj::GetMinY(const POINT* points, int count) {
    return GeometryExtreme(points, count, &POINT::y, false);
}

int TLDrawObj::GetMaxX(const POINT* points, int count) {
    return GeometryExtreme(points, count, &POINT::x, true);
}

int TLDrawObj::GetMaxY(const POINT* points, int count) {
    return GeometryExtreme(points, count, &POINT::y, true);
}

POINT* TLDrawObj::CopyControlPoints(int* count) const {
    POINT* copy = new POINT[4];
    std::copy(m_ptControl, m_ptControl + 4, copy);
    *count = 4;
    return copy;
}

int TLDrawObj::SetControlPoints(const POINT* points, int count) {
    if (count != 4 || !points) return 0;
    std::copy(points, points + 4, m_ptControl);
    return 1;
}

// Looks at the control points only; an outline point beyond them does not widen the box. Taking
// extremes makes it work for corners in whatever order a turn or flip has left them.
void TLDrawObj::RecalcLogicalRect() {
    m_rcLogical = {GetMinX(m_ptControl, 4), GetMinY(m_ptControl, 4), GetMaxX(m_ptControl, 4),
                   GetMaxY(m_ptControl, 4)};
}

void TLDrawObj::MoveResizeEx(const RECT& rect, int absolute) {
    int64_t w0 = int64_t(m_rcLogical.right) - m_rcLogical.left;
    int64_t h0 = int64_t(m_rcLogical.bottom) - m_rcLogical.top;
    // An extent of 0, such as the height of a level line, counts as 1 to keep the division
    // defined: width 0 resized to 50 gives a factor of 50 and a new width of 50.
    if (w0 == 0) w0 = 1;
    if (h0 == 0) h0 = 1;
    const double sx = double(int64_t(rect.right) - rect.left) / double(w0);
    const double sy = double(int64_t(rect.bottom) - rect.top) / double(h0);
    m_rcLogical = {0, 0, TruncToInt(double(w0) * sx), TruncToInt(double(h0) * sy)};
    // Scales about (0, 0), the origin the points are relative to, and not about the corner of the
    // old rect.
    auto scaled = [&](POINT p) { return POINT{TruncToInt(p.x * sx), TruncToInt(p.y * sy)}; };
    if (absolute) {
        GeometryEachPoint(*this, [&](POINT& p) {
            const POINT s = scaled(p);
            p = {ClampToInt(int64_t(s.x) + rect.left), ClampToInt(int64_t(s.y) + rect.top)};
        });
        m_rcLogical = {rect.left, rect.top, ClampToInt(int64_t(m_rcLogical.right) + rect.left),
                       ClampToInt(int64_t(m_rcLogical.bottom) + rect.top)};
        return;
    }
    // The points that the scaling leaves outside the new logical rect pull every point back by the
    // largest overshoot.
    int64_t overX = 0, overY = 0;
    // Keeps the signed overshoot of greatest size. For a range of 0 to 100, points at 103 and 101
    // leave 3, and the second loop then moves the whole list back by 3, so 103 lands on 100.
    auto keep = [](int64_t& kept, int64_t v, int64_t low, int64_t high) {
        const int64_t e = v < low ? v - low : v > high ? v - high : 0;
        if (std::llabs(e) > std::llabs(kept)) kept = e;
    };
    for (int i = 0; m_pPoints && i < m_nPoints; ++i) {
        m_pPoints[i] = scaled(m_pPoints[i]);
        keep(overX, m_pPoints[i].x, m_rcLogical.left, m_rcLogical.right);
        keep(overY, m_pPoints[i].y, m_rcLogical.top, m_rcLogical.bottom);
    }
    // Needs a loop of its own, as the largest overshoot is known only after the last point is
    // scaled. The control points below take the scale but not this shift.
    for (int i = 0; m_pPoints && i < m_nPoints; ++i)
        m_pPoints[i] = {ClampToInt(m_pPoints[i].x - overX), ClampToInt(m_pPoints[i].y - overY)};
    for (POINT& p : m_ptControl) p = scaled(p);
}

namespace {

// The axis a flip of the box's own size mirrors about: its extent, made odd.
int GeometryFlipAxis(int low, int high) {
    // With low 0 and high 100 the axis is 101, so 0 goes to 101 and 100 to 1; with high 99 it
    // stays 99 and the two ends swap exactly.
    int64_t a = int64_t(high) - low;
    if (a % 2 == 0) ++a;
    return ClampToInt(a);
}

// Mirrors one coordinate of every point about the axis; an arc or a pie keeps its centre last and
// its curve in drawing order.
void GeometryFlip(TLDrawObj& obj, LONG POINT::*coord, int axis) {
    obj.RecalcLogicalRect();
    GeometryEachPoint(obj, [&](POINT& p) { p.*coord = ClampToInt(int64_t(axis) - p.*coord); });
    // Mirroring turns the curve's direction round, so its points are reversed; the count less one
    // leaves the centre in place. Points a, b, c and centre m become c, b, a, m.
    if ((obj.m_nObjKind == DRAW_ARC || obj.m_nObjKind == DRAW_PIE) && obj.m_pPoints && obj.m_nPoints > 1)
        ReversePoints(obj.m_pPoints, obj.m_nPoints - 1);
    // A toggle, because two flips, about whichever axes, no longer make a mirror image.
    obj.m_bMirrored = !obj.m_bMirrored;
}

}  // namespace

void TLDrawObj::FlipHorizontal() {
    // The axis must come from the current control points. It is the box's extent and not the sum
    // of its sides, so the image covers the old place, to within one unit, when the box starts at
    // 0.
    RecalcLogicalRect();
    FlipHorizontalAt(GeometryFlipAxis(m_rcLogical.left, m_rcLogical.right));
}

void TLDrawObj::FlipVertical() {
    RecalcLogicalRect();
    FlipVerticalAt(GeometryFlipAxis(m_rcLogical.top, m_rcLogical.bottom));
}

void TLDrawObj::FlipHorizontalAt(int axis) {
    GeometryFlip(*this, &POINT::x, axis);
}

void TLDrawObj::FlipVerticalAt(int axis) {
    GeometryFlip(*this, &POINT::y, axis);
}

void TLDrawObj::Rotate(double degrees, const POINT* centre) {
    // GeometryTurn goes clockwise for a positive angle, so the angle is taken the other way round:
    // 90 becomes 270, and (10, 0) about the origin goes to (0, -10), up on the page.
    const double theta = (360 - degrees) * kGeomDegree;
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    POINT c;
    if (centre) {
        c = *centre;
    } else {
        RecalcLogicalRect();
        c = {int((int64_t(m_rcLogical.left) + m_rcLogical.right) >> 1),
             int((int64_t(m_rcLogical.top) + m_rcLogical.bottom) >> 1)};
    }
    m_ptRotCentre = c;
    // Rounds to a whole degree first: 89.6 plus 0.5 truncates to 90 and counts as a quarter turn.
    // Once transformed, a box takes the general path below.
    if (TruncToInt(degrees + 0.5) % 90 == 0 && !m_bTransformed &&
        (m_nObjKind == DRAW_RECTANGLE || m_nObjKind == DRAW_ROUNDRECT)) {
        // A quarter turn of a box is a box again: only its size changes.
        for (POINT& p : m_ptControl) p = GeometryTurn(p, c, cosT, sinT);
        RecalcLogicalRect();
        // Makes sure that the array has room for the four corners copied into it below.
        if (!m_pPoints || m_nPoints < 4) SetPoints(m_ptControl, 4);
        m_rcLogical = {0, 0, ClampToInt(int64_t(m_rcLogical.right) - m_rcLogical.left),
                       ClampToInt(int64_t(m_rcLogical.bottom) - m_rcLogical.top)};
        // Lays the corners out afresh: after the turn, corner 0 need no longer be the left-top
        // one, which later code expects.
        GeometrySetCorners(m_ptControl, m_rcLogical);
        std::copy(m_ptControl, m_ptControl + 4, m_pPoints);
        return;
    }
    GeometryEachPoint(*this, [&](POINT& p) { p = GeometryTurn(p, c, cosT, sinT); });
    // Has to follow the turn and precede the new box, so that the logical rect starts at (0, 0).
    GeometryControlsToOrigin(*this);
    RecalcLogicalRect();
    m_bTransformed = 1;
}

int TLDrawObj::Shear(int handle, int a, int b, const POINT* centre) {
    if (handle < 0 || handle > 3) return 0;
    // Each of the two is a divisor for one pair of handles, so a 0 becomes 1. For handle 0 with a
    // 10 and b 100, kx is 0.1, and a point 50 below the centre moves right by 5.
    if (a == 0) a = 1;
    if (b == 0) b = 1;
    const double kx = handle <= 1 ? double(a) / b : 0;
    const double ky = handle <= 1 ? 0 : double(b) / a;
    POINT c;
    if (centre) {
        c = *centre;
    } else {
        RecalcLogicalRect();
        // Picks the edge that stays put: the bottom for the top handle, the right side for the
        // left handle, and the top or left side for the other two.
        c = handle == 0   ? POINT{m_rcLogical.left, m_rcLogical.bottom}
            : handle == 2 ? POINT{m_rcLogical.right, m_rcLogical.top}
                          : POINT{m_rcLogical.left, m_rcLogical.top};
    }
    m_ptRotCentre = c;
    GeometryEachPoint(*this, [&](POINT& p) {
        // The old x is kept, so both offsets are worked out from the point as it was before this
        // step.
        const int x = p.x;
        p.x = ClampToInt(int64_t(p.x) + TruncToInt((double(p.y) - c.y) * kx));
        p.y = ClampToInt(int64_t(p.y) + TruncToInt((double(x) - c.x) * ky));
    });
    GeometryControlsToOrigin(*this);
    RecalcLogicalRect();
    m_bTransformed = 1;
    return 1;
}

int TLDrawObj::HandleAxisDistance(int handle, const POINT* p, const POINT* q) {
    // The result is signed, positive when q lies below p, or to the right of it for the side
    // handles.
    if (handle == 0 || handle == 1) return ClampToInt(int64_t(q->y) - p->y);
    if (handle == 2 || handle == 3) return ClampToInt(int64_t(q->x) - p->x);
    return 0;
}

double TLDrawObj::SetShearFactor(int handle, int delta) {
    if (handle < 0 || handle > 3) return 0;
    const RECT b{GetMinX(m_ptControl, 4), GetMinY(m_ptControl, 4), GetMaxX(m_ptControl, 4),
                 GetMaxY(m_ptControl, 4)};
    // Opposite handles differ in sign: with a width of 200 and a delta of 20, handle 0 gives 0.1
    // and handle 1 gives -0.1. Here handles 0 and 1 set m_dShearY, whereas Shear slants x for
    // them.
    int64_t divisor = handle == 0   ? int64_t(b.right) - b.left
                      : handle == 1 ? int64_t(b.left) - b.right
                      : handle == 2 ? int64_t(b.top) - b.bottom
                                    : int64_t(b.bottom) - b.top;
    if (divisor == 0) divisor = 1;
    const double factor = double(delta) / double(divisor);
    m_dShearX = handle <= 1 ? 0 : factor;
    m_dShearY = handle <= 1 ? factor : 0;
    return factor;
}

void TLDrawObj::RotateStored() {
    RecalcLogicalRect();
    // The left-bottom corner becomes the fixed point of all four passes. The other three read it
    // from m_ptRotCentre, and RotateStoredB also needs m_dRotation, so neither may change before
    // the last pass has run.
    m_ptRotCentre = m_ptControl[3];
    m_dRotation = SegmentAngleDegrees(m_ptControl[3], m_ptControl[2]);
    const POINT c = m_ptRotCentre;
    const double back = -m_dRotation;
    GeometryEachPoint(*this, [&](POINT& p) { p = RotatePointAboutCentre(c, p, back); });
}

void TLDrawObj::ShearPointsX() {
    // Measures how far the left edge leans once the bottom edge is level. With corner 0 at (20, 0)
    // and corner 3 at (0, 100) the factor is 20 / -100 = -0.2, and corner 0 moves by 20 to x 0.
    // Handle 2 sets m_dShearY to 0, so y stays unchanged.
    SetShearFactor(2, ClampToInt(int64_t(m_ptControl[0].x) - m_ptControl[3].x));
    const POINT c = m_ptRotCentre;
    GeometryEachPoint(*this, [&](POINT& p) {
        const int x = p.x;
        p.x = ClampToInt(int64_t(p.x) - TruncToInt((double(p.y) - c.y) * m_dShearX));
        p.y = ClampToInt(int64_t(p.y) + TruncToInt((double(x) - c.x) * m_dShearY));
    });
}

// Despite its name it puts back the slant in x that ShearPointsX took out. As y did not change
// there, the same offset is added again: x 0 at 100 above the centre with -0.2 returns to 20.
void TLDrawObj::ShearPointsY() {
    const POINT c = m_ptRotCentre;
    GeometryEachPoint(*this, [&](POINT& p) {
        const int x = p.x;
        p.x = ClampToInt(int64_t(p.x) + TruncToInt((double(p.y) - c.y) * m_dShearX));
        p.y = ClampToInt(int64_t(p.y) + TruncToInt((double(x) - c.x) * m_dShearY));
    });
}

void TLDrawObj::RotateStoredB() {
    // Runs last, after ShearPointsY, since the slant was measured with the bottom edge level.
    const POINT c = m_ptRotCentre;
    const double angle = m_dRotation;
    GeometryEachPoint(*this, [&](POINT& p) { p = RotatePointAboutCentre(c, p, angle); });
}

void TLDrawObj::RotatePointList(const POINT* c, POINT* points, int count, double degrees) {
    const double phi = degrees * kGeomDegree;
    const double cosP = std::cos(phi);
    const double sinP = std::sin(phi);
    for (int i = 0; points && i < count; ++i) {
        const double dx = double(points[i].x) - c->x;
        const double dy = double(points[i].y) - c->y;
        // The centre is added before truncating, unlike in GeometryTurn: an offset of -0.5 about
        // 10 gives 9 here and 10 there.
        points[i] = {TruncToInt(dx * cosP - dy * sinP + c->x), TruncToInt(dy * cosP + dx * sinP + c->y)};
    }
}
