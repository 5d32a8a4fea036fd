#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/line_width.h"
#include "glyphs_fixture.h"
#include "layout/gdi_helpers.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

TEST(GlyphsGdiHelpers, LineWidthCodesConvert) {
    EXPECT_EQ(LineWidthIndexToTwips(1), 6);     // 0.1 mm
    EXPECT_EQ(LineWidthIndexToTwips(10), 284);  // 5 mm
    EXPECT_EQ(LineWidthIndexToTwips(0), 0);
    EXPECT_EQ(LineWidthIndexToTwips(-1), 0);
    EXPECT_EQ(LineWidthIndexToTwips(11), 0);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(LineWidthTwipsToIndex(LineWidthIndexToTwips(i)), i) << i;
    EXPECT_EQ(LineWidthTwipsToIndex(1), 1);   // any width is at least 0.1 mm
    EXPECT_EQ(LineWidthTwipsToIndex(17), 0);  // 0.3 mm is not in the table
    EXPECT_EQ(LineWidthTwipsToIndex(0x7FFFFFFF), 0);

    for (int style = 0; style <= 8; ++style)
        EXPECT_EQ(ListIndexToLineStyle(LineStyleToListIndex(style)), style) << style;
    EXPECT_EQ(LineStyleToListIndex(1), 3);
    EXPECT_EQ(LineStyleToListIndex(9), 1);
    EXPECT_EQ(ListIndexToLineStyle(0), 0);
    EXPECT_EQ(ListIndexToLineStyle(10), 0);

    const int extents[11] = {0, 0, 0, 0, 0, 0, 72, 87, 87, 130, 0};
    for (int style = 0; style <= 10; ++style) EXPECT_EQ(GetMultiLineExtent(style), extents[style]) << style;
}

TEST(GlyphsGdiHelpers, WideStraightLinesAreShortenedByHalfTheirWidth) {
    struct Case {
        int x1, y1, x2, y2, width;
        const char* drawn;
    };
    const Case cases[] = {
        {10, 5, 20, 5, 3, "MoveToEx(11, 5)|LineTo(19, 5)"},
        {20, 5, 10, 5, 3, "MoveToEx(11, 5)|LineTo(19, 5)"},  // given right to left
        {4, 30, 4, 10, 4, "MoveToEx(4, 12)|LineTo(4, 28)"},
        {10, 5, 20, 5, 1, "MoveToEx(10, 5)|LineTo(20, 5)"},
        {0, 0, 10, 10, 5, "MoveToEx(0, 0)|LineTo(10, 10)"},  // slanted lines keep their ends
        {7, 7, 7, 7, 3, ""},
    };
    for (const Case& k : cases) {
        for (bool ownPen : {true, false}) {
            GlyphsCanvas c;
            if (ownPen)
                DrawLineWithPen(&c.dc, k.x1, k.y1, k.x2, k.y2, k.width, kRed);
            else
                DrawLineSegment(&c.dc, k.x1, k.y1, k.x2, k.y2, k.width);
            std::string drawn;
            for (const std::string& line : c.Take({"MoveToEx", "LineTo"}))
                drawn += (drawn.empty() ? "" : "|") + line;
            EXPECT_EQ(drawn, k.drawn) << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2 << " w" << k.width;
        }
    }

    // The temporary pen is put back; the segment uses the current pen and selects nothing.
    GlyphsCanvas c;
    DrawLineWithPen(&c.dc, 10, 5, 20, 5, 3, kRed);
    EXPECT_EQ(c.Take({"SelectObject"}), (std::vector<std::string>{"SelectObject(pen(solid, 3, #ff0000))",
                                                                  "SelectObject(pen(solid, 1, #000000))"}));
    DrawLineSegment(&c.dc, 10, 5, 20, 5, 3);
    EXPECT_EQ(c.Take({"SelectObject"}), std::vector<std::string>{});
}

