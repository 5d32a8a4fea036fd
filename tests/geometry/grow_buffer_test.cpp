#include "geometry/grow_buffer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/point_compare.h"
#include "geometry/xform.h"

namespace {

// Two contours: a square running clockwise on the page (right, down, left), then the same square
// the other way round with its rightmost point twice.
void FillSquares(TLGrowBuffer& b) {
    const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 0}, {20, 10}, {30, 10}, {30, 10}, {30, 0}};
    b.SetSize(TLGrowBuffer::POINTS, 9, 0);
    std::copy(std::begin(pts), std::end(pts), b.Points());
    b.SetSize(TLGrowBuffer::CONTOURS, 2, 0);
    b.Contours()[0] = {0, 3};
    b.Contours()[1] = {4, 8};
}

TEST(GrowBuffer, StorageGrowsInWholeSteps) {
    TLGrowBuffer b;
    b.SetSize(TLGrowBuffer::POINTS, 11, 10);
    EXPECT_EQ(b.PointCount(), 11);
    EXPECT_EQ(b.PointCapacity(), 20);
    b.Points()[10] = {7, 8};
    b.SetSize(TLGrowBuffer::POINTS, 21, 0);
    EXPECT_EQ(b.PointCapacity(), 30);
    EXPECT_EQ(b.Points()[10], (POINT{7, 8}));  // kept through the growth
    b.SetSize(TLGrowBuffer::POINTS, 5, 0);
    EXPECT_EQ(b.PointCapacity(), 30);  // never shrinks
    b.SetSize(TLGrowBuffer::POINTS, 0, 0);
    EXPECT_EQ(b.PointCapacity(), 0);
    EXPECT_EQ(b.Points(), nullptr);
    b.SetSize(TLGrowBuffer::CONTOURS, 3, 4);
    EXPECT_EQ(b.ContourCapacity(), 4);
}

TEST(GrowBuffer, ContoursWalkAroundAndKnowTheirTurn) {
    TLGrowBuffer b;
    FillSquares(b);
    EXPECT_EQ(b.IsClockwise(0, 3), 1);
    // The rightmost point is repeated: the walk steps past its copy.
    EXPECT_EQ(b.IsClockwise(4, -1), 0);
    EXPECT_EQ(b.CurrentContour(), 1);

    ASSERT_EQ(b.FindContour(2), 1);
    EXPECT_EQ(b.PrevPoint(0), 3);
    EXPECT_EQ(b.NextPoint(3), 0);
    EXPECT_EQ(b.NextPoint(1), 2);
    EXPECT_EQ(b.FindContour(9), 0);

    EXPECT_EQ(b.RemovePoint(9), 0);
    EXPECT_EQ(b.RemovePoint(1), 1);
    EXPECT_EQ(b.PointCount(), 8);
    EXPECT_EQ(b.Points()[1], (POINT{10, 10}));
    EXPECT_EQ(b.Contours()[0].last, 2);
    EXPECT_EQ(b.Contours()[1].first, 3);
    EXPECT_EQ(b.Contours()[1].last, 7);
    EXPECT_EQ(b.DeletePoints(0, 3), 1);
    EXPECT_EQ(b.Points()[0], (POINT{20, 0}));
}

TEST(Xform, ShearAndRotationWithTheirReverse) {
    auto expectIdentity = [](const TLXform& x) {
        const double* f = x.f;
        const double* r = x.r;
        EXPECT_NEAR(f[0] * r[0] + f[1] * r[2], 1, 1e-9);
        EXPECT_NEAR(f[0] * r[1] + f[1] * r[3], 0, 1e-9);
        EXPECT_NEAR(f[2] * r[0] + f[3] * r[2], 0, 1e-9);
        EXPECT_NEAR(f[2] * r[1] + f[3] * r[3], 1, 1e-9);
    };
    // The left edge leans 10 right over 100 up.
    const POINT slanted[4] = {{10, 0}, {110, 0}, {100, 100}, {0, 100}};
    const TLXform shear = TLXform::MakeShear(slanted);
    EXPECT_NEAR(shear.f[2], -0.1, 1e-12);
    EXPECT_NEAR(shear.r[2], 0.1, 1e-12);
    expectIdentity(shear);
    // Equal heights divide by 1.
    const POINT flat[4] = {{10, 0}, {20, 0}, {20, 0}, {0, 0}};
    EXPECT_EQ(TLXform::MakeShear(flat).f[2], 10);

    const POINT turned[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 10}};  // bottom edge straight up: 90 degrees
    const TLXform rot = TLXform::MakeRotation(turned);
    EXPECT_NEAR(rot.f[0], 0, 1e-9);
    EXPECT_NEAR(rot.f[1], -1, 1e-9);
    EXPECT_NEAR(rot.r[1], 1, 1e-9);
    expectIdentity(rot);
}

}  // namespace
