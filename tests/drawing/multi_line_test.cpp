#include <gtest/gtest.h>

#include "drawing/multi_line_border.h"
#include "drawing/multi_line_pen.h"
#include "drawing/paint_canvas.h"
#include "model/format/grap_att.h"

namespace {

TLDPen BandPen(int style) {
    TLDPen pen;
    pen.m_nStyle = style;
    pen.m_crLine = kBlue;
    pen.m_crSecond = kRed;
    return pen;
}

const char* const kLineColour = "SelectObject(pen(solid, 1, #0000ff))";
const char* const kSecondColour = "SelectObject(pen(solid, 1, #ff0000))";

// The bands drawn, each as its colour ('L' line, 'S' second) and its polyline.
std::vector<std::string> Bands(PaintCanvas& c) {
    std::vector<std::string> out;
    std::string colour;
    for (const std::string& line : c.Take({"SelectObject(pen(solid, 1", "Polyline"})) {
        if (line.rfind("Polyline", 0) == 0)
            out.push_back(colour + " " + line);
        else if (line == kLineColour || line == kSecondColour)
            colour = line == kLineColour ? "L" : "S";
    }
    return out;
}

}  // namespace

// A straight line: one-unit bands at offsets from the line by the style's table; on screen the
// inner bands go first.
TEST(MultiLinePen, TwoPointBandsByStyle) {
    struct Case {
        int style;
        bool printing;
        Lines bands;
    };
    const Case cases[] = {
        {6,
         false,
         {"S Polyline(0,9 100,9)", "S Polyline(0,10 100,10)", "L Polyline(0,11 100,11)",
          "L Polyline(0,8 100,8)"}},
        {8,
         false,
         {"S Polyline(0,9 100,9)", "S Polyline(0,10 100,10)", "L Polyline(0,11 100,11)",
          "L Polyline(0,12 100,12)", "L Polyline(0,8 100,8)"}},
        {7,
         false,
         {"S Polyline(0,10 100,10)", "S Polyline(0,11 100,11)", "L Polyline(0,12 100,12)",
          "L Polyline(0,8 100,8)", "L Polyline(0,9 100,9)"}},
    };
    for (const Case& k : cases) {
        PaintCanvas c(k.printing);
        const POINT line[2] = {{0, 10}, {100, 10}};
        DrawMultiLine(BandPen(k.style), &c.dc, line, 2);
        EXPECT_EQ(Bands(c), k.bands) << k.style;
    }
}

// A printer's triple line has 18 bands and leaves 1, 6, 10 and 12 undrawn; its thick-thin line
// four line bands, a gap, ten second-colour bands, a gap and a line band.
TEST(MultiLinePen, PrinterBands) {
    struct Case {
        int style;
        const char* bands;  // by band from y = 1
    };
    const Case cases[] = {{9, "L-SSSS-LLL-S-SSSSL"}, {7, "LLLL-SSSSSSSSSS-L"}};
    for (const Case& k : cases) {
        PaintCanvas c(true);
        const POINT line[2] = {{0, 10}, {100, 10}};
        DrawMultiLine(BandPen(k.style), &c.dc, line, 2);
        std::string seen(std::strlen(k.bands), '-');
        const int half = int(seen.size()) / 2;
        for (const std::string& band : Bands(c)) {
            int x0, y, x1, y1;
            ASSERT_EQ(std::sscanf(band.c_str() + 2, "Polyline(%d,%d %d,%d)", &x0, &y, &x1, &y1), 4) << band;
            seen[size_t(y - 10 + half)] = band[0];
        }
        EXPECT_EQ(seen, k.bands) << k.style;
    }
}

