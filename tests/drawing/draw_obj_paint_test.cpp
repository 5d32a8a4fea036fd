#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/block_list.h"
#include "drawing/draw_obj.h"
#include "drawing/paint_canvas.h"
#include "model/settings/draw_scale.h"

namespace {

using namespace memarchive;

// 96 dpi at 100 percent: 15 twips to a pixel.
TLDrawScale ScreenScale(int zoom = 100) {
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_nZoom = zoom;
    scale.m_nOriginX = scale.m_nOriginY = 0;
    return scale;
}

void PaintAt(TLDrawObj& obj, PaintCanvas& c, int mode = 0, int zoom = 100) {
    TLDrawScale scale = ScreenScale(zoom);
    obj.SetScale(scale.m_nDpiX, scale.m_nDpiY, scale.m_nZoom);
    obj.DrawAt(&c.dc, 0, 0, 0, 0, &scale, mode);
}

// A box from (300, 300) to (1500, 1200) twips: (20, 20) to (100, 80) pixels.
std::unique_ptr<TLDrawObj> Box(int kind) {
    auto obj = std::make_unique<TLDrawRoundRect>();
    const POINT from{300, 300}, to{1500, 1200};
    obj->BuildRoundRect(&from, &to, 0);
    obj->m_nObjKind = kind;
    return obj;
}

void ThinSolidPen(TLDrawObj& obj, int widthTwips) {
    obj.SetPen(1, widthTwips, kBlue, kRed, 2, 0);
}

void PlainFill(TLDrawObj& obj, signed char byte) {
    obj.SetBrush(1, kGreen, kRed, byte);
}

}  // namespace

// The plain shortcuts: a thin solid pen on an untransformed rectangle, a plain solid fill, no
// shadow. A round rectangle takes the fill shortcut but strokes through the pen painters unless it
// has no fill; a printer fills through the fill painter.
TEST(DrawObjPaint, ShortcutsAsPrimitives) {
    struct Case {
        const char* what;
        int kind;
        bool printing;
        bool filled;
        Lines calls;
    };
    const std::string box = "Polygon(20,20 100,20 100,80 20,80)";
    const Case cases[] = {
        {"rectangle",
         DRAW_RECTANGLE,
         false,
         true,
         {"SelectObject(pen(null, 1, #000000))", "SelectObject(brush(#ff0000))", box,
          "SelectObject(pen(solid, 3, #0000ff))", "SelectObject(brush(null))", box}},
        {"unfilled round rectangle",
         DRAW_ROUNDRECT,
         false,
         false,
         {"SelectObject(pen(solid, 3, #0000ff))", "SelectObject(brush(null))", box}},
        {"printer",
         DRAW_RECTANGLE,
         true,
         true,
         {"SaveDC()", "SelectObject(pen(null, 1, #000000))", "SelectObject(brush(#ff0000))", box,
          "SelectObject(pen(solid, 3, #0000ff))", "SelectObject(brush(null))", box}},
    };
    for (const Case& k : cases) {
        PaintCanvas c(k.printing);
        auto obj = Box(k.kind);
        ThinSolidPen(*obj, 45);
        if (k.filled) PlainFill(*obj, 1);
        PaintAt(*obj, c);
        Lines calls = c.Take({"SelectObject(pen(solid, 3", "SelectObject(pen(null",
                              "SelectObject(brush(#ff0000", "SelectObject(brush(null", "Polygon", "SaveDC"});
        EXPECT_EQ(calls, k.calls) << k.what;
    }
    // A filled round rectangle: the fill shortcut, then bands and joins of the pen painters.
    PaintCanvas c;
    auto round = Box(DRAW_ROUNDRECT);
    ThinSolidPen(*round, 45);
    PlainFill(*round, 1);
    PaintAt(*round, c);
    const Lines polygons = c.Take({"Polygon"});
    ASSERT_GT(polygons.size(), 2u);
    EXPECT_EQ(polygons[0], box);
    EXPECT_NE(polygons[1], box);
}

