#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "drawing/paint_canvas.h"
#include "drawing/pen_painter.h"
#include "model/format/dpen.h"

namespace {

TLDPen PaintPen(int style, int width, signed char mode = 2, int dashUnit = 5) {
    TLDPen pen;
    pen.m_nStyle = style;
    pen.m_nWidth = width;
    pen.UpdateWidthParts();
    pen.m_nDashUnit = dashUnit;
    pen.m_nPaintMode = mode;
    pen.m_crLine = kBlue;
    pen.m_crSecond = kRed;
    return pen;
}

// The points of a recorded "Polygon(x,y x,y ...)" line.
std::vector<POINT> PolygonPoints(const std::string& line) {
    std::vector<POINT> out;
    std::istringstream in(line.substr(line.find('(') + 1));
    for (std::string pair; in >> pair;) {
        POINT p{};
        std::sscanf(pair.c_str(), "%d,%d", &p.x, &p.y);
        out.push_back(p);
    }
    return out;
}

}  // namespace

// A thick segment is a band turned to the segment: half the width above, the rest below.
TEST(PenPainter, SegmentBandsAndThinLines) {
    struct Case {
        int width;
        signed char mode;
        Lines expected;
    };
    const Case cases[] = {
        {7, 2, {"Polygon(0,-3 100,-3 100,4 0,4)", "SelectObject(pen(solid, 1, #000000))"}},
        // Width 1 paints as a band of 2 in a pattern mode; a solid mode draws a device line.
        {1, 4, {"Polygon(0,-1 100,-1 100,1 0,1)", "SelectObject(pen(solid, 1, #000000))"}},
        {1,
         2,
         {"SelectObject(pen(solid, 1, #0000ff))", "MoveToEx(0, 0)", "LineTo(100, 0)",
          "SelectObject(pen(solid, 1, #000000))"}},
    };
    for (const Case& k : cases) {
        PaintCanvas c;
        TLDPen pen = PaintPen(1, k.width, k.mode);
        const POINT line[2] = {{0, 0}, {100, 0}};
        TLPenPainter(&pen, &c.dc).DrawSolidPath(line, 2);
        EXPECT_EQ(c.Take({"Polygon", "SelectObject(pen(solid", "MoveToEx", "LineTo"}), k.expected) << k.width;
    }
}

// A bend gets a mitre from 31 degrees below 150 (and mirrored); sharper and flatter bends get the
// crossed quadrilateral that fills the two wedges between the band ends.
TEST(PenPainter, JoinsMitreOrFillTheWedges) {
    struct Case {
        POINT from;  // the vertex is (200, 150), the path goes on to (300, 150)
        int corners;
    };
    const Case cases[] = {
        {{200, 50}, 6},   // a right angle
        {{100, 90}, 6},   // 149 degrees
        {{100, 93}, 4},   // 150 degrees
        {{100, 140}, 4},  // nearly straight
        {{300, 110}, 4},  // a hairpin of about 20 degrees
        {{100, 212}, 6},  // 211 degrees
    };
    for (const Case& k : cases) {
        PaintCanvas c;
        TLDPen pen = PaintPen(1, 21);
        const POINT path[3] = {k.from, {200, 150}, {300, 150}};
        TLPenPainter(&pen, &c.dc).DrawSolidPath(path, 3);
        const Lines polygons = c.Take({"Polygon"});
        ASSERT_EQ(polygons.size(), 3u) << k.from.y;  // band, join, band
        const std::vector<POINT> join = PolygonPoints(polygons[1]);
        ASSERT_EQ(int(join.size()), k.corners) << k.from.x << "," << k.from.y;
        if (k.corners != 4) continue;
        // Both wedges are filled: the middle of each triangle between the crossing and two corners.
        PaintCanvas w;
        TLDPen wide = PaintPen(1, 21);
        TLPenPainter joinOnly(&wide, &w.dc);
        joinOnly.BeginPaint();
        joinOnly.DrawJoin(path[0], path[1], path[2]);
        joinOnly.EndPaint();
        const POINT a1 = join[0], a2 = join[1], c1 = join[2], c2 = join[3];
        // The vertex lies where the crossed edges a2-c1 and c2-a1 meet, near the vertex.
        const POINT x{200, 150};
        for (const POINT* t : {&a1, &c1}) {
            const POINT& u = t == &a1 ? a2 : c2;
            const int mx = (t->x + u.x + x.x) / 3, my = (t->y + u.y + x.y) / 3;
            if (std::abs(t->x - u.x) + std::abs(t->y - u.y) < 6) continue;  // too thin to probe
            EXPECT_EQ(w.Pixel(mx, my), kBlue) << k.from.y << " wedge at " << mx << "," << my;
        }
    }
}

