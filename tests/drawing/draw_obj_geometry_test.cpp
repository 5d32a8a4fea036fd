/*
 * Tests the shape arithmetic of drawing objects without painting anything. A builder turns its
 * input into three things that later operations share: the point list, the four control points and
 * the box m_rcLogical. Flips, rotation, shear and resizing have to move these together, so the
 * tests build an object, apply an operation and compare the results through the small helpers at
 * the top. Coordinates are integers with y growing downwards; where a slanted turn rounds them,
 * the checks allow 1 or 2 units. The last test runs the operations in one sequence on coordinates
 * at the limits of int.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/point_compare.h"
#include "drawing/draw_obj.h"
#include "geometry/angles.h"
#include "geometry/curve_flatten.h"
#include "model/settings/draw_scale.h"

namespace {

// A null m_pPoints gives an empty list, so a comparison fails with a readable message instead of
// reading through the pointer.
std::vector<POINT> GeometryPoints(const TLDrawObj& obj) {
    return obj.m_pPoints ? std::vector<POINT>(obj.m_pPoints, obj.m_pPoints + obj.m_nPoints)
                         : std::vector<POINT>{};
}

std::vector<POINT> GeometryControls(const TLDrawObj& obj) {
    return std::vector<POINT>(obj.m_ptControl, obj.m_ptControl + 4);
}

// Left-top first, then clockwise as seen. The order matters: a box with the right extent but
// another starting corner fails the comparison.
std::vector<POINT> GeometryBoxCorners(RECT r) {
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

TEST(DrawObjGeometry, BoxBuilders) {
    TLDrawRectangle rect;
    const POINT p{10, 20}, q{0, 0};
    // The right-bottom corner is passed first, so Create has to sort the ends before it lays out
    // the corners.
    rect.Create(&p, &q);
    EXPECT_EQ(rect.m_nObjKind, DRAW_ROUNDRECT);
    EXPECT_EQ(rect.m_rcLogical, (RECT{0, 0, 10, 20}));
    EXPECT_EQ(GeometryPoints(rect), GeometryBoxCorners({0, 0, 10, 20}));
    EXPECT_EQ(GeometryControls(rect), GeometryBoxCorners({0, 0, 10, 20}));
    EXPECT_EQ(rect.IsClosed(), 1);
    EXPECT_EQ(rect.IsCurved(), 0);
    EXPECT_EQ(rect.GetCornerRadius(), 0);

    // 300 is far more than a 10 by 20 box can hold, yet it is stored as given: building does not
    // cut the radius down. Only a radius other than 0 makes the shape curved.
    for (int radius : {300, 0}) {
        TLDrawRoundRect round;
        round.BuildRoundRect(&p, &q, radius);
        EXPECT_EQ(round.IsCurved(), radius != 0) << radius;
        EXPECT_EQ(round.GetCornerRadius(), radius);
    }

    TLDrawLine line;
    const POINT a{50, 10}, b{0, 30};
    line.BuildLine(&a, &b);
    // Unlike a rectangle, a line keeps its ends in the order given, so its slope survives; only
    // the box and the control points are sorted.
    EXPECT_EQ(GeometryPoints(line), (std::vector<POINT>{a, b}));
    EXPECT_EQ(line.m_rcLogical, (RECT{0, 10, 50, 30}));
    EXPECT_EQ(GeometryControls(line), GeometryBoxCorners({0, 10, 50, 30}));
    EXPECT_EQ(line.IsClosed(), 0);

    TLDrawPoly poly;
    const POINT pts[3] = {{10, 5}, {0, 20}, {30, 0}};
    EXPECT_EQ(poly.Create(pts, 3), 1);
    EXPECT_EQ(poly.m_nObjKind, DRAW_POLY);
    EXPECT_EQ(poly.m_rcLogical, (RECT{0, 0, 30, 20}));
    EXPECT_EQ(poly.GetAuxFlag(), 1);
}

TEST(DrawObjGeometry, CurvedBuilders) {
    // A drag up and to the right: the quarter from 270 to 360 degrees about the left-top corner,
    // squeezed to half height; the last point is the centre.
    TLDrawArc arc;
    const POINT from{0, 100}, to{200, 0};
    arc.Create(&from, &to);
    std::vector<POINT> pts = GeometryPoints(arc);
    // Five curve points and the centre, so the curve ends at index 4 and not at the back.
    ASSERT_EQ(pts.size(), 6u);
    EXPECT_EQ(pts.front(), (POINT{0, 100}));
    EXPECT_EQ(pts[4], (POINT{200, 0}));
    EXPECT_EQ(pts.back(), (POINT{0, 0}));
    EXPECT_EQ(arc.IsCurved(), 1);

    // Equal ends: one point, not a list of -1s.
    TLDrawArc dot;
    const POINT same{5, 7};
    dot.Create(&same, &same);
    EXPECT_EQ(GeometryPoints(dot), (std::vector<POINT>{{5, 7}}));
    EXPECT_EQ(dot.IsCurved(), 0);

    // A pie runs counterclockwise from the first to the second point; an end angle below the start
    // goes round through 0.
    TLDrawPie pie;
    const POINT c{0, 0}, east{100, 0}, north{0, -100};
    pie.Create(&east, &north, &c);
    // The inner points stand at about 15, 45 and 75 degrees and are control points, not points on
    // the circle: (73, -73) is about 103 from the centre while the radius is 100.
    EXPECT_EQ(GeometryPoints(pie),
              (std::vector<POINT>{{100, 0}, {99, -27}, {73, -73}, {27, -99}, {0, -100}, {0, 0}}));
    // The box is that of the whole circle, although the points cover only a quarter of it.
    EXPECT_EQ(pie.m_rcLogical, (RECT{-100, -100, 100, 100}));
    pie.Create(&north, &east, &c);
    pts = GeometryPoints(pie);
    // From 90 round to 360 degrees there are nine inner points, at 105, 135 and so on up to 345;
    // the two ends and the centre make 12.
    ASSERT_EQ(pts.size(), 12u);
    EXPECT_EQ(pts.front(), (POINT{0, -100}));
    EXPECT_EQ(pts[10], (POINT{100, 0}));
    EXPECT_EQ(pts[6], (POINT{-27, 99}));  // 255 degrees: below the centre

    TLDrawEllipse ellipse;
    const RECT tiny{0, 0, 1, 1};
    ellipse.Create(&tiny);
    // A box of one unit collapses to a single open point. The same object is built again below, so
    // Create must also replace the state left here.
    EXPECT_EQ(GeometryPoints(ellipse), (std::vector<POINT>{{0, 0}}));
    EXPECT_EQ(ellipse.IsClosed(), 0);
    const RECT box{200, 100, 0, 0};
    ellipse.Create(&box);
    EXPECT_EQ(ellipse.m_rcLogical, (RECT{0, 0, 200, 100}));
    EXPECT_EQ(ellipse.m_nPoints, 12);
    EXPECT_EQ(ellipse.IsCurved(), 1);
    // Twelve points 30 degrees apart, the first at 15. For radius 100 that is (99, -27); halved in
    // height and set about the centre (100, 50) it comes to (199, 37).
    EXPECT_EQ(ellipse.m_pPoints[0], (POINT{199, 37}));
}

TEST(DrawObjGeometry, FlipsMirrorAboutTheOddWidth) {
    // The width is rounded up to an odd number, so 100 and 101 both mirror as x to 101 - x. At
    // width 100 the box therefore lands on 1 to 101, one unit to the right.
    for (int width : {100, 101}) {
        TLDrawRectangle rect;
        const POINT p{0, 0}, q{width, 50};
        rect.Create(&p, &q);
        rect.FlipHorizontal();
        EXPECT_EQ(GeometryPoints(rect),
                  (std::vector<POINT>{{101, 0}, {101 - width, 0}, {101 - width, 50}, {101, 50}}))
            << width;
        // Points keep their index, so the list now runs counterclockwise. The flag records this,
        // and a second flip has to clear it.
        EXPECT_EQ(rect.m_bMirrored, 1);
        rect.FlipHorizontal();
        EXPECT_EQ(rect.m_bMirrored, 0);
    }
    // An arc keeps its centre last and reverses its curve.
    TLDrawArc arc;
    const POINT from{0, 100}, to{200, 0};
    arc.Create(&from, &to);
    arc.FlipVerticalAt(100);
    const std::vector<POINT> pts = GeometryPoints(arc);
    // Each y becomes 100 - y, which takes the end (200, 0) to (200, 100). The curve points are
    // then reversed while the centre stays out of the reversal.
    EXPECT_EQ(pts.front(), (POINT{200, 100}));
    EXPECT_EQ(pts[4], (POINT{0, 0}));
    EXPECT_EQ(pts.back(), (POINT{0, 100}));
}

TEST(DrawObjGeometry, RotationAndShear) {
    // A quarter turn of a box stays a box at the origin.
    TLDrawRectangle rect;
    const POINT p{0, 0}, q{100, 50};
    rect.Create(&p, &q);
    // 90.4 degrees still counts as a quarter turn, which swaps width and height exactly instead of
    // going through sine and cosine.
    rect.Rotate(90.4, nullptr);
    EXPECT_EQ(rect.GetAuxFlag(), 0);
    EXPECT_EQ(rect.m_rcLogical, (RECT{0, 0, 50, 100}));
    EXPECT_EQ(GeometryPoints(rect), GeometryBoxCorners({0, 0, 50, 100}));
    // Still the centre of the 100 by 50 box as it was before the turn, not that of the new box.
    EXPECT_EQ(rect.GetRotationCentre(), (POINT{50, 25}));

    rect.Create(&p, &q);
    rect.Rotate(45, nullptr);
    EXPECT_EQ(rect.GetAuxFlag(), 1);
    EXPECT_EQ(TLDrawObj::GetMinX(rect.m_ptControl, 4), 0);
    EXPECT_EQ(TLDrawObj::GetMinY(rect.m_ptControl, 4), 0);
    // 100 cos 45 + 50 sin 45 is about 106.07, and the turned box has been moved so that its
    // smallest x and y are 0.
    EXPECT_NEAR(rect.m_rcLogical.right, 106, 1);

    // A polygon always takes the general path: its control points turn with it.
    TLDrawPoly poly;
    const POINT tri[3] = {{0, 0}, {100, 0}, {100, 50}};
    poly.Create(tri, 3);
    poly.Rotate(90, nullptr);
    // Rotate turns counterclockwise as seen, the opposite of RotatePointList at the end of this
    // test.
    EXPECT_EQ(poly.m_ptControl[0].y, 100);  // the left-top corner went to the bottom

    // Shearing by the top handle slants the box about its left-bottom corner.
    const POINT square{100, 100};
    rect.Create(&p, &square);
    EXPECT_EQ(rect.Shear(0, 50, 100, nullptr), 1);
    // A slant of 50 over a height of 100 puts the top edge 50 to the left of the bottom one. The
    // result is then moved to start at 0, which is why the bottom corners show the change.
    EXPECT_EQ(GeometryControls(rect), (std::vector<POINT>{{0, 0}, {100, 0}, {150, 100}, {50, 100}}));
    EXPECT_EQ(rect.m_rcLogical, (RECT{0, 0, 150, 100}));
    // An unknown handle is refused with 0 and must leave the geometry of the previous shear
    // untouched.
    EXPECT_EQ(rect.Shear(7, 1, 1, nullptr), 0);
    EXPECT_EQ(rect.m_rcLogical, (RECT{0, 0, 150, 100}));

    std::vector<POINT> list{{10, 0}};
    const POINT origin{0, 0};
    TLDrawObj::RotatePointList(&origin, list.data(), 1, 90);
    EXPECT_EQ(list[0], (POINT{0, 10}));  // clockwise as seen
}

TEST(DrawObjGeometry, ShearFactorsAndHandleDistances) {
    struct Case {
        int width, height, handle, delta;
        double factor, shearX, shearY;
    };
    // Handles 0 and 1 divide by the width and set the Y factor, 2 and 3 divide by the height and
    // set the X factor: 50 / 100 and 20 / 40 both give 0.5. A width of 0 counts as 1, so 50 stays
    // 50.
    const Case cases[] = {
        {100, 40, 0, 50, 0.5, 0, 0.5},   {0, 40, 0, 50, 50, 0, 50},     {100, 40, 1, 50, -0.5, 0, -0.5},
        {100, 40, 2, 20, -0.5, -0.5, 0}, {100, 40, 3, 20, 0.5, 0.5, 0}, {100, 40, 4, 20, 0, 9, 9},
        {100, 40, -1, 20, 0, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " handle " << c.handle);
        TLDrawRectangle rect;
        const POINT p{0, 0}, q{c.width, c.height};
        rect.Create(&p, &q);
        // 9 is a marker: with handles 4 and -1 both fields must still hold it afterwards.
        rect.m_dShearX = rect.m_dShearY = 9;
        EXPECT_DOUBLE_EQ(rect.SetShearFactor(c.handle, c.delta), c.factor);
        EXPECT_DOUBLE_EQ(rect.m_dShearX, c.shearX);
        EXPECT_DOUBLE_EQ(rect.m_dShearY, c.shearY);
    }
    const POINT a{1, 2}, b{11, 32};
    for (auto [handle, distance] : {std::pair{0, 30}, {1, 30}, {2, 10}, {3, 10}, {4, 0}})
        EXPECT_EQ(TLDrawObj::HandleAxisDistance(handle, &a, &b), distance) << handle;
}

TEST(DrawObjGeometry, NormalisationTakesRotationAndShearOutAndPutsThemBack) {
    TLDrawRectangle rect;
    const POINT p{0, 0}, q{400, 200};
    rect.Create(&p, &q);
    rect.Shear(0, 100, 200, nullptr);
    rect.Rotate(30, nullptr);
    const std::vector<POINT> before = GeometryControls(rect);
    // The shear went in before the rotation, so the rotation has to come out first.
    rect.RotateStored();
    rect.ShearPointsX();
    // An axis-aligned box: the left edge vertical, the bottom edge horizontal.
    EXPECT_NEAR(rect.m_ptControl[0].x, rect.m_ptControl[3].x, 1);
    EXPECT_NEAR(rect.m_ptControl[3].y, rect.m_ptControl[2].y, 1);
    EXPECT_NEAR(rect.m_ptControl[0].y, rect.m_ptControl[1].y, 1);
    // A slant along x moves whole rows sideways and leaves horizontal lengths alone, so the width
    // of 400 must come back.
    EXPECT_NEAR(rect.m_ptControl[2].x - rect.m_ptControl[3].x, 400, 2);
    // Putting back runs in the reverse order, shear and then rotation. Two roundings to integers
    // add up, hence the tolerance of 2.
    rect.ShearPointsY();
    rect.RotateStoredB();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rect.m_ptControl[i].x, before[size_t(i)].x, 2) << i;
        EXPECT_NEAR(rect.m_ptControl[i].y, before[size_t(i)].y, 2) << i;
    }
}

TEST(DrawObjGeometry, MoveResizeScalesIntoTheRectangle) {
    // A vertical line has no width: the width counts as 1 and the new width is the factor.
    TLDrawLine line;
    const POINT a{0, 0}, b{0, 100};
    line.BuildLine(&a, &b);
    line.MoveResizeEx({10, 20, 60, 220}, 1);
    // Both x are 0, so the factor of 50 has no effect and they land on the left edge, 10. In y the
    // factor is 200 / 100, giving 20 and 220.
    EXPECT_EQ(GeometryPoints(line), (std::vector<POINT>{{10, 20}, {10, 220}}));
    EXPECT_EQ(line.m_rcLogical, (RECT{10, 20, 60, 220}));

    // Relative: scaled at the origin; a point the scaling leaves outside is pulled back in.
    TLDrawPoly poly;
    const POINT pts[2] = {{-10, 0}, {90, 50}};
    poly.SetPoints(pts, 2);
    // Set by hand so that the point at x = -10 lies outside the box the scaling starts from.
    poly.m_rcLogical = {0, 0, 100, 50};
    poly.MoveResize({500, 500, 700, 600});
    // Factor 2 gives x = -20 and 180. Both points then move by 20, to 0 and 200; pulling in the
    // first one alone would have left 180.
    EXPECT_EQ(GeometryPoints(poly), (std::vector<POINT>{{0, 0}, {200, 100}}));
    EXPECT_EQ(poly.m_rcLogical, (RECT{0, 0, 200, 100}));

    int n = 0;
    POINT* controls = poly.CopyControlPoints(&n);
    EXPECT_EQ(n, 4);
    // The copy belongs to the caller.
    delete[] controls;
    const POINT three[3] = {{1, 1}, {2, 2}, {3, 3}};
    // Anything but a full set of four is refused, and the old control points stay.
    EXPECT_EQ(poly.SetControlPoints(three, 3), 0);
    EXPECT_EQ(poly.m_ptControl[0], (POINT{0, 0}));
}

}  // namespace

namespace {

// Geometry from a damaged record: coordinates at the ends of the range and huge radii go through
// every operation without overflowing (the sanitizers watch) and keep defined values.
TEST(DrawObjGeometry, DamagedCoordinatesStayDefined) {
    const int big = 2147483647;
    // The lowest int is written as -big - 1 because 2147483648 does not fit an int literal.
    const POINT far[4] = {{-big - 1, -big - 1}, {big, -big - 1}, {big, big}, {-big - 1, big}};
    for (int kind :
         {DRAW_LINE, DRAW_RECTANGLE, DRAW_ROUNDRECT, DRAW_ARC, DRAW_PIE, DRAW_ELLIPSE, DRAW_POLY}) {
        SCOPED_TRACE(kind);
        TLDrawObj obj;
        // The kind is set directly on a base object, so the same calls and the same four points
        // run through the branches of each kind.
        obj.m_nObjKind = kind;
        obj.SetPoints(far, 4);
        obj.SetControlPoints(far, 4);
        obj.SetCornerRadius(big);
        obj.SetCurved(1);
        obj.SetClosed(1);
        obj.RecalcLogicalRect();
        obj.Rotate(33, nullptr);
        obj.Shear(2, big, 1, nullptr);
        obj.FlipHorizontal();
        obj.FlipVertical();
        obj.MoveResizeEx({-big, -big, big, big}, 1);
        obj.MoveResize({0, 0, big, big});
        int n = 0;
        // The polygon is handed over to the caller; where there is none, delete[] on null does
        // nothing.
        delete[] obj.TakePolygon(&n);
        TLOutlinePath path;
        obj.BuildOutline(&path);
        obj.SetScale(600, 600, 400);
        TLDrawScale scale;
        delete[] obj.ScaleToRect(&n, &scale, {big, big, big, big});
        obj.RotateStored();
        obj.ShearPointsX();
        obj.ShearPointsY();
        obj.RotateStoredB();
        // ScaleToRect must not leave a backup behind: with the flag set, a later call would
        // convert nothing.
        EXPECT_EQ(obj.m_bStateSaved, 0);
    }
    TLDrawPie pie;
    const POINT c{big, -big}, p{-big, big};
    // Centre and point are 4294967294 apart in both directions, which no int can hold; the right
    // edge has to stop at the largest int.
    pie.Create(&p, &p, &c);
    EXPECT_EQ(pie.m_rcLogical.right, big);
    TLDrawArc arc;
    arc.Create(&far[0], &far[2]);
    EXPECT_GT(arc.m_nPoints, 0);
    TLDrawEllipse ellipse;
    const RECT huge{-big - 1, -big - 1, big, big};
    ellipse.Create(&huge);
    EXPECT_EQ(ellipse.m_nPoints, 12);
}

}  // namespace
