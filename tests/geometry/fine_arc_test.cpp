/*
 * Checks the fine flattening, which walks an arc in steps of about one unit instead of a fixed
 * angle. FlattenFineArc fills an array and takes its angles as given, while FineArcToPoints
 * returns a vector and may raise the caller's end angle by a full turn. Arcs close with the centre
 * point, whole ellipses do not. Huge radii must lengthen the steps to keep within 65536 points.
 */
#include "geometry/fine_arc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/point_compare.h"
#include "geometry/angles.h"

namespace {

std::vector<POINT> FineTestPoints(const TLPointArray& a) {
    return std::vector<POINT>(a.GetData(), a.GetData() + a.GetSize());
}

TEST(FineArc, StepsAboutOneUnitAlongTheArcAndEndWithTheCentre) {
    TLPointArray out;
    FlattenFineArc(100, -100, 0, kGeomHalfPi, out);  // radii count by their size
    const std::vector<POINT> v = FineTestPoints(out);
    ASSERT_GT(v.size(), 90u);
    EXPECT_EQ(v.front(), (POINT{100, 0}));
    EXPECT_EQ(v.back(), (POINT{0, 0}));
    // The bounds leave out the first point, which has no predecessor, and the centre, which is not
    // on the arc.
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        EXPECT_NEAR(std::hypot(v[i].x, v[i].y), 100, 1.0);
        EXPECT_LE(std::max(std::abs(v[i].x - v[i - 1].x), std::abs(v[i].y - v[i - 1].y)), 2);
    }
    EXPECT_LE(v[v.size() - 2].x, 2);
    EXPECT_EQ(v[v.size() - 2].y, -100);

    struct Case {
        const char* what;
        int rx, ry;
        double a0, a1;
        std::vector<POINT> expected;
    } cases[] = {
        {"no radius", 0, 0, 0, 1, {}},
        // An end below the start: the start point and the centre only.
        {"backwards", 100, 100, 1, 0.5, {{54, -84}, {0, 0}}},
    };
    // The backwards row starts at 1 radian: 100 * cos 1 is 54.0 and 100 * sin 1 is 84.1, negative
    // because y grows downward. No turn is added here, unlike in FineArcToPoints.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlattenFineArc(c.rx, c.ry, c.a0, c.a1, out);
        EXPECT_EQ(FineTestPoints(out), c.expected);
    }
}

TEST(FineArc, AnEndNotAboveTheStartGoesRoundOnceMore) {
    double a0 = 3, a1 = 1;
    const std::vector<POINT> v = FineArcToPoints(10, 10, a0, a1);
    // The end angle is changed in the caller's variable, and the start is left at 3.
    EXPECT_EQ(a1, 1 + 6.283185307);
    EXPECT_EQ(a0, 3);
    EXPECT_EQ(v.front(), (POINT{-10, -1}));
    EXPECT_EQ(v.back(), (POINT{0, 0}));
    // From 3 round to 7.28: through the right side of the circle.
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](POINT p) { return p.x == 10; }));
}

TEST(FineArc, HugeRadiiStayWithinThePointBudget) {
    double a0 = 0, a1 = kGeomTwoPi;
    const std::vector<POINT> arc = FineArcToPoints(100000000, 100000000, a0, a1);
    // One-unit steps would need some 628 million points, so each step grows to nearly 10000 units.
    EXPECT_LE(arc.size(), 65536u);
    EXPECT_GT(arc.size(), 60000u);
    EXPECT_EQ(arc.front(), (POINT{100000000, 0}));
    // The point before the centre must be back near the start; a walk cut short by the limit would
    // end elsewhere.
    EXPECT_NEAR(double(arc[arc.size() - 2].x), 1e8, 1e5);  // the turn is complete

    TLPointArray out;
    // The smallest int has no positive counterpart in int, so taking its size must not overflow.
    FlattenEllipseFine(-2147483647 - 1, 5, out);
    EXPECT_LE(out.GetSize(), 65536);
    FlattenEllipseFine(100000000, 50000000, out);
    EXPECT_LE(out.GetSize(), 65536);
    EXPECT_EQ(out[0], (POINT{100000000, 0}));
}

TEST(FineArc, WholeEllipses) {
    TLPointArray out;
    FlattenEllipseFine(0, 0, out);
    // Without a radius the ellipse is its centre alone, while the arc above gives an empty list.
    EXPECT_EQ(FineTestPoints(out), (std::vector<POINT>{{0, 0}}));
    FlattenEllipseFine(20, 10, out);
    const std::vector<POINT> v = FineTestPoints(out);
    ASSERT_GT(v.size(), 40u);
    EXPECT_EQ(v.front(), (POINT{20, 0}));
    // The tolerance allows for rounding: half a unit on y = 10 turns 100 / 100 into 110.25 / 100.
    // A centre point would give 0 and fail.
    for (POINT p : v) EXPECT_NEAR(double(p.x) * p.x / 400 + double(p.y) * p.y / 100, 1.0, 0.15);
}

}  // namespace
