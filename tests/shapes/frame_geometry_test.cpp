/*
 * Drives a frame through its two descriptions of itself: the upright rectangle, and the four
 * corners that carry rotation and slant. SetRect is the link between them, stretching the corners'
 * bounding box onto the new rectangle, while turning or slanting touches the corners alone. Later
 * checks rest on that pair: hit tests, bounds with margins and borders, containment, fitting to
 * paper, and the shape a code selects. Several tests build on the state left by their earlier
 * steps, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "common/table_frame.h"
#include "drawing/draw_obj.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/settings/paper_size.h"
#include "shapes/template.h"

namespace {

// POINT has no equality operator; this copy has one, so whole outlines compare in a single
// EXPECT_EQ.
struct Pt {
    LONG x, y;
    bool operator==(const Pt&) const = default;
};

// Keeps the order of m_ptCorner, which for an upright frame is top left, top right, bottom right,
// bottom left.
std::vector<Pt> Corners(const TLFrame& f) {
    std::vector<Pt> out;
    for (const POINT& p : f.m_ptCorner) out.push_back({p.x, p.y});
    return out;
}

// Takes the rectangle by value so that callers can write it as a braced list, while SetRect needs
// an address.
void PlaceFrame(TLFrame& f, RECT r) {
    f.SetRect(&r, TRUE);
}

}  // namespace

TEST(FrameGeometry, CornersFollowTheRectangle) {
    TLFrame f(FRAME_TEXTBOX);
    PlaceFrame(f, {100, 200, 1100, 700});  // the unit square stretches onto the first rectangle
    EXPECT_EQ(Corners(f), (std::vector<Pt>{{100, 200}, {1100, 200}, {1100, 700}, {100, 700}}));
    PlaceFrame(f, {0, 0, 500, 1000});
    EXPECT_EQ(Corners(f), (std::vector<Pt>{{0, 0}, {500, 0}, {500, 1000}, {0, 1000}}));

    // Table and cell frames never move their corners.
    for (BYTE kind : {FRAME_TABLE, FRAME_CELL}) {
        TLFrame t(kind);
        PlaceFrame(t, {100, 100, 200, 200});
        // 1000,1000 is the bottom right of the untouched unit square; only m_rect took the new
        // values.
        EXPECT_EQ(Corners(t)[2], (Pt{1000, 1000})) << int(kind);
        EXPECT_EQ(t.m_rect.right, 200);
    }

    // From a box of zero width, x scales by the new width itself.
    TLFrame z;
    const POINT p = {300, 0}, q = {300, 1000};
    z.SetCorners(&p, &p, &q, &q);
    z.MapCorners(300, 0, 300, 1000, 0, 0, 40, 1000);
    // The corner sits at the old box's middle, so its offset is 0 whatever the scale, and it lands
    // on the new middle: 20 of 0 to 40.
    EXPECT_EQ(Corners(z)[0], (Pt{20, 0}));
}

TEST(FrameGeometry, RotationTruncatesTowardZero) {
    TLFrame f(FRAME_RECTANGLE);
    PlaceFrame(f, {0, 0, 2000, 1000});
    f.Rotate(90, nullptr);
    EXPECT_EQ(f.m_ptPivot.x, 1000);
    EXPECT_EQ(f.m_ptPivot.y, 500);
    // The exact answer for the first corner is (500,1500). Its x offset from the pivot comes out a
    // hair short of -500, truncates to -499, and gives 1000 - 499 = 501. Offsets are cut before
    // the pivot is added, hence the other stray units too.
    EXPECT_EQ(Corners(f), (std::vector<Pt>{{501, 1500}, {500, -499}, {1499, -500}, {1500, 1499}}));
    EXPECT_EQ(f.m_rect.right, 2000);  // the rectangle waits for the next SetRect

    // The rotated outline's box is stretched onto the next rectangle.
    PlaceFrame(f, {1000, 0, 3000, 1000});
    RECT box;
    f.GetCornersBoundRect(&box);
    EXPECT_EQ(box.left, 1000);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 3000);
    EXPECT_EQ(box.bottom, 1000);
    // The turned box runs from 500 to 1500 in x and becomes 2000 wide, so x doubles: 1000 + (501 -
    // 500) * 2 = 1002. The stray unit from the rotation is scaled along.
    EXPECT_EQ(Corners(f)[0], (Pt{1002, 1000}));
}

TEST(FrameGeometry, Slant) {
    TLFrame f(FRAME_RECTANGLE);
    PlaceFrame(f, {0, 0, 1000, 1000});
    f.ShearCorners(0, 1, 2, nullptr);  // along x about the bottom left
    // The top edge lies 1000 above the pivot and shifts by 1000 * 1/2 = 500; the bottom edge is
    // level with it and stays.
    EXPECT_EQ(Corners(f), (std::vector<Pt>{{-500, 0}, {500, 0}, {1000, 1000}, {0, 1000}}));
    EXPECT_EQ(f.m_ptPivot.y, 1000);
    f.ShearCorners(3, 2, 1, nullptr);  // along y about the top left
    // x counts from the rectangle's left edge at 0, not from the slanted corner at -500: 500 * 1/2
    // = 250.
    EXPECT_EQ(Corners(f)[1], (Pt{500, 250}));

    // A zero divisor slants nothing.
    const auto before = Corners(f);
    // The divisor is the last number for a slant along x and the middle one along y, so each call
    // puts its zero in a different place.
    f.ShearCorners(1, 5, 0, nullptr);
    f.ShearCorners(2, 0, 5, nullptr);
    EXPECT_EQ(Corners(f), before);
}

TEST(FrameGeometry, HandlesAndVertices) {
    TLFrame f(FRAME_RECTANGLE);
    PlaceFrame(f, {1000, 1000, 3000, 1010});
    // The frame is only 10 high, so handles crowd together and the order of testing decides. The
    // last case lies inside the frame but near no handle, which gives -1.
    const struct {
        POINT pt;
        int tolerance;
        int handle;
    } cases[] = {
        {{940, 940}, 0, 1},     // tolerance 0 means 60, inclusive
        {{939, 940}, 0, -1},    // outside the grown rectangle
        {{1000, 1005}, 60, 1},  // the middle of the left edge is within reach of the corner first
        {{3000, 1010}, 5, 3},  {{2000, 1000}, 5, 5}, {{2000, 1010}, 2, 7}, {{1500, 1005}, 2, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.HitTestHandle(&c.pt, c.tolerance), c.handle) << c.pt.x << "," << c.pt.y;

    TLFrame cell(FRAME_CELL);
    PlaceFrame(cell, {0, 0, 100, 100});
    // An exact hit on the corner, so only the frame's kind can explain the miss.
    const POINT corner = {0, 0};
    EXPECT_EQ(cell.HitTestHandle(&corner, 5), -1);

    // A line's vertices are its points, relative to the frame.
    TLFrame line(FRAME_LINE);
    PlaceFrame(line, {100, 100, 600, 400});
    auto* obj = new TLDrawLine;
    const POINT a = {0, 300}, b = {500, 0};
    obj->BuildLine(&a, &b);
    line.m_pContent = obj;
    const POINT end = {598, 102};
    // Point b lies at (100 + 500, 100 + 0) = (600,100) on the page, 2 away on both axes: within 5,
    // beyond 1.
    EXPECT_EQ(line.HitTestVertex(&end, 5), 1);
    EXPECT_EQ(line.HitTestVertex(&end, 1), -1);
    const POINT startCorner = {100, 400};
    EXPECT_EQ(line.HitTestHandle(&startCorner, 5), 4);
    EXPECT_EQ(line.GetVertexHitKind(0), 10);
}

TEST(FrameGeometry, RectanglesAndContainment) {
    TLFrame f(FRAME_ELLIPSE);
    PlaceFrame(f, {100, 100, 600, 400});
    f.m_rcMargin = {10, 20, 30, 40};
    RECT r;
    f.GetBoundRect(&r, 0);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 600);
    // Mode 0 is the bare rectangle, mode 2 adds one unit at right and bottom, and mode 1 also adds
    // the margins and four hit tolerances.
    f.GetBoundRect(&r, 2);
    EXPECT_EQ(r.right, 601);
    EXPECT_EQ(r.bottom, 401);
    f.GetBoundRect(&r, 1);
    EXPECT_EQ(r.left, 100 - 10 - 4 * g_nHitTolerance);
    EXPECT_EQ(r.bottom, 401 + 40 + 4 * g_nHitTolerance);
    f.GetOuterRect(&r);
    EXPECT_EQ(r.top, 80);
    // TRUE counts the margins in: 500 + 10 + 30.
    EXPECT_EQ(f.GetWidth(TRUE), 540);
    EXPECT_EQ(f.GetHeight(FALSE), 300);

    const RECT area = {0, 0, 1000, 1000};
    EXPECT_TRUE(f.IsInsideRect(&area));
    // The rectangle still lies within the area; the kind alone turns the answer to false. The loop
    // leaves the frame a footer for the checks below.
    for (BYTE kind : {FRAME_CELL, FRAME_HEADER, FRAME_FOOTER}) {
        f.m_nKind = kind;
        EXPECT_FALSE(f.IsInsideRect(&area)) << int(kind);
    }
    const POINT edge = {605, 400};
    // The point is exactly 5 past the right edge, so the tolerance is inclusive.
    EXPECT_TRUE(f.PtInFrame(&edge, 5));
    EXPECT_FALSE(f.PtInFrame(&edge, 4));
}

TEST(FrameGeometry, ATableWithoutOutlineCoversHalfABorderLineMore) {
    // Half of line width 5 (0.8 mm, 45 twips) on every side.
    struct Case {
        int rows;
        int mode;
        // Half of 45 truncates to 22: 700 - 22 = 678 and 3300 + 22 + 1 = 3323. Mode 0 leaves out
        // both the border and the extra unit.
        RECT bound;
    } cases[] = {{0, 2, {678, 678, 3323, 2323}},
                 {2,
                  1,
                  {678 - 4 * g_nHitTolerance, 678 - 4 * g_nHitTolerance, 3323 + 4 * g_nHitTolerance,
                   2323 + 4 * g_nHitTolerance}},
                 {0, 0, {700, 700, 3300, 2300}}};
    for (const Case& c : cases) {
        TLFrame* f = MakeTableFrame(c.rows, 1);
        f->m_rect = {700, 700, 3300, 2300};
        RECT r;
        f->GetBoundRect(&r, c.mode);
        EXPECT_EQ(r.left, c.bound.left) << c.mode;
        EXPECT_EQ(r.top, c.bound.top) << c.mode;
        EXPECT_EQ(r.right, c.bound.right) << c.mode;
        EXPECT_EQ(r.bottom, c.bound.bottom) << c.mode;
        delete f;
    }
}

TEST(FrameGeometry, KeepingAFrameOnItsPaper) {
    TLPage page;
    TLFrame f(FRAME_RECTANGLE);
    PlaceFrame(f, {-100, 16000, 900, 17000});
    EXPECT_FALSE(f.MoveInsidePaper());  // no page
    f.SetPage(&page, 0);
    EXPECT_TRUE(f.MoveInsidePaper());
    EXPECT_EQ(f.m_rect.left, 0);
    // The page is 16838 high, so the frame moves up by 162 and right by 100 with its size kept;
    // the corners move too.
    EXPECT_EQ(f.m_rect.bottom, 16838);
    EXPECT_EQ(Corners(f)[0], (Pt{0, 15838}));

    TLFrame wide(FRAME_RECTANGLE);
    wide.SetPage(&page, 0);
    PlaceFrame(wide, {0, 0, 30000, 3000});
    wide.FitToPaper();
    EXPECT_EQ(wide.m_rect.right, 11906);
    // The height shrinks in proportion and truncates: 3000 * 11906 / 30000 = 1190.6.
    EXPECT_EQ(wide.m_rect.bottom, 1190);
    EXPECT_TRUE(wide.IsInsidePaper());
}

TEST(FrameGeometry, ShapeCodesKeepOrReplaceTheShapeFamily) {
    TLFrame f(FRAME_TEXTBOX);
    PlaceFrame(f, {100, 100, 1100, 600});
    f.SetShape(3);
    ASSERT_NE(f.m_pShape, nullptr);
    TLTemplate* border = f.m_pShape;
    EXPECT_EQ(border->m_dwClassTag, DWORD(TAG_BORDER));
    EXPECT_EQ(border->GetTemplateType(), 3);
    // A recognisable width, to show below that the pen passes to the replacing shape.
    border->m_pen.m_nWidth = 77;

    f.SetShape(35);  // another border: the same object
    EXPECT_EQ(f.m_pShape, border);
    EXPECT_EQ(border->GetTemplateType(), 35);

    f.SetShape(402);  // a star replaces it and takes its pen
    ASSERT_NE(f.m_pShape, border);
    EXPECT_EQ(f.m_pShape->m_dwClassTag, DWORD(TAG_STAR));
    EXPECT_EQ(f.m_pShape->m_pen.m_nWidth, 77);
    RECT box;
    f.m_pShape->GetFrameRect(&box);
    // The shape's rectangle is relative to the frame: 1100 - 100, not 1100.
    EXPECT_EQ(box.right, 1000);

    f.SetShape(36);  // no family: nothing changes
    EXPECT_EQ(f.m_pShape->GetTemplateType(), 402);
}
