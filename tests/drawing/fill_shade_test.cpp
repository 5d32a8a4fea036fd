#include <gtest/gtest.h>

#include "drawing/fill_painter.h"
#include "drawing/paint_canvas.h"
#include "drawing/shade_painter.h"
#include "model/format/dbrush.h"
#include "model/format/dshade.h"

namespace {

// A fill of the kind and pattern byte, blue on red.
struct PlainBrush : TLDBrush {
    PlainBrush(int kind, signed char pattern) {
        m_nFillKind = kind;
        m_nPattern = pattern;
        m_crPattern = kBlue;
        m_crFace = kRed;
    }
};

const POINT kSquare[4] = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};

}  // namespace

// Only plain fills paint: the face colour, the pattern colour, or a pattern of both.
TEST(FillPainter, PlainFillsByPatternByte) {
    struct Case {
        int kind;
        signed char pattern;
        COLORREF at50, at51;  // (50, 50) and (51, 50)
    };
    const Case cases[] = {
        {1, 1, kRed, kRed},     {1, 2, kBlue, kBlue},
        {1, -4, kBlue, kBlue},  {1, 5, kBlue, kRed},      // pattern 4, the checkerboard
        {1, 0, kWhite, kWhite}, {1, 70, kWhite, kWhite},  // no such pattern
        {8, 1, kWhite, kWhite},                           // gradations keep their data but paint nothing
        {0, 1, kWhite, kWhite}, {21, 1, kWhite, kWhite},
    };
    for (const Case& k : cases) {
        PaintCanvas c;
        FillBrushPolygon(PlainBrush(k.kind, k.pattern), &c.dc, kSquare, 4);
        EXPECT_EQ(c.Pixel(50, 50), k.at50) << k.kind << " " << int(k.pattern);
        EXPECT_EQ(c.Pixel(51, 50), k.at51) << k.kind << " " << int(k.pattern);
    }
    // No outline: the pen is the null pen while the polygon fills.
    PaintCanvas c;
    FillBrushPolygon(PlainBrush(1, 1), &c.dc, kSquare, 4);
    EXPECT_EQ(c.Take({"SelectObject", "Polygon"}),
              (Lines{"SelectObject(pen(null, 1, #000000))", "SelectObject(brush(#ff0000))",
                     "Polygon(20,20 80,20 80,80 20,80)", "SelectObject(brush(#ffffff))",
                     "SelectObject(pen(solid, 1, #000000))"}));
}

TEST(FillPainter, RunsAndRectangles) {
    PaintCanvas c;
    const POINT runs[7] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 0}, {30, 0}, {25, 10}};
    const int lengths[2] = {4, 3};
    FillBrushRuns(PlainBrush(1, 2), &c.dc, runs, lengths, 2);
    EXPECT_EQ(c.Take({"Polygon"}), (Lines{"Polygon(0,0 10,0 10,10 0,10)", "Polygon(20,0 30,0 25,10)"}));
    FillBrushRect(PlainBrush(1, 2), &c.dc, 5, 5, 5, 50);
    EXPECT_EQ(c.Take({"Polygon"}).size(), 0u);
    FillBrushRect(PlainBrush(1, 2), &c.dc, 5, 5, 15, 50);
    EXPECT_EQ(c.Take({"Polygon"}), (Lines{"Polygon(5,5 5,50 15,50 15,5)"}));
}

namespace {

// A shown green shadow of the kind at (3, 3).
struct ShownShade : TLDShade {
    explicit ShownShade(signed char kind) {
        m_crShade = kGreen;
        m_nKind = kind;
        m_nOffsetX = 3;
        m_nOffsetY = 3;
        m_bShown = 1;
    }
};

}  // namespace

