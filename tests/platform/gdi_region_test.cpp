/*
 * Checks region arithmetic and the way regions limit drawing. The first tests combine, move and
 * query regions directly, judging a result by its type, its bounding box and sample points. The
 * later ones make regions the clip of a DC, paint over a larger area and look at which pixels
 * changed. Two of them draw on a surface of their own, where a device clip set from outside works
 * together with the clip that the application selects, saves and restores.
 */
#include <gtest/gtest.h>

#include "gdi_test_canvas.h"
#include "platform/win/rect.h"

namespace {

RECT Box(HRGN rgn) {
    RECT r;
    GetRgnBox(rgn, &r);
    return r;
}

}  // namespace

TEST(GdiRegion, CombineModes) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn replaces the contents of an existing region, so the destination has to be created
    // first, even if empty.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int type;
        RECT box;
        POINT in, out;
    };
    // The sample points tell a region from its box: for OR, (12, 2) is inside the box but in
    // neither square. DIFF leaves an L shape whose box is still the whole of a. COPY takes a and
    // ignores b, and (10, 10) is outside because right and bottom edges are exclusive.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {0, 0}, {10, 10}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, k.mode), k.type) << k.mode;
        RECT box = Box(out);
        EXPECT_TRUE(EqualRect(&box, &k.box)) << k.mode;
        EXPECT_TRUE(PtInRegion(out, k.in.x, k.in.y)) << k.mode;
        EXPECT_FALSE(PtInRegion(out, k.out.x, k.out.y)) << k.mode;
    }
    // A difference that removes everything is empty; XOR of a region with itself too.
    EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(out, b, b, RGN_XOR), NULLREGION);
    // Two halves joined again are the one rectangle.
    HRGN left = CreateRectRgn(0, 0, 5, 10), right = CreateRectRgn(5, 0, 10, 10);
    // The halves must be merged into one rectangle, not kept as two neighbours, for the type to be
    // simple and the region to equal a.
    EXPECT_EQ(CombineRgn(out, left, right, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(out, a));
    // 77 is not the handle of a region made here, and the call has to report that as an error.
    EXPECT_EQ(CombineRgn(out, a, reinterpret_cast<HRGN>(uintptr_t{77}), RGN_AND), ERROR);
    for (HRGN h : {a, b, out, left, right}) DeleteObject(h);
}

// The common part of two rectangles: inside either, sharing only an edge or a corner, apart, or
// with an empty one; and of a rectangle with a holed region, which keeps the hole.
TEST(GdiRegion, IntersectionsOfRectangles) {
    struct Case {
        const char* name;
        RECT a, b;
        int type;
        RECT box;
    };
    // Right and bottom edges are exclusive, so rectangles ending and starting at x = 5 share no
    // pixel. An empty result has a box of all zeros, not a zero-width strip at the shared edge.
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 3, 15, 8}, SIMPLEREGION, {5, 3, 10, 8}},
        {"inside", {2, 2, 4, 4}, {0, 0, 10, 10}, SIMPLEREGION, {2, 2, 4, 4}},
        {"sharing an edge", {0, 0, 5, 10}, {5, 0, 10, 10}, NULLREGION, {0, 0, 0, 0}},
        {"sharing a corner", {0, 0, 5, 5}, {5, 5, 9, 9}, NULLREGION, {0, 0, 0, 0}},
        {"apart", {0, 0, 3, 3}, {6, 0, 9, 3}, NULLREGION, {0, 0, 0, 0}},
        {"with an empty one", {0, 0, 10, 10}, {4, 4, 4, 4}, NULLREGION, {0, 0, 0, 0}},
    };
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    for (const Case& k : cases) {
        HRGN a = CreateRectRgnIndirect(&k.a), b = CreateRectRgnIndirect(&k.b);
        EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), k.type) << k.name;
        RECT box = Box(out);
        EXPECT_TRUE(EqualRect(&box, &k.box)) << k.name;
        DeleteObject(a);
        DeleteObject(b);
    }
    HRGN holed = CreateRectRgn(0, 0, 20, 20), hole = CreateRectRgn(8, 8, 12, 12),
         a = CreateRectRgn(5, 5, 15, 15);
    CombineRgn(holed, holed, hole, RGN_DIFF);
    EXPECT_EQ(CombineRgn(out, a, holed, RGN_AND), COMPLEXREGION);
    // Only (6, 6) lies in both: (9, 9) falls in the hole, and (16, 16) is in the holed region but
    // past the edge of a.
    EXPECT_TRUE(PtInRegion(out, 6, 6));
    EXPECT_FALSE(PtInRegion(out, 9, 9));
    EXPECT_FALSE(PtInRegion(out, 16, 16));
    for (HRGN h : {out, holed, hole, a}) DeleteObject(h);
}

