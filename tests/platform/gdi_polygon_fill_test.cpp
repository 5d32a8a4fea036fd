// Polygon fills against a pixel-by-pixel reference: a pixel is filled when its centre lies inside by
// the fill mode, counting the crossings of its row's centre line at or left of the pixel's own start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gdi_test_canvas.h"

namespace {

// Width and height of the square canvas. Several shapes reach its edges and one runs past them.
const int kFillCanvas = 64;

// The points of all polygons in a case lie one after another, and counts says how many belong to
// each, so the counts must add up to the number of points.
struct FillCase {
    const char* name;
    std::vector<POINT> points;
    std::vector<INT> counts;
};

// The pixel column where a crossing at x starts to count.
LONG CrossingColumn(double x) {
    // A pixel counts a crossing once its centre is at or right of it: x = 5.5 gives column 5, the
    // centre of pixel 5, while 5.6 gives column 6.
    return static_cast<LONG>(std::ceil(x - 0.5));
}

bool ReferenceInside(const FillCase& c, int mode, int px, int py) {
    // Vertices have whole coordinates and the centre line lies at a half, so the line never passes
    // through a vertex.
    const double yc = py + 0.5;
    int winding = 0, crossings = 0;
    size_t at = 0;
    for (INT n : c.counts) {
        for (INT i = 0; i < n; ++i) {
            // The modulo joins the last point back to the first, closing each polygon on its own.
            POINT a = c.points[at + size_t(i)], b = c.points[at + size_t((i + 1) % n)];
            // A horizontal edge cannot cross the centre line, and it would divide by zero below.
            if (a.y == b.y) continue;
            // Downward edges count +1 and upward ones -1. The swap puts the upper end in a, so dir
            // has to remember the original direction.
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            if (!(a.y <= yc && yc < b.y)) continue;
            // In the first sliver, the edge from (0, 10) to (63, 11) meets the centre line of row
            // 10 at x = 31.5, which counts from column 31. The left edge counts from column 0, so
            // pixels 0 to 30 are filled.
            const double x =
                a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
            if (CrossingColumn(x) <= px) {
                winding += dir;
                ++crossings;
            }
        }
        at += size_t(n);
    }
    // The modes part where two squares wound the same way overlap: two crossings are even, so
    // ALTERNATE leaves the pixel empty, while the winding of -2 is not zero and WINDING fills it.
    // A hole wound the other way sums to 0 and stays empty in both.
    return mode == WINDING ? winding != 0 : crossings % 2 == 1;
}

std::vector<FillCase> FillCases() {
    return {
        {"convex triangle", {{5, 3}, {58, 20}, {17, 61}}, {3}},
        {"rectangle clockwise", {{7, 9}, {41, 9}, {41, 30}, {7, 30}}, {4}},
        {"rectangle counter-clockwise, starting upright", {{50, 2}, {50, 60}, {3, 60}, {3, 2}}, {4}},
        {"rectangle off the canvas", {{-20, -5}, {30, -5}, {30, 90}, {-20, 90}}, {4}},
        {"concave arrow", {{2, 30}, {30, 2}, {30, 20}, {62, 20}, {62, 40}, {30, 40}, {30, 58}}, {7}},
        {"concave comb", {{2, 2}, {60, 2}, {60, 60}, {45, 10}, {30, 60}, {15, 10}, {2, 60}}, {7}},
        {"self-crossing star", {{32, 1}, {51, 60}, {1, 23}, {63, 23}, {13, 60}}, {5}},
        {"bow tie", {{3, 3}, {60, 55}, {60, 3}, {3, 55}}, {4}},
        {"spiral folding over itself",
         {{5, 5},
          {59, 5},
          {59, 59},
          {12, 59},
          {12, 14},
          {50, 14},
          {50, 50},
          {20, 50},
          {20, 22},
          {40, 22},
          {40, 40},
          {30, 40},
          {30, 2}},
         {13}},
        {"square with a hole wound the other way",
         {{4, 4}, {60, 4}, {60, 60}, {4, 60}, {20, 20}, {20, 44}, {44, 44}, {44, 20}},
         {4, 4}},
        {"two squares overlapping, same way",
         {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {20, 20}, {63, 20}, {63, 63}, {20, 63}},
         {4, 4}},
        {"thin slivers", {{0, 10}, {63, 11}, {0, 12}, {10, 0}, {11, 63}, {12, 0}}, {3, 3}},
        {"two points only", {{5, 5}, {50, 40}}, {2}},
    };
}

// Without a pen no outline is drawn, so the black pixels on the white canvas are exactly those of
// the fill.
void DrawCase(TestCanvas& canvas, const FillCase& c, int mode) {
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(canvas.dc(), mode);
    PolyPolygon(canvas.dc(), c.points.data(), c.counts.data(), static_cast<int>(c.counts.size()));
}

TEST(GdiPolygonFill, EveryPixelAsTheReferenceInBothModes) {
    for (const FillCase& c : FillCases()) {
        for (int mode : {ALTERNATE, WINDING}) {
            SCOPED_TRACE(std::string(c.name) + (mode == WINDING ? ", winding" : ", alternate"));
            TestCanvas canvas(kFillCanvas, kFillCanvas);
            DrawCase(canvas, c, mode);
            // Mismatches are counted and checked once per case and mode, so a broken fill gives
            // one failure rather than thousands.
            int wrong = 0, filled = 0;
            for (int y = 0; y < kFillCanvas; ++y)
                for (int x = 0; x < kFillCanvas; ++x) {
                    const bool inside = ReferenceInside(c, mode, x, y);
                    filled += inside;
                    wrong += (canvas.At(x, y) == RGB(0, 0, 0)) != inside;
                }
            EXPECT_EQ(wrong, 0);
            // The polygon of two points encloses nothing, so an empty result is right for it; the
            // others must fill something, or the comparison would prove little.
            if (c.counts[0] > 2) {
                EXPECT_GT(filled, 0);
            }
        }
    }
}

// Under a clip of two separate rectangles the fill is the reference's pixels inside the clip.
TEST(GdiPolygonFill, ClippedToAComplexRegion) {
    // Rows 20 to 39 cross both rectangles, so a single run of fill there may have to be cut into
    // two separate spans.
    const RECT parts[2] = {{3, 5, 25, 40}, {33, 20, 60, 62}};
    for (const FillCase& c : FillCases()) {
        SCOPED_TRACE(c.name);
        TestCanvas canvas(kFillCanvas, kFillCanvas);
        HRGN clip = CreateRectRgnIndirect(&parts[0]);
        HRGN second = CreateRectRgnIndirect(&parts[1]);
        CombineRgn(clip, clip, second, RGN_OR);
        SelectClipRgn(canvas.dc(), clip);
        DrawCase(canvas, c, WINDING);
        int wrong = 0;
        for (int y = 0; y < kFillCanvas; ++y)
            for (int x = 0; x < kFillCanvas; ++x) {
                const POINT p{x, y};
                // PtInRect leaves out the right and bottom edges, as the regions do.
                const bool clipped = PtInRect(&parts[0], p) || PtInRect(&parts[1], p);
                const bool inside = clipped && ReferenceInside(c, WINDING, x, y);
                wrong += (canvas.At(x, y) == RGB(0, 0, 0)) != inside;
            }
        EXPECT_EQ(wrong, 0);
        DeleteObject(second);
        DeleteObject(clip);
    }
}

}  // namespace