TEST(GlyphsGdiHelpers, PatternFillsTakeBackgroundForOneBits) {
    GlyphsCanvas c;
    SetBkColor(c.dc, kRed);
    // Pattern 0 is all background, 1 is solid in the colour, 4 a checkerboard of both.
    FillRectPattern(c.dc, 0, 0, 40, 40, 0, kBlue);
    EXPECT_EQ(GetPixel(c.dc, 16, 16), kRed);
    FillRectPattern(c.dc, 40, 0, 80, 40, 1, kBlue);
    EXPECT_EQ(GetPixel(c.dc, 56, 16), kBlue);
    FillRectPattern(c.dc, 120, 40, 80, 0, 4, kBlue);  // corners in any order
    EXPECT_EQ(GetPixel(c.dc, 96, 16), kBlue);
    EXPECT_EQ(GetPixel(c.dc, 97, 16), kRed);
    EXPECT_EQ(GetPixel(c.dc, 96, 17), kRed);
    // The text colour is the caller's again; the background colour was never touched.
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(c.dc), kRed);
    c.Take();

    for (int pattern : {-1, 63, 100, -2}) {
        FillRectPattern(c.dc, 0, 0, 40, 40, static_cast<signed char>(pattern), kBlue);
        EXPECT_EQ(c.Take(), "") << pattern;
    }
}

// A fill covers its rectangle up to the right and bottom edges exclusive: a one-pixel strip shows
// (guides), and fills that meet leave no seam between them (shading runs, shadows).
TEST(GlyphsGdiHelpers, PatternFillsCoverTheirWholeRectangle) {
    struct Case {
        RECT rect;
        signed char pattern;
    };
    const Case cases[] = {
        {{10, 10, 20, 15}, 1},
        {{0, 30, 40, 31}, 4},  // a dotted guide one pixel high
        {{50, 0, 51, 40}, 4},
        {{60, 0, 62, 40}, 1},  // a shadow two pixels wide
    };
    for (const Case& k : cases) {
        GlyphsCanvas c;
        SetBkColor(c.dc, kRed);
        const RECT& r = k.rect;
        FillRectPattern(c.dc, r.left, r.top, r.right, r.bottom, k.pattern, kBlue);
        int painted = 0, outside = 0;
        for (int y = r.top - 1; y <= r.bottom; ++y) {
            for (int x = r.left - 1; x <= r.right; ++x) {
                if (x < 0 || y < 0) continue;
                const bool in = x < r.right && y < r.bottom && x >= r.left && y >= r.top;
                const bool paint = GetPixel(c.dc, x, y) != RGB(255, 255, 255);
                (in ? painted : outside) += paint ? 1 : 0;
            }
        }
        EXPECT_EQ(painted, (r.right - r.left) * (r.bottom - r.top)) << r.left << "," << r.top;
        EXPECT_EQ(outside, 0) << r.left << "," << r.top;
    }

    // Two fills side by side make one area.
    GlyphsCanvas c;
    FillRectPattern(c.dc, 0, 0, 10, 10, 1, kBlue);
    FillRectPattern(c.dc, 10, 0, 20, 10, 1, kBlue);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(GetPixel(c.dc, x, 5), kBlue) << x;
}

TEST(GlyphsGdiHelpers, ThinStyledOutlinesHaveNoGaps) {
    GlyphsCanvas c;
    RECT r{10, 10, 60, 40};
    SetBkMode(c.dc, TRANSPARENT);
    DrawRectOutline(c.dc, &r, kRed, 1, PS_DOT);
    for (int x = 10; x < 59; ++x) EXPECT_EQ(GetPixel(c.dc, x, 10), kRed) << x;
    EXPECT_EQ(GetPixel(c.dc, 30, 25), RGB(255, 255, 255));  // the null brush leaves the inside
    EXPECT_EQ(GetBkMode(c.dc), TRANSPARENT);
    EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 255));
}

