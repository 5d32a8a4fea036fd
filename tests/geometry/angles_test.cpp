#include "geometry/angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/point_compare.h"
#include "geometry/thick_bounds.h"

namespace {

TEST(Angles, SegmentDirectionsUseTheGeometrysOwnFactor) {
    struct Case {
        POINT to;
        double degrees;
    };
    // From (0, 0); the page's y grows downward.
    const Case cases[] = {
        {{10, -10}, 44.999999999998},
        {{-10, 10}, 224.999999999998},
        {{10, 10}, 315.0000000000018},
        {{0, 10}, 270},
        {{0, -10}, 90},
        {{-10, 0}, 180},
        {{10, 0}, 0},
        {{0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        EXPECT_NEAR(SegmentAngleDegrees({0, 0}, c.to), c.degrees, 1e-9);
    }
    EXPECT_LT(SegmentAngleDegrees(0, 0, 10, -10), 45.0);
    EXPECT_EQ(int(SegmentAngleDegrees(0, 0, 10, -10)), 44);
    EXPECT_EQ(SegmentAngleDegrees(0, 0, 0, 10), 270.0);
    // Coordinates at the ends of the range do not overflow.
    EXPECT_EQ(SegmentAngleDegrees(-2147483647 - 1, 0, 2147483647, 0), 0.0);
}

TEST(Angles, RotationAboutACentre) {
    struct Case {
        POINT p;
        double degrees;
        POINT expected;
    };
    const Case cases[] = {
        {{10, 0}, 90, {0, -10}},      {{10, 0}, 0, {10, 0}},         {{10, 0}, 360, {10, 0}},
        {{1000, 0}, -0.5, {1000, 0}}, {{1000, 0}, 359.5, {1000, 0}}, {{1000, 0}, 0.5, {1000, -9}},
        {{10, 0}, 180, {-10, 0}},     {{10, 0}, 45, {7, -7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(RotatePointAboutCentre({0, 0}, c.p, c.degrees), c.expected);
    }
    EXPECT_EQ(RotatePointAboutCentre({100, 100}, {110, 100}, 90), (POINT{100, 90}));
    // NaN and far-off results stay defined.
    const POINT nan = RotatePointAboutCentre({0, 0}, {10, 0}, std::nan(""));
    EXPECT_EQ(nan.x, 10);
    const POINT far = RotatePointAboutCentre({2147483647, 0}, {-2147483647, 0}, 180);
    EXPECT_EQ(far.x, 2147483647);
}

TEST(Angles, LineCrossings) {
    struct Case {
        POINT p1, p2, p3, p4;
        POINT expected;
    };
    const Case cases[] = {
        // A vertical line and a slope of exactly 1 cross; they are not parallel.
        {{0, 0}, {0, 10}, {0, 5}, {10, 15}, {0, 5}},
        // Two horizontal or two vertical lines: the average of the four points.
        {{0, 0}, {10, 0}, {0, 4}, {10, 4}, {5, 2}},
        {{0, 0}, {0, 10}, {6, 0}, {6, 10}, {3, 5}},
        // Coincident points of one line: the average.
        {{3, 3}, {3, 3}, {0, 0}, {10, 10}, {4, 4}},
        // Vertical with horizontal, horizontal with a slope, two slopes.
        {{7, 0}, {7, 10}, {0, 3}, {10, 3}, {7, 3}},
        {{0, 4}, {10, 4}, {0, 0}, {10, 10}, {4, 4}},
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}},
        // Parallel slopes.
        {{0, 0}, {10, 10}, {0, 4}, {10, 14}, {5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1.x << "," << c.p1.y << " " << c.p3.x << "," << c.p3.y);
        EXPECT_EQ(IntersectLines(c.p1, c.p2, c.p3, c.p4), c.expected);
    }
}

TEST(ThickBounds, PlainRectangleOfPoints) {
    const POINT pts[3] = {{10, 20}, {0, 5}, {30, -4}};
    EXPECT_EQ(PointsBoundingRect(pts, 3), (RECT{0, -4, 30, 20}));
    EXPECT_EQ(PointsBoundingRect(pts, 1), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(PointsBoundingRect(nullptr, 3), (RECT{0, 0, 0, 0}));
}

TEST(ThickBounds, StrokedPolygons) {
    struct Case {
        std::vector<POINT> points;
        int width;
        RECT expected;
    };
    const Case cases[] = {
        {{{0, 0}, {100, 0}}, 10, {0, -5, 100, 5}},
        {{{0, 0}, {100, 0}}, 1, {0, 0, 100, 0}},
        {{}, 10, {-1, -1, -1, -1}},
        // Square corners mitre to the corners of the widened square.
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10, {-5, -5, 105, 105}},
        // A hairpin takes no mitre: it stays within half the width of the vertex.
        {{{0, 0}, {100, 0}, {100, 0}, {0, 0}, {0, 0}}, 10, {0, -5, 100, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        EXPECT_EQ(
            ThickLineBounds(c.points.empty() ? nullptr : c.points.data(), int(c.points.size()), c.width),
            c.expected);
    }
    // A 45 degree corner mitres out to about h / sin 22.5 from the vertex.
    const POINT wedge[3] = {{0, 0}, {100, 0}, {0, 100}};
    const RECT r = ThickLineBounds(wedge, 3, 10);
    EXPECT_GE(r.right, 111);
    EXPECT_LE(r.right, 113);
}

}  // namespace