TEST(GdiRegion, ShapesOffsetAndRectTests) {
    // The slanted side runs along x + y = 20. The first rectangle starts at 14 + 14 = 28 and
    // misses the triangle, though it lies in the bounding box; the second starts at 8 + 8 = 16 and
    // touches it.
    POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
    EXPECT_TRUE(PtInRegion(t, 1, 1));
    EXPECT_FALSE(PtInRegion(t, 15, 15));
    EXPECT_FALSE(PtInRegion(t, 20, 0));
    RECT r{14, 14, 18, 18};
    EXPECT_FALSE(RectInRegion(t, &r));
    r = RECT{8, 8, 12, 12};
    EXPECT_TRUE(RectInRegion(t, &r));
    EXPECT_EQ(OffsetRgn(t, 100, 50), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(t, 101, 51));

    HRGN e = CreateEllipticRgn(0, 0, 10, 20);
    RECT box = Box(e);
    RECT want{0, 0, 10, 20};
    EXPECT_TRUE(EqualRect(&box, &want));
    EXPECT_TRUE(PtInRegion(e, 5, 10));
    // The box corners lie outside the curve even though the box spans the full 10 by 20.
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_FALSE(PtInRegion(e, 9, 19));
    DeleteObject(t);
    DeleteObject(e);
}

TEST(GdiRegion, ClipRegionsLimitDrawing) {
    TestCanvas c(20, 20);
    HRGN rgn = CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(SelectClipRgn(c.dc(), rgn), SIMPLEREGION);
    // This cuts a hole into the clip just selected; the 10 by 10 square minus the hole is no
    // longer one rectangle.
    EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 2, 4, 4), COMPLEXREGION);
    PatBlt(c.dc(), 0, 0, 20, 20, BLACKNESS);
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(c.At(3, 3), RGB(255, 255, 255));
    EXPECT_EQ(c.At(12, 12), RGB(255, 255, 255));
    RECT inside{2, 2, 4, 4}, partly{8, 8, 12, 12}, outside{12, 0, 14, 5};
    // The rectangle fills exactly the hole, so no part of it is visible. GetClipBox below still
    // reports the full square, since a box cannot show a hole.
    EXPECT_FALSE(RectVisible(c.dc(), &inside));
    EXPECT_TRUE(RectVisible(c.dc(), &partly));
    EXPECT_FALSE(RectVisible(c.dc(), &outside));
    RECT box;
    GetClipBox(c.dc(), &box);
    RECT want{0, 0, 10, 10};
    EXPECT_TRUE(EqualRect(&box, &want));
    // A null region removes the application clip, and the whole canvas can be drawn on again.
    EXPECT_EQ(SelectClipRgn(c.dc(), nullptr), SIMPLEREGION);
    EXPECT_TRUE(PtVisible(c.dc(), 15, 15));
    DeleteObject(rgn);
}