// The shadow is the polygon moved by the offsets, filled, and its outline stroked in the pen's
// shape, all in the shadow brush.
TEST(ShadePainter, MovedPolygonAndStroke) {
    struct Case {
        int penStyle, penWidth;
        signed char kind;
        Lines calls;
        const char* firstEdge;  // the top edge's stroke
    };
    const Case cases[] = {
        // No line: only the filled polygon.
        {0, 4, 1, {"SelectObject(brush(#008000))", "Polygon(23,23 83,23 83,83 23,83)"}, nullptr},
        // Axis-aligned edges are rectangles; a width of 4 joins its corners.
        {1,
         2,
         2,
         {"SelectObject(brush(pattern 8x8))", "Polygon(23,23 83,23 83,83 23,83)", "Rectangle(23, 22, 83, 24)",
          "Rectangle(82, 23, 84, 83)", "Rectangle(83, 82, 23, 84)", "Rectangle(22, 83, 24, 23)"},
         "Rectangle(23, 22, 83, 24)"},
        // A triple line on screen: a solid stroke 6 wide, its joins first.
        {9,
         8,
         1,
         {"SelectObject(brush(#008000))", "Polygon(23,23 83,23 83,83 23,83)",
          "Polygon(20,23 20,20 23,20 26,23 26,26 23,26)"},
         "Rectangle(23, 20, 83, 26)"},
    };
    for (const Case& k : cases) {
        PaintCanvas c;
        ShownShade shade(k.kind);
        TLShadeStroke stroke;
        stroke.penStyle = k.penStyle;
        stroke.penWidth = k.penWidth;
        stroke.closed = true;
        DrawShade(&shade, &c.dc, kSquare, 4, stroke);
        Lines calls =
            c.Take({"SelectObject(brush(#00", "SelectObject(brush(pattern", "Polygon", "Rectangle"});
        const auto edge =
            std::find_if(calls.begin(), calls.end(), [](const std::string& l) { return l[0] == 'R'; });
        EXPECT_EQ(edge == calls.end() ? "" : *edge, k.firstEdge ? k.firstEdge : "") << k.penStyle;
        if (calls.size() > k.calls.size()) calls.resize(k.calls.size());
        EXPECT_EQ(calls, k.calls) << k.penStyle;
    }
    // The pixels: kind 1 solid green at the offset; the shape's own place is left alone.
    PaintCanvas c;
    ShownShade shade(1);
    DrawShade(&shade, &c.dc, kSquare, 4, TLShadeStroke{0, 1, true, false});
    EXPECT_EQ(c.Pixel(82, 82), kGreen);
    EXPECT_EQ(c.Pixel(21, 21), kWhite);
}

TEST(ShadePainter, HiddenEmptyOrPatternlessPaintsNothing) {
    PaintCanvas c;
    ShownShade hidden(1);
    hidden.m_bShown = 0;
    DrawShade(&hidden, &c.dc, kSquare, 4, TLShadeStroke{});
    ShownShade shown(1);
    DrawShade(&shown, &c.dc, kSquare, 0, TLShadeStroke{});
    ShownShade beyond(100);
    DrawShade(&beyond, &c.dc, kSquare, 4, TLShadeStroke{});
    EXPECT_EQ(c.Take({"Polygon", "Rectangle"}).size(), 0u);
}

// Stroke shadows of slanted edges are bands; curves are discs.
TEST(ShadePainter, SlantedEdgesAndCurves) {
    PaintCanvas c;
    ShownShade shade(1);
    shade.m_nOffsetX = shade.m_nOffsetY = 0;
    const POINT slant[2] = {{0, 0}, {100, 100}};
    DrawShade(&shade, &c.dc, slant, 2, TLShadeStroke{1, 4, false, false});
    const Lines polygons = c.Take({"Polygon"});
    ASSERT_EQ(polygons.size(), 2u);  // the fill, then the band
    EXPECT_EQ(polygons[1], "Polygon(1,-1 101,99 99,101 -1,1)");
    const POINT curve[2] = {{10, 10}, {14, 10}};
    DrawShade(&shade, &c.dc, curve, 2, TLShadeStroke{1, 4, false, true});
    EXPECT_EQ(c.Take({"Ellipse"}).size(), 4u);
}
