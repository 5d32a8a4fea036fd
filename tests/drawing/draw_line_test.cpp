// The straight line's own painting: its shadow line, the ends shortened for arrow heads, the dash
// units of screens and printers, and the pen scaled to the device.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "drawing/draw_obj.h"
#include "drawing/paint_canvas.h"
#include "model/settings/draw_scale.h"

namespace {

// 96 dpi at 100 percent: 15 twips to a pixel.
TLDrawScale LineScale() {
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_nZoom = 100;
    scale.m_nOriginX = scale.m_nOriginY = 0;
    return scale;
}

void PaintLineAt(TLDrawLine& line, PaintCanvas& c) {
    TLDrawScale scale = LineScale();
    line.SetScale(scale.m_nDpiX, scale.m_nDpiY, scale.m_nZoom);
    line.DrawAt(&c.dc, 0, 0, 0, 0, &scale, 0);
}

// (20, 50) to (200, 50) pixels.
void LevelLine(TLDrawLine& line, int style, int width) {
    const POINT from{300, 750}, to{3000, 750};
    line.BuildLine(&from, &to);
    line.SetPen(style, width, kBlue, kBlue, 2, 0);
}

// The least and greatest x of a recorded polygon.
void PolygonXRange(const std::string& polygon, int* least, int* most) {
    *least = 1 << 30;
    *most = -(1 << 30);
    const char* p = polygon.c_str() + polygon.find('(') + 1;
    int x = 0, y = 0, used = 0;
    while (std::sscanf(p, "%d,%d%n", &x, &y, &used) == 2) {
        *least = std::min(*least, x);
        *most = std::max(*most, x);
        p += used;
        while (*p == ' ') ++p;
    }
}

// The rows of column x in [top, bottom) painted in colour, as a first row and a count; the count
// is -1 when the rows are not one run.
std::pair<int, int> ColourRun(const PaintCanvas& c, int x, int top, int bottom, COLORREF colour) {
    int first = -1, count = 0, last = -1;
    for (int y = top; y < bottom; ++y)
        if (c.Pixel(x, y) == colour) {
            if (first < 0) first = y;
            last = y;
            ++count;
        }
    if (first >= 0 && last - first + 1 != count) count = -1;
    return {first, count};
}

}  // namespace

TEST(DrawLine, NoStyleNoLineNoShadowNoHeads) {
    PaintCanvas c;
    TLDrawLine line;
    LevelLine(line, 0, 45);
    line.SetArrowStyles(1, 1);
    line.SetShade(kGreen, 1, 150, 150, 1);
    PaintLineAt(line, c);
    EXPECT_EQ(c.Take({"Polygon", "Polyline", "LineTo", "Ellipse", "Rectangle"}), Lines{});
}

TEST(DrawLine, AStartHeadShortensTheStartOnly) {
    PaintCanvas c;
    TLDrawLine line;
    LevelLine(line, 1, 45);
    line.SetArrowStyles(1, 0);
    PaintLineAt(line, c);
    const Lines polygons = c.Take({"Polygon"});
    ASSERT_FALSE(polygons.empty());
    int least = 0, most = 0;
    PolygonXRange(polygons[0], &least, &most);
    EXPECT_GT(least, 20);
    EXPECT_EQ(most, 200);
    EXPECT_EQ(c.Pixel(22, 50), kBlue);  // the head at the start
    // The stored points are as they were.
    EXPECT_EQ(line.m_pPoints[0].x, 300);
    EXPECT_EQ(line.m_pPoints[1].x, 3000);
    EXPECT_EQ(line.m_pPoints[1].y, 750);
}

TEST(DrawLine, MultiLineShadowsAreOneSolidLine) {
    for (int style = 6; style <= 9; ++style) {
        SCOPED_TRACE(style);
        PaintCanvas c;
        TLDrawLine line;
        LevelLine(line, style, 45);
        line.SetShade(kGreen, 1, 0, 450, 1);  // 30 pixels down
        PaintLineAt(line, c);
        const auto [first, count] = ColourRun(c, 100, 60, 100, kGreen);
        ASSERT_GE(first, 0);
        EXPECT_EQ(count, line.m_pen.GetLineWidth(false));
        EXPECT_EQ(ColourRun(c, 100, 30, 60, kGreen).first, -1);
    }
}

TEST(DrawLine, PrintersDashByTheirWiderBands) {
    struct Case {
        int style;
        int screen, printer;
    };
    for (const Case& k : {Case{6, 4, 16}, Case{7, 5, 17}, Case{8, 5, 17}, Case{9, 8, 18}}) {
        for (bool printing : {false, true}) {
            PaintCanvas c(printing);
            TLDrawLine line;
            const POINT from{0, 0}, to{100, 0};
            line.BuildLine(&from, &to);
            line.SetPen(k.style, 1, kBlue, kBlue, 2, 0);
            line.SetShade(kGreen, 1, 5, 5, 1);
            line.Draw(&c.dc);
            const int bands = printing ? k.printer : k.screen;
            EXPECT_EQ(line.m_pen.m_nDashUnit, line.DeviceLineWidth(bands)) << k.style << printing;
            EXPECT_EQ(line.m_shade.m_nDashUnit, line.DeviceLineWidth(bands)) << k.style << printing;
        }
    }
}

TEST(DrawLine, AOneTwipPenIsOnePixel) {
    PaintCanvas c;
    TLDrawLine line;
    LevelLine(line, 1, 1);
    PaintLineAt(line, c);
    EXPECT_EQ(ColourRun(c, 100, 40, 60, kBlue), (std::pair<int, int>{50, 1}));
    EXPECT_EQ(line.m_pen.m_nWidth, 1);  // the stored width is untouched
}
