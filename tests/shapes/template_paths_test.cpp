#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/angles.h"
#include "geometry/curve_flatten.h"
#include "model/settings/draw_scale.h"
#include "shapes/template_families.h"

namespace {

struct PathPoint {
    POINT p;
    BYTE flag;
};

std::vector<POINT> ScratchOf(const TLTemplate& t) {
    return std::vector<POINT>(t.m_scratch.GetData(), t.m_scratch.GetData() + t.m_scratch.GetSize());
}

// Builds one sub-path from index 0 and gives its polygon, the closed flag and where it stopped.
struct SubPath {
    std::vector<POINT> polygon;
    int closed;
    int next;
};

SubPath BuildFirstSubPath(const std::vector<PathPoint>& path) {
    TLTemplate t;
    std::vector<POINT> points;
    std::vector<BYTE> flags;
    for (const PathPoint& p : path) {
        points.push_back(p.p);
        flags.push_back(p.flag);
    }
    t.m_bClosed = 0;
    int index = 0;
    t.BuildPathPolygon(points.data(), flags.data(), int(points.size()), &index);
    return {ScratchOf(t), t.m_bClosed, index};
}

std::vector<POINT> Join(std::vector<POINT> a, const std::vector<POINT>& b) {
    for (POINT p : b)
        if (a.empty() || a.back().x != p.x || a.back().y != p.y) a.push_back(p);
    return a;
}

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

TEST(TemplatePaths, SubPathsBecomePolygons) {
    const std::vector<POINT> quad = QuadBezierToPoints({50, 0}, {50, 100}, {150, 100});
    struct Case {
        const char* name;
        std::vector<PathPoint> path;
        std::vector<POINT> polygon;
        int closed;
        int next;
    };
    const Case cases[] = {
        {"line-to first starts the path",
         {{{10, 10}, PF_LINETO}, {{20, 10}, PF_LINETO}},
         {{10, 10}, {20, 10}},
         0,
         2},
        {"two curve points after a line-to: one quadratic",
         {{{0, 0}, PF_MOVETO}, {{50, 0}, PF_LINETO}, {{50, 100}, PF_CURVE}, {{150, 100}, PF_CURVE}},
         Join({{0, 0}}, quad),
         0,
         4},
        {"a chain of two points goes straight",
         {{{0, 0}, PF_MOVETO}, {{100, 50}, PF_CURVE}},
         {{0, 0}, {100, 50}},
         0,
         2},
        {"an unknown flag is skipped",
         {{{0, 0}, PF_MOVETO}, {{5, 5}, 3}, {{10, 0}, PF_LINETO}},
         {{0, 0}, {10, 0}},
         0,
         3},
        {"a second move-to starts the next sub-path",
         {{{0, 0}, PF_MOVETO}, {{10, 0}, PF_LINETO}, {{20, 20}, PF_MOVETO}, {{30, 20}, PF_LINETO}},
         {{0, 0}, {10, 0}},
         0,
         2},
        {"a close after lines ends the sub-path",
         {{{0, 0}, PF_MOVETO}, {{10, 0}, PF_LINETO}, {{10, 10}, PF_CLOSE}, {{50, 50}, PF_LINETO}},
         {{0, 0}, {10, 0}, {10, 10}},
         1,
         3},
    };
    for (const Case& c : cases) {
        const SubPath s = BuildFirstSubPath(c.path);
        EXPECT_TRUE(SamePoints(s.polygon, c.polygon)) << c.name;
        EXPECT_EQ(s.closed, c.closed) << c.name;
        EXPECT_EQ(s.next, c.next) << c.name;
    }
}

TEST(TemplatePaths, CloseInCurveStateEndsTheChainAtThatPoint) {
    // Four chain points: two quadratic segments meeting halfway between the middle two.
    const SubPath s = BuildFirstSubPath(
        {{{0, 0}, PF_MOVETO}, {{0, 100}, PF_CURVE}, {{100, 100}, PF_CURVE}, {{100, 0}, PF_CLOSE}});
    const std::vector<POINT> expected = Join(QuadBezierToPoints({0, 0}, {0, 100}, {50, 100}),
                                             QuadBezierToPoints({50, 100}, {100, 100}, {100, 0}));
    EXPECT_TRUE(SamePoints(s.polygon, expected));
    EXPECT_EQ(s.closed, 1);
    EXPECT_EQ(s.next, 4);
}

TEST(TemplatePaths, ChainJointsRoundTowardMinusInfinity) {
    // The joint between (-3, 0) and (0, 0) is (-2, 0), not (-1, 0).
    const SubPath s = BuildFirstSubPath(
        {{{-10, -10}, PF_MOVETO}, {{-3, 0}, PF_CURVE}, {{0, 0}, PF_CURVE}, {{10, 10}, PF_CURVE}});
    bool joint = false;
    for (POINT p : s.polygon) joint = joint || (p.x == -2 && p.y == 0);
    EXPECT_TRUE(joint);
    EXPECT_EQ(s.polygon.back().x, 10);
}

TEST(TemplatePaths, CurvePointOpeningThePathStartsTheChainThere) {
    // Nothing before the first point: the chain starts at it (and reads nothing before it).
    const SubPath s = BuildFirstSubPath({{{0, 0}, PF_CURVE}, {{100, 0}, PF_CURVE}, {{100, 100}, PF_CLOSE}});
    EXPECT_TRUE(SamePoints(s.polygon, QuadBezierToPoints({0, 0}, {100, 0}, {100, 100})));
    EXPECT_EQ(s.closed, 1);
}

TEST(TemplatePaths, ArcSamplesMakeAFullTurnForEqualAngles) {
    const double pi = 3.1415926535;
    for (bool elliptic : {false, true}) {
        TLPointArray points;
        TLFlagList flags;
        TLTemplate t;
        if (elliptic)
            t.AppendEllipticArcPoints(points, flags, 1000, 2000, 100, 1, 1, 1.0, 1.0, pi / 6);
        else
            t.AppendArcPoints(points, flags, 1000, 2000, 100, 1, 1, 1.0, 1.0, pi / 6);
        ASSERT_EQ(points.GetSize(), 12) << elliptic;
        for (INT_PTR i = 0; i < flags.GetSize(); ++i) EXPECT_EQ(flags[i], PF_CURVE);
        // Half a step in from the start, on the circle about (1000, 2000), y growing downward.
        const double a = elliptic ? 1.0 + 6.283185307 - pi / 12 : 1.0 + pi / 12;
        EXPECT_EQ(points[0].x, 1000 + int(std::cos(a) * 100)) << elliptic;
        EXPECT_EQ(points[0].y, 2000 - int(std::sin(a) * 100)) << elliptic;
    }
    TLPointArray quarter;
    TLFlagList quarterFlags;
    TLTemplate t;
    t.AppendArcPoints(quarter, quarterFlags, 0, 0, 100, 2, 1, 0, pi / 2, pi / 6);
    ASSERT_EQ(quarter.GetSize(), 3);
    EXPECT_EQ(quarter[0].x, int(std::cos(pi / 12) * 200));  // the x scale
    EXPECT_EQ(quarter[0].y, -int(std::sin(pi / 12) * 100));
}

// A square of 1440 twips as a closed stroke and fill path, in a logical rect of its size.
void MakeSquare(TLTemplate& t, int side = 1440) {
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

TEST(TemplatePaths, OutlineJoinsEverySubPathOfTheFillPath) {
    TLStar t;
    MakeSquare(t);
    const POINT more[3] = {{2000, 0}, {2100, 0}, {2100, 100}};
    const BYTE flags[3] = {PF_MOVETO, PF_LINETO, PF_CLOSE};
    for (int i = 0; i < 3; ++i) {
        t.m_fillPoints.Add(more[i]);
        t.m_fillFlags.Add(flags[i]);
    }
    int count = 0;
    POINT* outline = t.TakePolygon(&count);
    ASSERT_EQ(count, 7);
    EXPECT_EQ(outline[4].x, 2000);
    EXPECT_EQ(outline[6].y, 100);
    EXPECT_EQ(t.m_scratch.GetSize(), 0);
    delete[] outline;
}

TEST(TemplatePaths, DevicePolygonIsTheFillPathOnePixelRightAndDown) {
    TLStar t;
    MakeSquare(t);
    t.SetScale(96, 96, 100);
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_nOriginX = 10;
    scale.m_nOriginY = 20;
    int count = 0;
    POINT* polygon = t.ScaleToRect(&count, &scale, RECT{1440, 2880, 2880, 4320});
    ASSERT_EQ(count, 4);
    // The frame's corner is (96 + 10, 192 + 20) on the device; the square is 96 pixels.
    const POINT expected[4] = {{107, 213}, {203, 213}, {203, 309}, {107, 309}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(polygon[i].x, expected[i].x) << i;
        EXPECT_EQ(polygon[i].y, expected[i].y) << i;
    }
    delete[] polygon;
    // The template itself is untouched.
    EXPECT_EQ(t.m_fillPoints[1].x, 1440);
    EXPECT_EQ(t.m_bStateSaved, 0);
}

TEST(TemplatePaths, RectangleHitReachesOneMillimetreAndHalfThePenOutside) {
    TLStar t;
    MakeSquare(t);
    t.SetScale(300, 300, 50);
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    EXPECT_EQ(t.HitTestHandles(nullptr, POINT{100, 100}), 0);
    struct Case {
        int penStyle, penWidth;
        int pixelsOutside;
        int hit;
    };
    // At 96 dpi 1 mm is 4 pixels; a pen of 30 twips (2 pixels) adds one.
    const Case cases[] = {{0, 0, 4, 1}, {0, 0, 5, 0}, {1, 30, 5, 1}, {1, 30, 6, 0}};
    for (const Case& c : cases) {
        t.m_pen.m_nStyle = c.penStyle;
        t.m_pen.m_nWidth = c.penWidth;
        const int twips = -c.pixelsOutside * 15;
        EXPECT_EQ(t.HitTestHandles(&scale, POINT{twips, 700}), c.hit) << c.pixelsOutside << " left";
        EXPECT_EQ(t.HitTestHandles(&scale, POINT{700, twips}), c.hit) << c.pixelsOutside << " above";
    }
    EXPECT_EQ(t.HitTestHandles(&scale, POINT{700, 700}), 1);
    int dpiX = 0, dpiY = 0, zoom = 0;
    t.GetScale(&dpiX, &dpiY, &zoom);
    EXPECT_EQ(dpiX, 300);  // the object's own scale is put back
    EXPECT_EQ(zoom, 50);
}

}  // namespace

namespace {

TEST(TemplatePaths, TextRefitRescalesTheShapesCurrentMargins) {
    TLStar t;
    t.m_rcLogical = {0, 0, 1000, 500};
    t.m_rcTextBox = {100, 50, 900, 450};
    struct Case {
        RECT margins;
        int result;
        RECT expected;
    };
    // A text rectangle twice the text box doubles the margins; margins that are not the shape's stay.
    const Case cases[] = {{{100, 50, 100, 50}, 1, {200, 100, 200, 100}}, {{0, 0, 0, 0}, 0, {0, 0, 0, 0}}};
    const RECT text = {0, 0, 1600, 800};
    for (const Case& c : cases) {
        RECT insets = c.margins;
        EXPECT_EQ(t.EqualsTemplate(&text, &insets), c.result);
        EXPECT_TRUE(EqualRect(&insets, &c.expected)) << insets.left << "," << insets.top;
    }
}

}  // namespace

namespace {

TEST(TemplatePaths, NormalisationPassesKeepTheOutlineOnItsControlPoints) {
    TLStar t;
    MakeSquare(t);
    const POINT square[4] = {{0, 0}, {1440, 0}, {1440, 1440}, {0, 1440}};
    t.SetControlPoints(square, 4);
    t.ReplaceConnectionPoints(square, 4);
    // Turned by 30 degrees about a corner, as a rotated shape is stored.
    const POINT centre = {0, 1440};
    for (int k = 0; k < 4; ++k) {
        t.m_ptControl[k] = RotatePointAboutCentre(centre, square[k], 30);
        t.m_strokePoints[k] = t.m_fillPoints[k] = t.m_pConnPoints[k] = t.m_ptControl[k];
    }
    auto onControls = [&](const char* step) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(t.m_strokePoints[k].x, t.m_ptControl[k].x, 1) << step << " " << k;
            EXPECT_NEAR(t.m_strokePoints[k].y, t.m_ptControl[k].y, 1) << step << " " << k;
            EXPECT_EQ(t.m_fillPoints[k].x, t.m_strokePoints[k].x) << step << " " << k;
            EXPECT_EQ(t.m_pConnPoints[k].y, t.m_strokePoints[k].y) << step << " " << k;
        }
    };
    t.RotateStored();
    onControls("rotation out");
    EXPECT_NEAR(t.m_ptControl[3].y, t.m_ptControl[2].y, 1);  // the edge is level again
    t.ShearPointsX();
    onControls("shear out");
    t.ShearPointsY();
    onControls("shear back");
    t.RotateStoredB();
    onControls("rotation back");
}

