// The geometry the pen and the shadow painters share: the band of a thick segment, the wedges at a
// bend, offset points, the walk of a segment in small steps and the dash patterns.
#pragma once

#include <functional>
#include <vector>

#include "platform/win/types.h"

inline bool SamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

// The point (p.x, p.y + k) turned about p by the angle (degrees); coordinates saturate.
POINT OffsetPointAt(POINT p, int k, double degrees);

// The four corners of the band from p to q turned to the angle: half width h above the line and
// h + o below it.
void BandCorners(POINT p, POINT q, int h, int o, double degrees, POINT out[4]);

// The corners of the two bands that meet at p2 (A and C at the vertex on either side) and their
// crossing points where the sides meet: the pieces of a join polygon.
struct TLJoinCorners {
    POINT a1, b1, c1, d1;
    POINT a2, b2, c2, d2;
    POINT k1() const;
    POINT k2() const;
};
TLJoinCorners JoinCorners(POINT p1, POINT p2, POINT p3, int h, int o);

// Trunc of the direction from the vertex to each neighbour; the measure the join tests look at.
int TruncAngleDegrees(POINT from, POINT to);

// Walks the segment from p to q in steps: it is cut at its midpoint until the two ends of a piece
// differ by less than 2 in x and in y, and visit gets every piece in order from p to q. False, with
// nothing visited, for a segment too long to walk (more than 65,536 units in x or y).
bool WalkSegmentSteps(POINT p, POINT q, const std::function<void(POINT, POINT)>& visit);

// The state of a dashed walk that runs over a whole path: the step counter and the open dash.
struct TLDashWalk {
    int counter = 0;
    bool open = false;
    POINT start{};
};

// Walks p->q for butt-ended dashes of the pen style with the dash unit: a dash opens at the step
// where the pattern turns on, and closeDash(start, end) gets it where the pattern turns off. False
// for a segment too long to walk, the walk left as it was.
bool WalkButtDashes(POINT p, POINT q, int style, int unit, TLDashWalk* walk,
                    const std::function<void(POINT, POINT)>& closeDash);
// Walks p->q for round-ended dashes: onStep(a, b) gets every piece of a step where the pattern is
// on; pieces without length are no step. False for a segment too long to walk.
bool WalkRoundDashes(POINT p, POINT q, int style, int unit, int* counter,
                     const std::function<void(POINT, POINT)>& onStep);

// Whether unit n of the dash pattern of pen style 2 to 5 is on (butt or round ends); other styles
// are always on.
bool IsDashOn(int style, int n, bool roundEnds);

// The steps of an open path between its distinct points: visit(prev, cur, next) for every distinct
// point after the first, next being the following distinct point (nullptr at the end).
void ForEachOpenStep(const POINT* points, int count,
                     const std::function<void(POINT, POINT, const POINT*)>& visit);
// The same round a closed path: from the first point that differs from the last one (whose prev is
// the last point) to the last distinct point (whose next is the first point).
void ForEachClosedStep(const POINT* points, int count,
                       const std::function<void(POINT, POINT, const POINT*)>& visit);

// The distinct points of a list, a point equal to its predecessor left out.
std::vector<POINT> DistinctPoints(const POINT* points, int count);
// The distinct points of a closed list in the order a closed walk takes them: from the first point
// that differs from the last one round to the last one.
std::vector<POINT> DistinctClosedPoints(const POINT* points, int count);
