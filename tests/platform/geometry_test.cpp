/*
 * Pins down the arithmetic of the rectangle, point and size classes with small literal values.
 * Several tests carry one object through a chain of operations, so a step's expected value depends
 * on the steps before it. Right and bottom edges lie outside a rectangle, and that rule decides
 * the results for hit tests and for rectangles that merely touch.
 */
#include <gtest/gtest.h>

#include "platform/afx/geometry.h"

TEST(Geometry, RectMeasures) {
    CRect r(10, 20, 50, 80);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 60);
    EXPECT_EQ(r.Size(), CSize(40, 60));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(50, 80));
    EXPECT_EQ(r.CenterPoint(), CPoint(30, 50));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(50, 20)));  // the right edge is outside
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_FALSE(r.IsRectNull());

    CRect flat(5, 5, 5, 9);
    // Zero width is enough to be empty, while null needs all four coordinates to be zero.
    EXPECT_TRUE(flat.IsRectEmpty());
    EXPECT_FALSE(flat.IsRectNull());
    flat.SetRectEmpty();
    EXPECT_TRUE(flat.IsRectNull());

    CRect upside(30, 40, 10, 20);
    // A negative width or height counts as empty too, until NormalizeRect swaps the edges into
    // order.
    EXPECT_TRUE(upside.IsRectEmpty());
    upside.NormalizeRect();
    EXPECT_EQ(upside, CRect(10, 20, 30, 40));

    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
    EXPECT_EQ(CRect(CPoint(1, 2), CPoint(3, 4)), CRect(1, 2, 3, 4));
    EXPECT_EQ(CRect(static_cast<LPCRECT>(nullptr)), CRect());
}

TEST(Geometry, RectMovesAndResizes) {
    CRect r(10, 10, 20, 20);
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(9, 8, 21, 22));
    r.DeflateRect(CSize(1, 2));
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 8, 23, 24));
    RECT edges{1, 2, 3, 4};
    // Each member is the amount for its own side: 9+1, 8+2, 23-3 and 24-4 give back (10, 10, 20,
    // 20).
    r.DeflateRect(&edges);
    EXPECT_EQ(r, CRect(10, 10, 20, 20));

    r.OffsetRect(CPoint(5, -5));
    EXPECT_EQ(r, CRect(15, 5, 25, 15));
    EXPECT_EQ(r + CPoint(1, 1), CRect(16, 6, 26, 16));
    EXPECT_EQ(r - CSize(5, 5), CRect(10, 0, 20, 10));
    // Adding a RECT pointer inflates and does not move: 15-1, 5-2, 25+3, 15+4.
    EXPECT_EQ(r + &edges, CRect(14, 3, 28, 19));
    EXPECT_EQ(r - &edges, CRect(16, 7, 22, 11));
    r -= CPoint(15, 5);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    r += &edges;
    EXPECT_EQ(r, CRect(-1, -2, 13, 14));
    // With a point on the left, the same operand is moved instead: 1+1 and 1+2, then 3+1 and 4+1.
    EXPECT_EQ(CPoint(1, 1) + &edges, CRect(2, 3, 4, 5));
}

TEST(Geometry, RectSetOperations) {
    CRect a(0, 0, 10, 10), b(5, 5, 20, 20), touching(10, 0, 20, 10);
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    // The two share only the line x = 10, which belongs to `touching` alone, so nothing is left in
    // common.
    EXPECT_TRUE((a & touching).IsRectNull());
    EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
    EXPECT_EQ(a | CRect(), a);  // an empty rectangle adds nothing

    CRect c = a;
    c &= b;
    EXPECT_EQ(c, CRect(5, 5, 10, 10));
    c |= CRect(0, 0, 1, 1);
    EXPECT_EQ(c, CRect(0, 0, 10, 10));

    CRect out;
    EXPECT_FALSE(out.IntersectRect(&a, &touching));
    EXPECT_TRUE(out.UnionRect(&a, &touching));
    EXPECT_EQ(out, CRect(0, 0, 20, 10));
    // The destination is also the first source, so the result must not be disturbed by writing
    // into it. `touching` spans the full height, which leaves the rectangle (0, 0, 10, 10).
    EXPECT_TRUE(out.SubtractRect(&out, &touching));
    EXPECT_EQ(out, a);
    EXPECT_TRUE(out.EqualRect(&a));
    EXPECT_NE(out, b);

    // A CRect goes wherever a RECT pointer does.
    ::OffsetRect(out, 1, 1);
    EXPECT_EQ(out, CRect(1, 1, 11, 11));
}

TEST(Geometry, PointAndSizeArithmetic) {
    CPoint p(3, 4);
    p += CSize(1, 1);
    p -= CPoint(2, 2);
    EXPECT_EQ(p, CPoint(2, 3));
    EXPECT_EQ(p + CSize(1, 2), CPoint(3, 5));
    EXPECT_EQ(p - CPoint(5, 5), CSize(-3, -2));  // the distance between points
    EXPECT_EQ(-p, CPoint(-2, -3));
    p.Offset(10, 10);
    EXPECT_EQ(p, CPoint(12, 13));

    CSize s(5, 6);
    s += CSize(1, 1);
    EXPECT_EQ(s, CSize(6, 7));
    EXPECT_EQ(s - CSize(6, 7), CSize());
    EXPECT_EQ(-s, CSize(-6, -7));

    // Packed coordinates are signed 16-bit halves.
    EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(-5, 7))), CPoint(-5, 7));
    // An unsigned split would give a height of 65535 here.
    EXPECT_EQ(CSize(static_cast<DWORD>(MAKELONG(3, -1))), CSize(3, -1));
}
