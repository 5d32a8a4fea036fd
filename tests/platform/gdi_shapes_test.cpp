#include <gtest/gtest.h>

#include <algorithm>

#include "gdi_test_canvas.h"
#include "platform/win/rect.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// Fills the canvas with a pattern of different colours so that raster operations have something to change.
void Scribble(TestCanvas& c) {
    for (int y = 0; y < c.surface().m_cy; ++y)
        for (int x = 0; x < c.surface().m_cx; ++x)
            c.surface().Row(y)[x] = static_cast<uint32_t>(x * 7919 + y * 104729) & 0xFFFFFF;
}

// Selects into the canvas no clip (kind 0), a rectangle (1) or the rectangle with a hole (2); the
// region, or null for none.
HRGN SelectTestClip(TestCanvas& c, int kind) {
    if (!kind) return nullptr;
    HRGN clip = CreateRectRgn(4, 7, 40, 51);
    if (kind == 2) {
        HRGN hole = CreateRectRgn(12, 20, 20, 33);
        CombineRgn(clip, clip, hole, RGN_DIFF);
        DeleteObject(hole);
    }
    SelectClipRgn(c.dc(), clip);
    return clip;
}

}  // namespace

TEST(GdiShapes, RectangleAndEllipseLeaveOutRightAndBottomEdge) {
    for (bool ellipse : {false, true}) {
        TestCanvas c(40, 40);
        SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
        if (ellipse)
            Ellipse(c.dc(), 10, 10, 20, 16);
        else
            Rectangle(c.dc(), 10, 10, 20, 16);
        RECT box = c.InkBox();
        EXPECT_EQ(box.left, 10);
        EXPECT_EQ(box.top, 10);
        EXPECT_EQ(box.right, 20) << "ellipse " << ellipse;
        EXPECT_EQ(box.bottom, 16) << "ellipse " << ellipse;

        // Without a pen the shape is one pixel smaller again on those sides.
        TestCanvas n(40, 40);
        SelectObject(n.dc(), GetStockObject(NULL_PEN));
        SelectObject(n.dc(), GetStockObject(BLACK_BRUSH));
        if (ellipse)
            Ellipse(n.dc(), 10, 10, 20, 16);
        else
            Rectangle(n.dc(), 10, 10, 20, 16);
        box = n.InkBox();
        EXPECT_EQ(box.right, 19);
        EXPECT_EQ(box.bottom, 15);
    }
}

