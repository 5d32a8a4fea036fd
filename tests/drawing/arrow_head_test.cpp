#include <gtest/gtest.h>

#include "drawing/darrow.h"
#include "drawing/paint_canvas.h"
#include "model/format/dpen.h"

namespace {

TLDPen ArrowPen(signed char mode = 2) {
    TLDPen pen;
    pen.m_crLine = kBlue;
    pen.m_crSecond = kRed;
    pen.m_nPaintMode = mode;
    return pen;
}

}  // namespace

// Heads grow with the pen: width 6 and length 9 up to a pen of 1, 9 and 14 up to 4, then 2w + 1;
// a printer sizes from hundredths of an inch.
TEST(ArrowHead, SizeFromPen) {
    struct Case {
        bool printing;
        int penWidth, resolution;
        int width, length;
    };
    const Case cases[] = {
        {false, 1, 96, 6, 9},     {false, 3, 96, 9, 14}, {false, 10, 96, 21, 33},
        {true, 30, 600, 66, 106}, {true, 3, 0, 9, 14},  // no resolution: as on screen
    };
    for (const Case& k : cases) {
        PaintCanvas c(k.printing);
        TLDArrow arrow;
        arrow.m_nStyle = 1;
        EXPECT_EQ(arrow.SizeFromPen(&c.dc, k.penWidth, k.resolution), k.length) << k.penWidth;
        EXPECT_EQ(arrow.m_nWidth, k.width) << k.penWidth;
        EXPECT_EQ(arrow.m_nLength, k.length) << k.penWidth;
    }
}

// Where the line ends for each kind of head, and the head's points.
TEST(ArrowHead, HeadGeometryAndLineEnds) {
    struct Case {
        int style;
        std::vector<POINT> head;
        POINT lineEnd;
    };
    const Case cases[] = {
        {1, {{0, 50}, {20, 45}, {20, 50}, {20, 55}}, {20, 50}},
        {3, {{0, 50}, {20, 45}, {10, 50}, {20, 55}}, {10, 50}},
        {5, {{-5, 45}, {5, 55}}, {0, 50}},  // a circle: the line still reaches the tip
        {7, {{-5, 45}, {-5, 55}, {5, 55}, {5, 45}}, {5, 50}},
        {9, {{0, 45}, {0, 55}}, {0, 50}},  // a bar alone
        {14, {{-5, 45}, {5, 55}, {0, 43}, {0, 57}}, {0, 50}},
        {0, {}, {0, 50}},
        {18, {}, {0, 50}},  // no such style: no head, no shortening
    };
    for (const Case& k : cases) {
        TLDArrow arrow;
        arrow.m_nStyle = k.style;
        arrow.m_nLength = 20;
        arrow.m_nWidth = 10;
        arrow.m_ptTip = {0, 50};
        arrow.m_ptPrev = {100, 50};
        int headCount = -1;
        POINT lineEnd{};
        const std::vector<POINT> head = arrow.BuildHead(&headCount, &lineEnd);
        ASSERT_EQ(head.size(), k.head.size()) << k.style;
        for (size_t i = 0; i < head.size(); ++i) {
            EXPECT_EQ(head[i].x, k.head[i].x) << k.style << " point " << i;
            EXPECT_EQ(head[i].y, k.head[i].y) << k.style << " point " << i;
        }
        POINT end{0, 50};
        arrow.ShortenLine(&end, POINT{100, 50});
        const POINT expectEnd = k.style == 5 || k.style == 14 ? POINT{0, 50} : k.lineEnd;
        EXPECT_EQ(end.x, expectEnd.x) << k.style;
        EXPECT_EQ(end.y, expectEnd.y) << k.style;
    }
}

// Solid heads fill in the line colour (or the pen's pattern, then without outline); hollow heads
// fill in the second colour inside a one-unit outline; bars cross the tip.
TEST(ArrowHead, PaintingByStyleAndPaintMode) {
    struct Case {
        int style;
        signed char mode;
        Lines calls;
    };
    const std::string tri = "Polygon(100,50 120,45 120,50 120,55)";
    const std::string circle = "Ellipse(95, 45, 105, 55)";
    const std::string blueBrush = "SelectObject(brush(#0000ff))", redBrush = "SelectObject(brush(#ff0000))";
    const std::string bluePen = "SelectObject(pen(solid, 1, #0000ff))",
                      nullBrush = "SelectObject(brush(null))";
    // What was selected before comes back after each step.
    const std::string oldBrush = "SelectObject(brush(#ffffff))",
                      oldPen = "SelectObject(pen(solid, 1, #000000))";
    const Case cases[] = {
        {1, 2, {blueBrush, tri, oldBrush, oldPen, bluePen, nullBrush, tri, oldBrush, oldPen}},
        {2, 2, {bluePen, redBrush, tri, oldBrush, oldPen, bluePen, nullBrush, tri, oldBrush, oldPen}},
        // A pattern head has no outline.
        {1,
         5,
         {"SelectObject(brush(pattern 8x8))", tri, oldBrush, oldPen, bluePen, nullBrush, oldBrush, oldPen}},
        {6, 2, {bluePen, redBrush, circle, oldBrush, oldPen, bluePen, nullBrush, circle, oldBrush, oldPen}},
        // A bar alone: the hollow head has no points.
        {9,
         2,
         {bluePen, redBrush, oldBrush, oldPen, bluePen, nullBrush, "MoveToEx(100, 45)", "LineTo(100, 55)",
          oldBrush, oldPen}},
        {0, 2, {}},
        {20, 2, {}},
    };
    for (const Case& k : cases) {
        PaintCanvas c;
        TLDArrow arrow;
        arrow.m_nStyle = k.style;
        arrow.m_nLength = 20;
        arrow.m_nWidth = 10;
        arrow.Draw(&c.dc, POINT{100, 50}, POINT{200, 50}, ArrowPen(k.mode), 0);
        Lines calls = c.Take(
            {"SelectObject(pen(solid", "SelectObject(brush(", "Polygon", "Ellipse", "MoveToEx", "LineTo"});
        EXPECT_EQ(calls, k.calls) << k.style << " mode " << int(k.mode);
    }
    // The painted head: solid blue inside a solid triangle, red inside a hollow circle.
    PaintCanvas c;
    auto paint = [&c](int style, POINT tip) {
        TLDArrow arrow;
        arrow.m_nStyle = style;
        arrow.m_nLength = 40;
        arrow.m_nWidth = 20;
        arrow.Draw(&c.dc, tip, POINT{tip.x + 100, tip.y}, ArrowPen(), 0);
        return arrow.m_ptTip;  // now the line's end
    };
    EXPECT_EQ(paint(1, POINT{100, 50}).x, 140);
    EXPECT_EQ(c.Pixel(130, 50), kBlue);
    EXPECT_EQ(paint(6, POINT{100, 150}).x, 110);
    EXPECT_EQ(c.Pixel(100, 150), kRed);
    EXPECT_EQ(c.Pixel(90, 150), kBlue);
}
