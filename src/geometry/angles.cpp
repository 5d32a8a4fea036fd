/*
 * Computes directions, rotations and line crossings in doubles and returns whole page coordinates.
 * Since y grows downward on the page, the angle code flips the sign of y, and the rotation uses
 * the complementary angle, to make counterclockwise mean what the eye sees. Cases that would
 * divide by zero are taken out before each division.
 */
#include "geometry/angles.h"

#include <cmath>
#include <cstdint>

#include "geometry/saturate.h"

double SegmentAngleDegrees(int x1, int y1, int x2, int y2) {
    const double dx = double(x2) - double(x1);
    const double dy = double(y1) - double(y2);
    if (dx == 0) return dy > 0 ? 90 : dy < 0 ? 270 : 0;
    if (dy == 0) return dx > 0 ? 0 : 180;
    // atan covers only -90 to 90, so the quadrant is restored afterwards. From (0, 0) to (-1, -1),
    // dx is -1 and dy is 1: -45 + 180 = 135. To (1, 1) it is -45 + 360 = 315.
    const double a = std::atan(dy / dx) * 57.29577951308;
    if (dx < 0) return a + 180;
    return dy < 0 ? a + 360 : a;
}

TLRotation::TLRotation(double degrees) {
    // Turning by 90 gives phi 270, with cosine 0 and sine -1, so (10, 0) about the origin becomes
    // (0, -10), which is straight up on the page.
    double phi = 360 - degrees;
    m_bNone = TruncToInt(phi) % 360 == 0;
    if (m_bNone) return;
    phi *= kGeomDegree;
    m_cos = std::cos(phi);
    m_sin = std::sin(phi);
}

POINT TLRotation::Apply(POINT centre, POINT p) const {
    if (m_bNone) return p;
    const double dx = double(p.x) - centre.x;
    const double dy = double(p.y) - centre.y;
    // The sum is made in 64 bits and then clamped, so a point far from the centre stops at the int
    // limits and does not wrap.
    return {ClampToInt(int64_t(centre.x) + RoundToInt(m_cos * dx - m_sin * dy)),
            ClampToInt(int64_t(centre.y) + RoundToInt(m_cos * dy + m_sin * dx))};
}

POINT RotatePointAboutCentre(POINT centre, POINT p, double degrees) {
    return TLRotation(degrees).Apply(centre, p);
}

namespace {

struct AnglesLine {
    double slope = 0;
    double intercept = 0;
    bool horizontal = false;
    bool vertical = false;
};

AnglesLine AnglesLineThrough(POINT a, POINT b) {
    AnglesLine l;
    const double dy = double(a.y) - b.y;
    const double dx = double(a.x) - b.x;
    if (dy == 0) {
        l.horizontal = true;
    } else if (dx == 0) {
        l.slope = 1.0;
        l.vertical = true;
    } else {
        l.slope = dy / dx;
    }
    l.intercept = a.y - l.slope * a.x;
    return l;
}

}  // namespace

POINT IntersectLines(POINT p1, POINT p2, POINT p3, POINT p4) {
    const POINT average{ClampToInt((int64_t(p1.x) + p2.x + p3.x + p4.x) >> 2),
                        ClampToInt((int64_t(p1.y) + p2.y + p3.y + p4.y) >> 2)};
    if ((p1.x == p2.x && p1.y == p2.y) || (p3.x == p4.x && p3.y == p4.y)) return average;
    const AnglesLine l1 = AnglesLineThrough(p1, p2);
    const AnglesLine l2 = AnglesLineThrough(p3, p4);
    // Slopes are compared only when neither line is vertical, because the 1.0 given to a vertical
    // line would otherwise match a true diagonal.
    if ((l1.vertical && l2.vertical) || (!l1.vertical && !l2.vertical && l1.slope == l2.slope))
        return average;
    const AnglesLine* vertical = l1.vertical ? &l1 : l2.vertical ? &l2 : nullptr;
    const AnglesLine* horizontal = l1.horizontal ? &l1 : l2.horizontal ? &l2 : nullptr;
    if (vertical || horizontal) {
        // A vertical line fixes x, a horizontal one y; the other line gives the coordinate left.
        POINT out = average;
        if (vertical) out.x = vertical == &l1 ? p1.x : p3.x;
        if (horizontal) out.y = horizontal == &l1 ? p1.y : p3.y;
        if (vertical && !horizontal) {
            const AnglesLine& other = vertical == &l1 ? l2 : l1;
            out.y = TruncToInt(other.slope * out.x + other.intercept);
        } else if (horizontal && !vertical) {
            const AnglesLine& other = horizontal == &l1 ? l2 : l1;
            // The other line is neither horizontal nor vertical here, so its slope is not 0.
            out.x = TruncToInt((out.y - other.intercept) / other.slope);
        }
        return out;
    }
    // Not 0, as equal slopes have returned already. For (0,0)-(10,10) and (0,10)-(10,0) the slopes
    // are 1 and -1 and the intercepts 0 and 10, so d is -2 and the crossing is (5, 5).
    const double d = l2.slope - l1.slope;
    return {TruncToInt((l1.intercept - l2.intercept) / d + 0.5),
            TruncToInt((l2.slope * l1.intercept - l1.slope * l2.intercept) / d + 0.5)};
}
