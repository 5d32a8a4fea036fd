/*
 * Checks the rectangle functions against results worked out by hand, treating left and top as
 * inside a rectangle and right and bottom as outside. The tests build their own rectangles and
 * share no state.
 */
#include <gtest/gtest.h>

#include "platform/win/rect.h"

static bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b);
}

TEST(Rect, PtInRectIncludesLeftTopExcludesRightBottom) {
    RECT r{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{29, 40}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 20}));
}

TEST(Rect, IntersectUnionSubtract) {
    RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, out;
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(Same(out, {5, 5, 10, 10}));
    RECT far{10, 0, 20, 10};  // touching edges do not intersect
    EXPECT_FALSE(IntersectRect(&out, &a, &far));
    EXPECT_TRUE(IsRectEmpty(&out));

    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_TRUE(Same(out, {0, 0, 20, 20}));
    RECT empty{};
    // An empty operand is left out of the union: counting its origin would give {0, 0, 20, 20},
    // not b.
    EXPECT_TRUE(UnionRect(&out, &empty, &b));
    EXPECT_TRUE(Same(out, b));

    RECT left{0, 0, 4, 10};
    // The strip spans the full height of a, so what remains is still one rectangle, with left
    // moved from 0 to 4.
    EXPECT_TRUE(SubtractRect(&out, &a, &left));
    EXPECT_TRUE(Same(out, {4, 0, 10, 10}));
    RECT middle{3, 3, 6, 6};  // a hole in the middle leaves the rectangle whole
    EXPECT_TRUE(SubtractRect(&out, &a, &middle));
    EXPECT_TRUE(Same(out, a));

    RECT i{0, 0, 10, 10};
    InflateRect(&i, 2, -3);
    // Left is 0 - 2 and right 10 + 2, while the negative height moves top to 0 + 3 and bottom to
    // 10 - 3.
    EXPECT_TRUE(Same(i, {-2, 3, 12, 7}));
}