TEST(GlyphsGdiHelpers, StyledLinesAndRectanglesPickTheirWay) {
    GlyphsCanvas c;
    // Solid with cap 2: a plain pen, shortened like any wide line.
    DrawStyledLine(&c.dc, 10, 5, 20, 5, 1, 3, 2, kBlue);
    EXPECT_EQ(c.Take({"SelectObject(pen", "MoveToEx", "LineTo"}),
              (std::vector<std::string>{"SelectObject(pen(solid, 3, #0000ff))", "MoveToEx(11, 5)",
                                        "LineTo(19, 5)", "SelectObject(pen(solid, 1, #000000))"}));
    // Other styles go through the scratch line, with a width of at least 1: a thin dashed pen draws
    // its dashes (on 4 units, off 2) as device lines.
    DrawStyledLine(&c.dc, 10, 5, 20, 5, 3, 0, 2, kBlue);
    EXPECT_EQ(c.Take({"SelectObject(pen", "MoveToEx", "LineTo"}),
              (std::vector<std::string>{"SelectObject(pen(solid, 1, #0000ff))", "MoveToEx(10, 5)",
                                        "LineTo(13, 5)", "MoveToEx(15, 5)", "LineTo(19, 5)",
                                        "SelectObject(pen(solid, 1, #000000))"}));
    RECT r{10, 10, 60, 40};
    DrawStyledRect(&c.dc, &r, 1, 2, 1, kRed);
    EXPECT_EQ(c.Take({"SelectObject(pen", "Rectangle"}),
              (std::vector<std::string>{"SelectObject(pen(solid, 2, #ff0000))", "Rectangle(10, 10, 60, 40)",
                                        "SelectObject(pen(solid, 1, #000000))"}));
    // A dotted outline: dots of two units along every edge, the phase running on round the corners.
    DrawStyledRect(&c.dc, &r, 2, 1, 1, kRed);
    const std::vector<std::string> dots = c.Take({"MoveToEx", "LineTo"});
    ASSERT_GT(dots.size(), 20u);
    EXPECT_EQ(dots[0], "MoveToEx(10, 40)");  // the walk starts up the closing edge
    for (const std::string& call : dots) {
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(call.c_str() + call.find('(') + 1, "%d, %d", &x, &y), 2) << call;
        EXPECT_TRUE(x == 10 || x == 60 || y == 10 || y == 40) << call;
    }
    EXPECT_EQ(GetPixel(c.dc.m_hDC, 10, 40), kRed);
}

TEST(GlyphsGdiHelpers, ExtTextOutWithFontCentresInItsRectangle) {
    GlyphsCanvas c;
    // An empty right edge becomes the text's width: the text starts at the left edge.
    RECT empty{10, 20, 10, 20};
    ExtTextOutWithFont(c.dc, &empty, u"가나", 16, 0, 0, kRed, nullptr, TRANSPARENT);
    EXPECT_EQ(c.Take({"ExtTextOutW"}), std::vector<std::string>{"ExtTextOutW(10, 20, 0x0, null, \"가나\")"});
    int width = DrawTextExtentWithFont(u"가나", 16, 0, 0, nullptr);
    ASSERT_GT(width, 0);
    EXPECT_EQ(empty.right, 10 + width);
    EXPECT_EQ(empty.bottom, 36);

    RECT wide{0, 0, 200, 30};
    ExtTextOutWithFont(c.dc, &wide, u"가나", 16, 0, 0, kRed, nullptr, TRANSPARENT);
    EXPECT_EQ(c.Take({"ExtTextOutW"}),
              std::vector<std::string>{"ExtTextOutW(" + std::to_string((200 - width) / 2) +
                                       ", 0, 0x0, null, \"가나\")"});
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
}

TEST(GlyphsGdiHelpers, MarksAndXorOutline) {
    GlyphsCanvas c;
    RECT all{0, 0, 100, 100};
    HBRUSH green = CreateSolidBrush(kGreen);
    FillRect(c.dc, &all, green);
    DeleteObject(green);

    DrawOverflowMark(c.dc, 20, 30);
    EXPECT_EQ(GetPixel(c.dc, 20, 30), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 31, 41), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 21, 31), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 32, 30), kGreen);  // 12 x 12 only
    EXPECT_EQ(GetPixel(c.dc, 20, 42), kGreen);

    c.Take();
    DrawCrossMark(&c.dc, 10, 10, 3);
    EXPECT_EQ(c.Take(), "MoveToEx(7, 10)\nLineTo(14, 10)\nMoveToEx(10, 7)\nLineTo(10, 14)\n");

    // Drawn twice, the XOR outline leaves every pixel as it was.
    RECT box{50, 50, 90, 80};
    DrawXorPolygons(c.dc, &box);
    // The black dots leave the colour; the gaps, opaque in the background colour, invert it.
    int changed = 0;
    for (int x = 50; x < 90; ++x) changed += GetPixel(c.dc, x, 50) != kGreen;
    EXPECT_GT(changed, 10);
    DrawXorPolygons(c.dc, &box);
    for (int x = 45; x < 95; ++x)
        for (int y : {50, 65, 80}) EXPECT_EQ(GetPixel(c.dc, x, y), kGreen) << x << "," << y;
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
}

}  // namespace