TEST(DrawObjPaint, DeviceLineWidthAndDashUnits) {
    TLDrawLine line;
    line.SetScale(96, 96, 100);
    EXPECT_EQ(line.DeviceLineWidth(1), 1);
    EXPECT_EQ(line.DeviceLineWidth(0), 1);
    EXPECT_EQ(line.DeviceLineWidth(1000), 11);  // 3 mm at the most
    // A thick-thin pen on a printer: the dash unit of its 17 bands.
    PaintCanvas printer(true);
    const POINT from{0, 0}, to{100, 0};
    line.BuildLine(&from, &to);
    line.SetPen(7, 1, kBlue, kRed, 2, 0);
    line.Draw(&printer.dc);
    EXPECT_EQ(line.m_pen.m_nDashUnit, line.DeviceLineWidth(17));
    EXPECT_EQ(line.m_shade.m_nDashUnit, line.DeviceLineWidth(17));
}

// Painting converts the object to device units and back: its records come out as they went in,
// but for the arrows' working fields.
TEST(DrawObjPaint, PaintingLeavesTheObjectAsItWas) {
    auto poly = std::make_unique<TLDrawPoly>();
    const POINT pts[4] = {{300, 300}, {1500, 450}, {900, 1200}, {1800, 1500}};
    poly->BuildPoly(pts, 4);
    poly->SetClosed(0);
    poly->SetPen(3, 60, kBlue, kRed, 5, 7);
    poly->SetArrowStyles(1, 6);
    poly->SetShade(kGreen, 2, 45, 60, 1);
    poly->SetCornerRadius(150);
    poly->Rotate(30, nullptr);
    const Bytes before = Store([&](CArchive& ar) { poly->Serialize(ar); });
    PaintCanvas c;
    PaintAt(*poly, c);
    EXPECT_FALSE(c.Take({"Polygon"}).empty());
    const Bytes after = Store([&](CArchive& ar) { poly->Serialize(ar); });
    const std::vector<StoredBlock> a = SplitBlocks(before), b = SplitBlocks(after);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].tag == DWORD(TAG_DARROW)) {
            // Tip, previous point, length and width are the last paint's; the style stays.
            EXPECT_EQ(Bytes(a[i].body.begin() + 24, a[i].body.end()),
                      Bytes(b[i].body.begin() + 24, b[i].body.end()));
            continue;
        }
        EXPECT_EQ(a[i].body, b[i].body) << "record " << i;
        EXPECT_EQ(a[i].extra, b[i].extra) << "record " << i;
    }
    EXPECT_EQ(poly->m_nDrawMode, 0);
    EXPECT_EQ(poly->m_bStateSaved, 0);
}

// A backup held by a tracking loop, the shadow alone with none shown, or too few points for the
// kind: nothing is painted.
TEST(DrawObjPaint, NothingToPaint) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TLDrawObj>()> make;
        int mode;
    };
    const Case cases[] = {
        {"backup held",
         [] {
             auto obj = Box(DRAW_RECTANGLE);
             obj->SaveState();
             return obj;
         },
         0},
        {"shadow pass without a shadow", [] { return Box(DRAW_RECTANGLE); }, 2},
        {"line of one point",
         [] {
             auto obj = std::make_unique<TLDrawLine>();
             const POINT p{300, 300};
             obj->SetPoints(&p, 1);
             obj->SetArrowStyles(1, 1);
             return std::unique_ptr<TLDrawObj>(std::move(obj));
         },
         0},
        {"arc of two points",
         [] {
             auto obj = std::make_unique<TLDrawArc>();
             const POINT p[2] = {{300, 300}, {600, 600}};
             obj->SetPoints(p, 2);
             obj->SetArrowStyles(1, 1);
             return std::unique_ptr<TLDrawObj>(std::move(obj));
         },
         0},
        {"polygon without points",
         [] {
             auto obj = std::make_unique<TLDrawPoly>();
             obj->SetShade(kGreen, 1, 45, 45, 1);
             PlainFill(*obj, 1);
             obj->SetClosed(1);
             return std::unique_ptr<TLDrawObj>(std::move(obj));
         },
         0},
    };
    for (const Case& k : cases) {
        PaintCanvas c;
        auto obj = k.make();
        PaintAt(*obj, c, k.mode);
        EXPECT_EQ(c.Take({"Polygon", "Polyline", "LineTo", "Ellipse", "Rectangle"}), Lines{}) << k.what;
        // The draw mode is the one asked for while the paint runs, and keeps it only when it stopped
        // at a backup.
        EXPECT_EQ(obj->m_nDrawMode, obj->m_bStateSaved ? k.mode : 0) << k.what;
    }
}