TEST(GdiShapes, RectangleOutlineAndFillUseTheirOwnColours) {
    TestCanvas c(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(c.dc(), pen);
    HGDIOBJ oldBrush = SelectObject(c.dc(), brush);
    Rectangle(c.dc(), 2, 2, 8, 8);
    EXPECT_EQ(c.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.At(7, 7), RGB(255, 0, 0));
    EXPECT_EQ(c.At(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(c.At(8, 4), kWhite);
    EXPECT_EQ(SelectObject(c.dc(), oldPen), pen);
    EXPECT_EQ(SelectObject(c.dc(), oldBrush), brush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiShapes, LineLeavesOutItsEndPointSoPolylinesJoinOnce) {
    TestCanvas c(20, 20);
    MoveToEx(c.dc(), 2, 5, nullptr);
    LineTo(c.dc(), 10, 5);
    EXPECT_EQ(c.At(2, 5), kBlack);
    EXPECT_EQ(c.At(9, 5), kBlack);
    EXPECT_EQ(c.At(10, 5), kWhite);
    POINT cur;
    GetCurrentPositionEx(c.dc(), &cur);
    EXPECT_EQ(cur.x, 10);

    // An XOR polyline that turns a corner inverts the corner pixel once.
    SetROP2(c.dc(), R2_XORPEN);
    SelectObject(c.dc(), GetStockObject(WHITE_PEN));
    POINT pts[] = {{2, 10}, {8, 10}, {8, 16}};
    Polyline(c.dc(), pts, 3);
    EXPECT_EQ(c.At(8, 10), kBlack);
    EXPECT_EQ(c.At(8, 15), kBlack);
    EXPECT_EQ(c.At(8, 16), kWhite);
}

TEST(GdiShapes, XorDrawingTwiceRestoresEveryPixelAlsoUnderAClip) {
    TestCanvas c(64, 64);
    Scribble(c);
    std::vector<uint32_t> before = c.Pixels();
    HRGN clip = CreateEllipticRgn(5, 5, 50, 40);
    SelectClipRgn(c.dc(), clip);
    DeleteObject(clip);  // the DC keeps its own copy
    HFONT font = CreateFontW(-18, 0, 0, 0, FW_BOLD, 0, 1, 0, HANGUL_CHARSET, 0, 0, 0, 0, u"돋움");
    HGDIOBJ oldFont = SelectObject(c.dc(), font);
    HPEN wide = CreatePen(PS_SOLID, 5, RGB(0, 255, 128));
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(200, 10, 10));
    SetROP2(c.dc(), R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        for (HPEN pen : {wide, dotted}) {
            SelectObject(c.dc(), pen);
            POINT pts[] = {{0, 0}, {60, 20}, {10, 50}, {50, 60}};
            Polyline(c.dc(), pts, 4);
            MoveToEx(c.dc(), 3, 60, nullptr);
            LineTo(c.dc(), 63, 2);
            Ellipse(c.dc(), 8, 8, 40, 30);
            Rectangle(c.dc(), 20, 15, 62, 45);
        }
        // Text follows the raster operation too, without grey edges that would not undo.
        TextOutW(c.dc(), 2, 30, u"글자 Ab", 5);
        PatBlt(c.dc(), 4, 4, 30, 50, DSTINVERT);
        RECT r{10, 10, 30, 20};
        InvertRect(c.dc(), &r);
        DrawFocusRect(c.dc(), &r);
        if (pass == 0) {
            EXPECT_NE(c.Pixels(), before);
        }
    }
    EXPECT_EQ(c.Pixels(), before);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    DeleteObject(dotted);
    SelectObject(c.dc(), oldFont);
    DeleteObject(font);

    // R2_NOTXORPEN and R2_NOT undo themselves the same way.
    for (int rop : {R2_NOTXORPEN, R2_NOT}) {
        SetROP2(c.dc(), rop);
        for (int pass = 0; pass < 2; ++pass) Rectangle(c.dc(), 0, 0, 50, 50);
        EXPECT_EQ(c.Pixels(), before) << rop;
    }
}

TEST(GdiShapes, PatternBrushTakesTextColourForZeroBitsAndBackgroundForOnes) {
    // Rows alternate 0x55 and 0xAA: a checkerboard; rows of a one-bit bitmap are padded to 16 bits.
    BYTE bits[16];
    for (int i = 0; i < 8; ++i) {
        bits[i * 2] = i % 2 ? 0xAA : 0x55;
        bits[i * 2 + 1] = 0;
    }
    HBITMAP bmp = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(bmp);
    DeleteObject(bmp);  // the brush keeps the pattern
    TestCanvas c(16, 16);
    SetTextColor(c.dc(), RGB(255, 0, 0));
    SetBkColor(c.dc(), RGB(0, 0, 255));
    RECT r{0, 0, 16, 16};
    FillRect(c.dc(), &r, brush);
    // Row 0 is 0x55 = 01010101: x 0 is a 0 bit, x 1 a 1 bit.
    EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.At(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(c.At(8, 0), RGB(255, 0, 0));  // the pattern repeats every 8 pixels

    // Changing the colours changes what the same brush paints.
    SetTextColor(c.dc(), RGB(0, 128, 0));
    SetBkColor(c.dc(), RGB(255, 255, 0));
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    HGDIOBJ old = SelectObject(c.dc(), brush);
    Rectangle(c.dc(), 0, 0, 17, 17);
    EXPECT_EQ(c.At(0, 0), RGB(0, 128, 0));
    EXPECT_EQ(c.At(1, 0), RGB(255, 255, 0));
    SelectObject(c.dc(), old);
    DeleteObject(brush);
}

// Tall rectangles of a pattern whose rows all differ, with the brush origin moved, under no clip, a
// rectangular clip and a clip with a hole: every pixel is the pattern's at its place, wide or one
// pixel across, however many times the pattern repeats down the rectangle.
TEST(GdiShapes, PatternRectanglesRepeatDownEveryRowUnderTheClip) {
    BYTE bits[16] = {};
    for (int i = 0; i < 8; ++i) bits[i * 2] = static_cast<BYTE>(0x80 >> i | (i == 3 ? 0x0F : 0));
    HBITMAP bmp = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(bmp);
    DeleteObject(bmp);
    struct Case {
        const char* name;
        RECT shape;
        int clip;  // 0 none, 1 a rectangle, 2 a rectangle with a hole
        bool fillRect;
    };
    const Case cases[] = {
        {"wide", {3, 2, 45, 58}, 0, false},
        {"one column", {17, 1, 18, 59}, 0, false},
        {"short", {5, 5, 30, 9}, 0, true},
        {"clipped", {0, 0, 48, 60}, 1, false},
        {"one column clipped", {9, 0, 10, 60}, 1, true},
        {"holed", {0, 0, 48, 60}, 2, true},
    };
    for (const Case& k : cases) {
        TestCanvas c(48, 60);
        SetTextColor(c.dc(), kBlack);
        SetBkColor(c.dc(), RGB(0, 0, 255));
        SetBrushOrgEx(c.dc(), 3, 5, nullptr);
        HRGN clip = SelectTestClip(c, k.clip);
        if (k.fillRect) {
            FillRect(c.dc(), &k.shape, brush);
        } else {
            SelectObject(c.dc(), GetStockObject(NULL_PEN));
            HGDIOBJ old = SelectObject(c.dc(), brush);
            Rectangle(c.dc(), k.shape.left, k.shape.top, k.shape.right + 1, k.shape.bottom + 1);
            SelectObject(c.dc(), old);
        }
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 48; ++x) {
                const POINT at{x, y};
                bool inside = PtInRect(&k.shape, at);
                if (clip) inside = inside && PtInRegion(clip, x, y);
                const int bit = bits[((y - 5 + 8) % 8) * 2] >> (7 - (x - 3 + 8) % 8) & 1;
                const COLORREF want = !inside ? kWhite : bit ? RGB(0, 0, 255) : kBlack;
                wrong += c.At(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << k.name;
        if (clip) DeleteObject(clip);
    }
    DeleteObject(brush);
}

// Upright thin solid lines, drawn down or up, copied or XORed over a scribble, under no clip, a
// rectangular clip and a clip with a hole: each row's pixel of the line inside the clip changes,
// the end point and everything else stay as they were.
TEST(GdiShapes, UprightThinLinesPaintTheirColumnUnderTheClip) {
    struct Case {
        const char* name;
        int x, from, to;
        int clip;  // 0 none, 1 a rectangle, 2 a rectangle with a hole
        int rop;
    };
    const Case cases[] = {
        {"down", 10, 3, 50, 0, R2_COPYPEN},
        {"up", 11, 50, 3, 0, R2_COPYPEN},
        {"down clipped", 12, 0, 60, 1, R2_COPYPEN},
        {"up clipped, xor", 13, 59, 0, 1, R2_XORPEN},
        {"through the hole", 15, 2, 58, 2, R2_COPYPEN},
        {"xor through the hole", 16, 57, 1, 2, R2_XORPEN},
        {"outside the clip", 45, 0, 60, 1, R2_COPYPEN},
    };
    const COLORREF kPen = RGB(0, 0x80, 0xFF);
    for (const Case& k : cases) {
        TestCanvas c(48, 60);
        Scribble(c);
        const std::vector<uint32_t> before = c.Pixels();
        HRGN clip = SelectTestClip(c, k.clip);
        HPEN pen = CreatePen(PS_SOLID, 0, kPen);
        HGDIOBJ old = SelectObject(c.dc(), pen);
        SetROP2(c.dc(), k.rop);
        MoveToEx(c.dc(), k.x, k.from, nullptr);
        LineTo(c.dc(), k.x, k.to);
        SelectObject(c.dc(), old);
        DeleteObject(pen);
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 48; ++x) {
                const bool onLine =
                    x == k.x && y != k.to && y >= std::min(k.from, k.to) && y <= std::max(k.from, k.to);
                const bool painted = onLine && (!clip || PtInRegion(clip, x, y));
                const COLORREF was = PixelToColor(before[size_t(y * 48 + x)]);
                const COLORREF want = !painted ? was : k.rop == R2_XORPEN ? was ^ kPen : kPen;
                wrong += c.At(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << k.name;
        if (clip) DeleteObject(clip);
    }
}

TEST(GdiShapes, PolygonFillRules) {
    // A pentagram: its centre is enclosed twice, so alternate mode leaves it out and winding fills it.
    POINT star[] = {{30, 2}, {48, 56}, {2, 22}, {58, 22}, {12, 56}};
    for (int mode : {ALTERNATE, WINDING}) {
        TestCanvas c(60, 60);
        SelectObject(c.dc(), GetStockObject(NULL_PEN));
        SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(c.dc(), mode);
        Polygon(c.dc(), star, 5);
        EXPECT_EQ(c.At(30, 32), mode == WINDING ? kBlack : kWhite);
        EXPECT_EQ(c.At(30, 10), kBlack);  // a point of the star
        EXPECT_EQ(c.At(5, 50), kWhite);
    }
    // Two overlapping squares of PolyPolygon, drawn in the same direction: the overlap is a hole in
    // alternate mode only.
    POINT squares[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {10, 10}, {30, 10}, {30, 30}, {10, 30}};
    INT counts[] = {4, 4};
    for (int mode : {ALTERNATE, WINDING}) {
        TestCanvas c(40, 40);
        SelectObject(c.dc(), GetStockObject(NULL_PEN));
        SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(c.dc(), mode);
        PolyPolygon(c.dc(), squares, counts, 2);
        EXPECT_EQ(c.At(15, 15), mode == WINDING ? kBlack : kWhite);
        EXPECT_EQ(c.At(5, 5), kBlack);
        EXPECT_EQ(c.At(25, 25), kBlack);
        EXPECT_EQ(c.At(20, 5), kWhite);  // right edge left out
    }
}

TEST(GdiShapes, StyledThinPenFillsGapsWithBackgroundWhenOpaque) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        TestCanvas c(40, 4);
        HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
        SelectObject(c.dc(), pen);
        SetBkColor(c.dc(), RGB(0, 0, 255));
        SetBkMode(c.dc(), mode);
        MoveToEx(c.dc(), 0, 1, nullptr);
        LineTo(c.dc(), 40, 1);
        int red = 0, blue = 0, white = 0;
        for (int x = 0; x < 40; ++x) {
            COLORREF p = c.At(x, 1);
            red += p == RGB(255, 0, 0);
            blue += p == RGB(0, 0, 255);
            white += p == kWhite;
        }
        EXPECT_GT(red, 10);
        EXPECT_LT(red, 30);
        EXPECT_EQ(mode == OPAQUE ? blue : white, 40 - red);
        SelectObject(c.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(GdiShapes, LevelAndUprightStyledLinesPaintTheirStepsOneByOne) {
    // Each line drawn whole and drawn as one-pixel steps, its style carried on from a line before
    // it, partly clipped: the same pixels, dashes and opaque gaps alike.
    struct Line {
        POINT a, b;
    };
    const Line lines[] = {{{2, 20}, {77, 20}}, {{77, 21}, {2, 21}}, {{30, 1}, {30, 58}}, {{31, 58}, {31, 1}}};
    for (int style : {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT}) {
        for (const Line& line : lines) {
            TestCanvas whole(80, 60), steps(80, 60);
            HPEN pen = CreatePen(style, 1, RGB(255, 0, 0));
            for (TestCanvas* c : {&whole, &steps}) {
                SelectObject(c->dc(), pen);
                SetBkMode(c->dc(), OPAQUE);
                SetBkColor(c->dc(), RGB(0, 0, 255));
                IntersectClipRect(c->dc(), 5, 4, 70, 50);
                MoveToEx(c->dc(), 0, 55, nullptr);
                LineTo(c->dc(), 7, 55);
                MoveToEx(c->dc(), line.a.x, line.a.y, nullptr);
            }
            LineTo(whole.dc(), line.b.x, line.b.y);
            const int dx = line.b.x > line.a.x ? 1 : line.b.x < line.a.x ? -1 : 0;
            const int dy = line.b.y > line.a.y ? 1 : line.b.y < line.a.y ? -1 : 0;
            for (POINT p = line.a; p.x != line.b.x || p.y != line.b.y;) {
                p = {p.x + dx, p.y + dy};
                LineTo(steps.dc(), p.x, p.y);
            }
            EXPECT_EQ(whole.Pixels(), steps.Pixels())
                << "style " << style << ", line from (" << line.a.x << ", " << line.a.y << ")";
            for (TestCanvas* c : {&whole, &steps}) SelectObject(c->dc(), GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
    }
}

TEST(GdiShapes, WidePenIsCentredOnTheLine) {
    TestCanvas c(30, 12);
    HPEN pen = CreatePen(PS_SOLID, 3, kBlack);
    SelectObject(c.dc(), pen);
    MoveToEx(c.dc(), 11, 5, nullptr);
    LineTo(c.dc(), 19, 5);
    RECT box = c.InkBox();
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.bottom, 7);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 21);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(GdiShapes, WideUprightPenPaintsEachRowOfItsLength) {
    // Under a rectangular clip and under a round one that holds the whole line alike: two pixels of
    // every row along the line, none beside them.
    TestCanvas boxed(30, 50), round(30, 50);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0x80, 0x80, 0x80));
    IntersectClipRect(boxed.dc(), 0, 0, 30, 50);
    HRGN clip = CreateEllipticRgn(-60, -20, 80, 70);
    SelectClipRgn(round.dc(), clip);
    DeleteObject(clip);
    for (TestCanvas* c : {&boxed, &round}) {
        SelectObject(c->dc(), pen);
        MoveToEx(c->dc(), 10, 2, nullptr);
        LineTo(c->dc(), 10, 45);
    }
    for (int y = 3; y < 44; ++y) {
        EXPECT_EQ(boxed.At(8, y), kWhite) << y;
        EXPECT_EQ(boxed.At(9, y), RGB(0x80, 0x80, 0x80)) << y;
        EXPECT_EQ(boxed.At(10, y), RGB(0x80, 0x80, 0x80)) << y;
        EXPECT_EQ(boxed.At(11, y), kWhite) << y;
    }
    EXPECT_EQ(boxed.Pixels(), round.Pixels());
    for (TestCanvas* c : {&boxed, &round}) SelectObject(c->dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(GdiShapes, PieAndArcStayInsideTheirQuarter) {
    TestCanvas c(40, 40);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    // From the top (12 o'clock) counter-clockwise to the left (9 o'clock): the upper-left quarter.
    Pie(c.dc(), 0, 0, 40, 40, 20, 0, 0, 20);
    EXPECT_EQ(c.At(10, 10), kBlack);
    EXPECT_EQ(c.At(30, 10), kWhite);
    EXPECT_EQ(c.At(10, 30), kWhite);
    EXPECT_EQ(c.At(30, 30), kWhite);
    TestCanvas a(40, 40);
    Arc(a.dc(), 0, 0, 40, 40, 40, 20, 20, 0);  // upper-right quarter of the outline only
    RECT box = a.InkBox();
    EXPECT_GE(box.left, 19);
    EXPECT_LE(box.bottom, 21);
    EXPECT_EQ(a.At(30, 10), kWhite);  // not filled
}

TEST(GdiShapes, HandlesAreCheckedBeforeUse) {
    TestCanvas c(8, 8);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    // Stale, made-up and wrong-kind handles are refused.
    EXPECT_EQ(SelectObject(c.dc(), pen), nullptr);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(c.dc(), reinterpret_cast<HGDIOBJ>(uintptr_t{0x1234})), nullptr);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(pen), GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(DeleteObject(c.dc()));
    EXPECT_FALSE(Rectangle(reinterpret_cast<HDC>(uintptr_t{99}), 0, 0, 1, 1));

    // An object deleted while selected stays usable by the DC until it is replaced.
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ old = SelectObject(c.dc(), brush);
    EXPECT_TRUE(DeleteObject(brush));
    Rectangle(c.dc(), 0, 0, 8, 8);
    EXPECT_EQ(c.At(3, 3), RGB(0, 255, 0));
    SelectObject(c.dc(), old);

    // A bitmap goes into one memory DC at a time.
    HBITMAP bmp = CreateCompatibleBitmap(nullptr, 4, 4);
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HGDIOBJ first = SelectObject(a, bmp);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(SelectObject(b, bmp), nullptr);
    SelectObject(a, first);
    EXPECT_NE(SelectObject(b, bmp), nullptr);
    DeleteDC(a);
    DeleteDC(b);
    DeleteObject(bmp);
}

TEST(GdiShapes, SaveAndRestoreTheState) {
    TestCanvas c(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    int saved = SaveDC(c.dc());
    SelectObject(c.dc(), pen);
    SetTextColor(c.dc(), RGB(1, 2, 3));
    SetViewportOrgEx(c.dc(), 5, 5, nullptr);
    IntersectClipRect(c.dc(), 0, 0, 2, 2);
    EXPECT_TRUE(RestoreDC(c.dc(), saved));
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(0, 0, 0));
    EXPECT_TRUE(PtVisible(c.dc(), 10, 10));
    EXPECT_FALSE(RestoreDC(c.dc(), saved));  // already popped
    DeleteObject(pen);
}

TEST(GdiShapes, ViewportAndWindowOriginsMoveDrawing) {
    TestCanvas c(20, 20);
    SetViewportOrgEx(c.dc(), 10, 10, nullptr);
    SetWindowOrgEx(c.dc(), 2, 2, nullptr);
    SetPixel(c.dc(), 2, 2, RGB(9, 9, 9));
    EXPECT_EQ(c.At(10, 10), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(c.dc(), 2, 2), RGB(9, 9, 9));
}

TEST(GdiShapes, FramesAndEdges) {
    TestCanvas c(20, 20);
    RECT r{2, 2, 10, 10};
    FrameRect(c.dc(), &r, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1));
    EXPECT_EQ(c.At(2, 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(9, 9), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(5, 5), kWhite);

    RECT e{0, 0, 20, 20};
    DrawEdge(c.dc(), &e, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(19, 19), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(e.left, 1);
    EXPECT_EQ(e.bottom, 19);

    RECT b{0, 0, 20, 20};
    DrawFrameControl(c.dc(), &b, DFC_BUTTON, DFCS_BUTTONPUSH);
    EXPECT_EQ(c.At(10, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(c.At(19, 19), GetSysColor(COLOR_3DDKSHADOW));
}

TEST(GdiShapes, HugeCoordinatesCostOnlyTheVisiblePart) {
    TestCanvas c(20, 20);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    const int big = 2000000000;
    Ellipse(c.dc(), -big, -big, big, big);
    EXPECT_EQ(c.At(10, 10), RGB(0, 0, 0));
    HPEN wide = CreatePen(PS_SOLID, 7, RGB(255, 0, 0));
    SelectObject(c.dc(), wide);
    MoveToEx(c.dc(), -big, 10, nullptr);
    LineTo(c.dc(), big, 10);
    EXPECT_EQ(c.At(5, 10), RGB(255, 0, 0));
    RoundRect(c.dc(), -big, -big, big, big, big, big);
    Pie(c.dc(), -big, -big, big, big, 0, -big, -big, 0);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    RECT r{-big, -big, big, big};
    DrawFocusRect(c.dc(), &r);
    FrameRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetViewportOrgEx(c.dc(), big, big, nullptr);
    Rectangle(c.dc(), big, big, -big, -big);
    DeleteObject(wide);
}

// A line under a clip rectangle paints exactly the pixels of the unclipped line inside it, in every
// direction and slope, through, past, beside and just off the rectangle, with plain and dotted thin
// pens (the dots keep their phase however much of the line the clip leaves out) and wide ones.
TEST(GdiShapes, ClippedLineIsTheUnclippedLineInsideTheClip) {
    struct Case {
        POINT a, b;
    };
    const Case cases[] = {
        {{2, 30}, {78, 30}},     {{78, 31}, {2, 31}},     {{40, 2}, {40, 58}},
        {{41, 58}, {41, 2}},  // through
        {{2, 5}, {78, 5}},       {{2, 55}, {78, 55}},     {{5, 2}, {5, 58}},
        {{75, 58}, {75, 2}},  // beside
        {{19, 5}, {19, 55}},     {{60, 55}, {60, 5}},     {{5, 17}, {75, 17}},
        {{75, 42}, {5, 42}},  // just off
        {{0, 0}, {79, 59}},      {{79, 59}, {0, 0}},      {{0, 59}, {79, 0}},
        {{79, 0}, {0, 59}},  // diagonals
        {{3, 20}, {77, 37}},     {{77, 37}, {3, 20}},     {{30, 1}, {47, 58}},
        {{47, 58}, {30, 1}},  // shallow, steep
        {{-500, 25}, {900, 36}}, {{35, -900}, {44, 700}}, {{2, 40}, {78, 15}},
        {{60, 2}, {20, 58}},     {{25, 18}, {26, 44}},    {{21, 21}, {59, 39}},
        {{10, 10}, {29, 21}},    {{61, 41}, {70, 50}},  // corners
    };
    const RECT clip{20, 18, 60, 42};
    const struct { int style, width; } pens[] = {{PS_SOLID, 1}, {PS_DOT, 1}, {PS_SOLID, 3}, {PS_SOLID, 4}};
    for (const auto [style, width] : pens) {
        for (const Case& k : cases) {
            TestCanvas whole(80, 60), clipped(80, 60);
            HPEN pen = CreatePen(style, width, RGB(255, 0, 0));
            for (TestCanvas* c : {&whole, &clipped}) {
                SelectObject(c->dc(), pen);
                SetBkMode(c->dc(), OPAQUE);
                SetBkColor(c->dc(), RGB(0, 0, 255));
            }
            IntersectClipRect(clipped.dc(), clip.left, clip.top, clip.right, clip.bottom);
            for (TestCanvas* c : {&whole, &clipped}) {
                MoveToEx(c->dc(), k.a.x, k.a.y, nullptr);
                LineTo(c->dc(), k.b.x, k.b.y);
            }
            int differ = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 80; ++x) {
                    const POINT p{x, y};
                    const COLORREF want = PtInRect(&clip, p) ? whole.At(x, y) : kWhite;
                    differ += clipped.At(x, y) != want;
                }
            EXPECT_EQ(differ, 0) << "style " << style << ", width " << width << ", line (" << k.a.x << ", "
                                 << k.a.y << ") to (" << k.b.x << ", " << k.b.y << ")";
            for (TestCanvas* c : {&whole, &clipped}) SelectObject(c->dc(), GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
    }
}
