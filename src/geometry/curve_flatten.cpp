/*
 * Turns ellipses, pie slices and quadratic curves into lists of integer vertices. The ellipse and
 * pie routines step an angle round a circle of the larger radius and squeeze the result per axis;
 * two wrappers run them with equal radii and copy the array into a vector. The path routines cut a
 * point list into quadratic segments, flatten each through BezierToPolygon with a fresh state, and
 * append the pieces in order. Nothing is kept between calls.
 */
#include "geometry/curve_flatten.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "geometry/angles.h"
#include "geometry/saturate.h"

namespace {

// The vertex loops of the ellipse and the pie stop after this many turns whatever the angles say,
// so that a damaged angle cannot keep them running.
const int kFlattenMaxTurns = 8;

bool FlattenSamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

POINT FlattenRounded(float x, float y) {
    return {RoundToInt(x), RoundToInt(y)};
}

// The midpoint of two points, the halves truncating toward zero.
POINT FlattenMidpoint(POINT a, POINT b) {
    // The sum is formed in 64 bits because two large ints can add up to more than an int holds.
    return {int((int64_t(a.x) + b.x) / 2), int((int64_t(a.y) + b.y) / 2)};
}

void FlattenAppend(std::vector<POINT>& out, const std::vector<POINT>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

std::vector<POINT> FlattenCopyOut(const TLPointArray& points) {
    return std::vector<POINT>(points.GetData(), points.GetData() + points.GetSize());
}

}  // namespace

void FlattenEllipse(int rx, int ry, int n, TLPointArray& out) {
    out.SetSize(0, -1);
    if (n <= 0) n = 12;
    const double h = kGeomPi / n;
    const double s = 2 * h;
    const int r = std::max(rx, ry);
    // With both radii 0 the divisor becomes 1, so both scale factors are 0 and every vertex falls
    // on the origin.
    const double d = r ? r : 1;
    // An edge's midpoint lies nearer to the centre than its ends by the factor cos(h), so the
    // vertices are pushed out by its inverse. A radius of 100 with n = 12 gives 100 / cos 15° =
    // 103.5, truncated to 103.
    const double vertexRadius = TruncToInt(d / std::cos(h));
    const double kx = rx / d;
    const double ky = ry / d;
    auto vertex = [&](double t) {
        return FlattenRounded(float(vertexRadius * std::cos(t) * kx),
                              float(-vertexRadius * std::sin(t) * ky));
    };
    POINT prev = vertex(h);
    out.Add(prev);
    double t = h + s;
    // With n = 12 the angles are 15°, 45°, ... 345°. The last one stays h short of the full turn,
    // so the small error of the repeated addition neither adds nor loses a vertex.
    for (int i = 0; t < kGeomTwoPi && i < kFlattenMaxTurns * n; ++i, t += s) {
        const POINT v = vertex(t);
        if (!FlattenSamePoint(v, prev)) out.Add(v);
        prev = v;
    }
}

void FlattenPie(int rx, int ry, double a0, double a1, int n, TLPointArray& out) {
    out.SetSize(0, -1);
    if (n <= 0) n = 12;
    const double h = kGeomPi / n;
    const double s = 2 * h;
    int r = std::max(rx, ry);
    if (r == 0) r = 1;  // no caller flattens a slice of no size; keep the division defined
    const double vertexRadius = TruncToInt(r / std::cos(h));
    const float kx = float(rx) / float(r);
    const float ky = float(ry) / float(r);
    auto onEllipse = [&](double t) {
        return FlattenRounded(float(r * std::cos(t)) * kx, float(-r * std::sin(t)) * ky);
    };
    auto onVertexX = [&](double t) { return float(vertexRadius * std::cos(t) * kx); };
    auto onVertexY = [&](double t) { return float(-vertexRadius * std::sin(t) * ky); };
    out.Add(onEllipse(a0));
    // A slice no wider than one step gets a single outer vertex at its middle angle: with n = 12,
    // 0° to 20° gives one at 10°. An a1 below a0 also ends up here. A wider slice such as 0° to
    // 90° takes 15°, 45° and 75°.
    if (a1 <= a0 + s) {
        const double m = (a0 + a1) * 0.5;
        out.Add(FlattenRounded(onVertexX(m), onVertexY(m)));
    } else {
        float prevX = onVertexX(a0 + h);
        float prevY = onVertexY(a0 + h);
        out.Add(FlattenRounded(prevX, prevY));
        double t = a0 + h + s;
        for (int i = 0; t < a1 && i < kFlattenMaxTurns * n; ++i, t += s) {
            const float x = onVertexX(t);
            const float y = onVertexY(t);
            // Movement is judged on truncated values although the stored point is rounded, so
            // going from 3.4 to 3.6 counts as standing still. The previous position advances even
            // when the vertex is skipped.
            if (TruncToInt(x) != TruncToInt(prevX) || TruncToInt(y) != TruncToInt(prevY))
                out.Add(FlattenRounded(x, y));
            prevX = x;
            prevY = y;
        }
    }
    out.Add(onEllipse(a1));
    out.Add(POINT{0, 0});
}

std::vector<POINT> EllipseToPolygonPoints(int r) {
    TLPointArray points;
    FlattenEllipse(r, r, 12, points);
    return FlattenCopyOut(points);
}

std::vector<POINT> ArcToPolygonPoints(int r, double a0, double a1) {
    TLPointArray points;
    // The count of 0 makes FlattenPie fall back to 12 vertices per turn, the spacing the full
    // circle uses.
    FlattenPie(r, r, a0, a1, 0, points);
    return FlattenCopyOut(points);
}

int BezierToPolygon(TLBezierState& state, const POINT control[3]) {
    int steps = 64;
    for (int leg = 0; leg < 2; ++leg) {
        const int64_t dx = std::llabs(int64_t(control[leg + 1].x) - control[leg].x);
        const int64_t dy = std::llabs(int64_t(control[leg + 1].y) - control[leg].y);
        // Half the longer axis distance of the leg, kept within 1 to 64; the smaller result of
        // both legs wins. Legs of (10, 4) and (0, 96) allow 5 and 48 steps, so the curve takes 5.
        const int64_t legSteps = std::clamp<int64_t>(std::max<int64_t>(std::max(dx, dy), 1) / 2, 1, 64);
        steps = std::min(steps, int(legSteps));
    }
    state.steps = steps;
    for (int i = 0; i < 3; ++i) {
        state.control[i][0] = float(control[i].x);
        state.control[i][1] = float(control[i].y);
    }
    POINT prev = control[0];
    // The array is not emptied, so a reused state collects several segments. The pass for t = 0
    // normally yields this same point again and is dropped as a repeat; three equal control points
    // therefore leave one point.
    state.points.Add(prev);
    for (int t = 0; t <= steps; ++t) {
        float q[3][2];
        // The blending below overwrites its input, so each step starts from a new copy of the
        // control points.
        std::copy(&state.control[0][0], &state.control[0][0] + 6, &q[0][0]);
        // Repeated linear blending (de Casteljau): three points become two, then one, left in
        // q[0]. For x values 0, 8, 20 and t = 2 of 4 steps, the first pass gives 4 and 14, the
        // second 9. Ascending i reads q[i + 1] before it is overwritten.
        for (int k = 2; k >= 1; --k) {
            for (int i = 0; i < k; ++i) {
                for (int c = 0; c < 2; ++c)
                    q[i][c] = (q[i][c] * float(steps - t) + q[i + 1][c] * float(t)) / float(steps);
            }
        }
        // The end is the last control point itself, also where single precision would miss it.
        const POINT p = t == steps ? control[2] : FlattenRounded(q[0][0], q[0][1]);
        if (!FlattenSamePoint(p, prev)) state.points.Add(p);
        prev = p;
    }
    return 1;
}

std::vector<POINT> QuadBezierToPoints(POINT p0, POINT p1, POINT p2) {
    TLBezierState state;
    const POINT control[3] = {p0, p1, p2};
    BezierToPolygon(state, control);
    return FlattenCopyOut(state.points);
}

std::vector<POINT> PathToPolygon(const POINT* p, int n) {
    if (!p || n <= 0) return {};
    if (n < 3) return std::vector<POINT>(p, p + n);
    if (n == 3) return QuadBezierToPoints(p[0], p[1], p[2]);
    // From four points on, the path has n - 2 segments: the first starts at P0, the last ends at
    // the final point, and the loop supplies those between. For n = 4 the loop is empty and both
    // segments meet at the midpoint of P1 and P2.
    std::vector<POINT> out = QuadBezierToPoints(p[0], p[1], FlattenMidpoint(p[1], p[2]));
    for (int i = 1; i <= n - 4; ++i)
        FlattenAppend(out, QuadBezierToPoints(FlattenMidpoint(p[i], p[i + 1]), p[i + 1],
                                              FlattenMidpoint(p[i + 1], p[i + 2])));
    FlattenAppend(out, QuadBezierToPoints(FlattenMidpoint(p[n - 3], p[n - 2]), p[n - 2], p[n - 1]));
    return out;
}

std::vector<POINT> PathToPolygonClosed(const POINT* p, int n) {
    if (!p || n <= 0) return {};
    if (n < 3) return std::vector<POINT>(p, p + n);
    std::vector<POINT> out;
    // Segment k has Pk as its control point and runs between the midpoints of its two edges.
    for (int k = 1; k <= n; ++k) {
        // Only the other two indices need the wrap, as k - 1 stays below n. At k = n the control
        // point is P0, and the segment ends at the midpoint of P0 and P1, where the first one
        // began.
        const POINT before = p[k - 1];
        const POINT at = p[k % n];
        const POINT after = p[(k + 1) % n];
        FlattenAppend(out, QuadBezierToPoints(FlattenMidpoint(before, at), at, FlattenMidpoint(at, after)));
    }
    return out;
}

void ReversePoints(POINT* points, int count) {
    if (points && count >= 2) std::reverse(points, points + count);
}