// An arrow pulls the line back to the head's base; the head is painted at the stored end, which is
// where it was afterwards.
TEST(DrawObjPaint, ArrowHeadsShortenTheLine) {
    PaintCanvas c;
    TLDrawLine line;
    const POINT from{300, 750}, to{3000, 750};  // (20, 50) to (200, 50)
    line.BuildLine(&from, &to);
    line.SetPen(1, 45, kBlue, kRed, 2, 0);
    line.SetArrowStyles(0, 1);
    PaintAt(line, c);
    // Width 3 gives a head 9 wide and 14 long: the band ends at x = 186.
    EXPECT_EQ(c.Take({"Polygon"}),
              (Lines{"Polygon(20,49 186,49 186,52 20,52)", "Polygon(200,50 186,54 186,50 186,45)",
                     "Polygon(200,50 186,54 186,50 186,45)"}));
    EXPECT_EQ(line.m_pPoints[1].x, 3000);
    EXPECT_EQ(line.m_pPoints[1].y, 750);
    EXPECT_EQ(c.Pixel(195, 50), kBlue);
}

// A two-point open polygon is stroked twice.
TEST(DrawObjPaint, TwoPointPolygonStrokedTwice) {
    PaintCanvas c;
    TLDrawPoly poly;
    const POINT pts[2] = {{300, 300}, {1500, 300}};
    poly.BuildPoly(pts, 2);
    poly.SetClosed(0);
    poly.SetPen(3, 90, kBlue, kRed, 2, 0);
    PaintAt(poly, c);
    const Lines polygons = c.Take({"Polygon"});
    ASSERT_FALSE(polygons.empty());
    EXPECT_EQ(polygons.size() % 2, 0u);
    EXPECT_EQ(Lines(polygons.begin(), polygons.begin() + long(polygons.size() / 2)),
              Lines(polygons.begin() + long(polygons.size() / 2), polygons.end()));
}

// Damaged geometry: coordinates at the ends of the range, a frame offset that would overflow them
// and shadow offsets too far for 16 bits paint without overflowing (the sanitizers watch), and the
// object comes out as it went in.
TEST(DrawObjPaint, DamagedGeometryPaintsWithoutOverflow) {
    PaintCanvas c;
    TLDrawPoly poly;
    const POINT pts[3] = {{2147483000, -2147483000}, {2147483647, 0}, {-2147483647, 2147483647}};
    poly.SetPoints(pts, 3);
    poly.SetClosed(1);
    poly.SetPen(3, 90, kBlue, kRed, 2, 0);
    PlainFill(poly, 1);
    poly.SetShade(kGreen, 1, 30000, -30000, 1);
    TLDrawScale scale = ScreenScale(400);
    poly.SetScale(96, 96, 400);
    poly.DrawAt(&c.dc, 2000000000, -2000000000, 0, 0, &scale, 0);
    EXPECT_EQ(poly.m_pPoints[1].x, 2147483647);
    EXPECT_EQ(poly.m_shade.m_nOffsetX, 30000);
    EXPECT_EQ(poly.m_shade.m_nOffsetY, -30000);
}

// The stroke bounds take the arrow heads in where they are painted: every pixel a small arc with
// arrow heads paints lies inside them, also at the end, whose head stands at the arc's last point
// and not at its centre.
TEST(DrawObjPaint, StrokeBoundsHoldTheArrowHeadsWherePainted) {
    for (const auto& styles : {std::pair{0, 1}, std::pair{1, 0}, std::pair{3, 6}}) {
        TLDrawArc arc;
        const POINT from{600, 600}, to{630, 630};
        arc.BuildArc(&from, &to);
        ThinSolidPen(arc, 15);
        arc.SetArrowStyles(styles.first, styles.second);
        RECT bounds;
        arc.GetStrokeBounds(&bounds);
        PaintCanvas c;
        PaintAt(arc, c);
        int painted = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                if (c.Pixel(x, y) == kWhite) continue;
                ++painted;
                // A pixel covers 15 twips; one pixel of rounding either way.
                EXPECT_GE(x, bounds.left / 15 - 1) << styles.first << "," << styles.second << " at " << x;
                EXPECT_LE(x, bounds.right / 15 + 1) << styles.first << "," << styles.second << " at " << x;
                EXPECT_GE(y, bounds.top / 15 - 1) << styles.first << "," << styles.second << " at " << y;
                EXPECT_LE(y, bounds.bottom / 15 + 1) << styles.first << "," << styles.second << " at " << y;
            }
        EXPECT_GT(painted, 0);
    }
}
