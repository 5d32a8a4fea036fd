/*
 * Tests how a drawing object becomes a polygon or an outline path ready for the device.
 * TakePolygon flattens the stored points according to kind, radius and the curved and closed
 * flags, and gives the array to the caller. BuildOutline and MakeCurvePolygon instead fill a
 * TLOutlinePath, where points and type bytes run in parallel. ScaleToRect works on the object in
 * device units for a moment and must restore it, which it can do only while no other backup is
 * held. The offset functions at the end work on bare point lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/point_compare.h"
#include "drawing/draw_obj.h"
#include "geometry/curve_flatten.h"
#include "model/settings/draw_scale.h"

namespace {

// The count starts at -1 to prove that TakePolygon writes it even when it returns null; null and a
// count of 0 have to go together.
std::vector<POINT> OutlineTake(TLDrawObj& obj) {
    int n = -1;
    POINT* p = obj.TakePolygon(&n);
    std::vector<POINT> out = p ? std::vector<POINT>(p, p + n) : std::vector<POINT>{};
    EXPECT_EQ(p == nullptr, n == 0);
    delete[] p;
    return out;
}

bool OutlineHas(const std::vector<POINT>& pts, POINT p) {
    return std::find(pts.begin(), pts.end(), p) != pts.end();
}

TEST(DrawObjOutline, BoxesFlattenToTheirPointsOrRoundedCorners) {
    TLDrawRectangle rect;
    const POINT origin{0, 0}, corner{1000, 600};
    rect.Create(&origin, &corner);
    const std::vector<POINT> square{{0, 0}, {1000, 0}, {1000, 600}, {0, 600}};
    EXPECT_EQ(OutlineTake(rect), square);
    // The flag alone reverses the order in which the points come out; the stored points are not
    // touched.
    rect.m_bMirrored = 1;
    EXPECT_EQ(OutlineTake(rect), (std::vector<POINT>{square.rbegin(), square.rend()}));

    // Radius 200: straight half lengths 300 and 100; counterclockwise from the top end of the
    // top-left corner.
    TLDrawRoundRect round;
    round.BuildRoundRect(&origin, &corner, 200);
    std::vector<POINT> pts = OutlineTake(round);
    EXPECT_EQ(pts.front(), (POINT{200, 0}));
    // The list ends at the top of the right-top corner. The top edge back to (200, 0) is implied,
    // so the first point is not repeated.
    EXPECT_EQ(pts.back(), (POINT{800, 0}));
    for (POINT p :
         {POINT{0, 200}, POINT{0, 400}, POINT{200, 600}, POINT{800, 600}, POINT{1000, 400}, POINT{1000, 200}})
        EXPECT_TRUE(OutlineHas(pts, p)) << p.x << "," << p.y;
    // The corners account for the whole list: a straight side is just the step from the last point
    // of one corner to the first point of the next.
    EXPECT_EQ(round.m_nCornerCounts[0] + round.m_nCornerCounts[1] + round.m_nCornerCounts[2] +
                  round.m_nCornerCounts[3],
              int(pts.size()));
    // The cached array now belongs to the caller. A pointer kept here would lead to a second
    // delete.
    EXPECT_EQ(round.m_pPolyCache, nullptr);  // handed out

    // A radius beyond the half height leaves the sides no straight part.
    round.SetCornerRadius(400);
    pts = OutlineTake(round);
    const auto at = std::find(pts.begin(), pts.end(), POINT{0, 300});
    // Half the height is 300, so the two left corners meet at (0, 300). Each still adds its own
    // end there, which gives the point twice in a row.
    ASSERT_NE(at, pts.end());
    EXPECT_EQ(*(at + 1), (POINT{0, 300}));

    // A rotated round rectangle keeps its corners on the turned box and its own geometry.
    round.SetCornerRadius(200);
    round.Rotate(30, nullptr);
    // Outlining a turned box must not leave changed control points behind, so they are compared
    // before and after.
    const std::vector<POINT> controls(round.m_ptControl, round.m_ptControl + 4);
    pts = OutlineTake(round);
    EXPECT_EQ(std::vector<POINT>(round.m_ptControl, round.m_ptControl + 4), controls);
    for (POINT p : pts) {
        EXPECT_GE(p.x, -2);
        EXPECT_LE(p.x, round.m_rcLogical.right + 2);
    }
}

TEST(DrawObjOutline, CurvesFlattenThroughTheKernel) {
    TLDrawArc arc;
    const POINT from{0, 100}, to{200, 0};
    arc.Create(&from, &to);
    // The centre is the last stored point and no part of the curve. It is left out of the
    // flattening and added afterwards as a plain corner.
    std::vector<POINT> expected = PathToPolygon(arc.m_pPoints, arc.m_nPoints - 1);
    expected.push_back(arc.m_pPoints[arc.m_nPoints - 1]);
    EXPECT_EQ(OutlineTake(arc), expected);

    TLDrawEllipse ellipse;
    const RECT box{0, 0, 200, 100};
    ellipse.Create(&box);
    EXPECT_EQ(OutlineTake(ellipse), PathToPolygonClosed(ellipse.m_pPoints, 12));

    TLDrawPoly poly;
    const POINT pts[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    poly.Create(pts, 4);
    EXPECT_EQ(OutlineTake(poly), (std::vector<POINT>(pts, pts + 4)));
    // The same four points give three different results as the flags change, so a take must not
    // return a polygon made under the earlier flags.
    poly.SetCurved(1);
    EXPECT_EQ(OutlineTake(poly), PathToPolygon(pts, 4));
    poly.SetClosed(1);
    EXPECT_EQ(OutlineTake(poly), PathToPolygonClosed(pts, 4));
    // Two takes are two arrays.
    EXPECT_EQ(OutlineTake(poly), PathToPolygonClosed(pts, 4));
}

TEST(DrawObjOutline, TooFewPointsGiveNoPolygon) {
    struct Case {
        int kind;
        int points;
    };
    // DRAW_TEMPLATE, DRAW_LINKER and DRAW_TEXTART give no polygon even with four points; the other
    // kinds fail on their count.
    const Case cases[] = {{DRAW_LINE, 1},   {DRAW_RECTANGLE, 0}, {DRAW_ROUNDRECT, 3}, {DRAW_ARC, 2},
                          {DRAW_PIE, 0},    {DRAW_ELLIPSE, 0},   {DRAW_POLY, 0},      {DRAW_TEMPLATE, 4},
                          {DRAW_LINKER, 4}, {DRAW_TEXTART, 4}};
    const POINT pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.points << " points");
        TLDrawObj obj;
        obj.m_nObjKind = c.kind;
        obj.SetPoints(pts, c.points);
        // A radius other than 0 keeps the DRAW_ROUNDRECT case from passing as a plain box.
        obj.SetCornerRadius(5);
        EXPECT_TRUE(OutlineTake(obj).empty());
    }
}

TEST(DrawObjOutline, DevicePolygonAtTheFrameRectangle) {
    TLDrawRoundRect rect;
    const POINT origin{0, 0}, inch{1440, 1440};
    rect.BuildRectangle(&origin, &inch);
    // At 96 dpi and 100 percent 1440 twips are 96 pixels, so the box is 96 pixels wide and high.
    rect.SetScale(96, 96, 100);
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_nOriginX = 10;
    int n = 0;
    POINT* p = rect.ScaleToRect(&n, &scale, {1440, 2880, 9999, 9999});
    ASSERT_NE(p, nullptr);
    // Placed at the rectangle's device top-left (the origin included), its own size, one pixel in.
    EXPECT_EQ(std::vector<POINT>(p, p + n),
              (std::vector<POINT>{{107, 193}, {203, 193}, {203, 289}, {107, 289}}));
    delete[] p;
    // The object is as it was, in twips.
    EXPECT_EQ(rect.m_pPoints[2], (POINT{1440, 1440}));
    EXPECT_EQ(rect.m_bStateSaved, 0);
    EXPECT_EQ(rect.GetCornerRadius(), 0);

    // While a tracking loop holds a backup, nothing is converted.
    rect.SaveState();
    // The count is set to 0 along with the null result, and the backup already held stays in
    // place.
    EXPECT_EQ(rect.ScaleToRect(&n, &scale, {0, 0, 1, 1}), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(rect.m_bStateSaved, 1);
}

TEST(DrawObjOutline, CurvePaths) {
    const POINT m02{0, 50}, m01{50, 0}, m12{50, 50};
    const POINT tri[3] = {{0, 0}, {100, 0}, {0, 100}};
    TLOutlinePath path;
    // A closed curve starts at the middle of the side between the last and the first point. Each
    // corner then takes three entries: the middle before it, the corner itself and the middle
    // after it.
    TLDrawObj::MakeCurvePolygon(tri, 3, 1, &path);
    EXPECT_EQ(path.points,
              (std::vector<POINT>{m02, m02, tri[0], m01, m01, tri[1], m12, m12, tri[2], m02, m02}));
    // 6 is a move-to, 4 a Bezier point and 2 a line-to. Bezier points must come in threes: here
    // nine for three corners, between the move-to and a closing line.
    EXPECT_EQ(path.types, (std::vector<BYTE>{6, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2}));

    const POINT four[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // An open curve begins and ends on its own end points; only the inner side is split, at (100,
    // 50). That makes one move-to and two Bezier segments, 7 entries.
    TLDrawObj::MakeCurvePolygon(four, 4, 0, &path);
    EXPECT_EQ(path.points,
              (std::vector<POINT>{four[0], four[0], four[1], {100, 50}, {100, 50}, four[2], four[3]}));
    EXPECT_EQ(path.types, (std::vector<BYTE>{6, 4, 4, 4, 4, 4, 4}));

    // Too few points for the layout go straight.
    struct Case {
        int count, closed;
    };
    // An open curve needs four points, so three go straight. Without this fallback the Bezier
    // entries would not come out in threes.
    for (Case c : {Case{3, 0}, Case{1, 0}, Case{1, 1}}) {
        TLDrawObj::MakeCurvePolygon(four, c.count, c.closed, &path);
        EXPECT_EQ(path.points, (std::vector<POINT>(four, four + c.count))) << c.count;
        std::vector<BYTE> types(size_t(c.count), 2);
        types[0] = 6;
        EXPECT_EQ(path.types, types) << c.count;
    }
    // The path still holds the points of the calls before, so a count of 0 has to empty it.
    TLDrawObj::MakeCurvePolygon(four, 0, 0, &path);
    EXPECT_EQ(path.Count(), 0);
}

TEST(DrawObjOutline, OutlinePathsByClass) {
    TLOutlinePath path;
    TLDrawLine line;
    const POINT a{0, 0}, b{100, 0};
    line.BuildLine(&a, &b);
    EXPECT_EQ(line.BuildOutline(&path), 0);
    EXPECT_EQ(path.Count(), 0);

    TLDrawPoly poly;
    const POINT pts[3] = {{0, 0}, {100, 0}, {0, 100}};
    poly.Create(pts, 3);
    poly.SetClosed(1);
    poly.BuildOutline(&path);
    // A closed polygon repeats its first point, unlike the array from TakePolygon, which leaves
    // the closing side implied.
    EXPECT_EQ(path.points, (std::vector<POINT>{pts[0], pts[1], pts[2], pts[0]}));
    EXPECT_EQ(path.types, (std::vector<BYTE>{6, 2, 2, 2}));

    // A round rectangle: a move-to, then its four corners as curve paths.
    TLDrawRoundRect round;
    const POINT corner{1000, 600};
    round.BuildRoundRect(&a, &corner, 200);
    const int n = round.BuildOutline(&path);
    ASSERT_GT(n, 1);
    EXPECT_EQ(path.points[0], (POINT{200, 0}));
    EXPECT_EQ(path.types[0], 6);
    // The return value counts the move-to as well, hence n - 1 curve entries.
    EXPECT_EQ(std::count(path.types.begin(), path.types.end(), 4), n - 1);
    // Mirrored, the path runs the other way and still starts with its move-to.
    round.m_bMirrored = 1;
    round.BuildOutline(&path);
    EXPECT_EQ(path.types.front(), 6);
    EXPECT_EQ(path.types.back(), 0);
    // (200, 0) was the first point before and is now the last.
    EXPECT_EQ(path.points.back(), (POINT{200, 0}));

    // An arc of three points: too short for a curve, straight to the centre.
    TLDrawArc arc;
    const POINT arcPts[3] = {{0, 100}, {100, 0}, {0, 0}};
    arc.SetPoints(arcPts, 3);
    arc.BuildOutline(&path);
    EXPECT_EQ(path.types, (std::vector<BYTE>{6, 2, 2}));
}

TEST(DrawObjOutline, OffsetPaths) {
    struct Case {
        std::vector<POINT> path;
        int a, b;
        std::vector<POINT> open;
    };
    // The distance is a - b, so 15 and 5 shift as far as 10 and 0. A positive distance goes to the
    // right of the direction of travel as seen. At a corner the shifted sides are cut with each
    // other: y = 10 and x = 90 meet at (90, 10).
    const Case cases[] = {
        {{{0, 0}, {100, 0}}, 10, 0, {{0, 10}, {100, 10}}},
        {{{0, 0}, {100, 0}, {100, 100}}, 15, 5, {{0, 10}, {90, 10}, {90, 100}}},
        // Repeated points are passed over; the list keeps its length.
        {{{0, 0}, {0, 0}, {100, 0}}, 10, 0, {{0, 10}, {100, 10}, {100, 10}}},
        {{{0, 0}, {100, 0}, {100, 0}, {100, 100}}, 10, 0, {{0, 10}, {90, 10}, {90, 100}, {90, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        // With repeated points the distinct ones are worked out first and the last result fills
        // the remaining places, so an index in the result need not match the same index in the
        // input.
        EXPECT_EQ(TLDrawObj::OffsetOpenPath(c.path.data(), int(c.path.size()), c.a, c.b), c.open);
    }
    const POINT square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Run clockwise, the right-hand side is the inside, so the square shrinks by 10 on each side;
    // the first and last points are cut as corners too.
    EXPECT_EQ(TLDrawObj::OffsetClosedPath(square, 4, 10, 0),
              (std::vector<POINT>{{10, 10}, {90, 10}, {90, 90}, {10, 90}}));
    EXPECT_TRUE(TLDrawObj::OffsetOpenPath(square, 0, 10, 0).empty());
}

}  // namespace
