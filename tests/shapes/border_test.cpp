/*
 * Checks how a TLBorder turns a type code and a rect into a stroke path, a fill path, a text box
 * and connection points with side codes. Most tests build through NewBorder and compare copies of
 * the resulting arrays with literal points; the first one runs the build steps itself. Later tests
 * cover what choosing a type does to shadow, brush and pen, what a copy carries over, and how a
 * frame gets its margins. The last two compare the in-place refit of type 0 with a full build and
 * list the states in which it must decline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/point_compare.h"
#include "model/document/frame.h"
#include "shapes/template_families.h"

namespace {

// The vector is a copy, so a snapshot taken before a resize still holds the old points after the
// border has rebuilt its array.
std::vector<POINT> BorderPoints(const TLPointArray& a) {
    return std::vector<POINT>(a.GetData(), a.GetData() + a.GetSize());
}

std::vector<BYTE> BorderFlags(const TLFlagList& a) {
    return std::vector<BYTE>(a.GetData(), a.GetData() + a.GetSize());
}

// A border without connection points has a null pointer and a count of 0, which gives an empty
// range and so an empty vector.
std::vector<POINT> BorderPorts(const TLTemplate& t) {
    return std::vector<POINT>(t.m_pConnPoints, t.m_pConnPoints + t.m_nConnPoints);
}

std::string BorderText(const std::vector<POINT>& pts) {
    std::string s;
    for (POINT p : pts) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
}

// The sizes are compared first so that the loop can index both vectors. Points must match exactly,
// without a tolerance.
bool SameBorderPoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

// A border of the type set to the rect the way a frame sets it.
std::unique_ptr<TLBorder> NewBorder(int type, RECT rect, int tight = 0) {
    // The corner setting has to be in place before SetFrameRect, which builds the corners from it:
    // at type 30 a 1000 by 1000 rect gets a radius of 113 without it and 10 with it.
    auto b = std::make_unique<TLBorder>();
    b->m_bTightCorners = tight;
    b->SetFrameRect(&rect, -1);
    b->SetFrameRect(&rect, type);
    return b;
}

}  // namespace

// The flags decide which points are joined. Types 1 and 6 expect the same four points, but 6, 2,
// 6, 2 starts a second stretch at the third point, so type 6 strokes only the right and left
// edges. The side codes run parallel to the ports: 4 is left, 1 top, 2 right and 3 bottom, as in
// {100, 450} with code 4 on the left edge.
TEST(Border, PlainTypesStrokeTheirEdgesAndFillTheWholeRect) {
    const RECT r = {100, 200, 1100, 700};
    struct Case {
        int type;
        std::vector<POINT> stroke;
        std::vector<BYTE> flags;
        std::vector<POINT> ports;
        std::vector<int> sides;
    } cases[] = {
        {0, {}, {}, {}, {}},
        // Reversed in place: the flags keep their positions.
        {1,
         {{1100, 200}, {1100, 700}, {100, 700}, {100, 200}},
         {6, 2, 2, 1},
         {{100, 450}, {600, 200}, {1100, 450}, {600, 700}},
         {4, 1, 2, 3}},
        {6,
         {{1100, 200}, {1100, 700}, {100, 700}, {100, 200}},
         {6, 2, 6, 2},
         {{100, 450}, {1100, 450}},
         {4, 2}},
        {7,
         {{1100, 700}, {100, 700}, {1100, 200}, {100, 200}},
         {6, 2, 6, 2},
         {{600, 200}, {600, 700}},
         {1, 3}},
        {8, {{1100, 700}, {100, 700}}, {6, 2}, {{600, 700}}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TLBorder b;
        b.m_nType = c.type;
        b.m_rcLogical = r;
        b.BuildShapeOutline();
        b.BuildInnerOutline();
        b.BuildConnectionPoints();
        EXPECT_TRUE(SameBorderPoints(BorderPoints(b.m_strokePoints), c.stroke))
            << BorderText(BorderPoints(b.m_strokePoints));
        EXPECT_EQ(BorderFlags(b.m_strokeFlags), c.flags);
        // The fill is the same for each of these types, even for type 0, which strokes nothing.
        // Read backwards it is the stroke of type 1.
        EXPECT_TRUE(SameBorderPoints(BorderPoints(b.m_fillPoints),
                                     {{100, 200}, {100, 700}, {1100, 700}, {1100, 200}}));
        EXPECT_EQ(BorderFlags(b.m_fillFlags), (std::vector<BYTE>{6, 2, 2, 1}));
        EXPECT_EQ(b.m_rcTextBox, r);
        EXPECT_TRUE(SameBorderPoints(BorderPorts(b), c.ports)) << BorderText(BorderPorts(b));
        // Slots beyond the last port must be 0: type 8 has one port, at the bottom, so its codes
        // are 3, 0, 0, 0.
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b.m_nSideCodes[i], i < c.sides.size() ? c.sides[i] : 0);
    }
    EXPECT_EQ(NewBorder(0, r)->m_pConnPoints, nullptr);

    // A rect without height builds with a design height of 1: every y on the top edge.
    for (int type = 0; type <= 8; ++type) {
        SCOPED_TRACE(type);
        auto flat = NewBorder(type, {0, 0, 500, 0});
        // Type 0 has no stroke points, so for it this loop checks nothing and the fill below
        // carries the test.
        for (POINT p : BorderPoints(flat->m_strokePoints)) EXPECT_EQ(p.y, 0);
        for (POINT p : BorderPoints(flat->m_fillPoints)) EXPECT_EQ(p.y, 0);
        EXPECT_EQ(flat->m_rcTextBox, (RECT{0, 0, 500, 0}));
    }
}

TEST(Border, EveryTypeStaysInItsRect) {
    const RECT r = {0, 0, 1200, 800};
    for (int type = 0; type <= 35; ++type) {
        SCOPED_TRACE(type);
        auto b = NewBorder(type, r);
        EXPECT_GE(b->m_fillPoints.GetSize(), 3);
        EXPECT_EQ(b->m_fillFlags[0], PF_MOVETO);
        EXPECT_EQ(b->m_fillPoints.GetSize(), b->m_fillFlags.GetSize());
        EXPECT_EQ(b->m_strokePoints.GetSize(), b->m_strokeFlags.GetSize());
        // Only the two paths are held to the rect. Connection points are merely counted below,
        // since those of type 25 can lie outside it.
        for (const TLPointArray* a : {&b->m_strokePoints, &b->m_fillPoints})
            for (POINT p : BorderPoints(*a)) EXPECT_TRUE(p.x >= 0 && p.x <= 1200 && p.y >= 0 && p.y <= 800);
        const RECT box = b->m_rcTextBox;
        EXPECT_TRUE(box.left >= 0 && box.left < box.right && box.right <= 1200);
        EXPECT_TRUE(box.top >= 0 && box.top < box.bottom && box.bottom <= 800);
        // Ports sit on stroked sides for the plain types: none for 0, two for the pairs of edges
        // of 6 and 7, one for the bottom edge of 8. The remaining types have four.
        const int ports = type == 0 ? 0 : type == 6 || type == 7 ? 2 : type == 8 ? 1 : 4;
        EXPECT_EQ(b->m_nConnPoints, ports);
    }
}

// Text box and ports need not scale alike. For type 12 in 800 by 400 the text box is inset by a
// fifth of each side, 160 and 80, while the ports lie on a circle of radius 200 around (400, 200).
// For type 25 in 500 by 400 a grid unit is 100 both ways, so (-1, -1) becomes (-100, -100).
TEST(Border, DesignGridsScaleToTheRect) {
    struct Case {
        int type;
        RECT rect;
        RECT textBox;
        std::vector<POINT> ports;
    } cases[] = {
        {22, {0, 0, 400, 400}, {100, 100, 300, 300}, {{0, 200}, {200, 0}, {400, 200}, {200, 400}}},
        // A circle in the middle of the longer side.
        {12, {0, 0, 800, 400}, {160, 80, 640, 320}, {{200, 200}, {400, 0}, {600, 200}, {400, 400}}},
        {29, {0, 0, 1000, 1000}, {310, 370, 690, 670}, {{0, 370}, {500, 0}, {1000, 370}, {500, 770}}},
        // Top and bottom from (-1, -1): just outside the top-left corner.
        {25, {0, 0, 500, 400}, {100, 100, 300, 300}, {{0, 200}, {-100, -100}, {500, 200}, {-100, -100}}},
        {10, {0, 0, 1200, 800}, {100, 0, 1100, 800}, {{0, 400}, {600, 0}, {1100, 400}, {600, 800}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto b = NewBorder(c.type, c.rect);
        EXPECT_EQ(b->m_rcTextBox, c.textBox);
        EXPECT_TRUE(SameBorderPoints(BorderPorts(*b), c.ports)) << BorderText(BorderPorts(*b));
        // The codes hold for type 25 as well, whose top and bottom ports share one point, so there
        // only the code tells the two apart.
        EXPECT_EQ(std::vector<int>(b->m_nSideCodes, b->m_nSideCodes + 4), (std::vector<int>{4, 1, 2, 3}));
    }
    // The text box gives the frame its text margins.
    RECT inner;
    NewBorder(22, {0, 0, 400, 400})->GetInnerRect(&inner);
    // These are distances from the edges, not corners: the text box ends at 300 in a rect of 400,
    // which leaves a right margin of 100.
    EXPECT_EQ(inner, (RECT{100, 100, 100, 100}));

    // The fill of the triangles uses a grid one unit smaller: the same triangle.
    auto t = NewBorder(26, {0, 0, 400, 400});
    EXPECT_TRUE(SameBorderPoints(BorderPoints(t->m_fillPoints), {{200, 0}, {0, 400}, {400, 400}}));
    EXPECT_TRUE(SameBorderPoints(BorderPoints(t->m_strokePoints), {{200, 0}, {0, 400}, {400, 400}}));

    // A full circle: the move-to, twelve samples on the radius, the closing curve point, the tail.
    auto circle = NewBorder(12, {0, 0, 400, 400});
    ASSERT_EQ(circle->m_strokePoints.GetSize(), 15);
    EXPECT_EQ(BorderFlags(circle->m_strokeFlags).back(), PF_LINETO);
    for (int i = 1; i <= 12; ++i) {
        const POINT p = circle->m_strokePoints[i];
        EXPECT_EQ(circle->m_strokeFlags[i], PF_CURVE);
        // The points are whole numbers. An error below one unit in both x and y shifts a point by
        // less than 1.42, which the tolerance of 1.5 covers.
        EXPECT_NEAR(std::hypot(p.x - 200, p.y - 200), 200, 1.5);
    }
    // The fill has one point fewer than the stroke because it has no tail; its last point carries
    // the close flag instead.
    EXPECT_EQ(circle->m_fillPoints.GetSize(), 14);
    EXPECT_EQ(BorderFlags(circle->m_fillFlags).back(), PF_CLOSE);

    // The round border ends its fill as its stroke, at its start point, closed.
    auto round = NewBorder(35, {0, 0, 1000, 1000});
    EXPECT_EQ(round->m_fillPoints.GetSize(), 26);
    EXPECT_EQ(round->m_fillPoints[25], (POINT{500, 0}));
    EXPECT_EQ(round->m_fillFlags[25], PF_CLOSE);
    EXPECT_TRUE(SameBorderPoints(BorderPoints(round->m_fillPoints), BorderPoints(round->m_strokePoints)));
}

// The radius is 113, or one less than half the shorter side where that is smaller: a width of 150
// gives 75 - 1 = 74 and a height of 100 gives 50 - 1 = 49. Tight corners use 10 in the 1000 by
// 1000 rect.
TEST(Border, RoundedCornersKeepTheirRadius) {
    struct Case {
        RECT rect;
        int tight;
        int radius;
    } cases[] = {
        {{0, 0, 1000, 1000}, 0, 113},
        {{0, 0, 1000, 1000}, 1, 10},
        {{0, 0, 150, 1000}, 0, 74},  // half the width is below 2 mm
        {{0, 0, 1000, 100}, 0, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        auto b = NewBorder(30, c.rect, c.tight);
        // The fill starts at (r, 0); the reversed stroke ends there.
        EXPECT_EQ(b->m_fillPoints[0], (POINT{c.radius, 0}));
        // Reversal moves the points but not the flags, so the start of the fill is the last stroke
        // point while the move-to flag stays at index 0.
        EXPECT_EQ(b->m_strokePoints[b->m_strokePoints.GetSize() - 1], (POINT{c.radius, 0}));
        EXPECT_EQ(b->m_strokeFlags[0], PF_MOVETO);
        EXPECT_EQ(b->m_rcTextBox, c.rect);
    }

    // Resizing builds the corners again at 2 mm; the other types stretch.
    auto round = NewBorder(31, {0, 0, 1000, 1000});
    round->FitToRect({0, 0, 3000, 2000});
    EXPECT_EQ(round->m_rcLogical, (RECT{0, 0, 3000, 2000}));
    // Stretching would have tripled the radius to 339 along x. Only the corners keep their size;
    // the right port below moves to the middle of the new edge.
    EXPECT_EQ(round->m_fillPoints[0], (POINT{113, 0}));
    EXPECT_EQ(round->m_pConnPoints[2], (POINT{3000, 1000}));
    auto star = NewBorder(29, {0, 0, 1000, 1000});
    star->FitToRect({0, 0, 2000, 3000});
    // The star has no fixed corners, so this point scales by 2 in x and 3 in y, from (380, 370) in
    // the 1000 by 1000 rect.
    EXPECT_EQ(star->m_strokePoints[1], (POINT{760, 1110}));
}

TEST(Border, TypesSetShadowFillAndPenWhenChosen) {
    struct Case {
        int type;
        int brushKind;
        int wantKind;
        short dx, dy;
        int shown;
        int penStyle;
    } cases[] = {
        {1, 0, 0, 0, 0, 0, 1},     {30, 3, 3, 0, 0, 0, 1},  {2, 0, 1, 60, 60, 1, 1},
        {31, 0, 1, 60, 60, 1, 1},  {2, 4, 4, 60, 60, 1, 1}, {3, 0, 1, -60, 60, 1, 1},
        {32, 0, 1, -60, 60, 1, 1}, {4, 0, 0, 5, 7, 1, 3},   {33, 0, 0, 5, 7, 1, 3},
        {5, 0, 0, 5, 7, 1, 2},     {34, 0, 0, 5, 7, 1, 2},  {9, 0, 0, 5, 7, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TLBorder b;
        b.m_brush.m_nFillKind = c.brushKind;
        b.m_pen.m_nStyle = 1;
        // The shadow is set before the type is chosen, with offsets 5 and 7 that no type sets
        // itself. Finding them afterwards means that the type left the shadow alone, as types 4, 5
        // and 9 do.
        b.SetShade(RGB(10, 20, 30), 4, 5, 7, 1);
        const RECT r = {0, 0, 1000, 1000};
        b.SetFrameRect(&r, c.type);
        // The types with a 60 unit shadow turn brush kind 0 into 1 but keep a kind already chosen,
        // such as 4. Types without that shadow leave the kind at 0.
        EXPECT_EQ(b.m_brush.m_nFillKind, c.wantKind);
        EXPECT_EQ(b.m_shade.m_crShade, RGB(10, 20, 30));
        // Kind 4 survives only where the offsets did. Types 1 and 30 also reset the kind to 2,
        // although they hide the shadow, and the colour stays in each case.
        EXPECT_EQ(b.m_shade.m_nKind, c.shown && c.dx == 5 ? 4 : 2);
        EXPECT_EQ(b.m_shade.m_nOffsetX, c.dx);
        EXPECT_EQ(b.m_shade.m_nOffsetY, c.dy);
        EXPECT_EQ(b.m_shade.m_bShown, c.shown);
        EXPECT_EQ(b.m_pen.m_nStyle, c.penStyle);
    }

    // The user's shadow survives a resize of a rounded border.
    auto b = NewBorder(31, {0, 0, 1000, 1000});
    b->SetShade(RGB(1, 2, 3), 5, -30, 90, 0);
    // Type 31 brings its own shadow of (60, 60) when it is chosen. Building the corners again must
    // not repeat that choice, or the values set above would be lost.
    b->FitToRect({0, 0, 500, 700});
    EXPECT_EQ(b->m_shade.m_nKind, 5);
    EXPECT_EQ(b->m_shade.m_nOffsetX, -30);
    EXPECT_EQ(b->m_shade.m_nOffsetY, 90);
    EXPECT_EQ(b->m_shade.m_bShown, 0);
}

TEST(Border, CopiesTakeAttachmentsOnlyWhenAsked) {
    auto src = NewBorder(9, {0, 0, 800, 400});
    src->m_attachments.Add(17, 2);
    src->m_attachments.Add(18, 4);
    for (int with : {0, 1}) {
        SCOPED_TRACE(with);
        TLBorder copy;
        // The second argument decides about the attachments; ports and stroke come across with
        // either value. The copy is a new border in each pass, so nothing is left over from the
        // one before.
        copy.CopyFromEx(*src, with);
        EXPECT_EQ(copy.m_attachments.GetSize(), with ? 2 : 0);
        EXPECT_EQ(copy.m_nConnPoints, 4);
        EXPECT_TRUE(SameBorderPoints(BorderPoints(copy.m_strokePoints), BorderPoints(src->m_strokePoints)));
    }
}

TEST(Border, AFrameTakesItsTextMarginsFromItsShape) {
    struct Case {
        int code;
        RECT insets;
        RECT resized;
    } cases[] = {
        // A diamond keeps the middle half for its text, also when stretched.
        {22, {100, 100, 100, 100}, {200, 200, 200, 200}},
        // Two heads, up and down: the text sits between the slanted heads, by the shaft's width.
        {330, {100, 50, 100, 50}, {200, 100, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TLFrame f(FRAME_TEXTBOX);
        RECT r = {100, 100, 500, 500};
        f.SetRect(&r, TRUE);
        f.SetShape(c.code);
        EXPECT_EQ(f.m_rcInset, c.insets);
        // Only the rect changes here, and SetRect has to renew the margins without another
        // SetShape: for the diamond a quarter of 400 is 100 and a quarter of 800 is 200.
        r = {100, 100, 900, 900};
        f.SetRect(&r, TRUE);
        EXPECT_EQ(f.m_rcInset, c.resized);
    }
}

TEST(Border, AnInvisibleBorderRefittedInPlaceIsTheOneBuiltAgain) {
    // From a border never built, one built at another size and one of a visible type, each to
    // several sizes: the refit leaves what building again leaves, or declines and changes nothing.
    struct Start {
        int type;
        bool built;
    };
    const Start starts[] = {{0, false}, {0, true}, {1, true}};
    const std::pair<LONG, LONG> sizes[] = {{1500, 700}, {803, 16838}, {0, 0}, {803, 360}};
    for (const Start& start : starts)
        for (auto [w, h] : sizes) {
            // Called twice for each size, so that the refitted border and the one built in full
            // begin in equal but separate states. A default border counts as type 0, and a built
            // one starts at 803 by 360, which makes the last size a refit without any change.
            auto make = [&] {
                auto b = std::make_unique<TLBorder>();
                if (start.built) b = NewBorder(start.type, {0, 0, 803, 360});
                return b;
            };
            auto refit = make();
            auto built = make();
            const std::vector<POINT> before = BorderPoints(refit->m_fillPoints);
            // A refusal has to leave the border untouched, because the caller then still has the
            // old state to build from. Type 1 is refused at every size here, even at its own.
            const bool done = refit->ResizeIfPlain(w, h);
            EXPECT_EQ(done, start.type == 0) << start.type << " " << w << "x" << h;
            if (!done) {
                EXPECT_TRUE(SameBorderPoints(BorderPoints(refit->m_fillPoints), before));
                continue;
            }
            // This full build is the reference: each member compared below must come out the same
            // by either way.
            built->UpdateLinkers(0, 0, w, h, 1);
            EXPECT_TRUE(refit->IsBuiltAt(w, h));
            EXPECT_TRUE(
                SameBorderPoints(BorderPoints(refit->m_fillPoints), BorderPoints(built->m_fillPoints)))
                << BorderText(BorderPoints(refit->m_fillPoints)) << "/ "
                << BorderText(BorderPoints(built->m_fillPoints));
            EXPECT_EQ(BorderFlags(refit->m_fillFlags), BorderFlags(built->m_fillFlags));
            EXPECT_TRUE(
                SameBorderPoints(BorderPoints(refit->m_strokePoints), BorderPoints(built->m_strokePoints)));
            EXPECT_TRUE(EqualRect(&refit->m_rcTextBox, &built->m_rcTextBox));
            EXPECT_TRUE(EqualRect(&refit->m_rcLogical, &built->m_rcLogical));
            EXPECT_EQ(refit->m_nConnPoints, built->m_nConnPoints);
        }
}

TEST(Border, AnInvisibleBorderHoldingMoreThanItsFillIsNotRefittedInPlace) {
    // Each of these leaves a built invisible border with something building again would drop or
    // not make: the refit declines whether the size changes or not, and the border stays as it is.
    std::vector<std::pair<std::string, std::function<void(TLBorder&)>>> changes = {
        {"stroke flags", [](TLBorder& b) { b.m_strokeFlags.Add(PF_MOVETO); }},
        {"hatch flags", [](TLBorder& b) { b.m_hatchFlags.Add(PF_MOVETO); }},
        {"attachment", [](TLBorder& b) { b.m_attachments.Add(17, 2); }},
        {"side code", [](TLBorder& b) { b.m_nSideCodes[3] = 2; }},
        {"connection count", [](TLBorder& b) { b.m_nConnPoints = 1; }},
        {"moved rect",
         [](TLBorder& b) {
             // Width and height are still 803 and 360 (813 - 10), so only the position differs
             // from what a build at the origin leaves.
             b.m_rcLogical = {10, 0, 813, 360};
         }},
        {"text box", [](TLBorder& b) { b.m_rcTextBox.right -= 5; }},
        {"fill point", [](TLBorder& b) { b.m_fillPoints[2].y += 1; }},
        {"fill flag", [](TLBorder& b) { b.m_fillFlags[3] = PF_LINETO; }},
    };
    // Pointers to members let one change function serve all these lists. A built type 0 border has
    // them empty, so a single added point is enough to make the refit decline.
    const std::pair<const char*, TLPointArray TLTemplate::*> pointLists[] = {
        {"stroke", &TLTemplate::m_strokePoints},    {"hatch", &TLTemplate::m_hatchPoints},
        {"extra", &TLTemplate::m_extraPoints},      {"backup stroke", &TLTemplate::m_backupStroke},
        {"backup fill", &TLTemplate::m_backupFill}, {"backup hatch", &TLTemplate::m_backupHatch},
        {"scratch", &TLTemplate::m_scratch},        {"curve", &TLTemplate::m_curve},
    };
    // The lambda keeps its own copy of the member pointer, since it runs in the loop below, after
    // this loop's bindings are gone.
    for (auto [what, list] : pointLists)
        changes.push_back({what, [list = list](TLBorder& b) { (b.*list).Add(POINT{1, 1}); }});
    for (const auto& [what, change] : changes)
        for (auto [w, h] : {std::pair<LONG, LONG>{803, 360}, {1500, 700}}) {
            SCOPED_TRACE(what + " " + std::to_string(w));
            // Each pass starts from a new border, so exactly one change is present. Small ones
            // count too: a fill point one unit off, or a last fill flag that no longer closes the
            // figure.
            auto b = NewBorder(0, {0, 0, 803, 360});
            change(*b);
            // Taken after the change, so the checks below show that the refusal neither repairs
            // the altered state nor resizes it.
            const std::vector<POINT> fill = BorderPoints(b->m_fillPoints);
            const RECT logical = b->m_rcLogical, textBox = b->m_rcTextBox;
            EXPECT_FALSE(b->ResizeIfPlain(w, h));
            // False even at 803 by 360, the size the border was built for: a matching size is not
            // enough when the contents differ from a fresh build.
            EXPECT_FALSE(b->IsBuiltAt(w, h));
            EXPECT_TRUE(SameBorderPoints(BorderPoints(b->m_fillPoints), fill));
            EXPECT_TRUE(EqualRect(&b->m_rcLogical, &logical));
            EXPECT_TRUE(EqualRect(&b->m_rcTextBox, &textBox));
        }
}