TEST(PenPainter, NarrowPensDrawNoJoins) {
    for (int width : {2, 3}) {
        PaintCanvas c;
        TLDPen pen = PaintPen(1, width);
        const POINT path[3] = {{0, 0}, {100, 0}, {100, 100}};
        TLPenPainter(&pen, &c.dc).DrawSolidPath(path, 3);
        EXPECT_EQ(c.Take({"Polygon"}).size(), width == 2 ? 2u : 3u) << width;
    }
}

// Dashes run in steps of about one unit; the pattern's phase goes on across a vertex, and a dash
// across the vertex is painted up to it and again from it, with the join between.
TEST(PenPainter, DashesKeepTheirPhaseAcrossVertices) {
    PaintCanvas c;
    TLDPen pen = PaintPen(3, 4, 2, 5);
    const POINT path[3] = {{0, 0}, {40, 0}, {40, 40}};
    TLPenPainter(&pen, &c.dc).DrawDashedPath(path, 3);
    const Lines expected = {
        "Polygon(0,-2 19,-2 19,2 0,2)",              // steps 1-19
        "Polygon(29,-2 40,-2 40,2 29,2)",            // on again from step 30, up to the vertex
        "Polygon(40,-2 42,-2 42,0 38,0 38,2 40,2)",  // the mitre at the vertex
        "Polygon(42,0 42,9 38,9 38,0)",              // the same dash beyond the vertex
        "Polygon(42,19 42,39 38,39 38,19)",
    };
    EXPECT_EQ(c.Take({"Polygon"}), expected);
}

TEST(PenPainter, DashUnitZeroCountsAsOne) {
    PaintCanvas c;
    TLDPen pen = PaintPen(2, 4, 2, 0);
    const POINT path[2] = {{0, 0}, {8, 0}};
    TLPenPainter(&pen, &c.dc).DrawDashedPath(path, 2);
    EXPECT_EQ(pen.m_nDashUnit, 1);
    EXPECT_EQ(c.Take({"Polygon"}), (Lines{"Polygon(0,-2 1,-2 1,2 0,2)", "Polygon(3,-2 5,-2 5,2 3,2)",
                                          "Polygon(7,-2 8,-2 8,2 7,2)"}));
}

// A closed triangle: three joins, then three bands.
TEST(PenPainter, ClosedPathJoinsEveryVertex) {
    PaintCanvas c;
    TLDPen pen = PaintPen(1, 6);
    const POINT triangle[3] = {{50, 50}, {150, 50}, {100, 150}};
    TLPenPainter(&pen, &c.dc).DrawSolidClosedPath(triangle, 3);
    const Lines polygons = c.Take({"Polygon"});
    ASSERT_EQ(polygons.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PolygonPoints(polygons[size_t(i)]).size(), 6u) << i;
    EXPECT_EQ(polygons[3], "Polygon(50,47 150,47 150,53 50,53)");
}

// A path whose points are all one point paints zero-length bands and no joins; discs along a curve
// too long to walk become one band.
TEST(PenPainter, DegenerateAndHugePaths) {
    PaintCanvas c;
    TLDPen pen = PaintPen(1, 6);
    const POINT same[3] = {{10, 10}, {10, 10}, {10, 10}};
    TLPenPainter(&pen, &c.dc).DrawSolidPath(same, 3);
    for (const std::string& line : c.Take({"Polygon"})) EXPECT_EQ(line, "Polygon(10,7 10,7 10,13 10,13)");
    const POINT far[2] = {{0, 0}, {2000000, 0}};
    TLPenPainter(&pen, &c.dc).DrawRoundPath(far, 2);
    EXPECT_EQ(c.Take({"Polygon", "Ellipse"}), (Lines{"Polygon(0,-3 2000000,-3 2000000,3 0,3)"}));
}

// A paint mode whose pattern the table does not hold paints nothing; a pattern mode paints the
// pattern in the line colour on the second colour.
TEST(PenPainter, PaintModesChooseTheBrush) {
    for (int mode : {0, 65, -3}) {
        PaintCanvas c;
        TLDPen pen = PaintPen(1, 6, static_cast<signed char>(mode));
        const POINT line[2] = {{0, 50}, {100, 50}};
        TLPenPainter(&pen, &c.dc).DrawSolidPath(line, 2);
        EXPECT_EQ(c.Take({"Polygon"}).size(), 0u) << mode;
    }
    PaintCanvas c;
    TLDPen pen = PaintPen(1, 8, 5);  // pattern 4, the checkerboard
    const POINT line[2] = {{0, 50}, {100, 50}};
    TLPenPainter(&pen, &c.dc).DrawSolidPath(line, 2);
    EXPECT_NE(c.Pixel(40, 50), c.Pixel(41, 50));
    for (int x : {40, 41}) EXPECT_TRUE(c.Pixel(x, 50) == kBlue || c.Pixel(x, 50) == kRed) << x;
    EXPECT_EQ(GetTextColor(c.dc.m_hDC), RGB(0, 0, 0));  // put back
}