TEST(GdiRegion, DeviceClipStaysApartFromTheApplicationClip) {
    GdiSurface screen;
    screen.Allocate(20, 20, 0xFFFFFF);
    // The DC draws straight into the test's own surface, so screen has to outlive it.
    HDC hdc = GdiCreateSurfaceDC(&screen);
    HRGN visible = CreateRectRgn(0, 0, 10, 20);
    GdiSetDeviceClip(hdc, visible);
    // The clip still works after this, so the DC cannot depend on the caller's region staying
    // alive.
    DeleteObject(visible);
    // Removing the application's clip does not make the hidden part visible.
    SelectClipRgn(hdc, nullptr);
    PatBlt(hdc, 0, 0, 20, 20, BLACKNESS);
    EXPECT_EQ(screen.Row(5)[5], 0u);
    EXPECT_EQ(screen.Row(5)[15], 0xFFFFFFu);
    // The two clips apply together: (2, 2) is inside both and turns white, while (8, 8) is inside
    // the device clip only and stays black.
    IntersectClipRect(hdc, 0, 0, 5, 5);
    PatBlt(hdc, 0, 0, 20, 20, WHITENESS);
    EXPECT_EQ(screen.Row(2)[2], 0xFFFFFFu);
    EXPECT_EQ(screen.Row(8)[8], 0u);
    DeleteDC(hdc);
}

TEST(GdiRegion, ARestoredStateTakesItsClipBackButNotPastADeviceClipChange) {
    GdiSurface screen;
    screen.Allocate(20, 20, 0xFFFFFF);
    HDC hdc = GdiCreateSurfaceDC(&screen);
    EXPECT_TRUE(PtVisible(hdc, 15, 15));
    const int outer = SaveDC(hdc);
    const int inner = SaveDC(hdc);
    IntersectClipRect(hdc, 0, 0, 5, 5);
    EXPECT_FALSE(PtVisible(hdc, 15, 15));
    // Restoring the inner state undoes the 5 by 5 clip but leaves the outer state saved for later.
    EXPECT_TRUE(RestoreDC(hdc, inner));
    EXPECT_TRUE(PtVisible(hdc, 15, 15));
    // The device clip narrows while the outer state is saved: restoring it keeps the narrower clip.
    HRGN visible = CreateRectRgn(0, 0, 10, 20);
    GdiSetDeviceClip(hdc, visible);
    DeleteObject(visible);
    // The outer state was saved when (15, 15) was visible, yet it must not bring back pixels the
    // device clip has since taken away.
    EXPECT_TRUE(RestoreDC(hdc, outer));
    EXPECT_FALSE(PtVisible(hdc, 15, 15));
    PatBlt(hdc, 0, 0, 20, 20, BLACKNESS);
    EXPECT_EQ(screen.Row(5)[5], 0u);
    EXPECT_EQ(screen.Row(5)[15], 0xFFFFFFu);
    DeleteDC(hdc);
}

TEST(GdiRegion, SolidFillsUnderAHoledClipPaintEverywhereButTheHole) {
    // A clip like a window's frame around its client area: rectangles wholly in the frame, across
    // the hole and past the clip's edge each fill exactly the pixels the clip lets through.
    const RECT fills[] = {{10, 0, 16, 16}, {0, 10, 16, 14}, {2, 2, 10, 10}, {14, 14, 20, 20}, {4, 4, 8, 8}};
    // The fill from (2, 2) to (10, 10) loses the 16 pixels of the hole and paints 48; the one
    // starting at (14, 14) keeps just 4 inside the clip; the last is the hole itself and paints
    // nothing.
    for (const RECT& fill : fills) {
        TestCanvas c(20, 20);
        HRGN rgn = CreateRectRgn(0, 0, 16, 16);
        // Selecting a region replaces the previous clip, so the hole has to be cut out afterwards.
        SelectClipRgn(c.dc(), rgn);
        ExcludeClipRect(c.dc(), 4, 4, 8, 8);
        FillRect(c.dc(), &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        int wrong = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const POINT p{x, y};
                const RECT clip{0, 0, 16, 16}, hole{4, 4, 8, 8};
                const bool painted = PtInRect(&fill, p) && PtInRect(&clip, p) && !PtInRect(&hole, p);
                wrong += c.At(x, y) != (painted ? RGB(0, 0, 0) : RGB(255, 255, 255));
            }
        EXPECT_EQ(wrong, 0) << fill.left << "," << fill.top << "," << fill.right << "," << fill.bottom;
        DeleteObject(rgn);
    }
}
