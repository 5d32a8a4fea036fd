/*
 * Checks how curves become lists of whole-number points: ellipses and pies by fixed angular steps,
 * quadratic Beziers by a step count taken from their legs, and open or closed paths by chaining
 * Beziers through midpoints. Larger shapes are compared with results put together from the smaller
 * functions, so a fault in QuadBezierToPoints shows first in its own test. The page's y grows
 * downward, so counterclockwise points have negative y first. The final test covers the
 * conversions that keep out-of-range numbers within int or short.
 */
#include "geometry/curve_flatten.h"

#include <gtest/gtest.h>

#include "common/point_compare.h"

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/angles.h"
#include "geometry/saturate.h"

namespace {

// Copies the points out, since the next flatten call on the same array empties it.
std::vector<POINT> FlattenTestPoints(const TLPointArray& a) {
    return std::vector<POINT>(a.GetData(), a.GetData() + a.GetSize());
}

TEST(CurveFlatten, EllipseVerticesCircumscribeTheEllipse) {
    TLPointArray out;
    FlattenEllipse(100, 100, 0, out);
    const std::vector<POINT> v = FlattenTestPoints(out);
    ASSERT_EQ(v.size(), 12u);
    // 15 degrees on radius 103 (100 / cos 15 truncated), then every 30 degrees counterclockwise.
    EXPECT_EQ(v[0], (POINT{99, -27}));
    // 45 degrees on radius 103 is 72.8 both ways, rounded to 73.
    EXPECT_EQ(v[1], (POINT{73, -73}));
    EXPECT_EQ(v[11], (POINT{99, 27}));

    FlattenEllipse(100, 50, 0, out);
    ASSERT_EQ(out.GetSize(), 12);
    // Each radius is widened on its own: 50 / cos 15 is 51.76, truncated to 51, and 51 * sin 15 is
    // 13.2, hence -13.
    EXPECT_EQ(out[0], (POINT{99, -13}));

    // A list held before is emptied; no radius leaves the centre alone.
    FlattenEllipse(0, 0, 0, out);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out[0], (POINT{0, 0}));
}

TEST(CurveFlatten, PieStartsAndEndsOnTheEllipseAndEndsWithTheCentre) {
    TLPointArray out;
    // The ends lie on the true radius of 100, while the vertices between them, at 15, 45 and 75
    // degrees, lie on the widened 103.
    FlattenPie(100, 100, 0, kGeomHalfPi, 0, out);
    EXPECT_EQ(FlattenTestPoints(out),
              (std::vector<POINT>{{100, 0}, {99, -27}, {73, -73}, {27, -99}, {0, -100}, {0, 0}}));

    // A slice not wider than one step: start, one middle vertex, end and centre.
    FlattenPie(100, 100, 0, 0, 0, out);
    EXPECT_EQ(FlattenTestPoints(out), (std::vector<POINT>{{100, 0}, {103, 0}, {100, 0}, {0, 0}}));

    FlattenPie(100, 100, 0, kGeomHalfPi, 0, out);
    EXPECT_EQ(ArcToPolygonPoints(100, 0, kGeomHalfPi), FlattenTestPoints(out));
    EXPECT_EQ(EllipseToPolygonPoints(100).size(), 12u);
}

TEST(CurveFlatten, DamagedAnglesEndTheLoops) {
    TLPointArray out;
    FlattenPie(100, 100, 0, 1e300, 0, out);
    // Stepping by 30 degrees toward 1e300 would never finish in practice, so the list has to stop
    // by a limit of its own, here at most 100 points.
    EXPECT_LE(out.GetSize(), 8 * 12 + 4);
    FlattenPie(100, 100, std::nan(""), std::nan(""), 0, out);
    // Comparisons with NaN are false, yet the list must keep its smallest form of start, one
    // middle vertex, end and centre.
    EXPECT_EQ(out.GetSize(), 4);
    EXPECT_EQ(out[3], (POINT{0, 0}));
}

// For the first curve t = 0.2 gives (3.6, 0.4), rounded to (4, 0), and t = 0.4 gives (6.4, 1.6),
// rounded to (6, 2).
TEST(CurveFlatten, QuadBezierStepsFollowTheShorterLeg) {
    // Legs of 10: five steps, evaluated in single precision and rounded.
    EXPECT_EQ(QuadBezierToPoints({0, 0}, {10, 0}, {10, 10}),
              (std::vector<POINT>{{0, 0}, {4, 0}, {6, 2}, {8, 4}, {10, 6}, {10, 10}}));
    // A first leg of 3 units gives a single step however long the second leg is.
    EXPECT_EQ(QuadBezierToPoints({0, 0}, {3, 0}, {3, 1000}), (std::vector<POINT>{{0, 0}, {3, 1000}}));
    // All three points equal: the point once.
    EXPECT_EQ(QuadBezierToPoints({5, 5}, {5, 5}, {5, 5}), (std::vector<POINT>{{5, 5}}));
    // Long legs are capped at 64 steps and the end is exact beyond single precision.
    const std::vector<POINT> far = QuadBezierToPoints({0, 0}, {100000000, 0}, {100000001, 100000003});
    // 64 steps make 65 points, as the start is counted too.
    EXPECT_EQ(far.size(), 65u);
    // Floats near 100000000 are 8 apart, so this end can't come from single-precision evaluation;
    // it has to be the given point itself.
    EXPECT_EQ(far.back(), (POINT{100000001, 100000003}));
}