// A template takes its rotation out about the middle of its logical rect, by the angle of its top
// edge, and puts it back; its shear comes out by the lean of its left edge, with the x factor
// turned round so that the second pass puts back what the first took out.
TEST(TemplatePaths, NormalisationTurnsAboutTheMiddleAndShearsBackByTheTurnedFactor) {
    TLStar t;
    MakeSquare(t);
    const POINT square[4] = {{0, 0}, {1440, 0}, {1440, 1440}, {0, 1440}};
    POINT turned[4];
    for (int k = 0; k < 4; ++k) turned[k] = RotatePointAboutCentre({0, 1440}, square[k], 30);
    t.SetControlPoints(turned, 4);
    const double angle = SegmentAngleDegrees(turned[0], turned[1]);
    t.RotateStored();
    EXPECT_EQ(t.m_ptRotCentre.x, 720);
    EXPECT_EQ(t.m_ptRotCentre.y, 720);
    EXPECT_DOUBLE_EQ(t.m_dRotation, angle);
    EXPECT_NEAR(t.m_ptControl[0].y, t.m_ptControl[1].y, 1);
    t.RotateStoredB();
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(t.m_ptControl[k].x, turned[k].x, 2) << k;
        EXPECT_NEAR(t.m_ptControl[k].y, turned[k].y, 2) << k;
    }

    // Leaning right by 200 twips over its height.
    const POINT leaning[4] = {{200, 0}, {1640, 0}, {1440, 1440}, {0, 1440}};
    t.SetControlPoints(leaning, 4);
    t.m_rcLogical = {0, 0, 1640, 1440};
    t.RotateStored();
    t.ShearPointsX();
    EXPECT_NEAR(t.m_ptControl[0].x, t.m_ptControl[3].x, 1);
    EXPECT_GT(t.m_dShearX, 0);  // the factor of a right lean is negative, turned round here
    t.ShearPointsY();
    t.RotateStoredB();
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(t.m_ptControl[k].x, leaning[k].x, 1) << k;
        EXPECT_NEAR(t.m_ptControl[k].y, leaning[k].y, 1) << k;
    }
}

}  // namespace
