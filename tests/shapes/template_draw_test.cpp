/*
 * Paints templates onto an in-memory canvas and checks the result through pixels, recorded drawing
 * calls and the template's own fields. Most tests build a square path by hand, set pen, brush and
 * shade, and call DrawAt with a frame rect in twips and a scale that maps it to pixels. Afterwards
 * they check that the geometry is still in twips, since a template is painted repeatedly from the
 * same stored points. The rest cover when an outline is kept or resized, how pen styles and
 * hatching reach the canvas, and what saving state or drawing a silhouette does to a template.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drawing/paint_canvas.h"
#include "model/settings/draw_scale.h"
#include "shapes/template_families.h"

namespace {

// A closed square path of the side as stroke and fill, the logical rect its size.
void SquarePaths(TLTemplate& t, int side) {
    // Points and flags are parallel arrays, so each corner needs its flag at the same index. The
    // points are appended: calling this twice on one template would leave eight points, so the
    // tests use a fresh template for each call.
    const POINT corners[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    const BYTE flags[4] = {PF_MOVETO, PF_LINETO, PF_LINETO, PF_CLOSE};
    for (int i = 0; i < 4; ++i) {
        t.m_strokePoints.Add(corners[i]);
        t.m_strokeFlags.Add(flags[i]);
        t.m_fillPoints.Add(corners[i]);
        t.m_fillFlags.Add(flags[i]);
    }
    t.m_rcLogical = {0, 0, side, side};
}

// At 96 dpi and 100 % a pixel is 15 twips, so the 1440-twip square becomes 96 pixels.
TLDrawScale Scale96() {
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_nZoom = 100;
    return scale;
}

TEST(TemplateDraw, FillAndShadowPaintWhereTheFrameIs) {
    TLStar t;
    SquarePaths(t, 1440);
    t.m_nType = 401;
    // No pen, so the probes see only the fill and the shadow.
    t.SetPen(0, 0, 0, 0, 0, 0);
    t.SetBrush(1, kRed, kRed, 1);
    t.SetShade(kBlue, 2, 150, 150, 1);  // kind 2: the shadow colour
    TLDrawScale scale = Scale96();
    struct Case {
        int mode;
        COLORREF inside, shadowOnly;
    };
    // The square is 96 pixels at (96, 48); the shadow 10 pixels right and down.
    const Case cases[] = {{0, kRed, kBlue}, {1, kRed, kWhite}, {2, kBlue, kBlue}};
    // The square covers pixels 96 to 192 across and 48 to 144 down. (120, 70) is inside it; (198,
    // 150) is past its right and bottom edges but within the shadow, which reaches 202 and 154;
    // (90, 40) is outside both.
    for (const Case& c : cases) {
        PaintCanvas canvas(false, 300, 200);
        t.DrawAt(&canvas.dc, 1440, 720, 2880, 2160, &scale, c.mode);
        EXPECT_EQ(canvas.Pixel(120, 70), c.inside) << c.mode;
        EXPECT_EQ(canvas.Pixel(198, 150), c.shadowOnly) << c.mode;
        EXPECT_EQ(canvas.Pixel(90, 40), kWhite) << c.mode;
    }
    // Back in twips afterwards, draw mode and scale as they were.
    EXPECT_EQ(t.m_fillPoints[2].x, 1440);
    EXPECT_EQ(t.m_shade.m_nOffsetX, 150);
    EXPECT_EQ(t.m_nDrawMode, 0);
}

TEST(TemplateDraw, InvisibleBorderPaintsItsFaceOnTheFrameEveryTime) {
    // A table cell's border: no stroke, a face, built by its first paint.
    TLBorder border;
    border.m_nType = 0;
    border.SetBrush(1, kRed, kRed, 1);
    TLDrawScale scale = Scale96();
    // Zoom and origin both enter the mapping: 720 twips are 48 pixels, 72 at 150 %, and 79 with
    // the origin of 7. The width of 1440 twips becomes 144 pixels, which gives the right edge 223.
    scale.m_nZoom = 150;
    scale.m_nOriginX = 7;
    scale.m_nOriginY = 3;
    // 1440 x 720 twips at (720, 360): pixels [79, 223) x [39, 111) at 150 %.
    const struct {
        int x, y;
        COLORREF colour;
    } probes[] = {{79, 39, kRed},   {222, 110, kRed},   {78, 39, kWhite},
                  {79, 38, kWhite}, {223, 110, kWhite}, {222, 111, kWhite}};
    // The second pass starts from the outline the first one built, so points left in pixels or
    // scaled twice would show up here.
    for (int paint = 0; paint < 2; ++paint) {
        PaintCanvas canvas(false, 300, 200);
        border.DrawAt(&canvas.dc, 720, 360, 2160, 1080, &scale, 0);
        for (const auto& p : probes)
            EXPECT_EQ(canvas.Pixel(p.x, p.y), p.colour) << paint << ": " << p.x << "," << p.y;
        EXPECT_EQ(canvas.Take({"Polygon", "Polyline"}), Lines{"Polygon(79,39 79,111 223,111 223,39)"})
            << paint;
        // The outline stays in twips, the size of the frame; a shadow-only paint shows nothing.
        ASSERT_EQ(border.m_fillPoints.GetSize(), 4);
        EXPECT_EQ(border.m_fillPoints[2].x, 1440);
        EXPECT_EQ(border.m_fillPoints[2].y, 720);
        EXPECT_EQ(border.m_strokePoints.GetSize(), 0);
        EXPECT_EQ(border.m_rcTextBox.right, 1440);
        PaintCanvas shadowOnly(false, 300, 200);
        border.DrawAt(&shadowOnly.dc, 720, 360, 2160, 1080, &scale, 2);
        EXPECT_EQ(shadowOnly.Pixel(100, 60), kWhite);
        EXPECT_EQ(border.m_nDrawMode, 0);
    }
}

TEST(TemplateDraw, SizeWithinTenTwipsKeepsTheOutline) {
    TLDrawScale scale = Scale96();
    struct Case {
        int width;
        bool kept;
    };
    // The limit is inclusive in both directions: 1450 and 1430 differ from 1440 by exactly 10 and
    // keep the outline, while 11 either way does not.
    const Case cases[] = {{1450, true}, {1430, true}, {1451, false}, {1429, false}};
    for (const Case& c : cases) {
        // A star has no builder: its outline is stretched to a new size.
        TLStar star;
        SquarePaths(star, 1440);
        star.m_nType = 401;
        PaintCanvas canvas;
        star.DrawAt(&canvas.dc, 0, 0, c.width, 1440, &scale, 0);
        EXPECT_EQ(star.m_rcLogical.right, c.kept ? 1440 : c.width) << c.width;
        EXPECT_EQ(star.m_strokePoints[1].x, c.kept ? 1440 : c.width) << c.width;
        // A border takes the new size and builds its outline for it.
        TLBorder border;
        SquarePaths(border, 1440);
        border.m_nType = 5;
        border.DrawAt(&canvas.dc, 0, 0, c.width, 1440, &scale, 0);
        EXPECT_EQ(border.m_rcLogical.right, c.kept ? 1440 : c.width) << c.width;
        EXPECT_EQ(border.GetTemplateType(), 5);
    }
}

TEST(TemplateDraw, MultiLinePensOnlyForFrameLikeBorders) {
    TLDrawScale scale = Scale96();
    // Returns the drawing calls of one paint, so two results can differ only through the type and
    // the pen style.
    auto record = [&](TLTemplate& t, int type, int style) {
        SquarePaths(t, 1440);
        t.m_nType = type;
        t.SetPen(style, 30, kBlue, kRed, 2, 0);
        t.SetBrush(0, 0, 0, 0);
        PaintCanvas canvas;
        t.DrawAt(&canvas.dc, 0, 0, 1440, 1440, &scale, 0);
        return canvas.Take();
    };
    TLBlockArrow arrowSolid, arrowDouble;
    EXPECT_EQ(record(arrowDouble, 301, 7), record(arrowSolid, 301, 1));
    EXPECT_EQ(arrowDouble.m_pen.m_nStyle, 7);  // only for the paint
    TLBorder borderSolid, borderDouble;
    EXPECT_NE(record(borderDouble, 1, 7), record(borderSolid, 1, 1));
}

TEST(TemplateDraw, HatchPaintsInThePenColourDarkenedBy100) {
    TLStar t;
    t.m_nType = 401;
    t.m_rcLogical = {0, 0, 1440, 1440};
    const POINT corners[4] = {{0, 0}, {1440, 0}, {1440, 1440}, {0, 1440}};
    const BYTE flags[4] = {PF_MOVETO, PF_LINETO, PF_LINETO, PF_CLOSE};
    for (int i = 0; i < 4; ++i) {
        t.m_hatchPoints.Add(corners[i]);
        t.m_hatchFlags.Add(flags[i]);
    }
    // A lone move-to point encloses nothing, so any ink found below comes from the hatch path.
    t.m_strokePoints.Add(POINT{0, 0});
    t.m_strokeFlags.Add(PF_MOVETO);
    t.m_fillPoints.Add(POINT{0, 0});
    t.m_fillFlags.Add(PF_MOVETO);
    t.SetPen(0, 0, RGB(50, 150, 255), 0, 0, 0);
    t.SetBrush(0, 0, 0, 0);
    PaintCanvas canvas(false, 200, 200);
    // A colour other than the default, so that the last check can tell whether the paint put it
    // back.
    SetTextColor(canvas.dc.m_hDC, kGreen);
    TLDrawScale scale = Scale96();
    t.DrawAt(&canvas.dc, 0, 0, 1440, 1440, &scale, 0);
    int hatched = 0, other = 0;
    for (int y = 2; y < 90; ++y)
        for (int x = 2; x < 90; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            // Each channel drops by 100 and stops at zero: 50 gives 0, 150 gives 50 and 255 gives
            // 155.
            if (c == RGB(0, 50, 155))
                ++hatched;
            else if (c != kWhite)
                ++other;
        }
    EXPECT_GT(hatched, 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(canvas.Pixel(150, 150), kWhite);
    EXPECT_EQ(GetTextColor(canvas.dc.m_hDC), kGreen);
}

TEST(TemplateDraw, NothingIsPaintedWhileTrackingHoldsTheGeometry) {
    TLStar t;
    SquarePaths(t, 1440);
    t.m_nType = 401;
    t.SetBrush(1, kRed, kRed, 1);
    // Between SaveState and RestoreState the draw paints nothing.
    t.SaveState();
    PaintCanvas canvas;
    TLDrawScale scale = Scale96();
    t.DrawAt(&canvas.dc, 0, 0, 1440, 1440, &scale, 2);
    EXPECT_EQ(canvas.Pixel(50, 50), kWhite);
    // The mode passed in stays set here, whereas a completed paint leaves it at 0.
    EXPECT_EQ(t.m_nDrawMode, 2);
    t.m_strokePoints[1].x = 5;
    t.RestoreState();
    EXPECT_EQ(t.m_strokePoints[1].x, 1440);
}

}  // namespace

// A silhouette is painted at its rect in one colour and leaves the template as it was: a block
// arrow keeps its sizes, its outline and its connection points, so its next rebuild is the same.
TEST(TemplateDraw, SilhouetteLeavesTheTemplateAsItWas) {
    TLBlockArrow arrow;
    const RECT frame = {0, 0, 2000, 1000};
    arrow.SetFrameRect(&frame, -1);
    arrow.SetFrameRect(&frame, 302);
    const std::vector<int> sizes(arrow.m_nArrowParams, arrow.m_nArrowParams + 6);
    ASSERT_EQ(sizes, (std::vector<int>{666, 333, 1000, 500, 500, 250}));
    // Copied out, because the rebuild below writes the template's own array again.
    const std::vector<POINT> stroke(arrow.m_strokePoints.GetData(),
                                    arrow.m_strokePoints.GetData() + arrow.m_strokePoints.GetSize());
    const RECT logical = arrow.m_rcLogical;
    PaintCanvas c;
    arrow.DrawSilhouette(&c.dc, {100, 100, 200, 150}, kBlue);
    EXPECT_EQ(c.Pixel(150, 125), kBlue);
    EXPECT_EQ(c.Pixel(250, 125), kWhite);
    EXPECT_EQ(std::vector<int>(arrow.m_nArrowParams, arrow.m_nArrowParams + 6), sizes);
    EXPECT_TRUE(EqualRect(&arrow.m_rcLogical, &logical));
    // Same frame and type as before: had the silhouette altered the arrow's sizes, this rebuild
    // would give different points.
    arrow.SetFrameRect(&frame, 302);
    // The counts must match before the loop indexes both lists.
    ASSERT_EQ(arrow.m_strokePoints.GetSize(), INT_PTR(stroke.size()));
    for (size_t i = 0; i < stroke.size(); ++i) {
        EXPECT_EQ(arrow.m_strokePoints[INT_PTR(i)].x, stroke[i].x) << i;
        EXPECT_EQ(arrow.m_strokePoints[INT_PTR(i)].y, stroke[i].y) << i;
    }
}