TEST(CurveFlatten, OpenPathsChainSegmentsThroughMidpoints) {
    const POINT square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_TRUE(PathToPolygon(nullptr, 3).empty());
    EXPECT_TRUE(PathToPolygon(square, 0).empty());
    // Two points have no control point between them and stay a straight line; three are exactly
    // one Bezier.
    EXPECT_EQ(PathToPolygon(square, 2), (std::vector<POINT>{{0, 0}, {100, 0}}));
    EXPECT_EQ(PathToPolygon(square, 3), QuadBezierToPoints(square[0], square[1], square[2]));

    // Four points: two segments, the joint M(1, 2) = (100, 50) twice.
    const std::vector<POINT> first = QuadBezierToPoints(square[0], square[1], {100, 50});
    // The last segment ends on the final point itself, not on a midpoint.
    const std::vector<POINT> second = QuadBezierToPoints({100, 50}, square[2], square[3]);
    std::vector<POINT> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(PathToPolygon(square, 4), expected);

    // Midpoints truncate toward zero, also for negative sums.
    const POINT odd[4] = {{0, 0}, {-3, 0}, {0, -3}, {5, 5}};
    const std::vector<POINT> path = PathToPolygon(odd, 4);
    // The middle points sum to -3 on both axes, and -3 / 2 is -1 when truncated; rounding down
    // would give -2.
    const std::vector<POINT> head = QuadBezierToPoints(odd[0], odd[1], {-1, -1});
    ASSERT_GT(path.size(), head.size());
    EXPECT_EQ(path[head.size() - 1], (POINT{-1, -1}));
    EXPECT_EQ(path.back(), (POINT{5, 5}));
}

TEST(CurveFlatten, ClosedPathsPassThroughEveryEdgeMidpoint) {
    const POINT tri[3] = {{0, 0}, {100, 0}, {0, 100}};
    const POINT m01{50, 0}, m12{50, 50}, m20{0, 50};
    // Every corner serves as a control point between the midpoints of its two edges, so the
    // outline starts at m01 and, with corner 0 as the last control, comes back to it.
    std::vector<POINT> expected = QuadBezierToPoints(m01, tri[1], m12);
    for (const std::vector<POINT>& seg :
         {QuadBezierToPoints(m12, tri[2], m20), QuadBezierToPoints(m20, tri[0], m01)})
        expected.insert(expected.end(), seg.begin(), seg.end());
    EXPECT_EQ(PathToPolygonClosed(tri, 3), expected);
    // Too few points for a closed curve: the two come back as they are, with no return to the
    // first.
    EXPECT_EQ(PathToPolygonClosed(tri, 2), (std::vector<POINT>{{0, 0}, {100, 0}}));
    EXPECT_TRUE(PathToPolygonClosed(tri, 0).empty());
}

TEST(CurveFlatten, ReversePointsInPlace) {
    std::vector<POINT> one{{1, 2}};
    ReversePoints(one.data(), 1);
    EXPECT_EQ(one, (std::vector<POINT>{{1, 2}}));
    std::vector<POINT> three{{1, 1}, {2, 2}, {3, 3}};
    ReversePoints(three.data(), 3);
    EXPECT_EQ(three, (std::vector<POINT>{{3, 3}, {2, 2}, {1, 1}}));
    // A null pointer is ignored even with a count above zero.
    ReversePoints(nullptr, 5);
}

TEST(CurveFlatten, SaturatingConversions) {
    struct Case {
        double in;
        int trunc;
        int round;
    };
    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    // Halves round away from zero, so -2.5 gives -3. 2147483647.7 still truncates into range but
    // would round to one past the largest int, so rounding has to saturate.
    const Case cases[] = {
        {2.5, 2, 3},
        {-2.5, -2, -3},
        {-0.4, 0, 0},
        {std::nan(""), 0, 0},
        {1e300, maxInt, maxInt},
        {-1e300, minInt, minInt},
        {INFINITY, maxInt, maxInt},
        {2147483647.7, maxInt, maxInt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TruncToInt(c.in), c.trunc);
        EXPECT_EQ(RoundToInt(c.in), c.round);
    }
    // Widened before the addition, as adding 5 to the largest int would itself overflow.
    EXPECT_EQ(ClampToInt(int64_t(maxInt) + 5), maxInt);
    EXPECT_EQ(ClampToShort(40000), 32767);
    EXPECT_EQ(ClampToShort(-40000), -32768);
}

}  // namespace
