/*
 * Walks round an ellipse in small equal angle steps and records a point whenever the truncated
 * position changes. The arc and the full ellipse share one helper for the larger absolute radius
 * and one for the step derived from it; a radius below 1 must be turned away before the step is
 * computed, since that divides by it. FineArcToPoints puts the angles in order first and copies
 * the result out.
 */
#include "geometry/fine_arc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "geometry/angles.h"
#include "geometry/saturate.h"

namespace {

// The most points one fine arc or ellipse may take; a step never gives more.
const int kFineArcMaxPoints = 65536;

// About one unit of arc length, or as much as keeps the sweep within the point budget.
double FineArcStep(int r, double sweep) {
    // A radius of 100 gives 400 steps to a full turn. From a radius of 16,384 on, the second term
    // is the larger for a full turn and holds the count within the budget.
    return std::max(kGeomPi / (2.0 * r), sweep / (kFineArcMaxPoints - 3));
}

int FineArcRadius(int rx, int ry) {
    // The absolute value of the smallest int does not fit: it counts as the largest.
    auto magnitude = [](int v) { return v == INT_MIN ? INT_MAX : std::abs(v); };
    return std::max(magnitude(rx), magnitude(ry));
}

}  // namespace

void FlattenFineArc(int rx, int ry, double a0, double a1, TLPointArray& out) {
    out.SetSize(0, -1);
    const int r = FineArcRadius(rx, ry);
    if (r < 1) return;
    // The absolute value is taken in double because that of the smallest int does not fit an int.
    const float kx = float(std::abs(double(rx))) / float(r);
    const float ky = float(std::abs(double(ry))) / float(r);
    float prevX = float(r * std::cos(a0)) * kx;
    float prevY = float(-r * std::sin(a0)) * ky;
    out.Add(POINT{RoundToInt(prevX), RoundToInt(prevY)});
    const double sweep = a1 - a0;
    if (sweep > 0) {
        const double step = FineArcStep(r, sweep);
        double t = a0 + step;
        // Only whole steps are taken, so the last vertex can lie less than one step short of a1.
        for (int i = 0; t <= a1 && i < kFineArcMaxPoints - 2; ++i, t += step) {
            const float x = float(double(kx) * r * std::cos(t));
            const float y = float(double(ky) * -r * std::sin(t));
            if (TruncToInt(x) != TruncToInt(prevX) || TruncToInt(y) != TruncToInt(prevY))
                out.Add(POINT{RoundToInt(x), RoundToInt(y)});
            prevX = x;
            prevY = y;
        }
    }
    out.Add(POINT{0, 0});
}

std::vector<POINT> FineArcToPoints(int rx, int ry, double& a0, double& a1) {
    // Equal angles thus mean a full turn. The raised a1 goes back to the caller through the
    // reference, and only one turn is added: from 10 to 1 it becomes about 7.28, still below a0.
    if (a0 >= a1) a1 += kGeomTwoPi;
    TLPointArray points;
    FlattenFineArc(rx, ry, a0, a1, points);
    return std::vector<POINT>(points.GetData(), points.GetData() + points.GetSize());
}

void FlattenEllipseFine(int rx, int ry, TLPointArray& out) {
    out.SetSize(0, -1);
    const int r = FineArcRadius(rx, ry);
    if (r < 1) {
        out.Add(POINT{0, 0});
        return;
    }
    const double kx = std::abs(double(rx)) / r;
    const double ky = std::abs(double(ry)) / r;
    const double step = FineArcStep(r, kGeomTwoPi);
    int prevX = 0, prevY = 0;
    double t = 0;
    for (int i = 0; t <= kGeomTwoPi && i < kFineArcMaxPoints; ++i, t += step) {
        const double x = r * std::cos(t) * kx;
        const double y = -r * std::sin(t) * ky;
        // The first point is forced because the initial 0, 0 is no real position: with rx = 0 the
        // walk starts at the origin and would otherwise lose that point.
        if (i == 0 || TruncToInt(x) != prevX || TruncToInt(y) != prevY)
            out.Add(POINT{RoundToInt(x), RoundToInt(y)});
        prevX = TruncToInt(x);
        prevY = TruncToInt(y);
    }
}
