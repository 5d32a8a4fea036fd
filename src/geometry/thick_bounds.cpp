/*
 * Computes the rectangle covered by a closed outline drawn with a wide pen, including the pointed
 * tips at its corners. ThickLineBounds starts from the box of the bare points, then lets
 * ThickJoinBounds widen it at corners and ThickEdgeBounds along edges. Both only enlarge the
 * rectangle passed in, so it must already hold a meaningful box.
 */
#include "geometry/thick_bounds.h"
#include "geometry/same_point.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/angles.h"
#include "geometry/saturate.h"

namespace {

// The two points at distance h either side of base, across a segment of the given direction:
// first the one that lies above the base for a segment running to the right.
void ThickSidePoints(POINT base, int h, const TLRotation& direction, POINT* first, POINT* second) {
    *first = direction.Apply(base, {base.x, ClampToInt(int64_t(base.y) - h)});
    *second = direction.Apply(base, {base.x, ClampToInt(int64_t(base.y) + h)});
}

}  // namespace

RECT PointsBoundingRect(const POINT* points, int count) {
    if (!points || count < 2) return {0, 0, 0, 0};
    RECT r{std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y),
           std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y)};
    for (int i = 2; i < count; ++i) ExtendRectByPoint(&r, points[i]);
    return r;
}

// Right and bottom take the coordinate itself, not one past it as a device rectangle would.
void ExtendRectByPoint(RECT* rect, POINT p) {
    rect->left = std::min(rect->left, p.x);
    rect->top = std::min(rect->top, p.y);
    rect->right = std::max(rect->right, p.x);
    rect->bottom = std::max(rect->bottom, p.y);
}

void ThickJoinBounds(POINT prev, POINT vertex, POINT next, int width, RECT* rect) {
    // A leg of no length has no direction to offset its sides from.
    if (SamePoint(vertex, prev) || SamePoint(vertex, next)) return;
    const int h = width / 2;
    const TLRotation in(SegmentAngleDegrees(prev, vertex));
    const TLRotation out(SegmentAngleDegrees(vertex, next));
    POINT inVertex1, inVertex2, inPrev1, inPrev2, outVertex1, outVertex2, outNext1, outNext2;
    ThickSidePoints(vertex, h, in, &inVertex1, &inVertex2);
    ThickSidePoints(prev, h, in, &inPrev1, &inPrev2);
    ThickSidePoints(vertex, h, out, &outVertex1, &outVertex2);
    ThickSidePoints(next, h, out, &outNext1, &outNext2);
    // The angle between the two legs as seen from the vertex, in whole degrees from 0 to 359. Legs
    // at 0° and 90° give 90; legs at 350° and 10° give 340, which is a corner of 20°.
    const int d = std::abs(TruncToInt(SegmentAngleDegrees(vertex, prev)) -
                           TruncToInt(SegmentAngleDegrees(vertex, next))) %
                  360;
    // Outer sides are extended to their crossing only when the corner is at least 31° wide, where
    // the tip reaches about 3.7 half widths from the vertex. Sharper corners would send it much
    // further, so there only the side points count.
    if (d >= 31 && d <= 329) {
        ExtendRectByPoint(rect, inVertex1);
        ExtendRectByPoint(rect, IntersectLines(inPrev1, inVertex1, outVertex1, outNext1));
        ExtendRectByPoint(rect, outVertex1);
        ExtendRectByPoint(rect, outVertex2);
        ExtendRectByPoint(rect, IntersectLines(inPrev2, inVertex2, outVertex2, outNext2));
        ExtendRectByPoint(rect, inVertex2);
    } else {
        for (POINT p : {inVertex1, inVertex2, outVertex1, outVertex2}) ExtendRectByPoint(rect, p);
    }
}

void ThickEdgeBounds(POINT a, POINT b, int width, RECT* rect) {
    // Half of a width of 1 is 0 in integers, so the end points alone describe the edge.
    if (width < 2) {
        ExtendRectByPoint(rect, a);
        ExtendRectByPoint(rect, b);
        return;
    }
    const TLRotation direction(SegmentAngleDegrees(a, b));
    POINT a1, a2, b1, b2;
    ThickSidePoints(a, width / 2, direction, &a1, &a2);
    ThickSidePoints(b, width / 2, direction, &b1, &b2);
    for (POINT p : {a1, a2, b1, b2}) ExtendRectByPoint(rect, p);
}

RECT ThickLineBounds(const POINT* points, int count, int width) {
    if (!points || count <= 0) return {-1, -1, -1, -1};
    RECT r = PointsBoundingRect(points, count);
    if (width >= 2) {
        // The outline is closed, so the last point precedes the first. Leading points equal to it
        // are passed over; when all points are equal, no corner is processed.
        POINT prev = points[count - 1];
        int i = 0;
        while (i < count && SamePoint(points[i], prev)) ++i;
        // Runs of equal points count as one vertex. For A, A, B, C the joins are C-A-B, A-B-C and
        // B-C-A, the last taking its next point from the start.
        while (i < count) {
            const POINT vertex = points[i];
            int j = i + 1;
            while (j < count && SamePoint(points[j], vertex)) ++j;
            ThickJoinBounds(prev, vertex, j < count ? points[j] : points[0], width, &r);
            prev = vertex;
            i = j;
        }
    }
    // The modulo adds the closing edge from the last point to the first.
    for (int i = 0; i < count; ++i) ThickEdgeBounds(points[i], points[(i + 1) % count], width, &r);
    return r;
}
