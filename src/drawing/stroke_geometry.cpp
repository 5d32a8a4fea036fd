/*
 * Turns points and angles into the corners of thick strokes and cuts segments into dashes, without
 * drawing anything itself. An offset is taken straight up or down from a point and then turned
 * about it, so bands and joins share one helper. The dash walks run a step counter through the
 * pattern test for each small piece; the caller owns that counter, so a pattern continues across
 * the bends of a path. The path steps drop repeated neighbours first, so that each step has a
 * length.
 */
#include "drawing/stroke_geometry.h"

#include <cstdint>
#include <cstdlib>

#include "geometry/angles.h"
#include "geometry/saturate.h"

namespace {

POINT OffsetPointBy(POINT p, int k, const TLRotation& rotation) {
    // The sum is taken in 64 bits and clamped before the turn, so a point near the int limit does
    // not wrap.
    return rotation.Apply(p, POINT{p.x, ClampToInt(int64_t(p.y) + k)});
}

}  // namespace

POINT OffsetPointAt(POINT p, int k, double degrees) {
    return OffsetPointBy(p, k, TLRotation(degrees));
}

void BandCorners(POINT p, POINT q, int h, int o, double degrees, POINT out[4]) {
    const TLRotation r(degrees);
    // The corners run round the outline, so they can be used as a polygon as they stand. With h =
    // 3 and o = 1 the sides lie 3 and 4 units off the line.
    out[0] = OffsetPointBy(p, -h, r);
    out[1] = OffsetPointBy(q, -h, r);
    out[2] = OffsetPointBy(q, h + o, r);
    out[3] = OffsetPointBy(p, h + o, r);
}

TLJoinCorners JoinCorners(POINT p1, POINT p2, POINT p3, int h, int o) {
    TLJoinCorners j;
    const TLRotation a1(SegmentAngleDegrees(p1, p2));
    j.a1 = OffsetPointBy(p2, -h, a1);
    j.b1 = OffsetPointBy(p1, -h, a1);
    j.c1 = OffsetPointBy(p2, h + o, a1);
    j.d1 = OffsetPointBy(p1, h + o, a1);
    const TLRotation a2(SegmentAngleDegrees(p2, p3));
    j.a2 = OffsetPointBy(p2, -h, a2);
    j.b2 = OffsetPointBy(p3, -h, a2);
    j.c2 = OffsetPointBy(p2, h + o, a2);
    j.d2 = OffsetPointBy(p3, h + o, a2);
    return j;
}

POINT TLJoinCorners::k1() const {
    return IntersectLines(a1, b1, a2, b2);
}

POINT TLJoinCorners::k2() const {
    return IntersectLines(c1, d1, c2, d2);
}

int TruncAngleDegrees(POINT from, POINT to) {
    return TruncToInt(SegmentAngleDegrees(from, to));
}

namespace {

constexpr int64_t kLongestWalk = 65536;

void WalkStepPieces(POINT p, POINT q, const std::function<void(POINT, POINT)>& visit) {
    if (std::llabs(int64_t(q.x) - p.x) < 2 && std::llabs(int64_t(q.y) - p.y) < 2) {
        visit(p, q);
        return;
    }
    // On an axis where the ends differ by 2 or more the midpoint lies strictly between them, so
    // the recursion ends: x from 0 to 3 gives 0-1, 1-2 and 2-3.
    const POINT m{int((int64_t(p.x) + q.x) / 2), int((int64_t(p.y) + q.y) / 2)};
    WalkStepPieces(p, m, visit);
    WalkStepPieces(m, q, visit);
}

}  // namespace

bool WalkSegmentSteps(POINT p, POINT q, const std::function<void(POINT, POINT)>& visit) {
    if (std::llabs(int64_t(q.x) - p.x) > kLongestWalk || std::llabs(int64_t(q.y) - p.y) > kLongestWalk)
        return false;
    WalkStepPieces(p, q, visit);
    return true;
}

bool WalkButtDashes(POINT p, POINT q, int style, int unit, TLDashWalk* walk,
                    const std::function<void(POINT, POINT)>& closeDash) {
    return WalkSegmentSteps(p, q, [&](POINT a, POINT) {
        // With style 2 and unit 3, counts 1 to 5 are on and 6 to 11 off, so the first dash closes
        // where step 6 begins. A dash still open at q stays in walk, for the next segment to carry
        // on or the caller to close. unit must not be 0.
        ++walk->counter;
        const bool on = IsDashOn(style, walk->counter / unit, false);
        if (!on && walk->open) {
            closeDash(walk->start, a);
            walk->open = false;
        } else if (on && !walk->open) {
            walk->open = true;
            walk->start = a;
        }
    });
}

bool WalkRoundDashes(POINT p, POINT q, int style, int unit, int* counter,
                     const std::function<void(POINT, POINT)>& onStep) {
    return WalkSegmentSteps(p, q, [&](POINT a, POINT b) {
        if (SamePoint(a, b)) return;
        ++*counter;
        if (IsDashOn(style, *counter / unit, true)) onStep(a, b);
    });
}

bool IsDashOn(int style, int n, bool roundEnds) {
    if (style < 2 || style > 5) return true;
    // A negative remainder would pass the tests below as on.
    if (n < 0) return false;
    switch (style) {
        case 2:
            return n % 4 < 2;
        case 3:
            return n % 6 < 4;
        case 4: {
            const int r = n % 14;
            return roundEnds ? r <= 6 || r == 10 : r <= 7 || r == 10 || r == 11;
        }
        default: {
            const int r = n % 18;
            return roundEnds ? r <= 6 || r == 10 || r == 14
                             : r <= 7 || r == 10 || r == 11 || r == 14 || r == 15;
        }
    }
}

std::vector<POINT> DistinctPoints(const POINT* points, int count) {
    std::vector<POINT> out;
    for (int i = 0; points && i < count; ++i)
        if (out.empty() || !SamePoint(out.back(), points[i])) out.push_back(points[i]);
    return out;
}

std::vector<POINT> DistinctClosedPoints(const POINT* points, int count) {
    // A, A, B, C, A gives B, C, A; a list that repeats one single point gives nothing.
    std::vector<POINT> out;
    if (!points || count < 1) return out;
    const POINT last = points[count - 1];
    int start = 0;
    while (start < count && SamePoint(points[start], last)) ++start;
    if (start == count) return out;
    // The points before start all equal the last one, which ends the walk.
    return DistinctPoints(points + start, count - start);
}

void ForEachOpenStep(const POINT* points, int count,
                     const std::function<void(POINT, POINT, const POINT*)>& visit) {
    const std::vector<POINT> d = DistinctPoints(points, count);
    for (size_t i = 1; i < d.size(); ++i) visit(d[i - 1], d[i], i + 1 < d.size() ? &d[i + 1] : nullptr);
}

void ForEachClosedStep(const POINT* points, int count,
                       const std::function<void(POINT, POINT, const POINT*)>& visit) {
    // For A, B, C the visits are (C, A, B), (A, B, C) and (B, C, A).
    const std::vector<POINT> d = DistinctClosedPoints(points, count);
    for (size_t i = 0; i < d.size(); ++i)
        visit(i == 0 ? points[count - 1] : d[i - 1], d[i], i + 1 < d.size() ? &d[i + 1] : &points[0]);
}