// Around a right angle every band meets its continuation at the crossing of their offset lines;
// a path with repeated points is drawn over its distinct points; other styles draw nothing.
TEST(MultiLinePen, PathsMitreAndSkipRepeats) {
    PaintCanvas c;
    const POINT corner[3] = {{0, 0}, {100, 0}, {100, 100}};
    DrawMultiLine(BandPen(6), &c.dc, corner, 3);
    const Lines bands = Bands(c);
    ASSERT_EQ(bands.size(), 8u);
    EXPECT_EQ(bands[0], "L Polyline(0,-2 102,-2)");
    EXPECT_EQ(bands[3], "L Polyline(0,1 99,1)");
    EXPECT_EQ(bands[4], "L Polyline(102,-2 102,100)");
    EXPECT_EQ(bands[7], "L Polyline(99,1 99,100)");

    const POINT twoDistinct[3] = {{0, 10}, {100, 10}, {100, 10}};
    DrawMultiLine(BandPen(6), &c.dc, twoDistinct, 3);
    EXPECT_EQ(Bands(c).size(), 4u);
    const POINT oneDistinct[3] = {{5, 5}, {5, 5}, {5, 5}};
    DrawMultiLine(BandPen(6), &c.dc, oneDistinct, 3);
    DrawMultiLineClosed(BandPen(6), &c.dc, oneDistinct, 3);
    const POINT line[2] = {{0, 10}, {100, 10}};
    DrawMultiLine(BandPen(3), &c.dc, line, 2);
    EXPECT_EQ(Bands(c).size(), 0u);
}

TEST(MultiLinePen, ClosedPathsGoRoundEveryCorner) {
    PaintCanvas c;
    const POINT square[4] = {{10, 10}, {110, 10}, {110, 110}, {10, 110}};
    DrawMultiLineClosed(BandPen(6), &c.dc, square, 4);
    const Lines bands = Bands(c);
    ASSERT_EQ(bands.size(), 16u);
    // Band 0 of the top edge, drawn last of its four, runs between the mitres of both corners.
    EXPECT_EQ(bands[3], "L Polyline(8,8 112,8)");
}

// Table borders: rows of one unit open the style's gaps in a solid band; the neighbour codes choose
// which end keeps its outer line.
TEST(MultiLineBorder, RowPaintersByNeighbourCodes) {
    struct Case {
        int style, a, b;
        int result;
        Lines rows;
    };
    const Case cases[] = {
        {5, 2, -1, 1, {"L Polyline(102,-2 102,52)", "S Polyline(101,1 101,51)", "S Polyline(100,1 100,51)"}},
        {5, -1, -1, 1, {"S Polyline(101,1 101,51)", "S Polyline(100,1 100,51)", "L Polyline(99,-2 99,52)"}},
        {5, 0, 6, 1, {"S Polyline(101,1 101,51)", "S Polyline(100,1 100,51)", "L Polyline(99,-2 99,52)"}},
        {5, 6, 6, 1, {"L Polyline(102,-2 102,52)", "S Polyline(101,1 101,51)", "S Polyline(100,1 100,51)"}},
        {5, 6, 7, 1, {"S Polyline(101,1 101,51)", "S Polyline(100,1 100,51)"}},
        {5, 2, 3, 0, {}},
        {4, -1, -1, 0, {}},
        {9, -1, -1, 0, {}},
    };
    for (const Case& k : cases) {
        PaintCanvas c;
        TLGrapAtt att;
        att.m_pen = BandPen(1);
        EXPECT_EQ(DrawMultiLinePath(&att, &c.dc, k.style, k.a, k.b, 100, 0, 100, 50), k.result)
            << k.style << k.a << k.b;
        EXPECT_EQ(Bands(c), k.rows) << k.style << " " << k.a << " " << k.b;
        EXPECT_EQ(att.m_pen.m_nStyle, k.style >= 5 && k.style <= 8 ? k.style + 1 : 1);
    }
}

// On a printer the triple line's gaps are rows 2-5, 11 and 13-16.
TEST(MultiLineBorder, PrinterTripleLineGaps) {
    PaintCanvas c(true);
    TLGrapAtt att;
    att.m_pen = BandPen(1);
    EXPECT_EQ(DrawMultiLineGapsOnly(&att, &c.dc, 100, 0, 100, 50, 9), 1);
    std::string xs;
    for (const std::string& row : Bands(c)) {
        EXPECT_EQ(row[0], 'S') << row;
        int x0, y0;
        ASSERT_EQ(std::sscanf(row.c_str() + 2, "Polyline(%d,%d", &x0, &y0), 2);
        EXPECT_EQ(y0, 2) << row;
        xs += std::to_string(x0) + " ";
    }
    // Row j lies at x = 100 + 9 - j.
    EXPECT_EQ(xs, "107 106 105 104 98 96 95 94 93 ");
}
