#include <gtest/gtest.h>

#include <vector>

#include "common/point_compare.h"
#include "drawing/draw_obj.h"
#include "model/document/frame.h"

namespace {

std::vector<POINT> PointsOf(const TLDrawObj& obj) {
    return obj.m_pPoints ? std::vector<POINT>(obj.m_pPoints, obj.m_pPoints + obj.m_nPoints)
                         : std::vector<POINT>{};
}

TEST(DrawObjPoints, BackupIsTakenOnceAndGivenBackOnce) {
    TLDrawRectangle rect;
    const POINT p{0, 0}, q{100, 50};
    rect.Create(&p, &q);
    rect.SaveState();
    const POINT far{400, 400};
    rect.Create(&p, &far);
    rect.SaveState();  // held already: the first geometry stays saved
    const POINT one{7, 7};
    rect.SetPoints(&one, 1);
    rect.RestoreState();
    EXPECT_EQ(rect.m_rcLogical, (RECT{0, 0, 100, 50}));
    EXPECT_EQ(PointsOf(rect), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    EXPECT_EQ(rect.m_ptControl[2], (POINT{100, 50}));
    EXPECT_EQ(rect.m_bStateSaved, 0);
    EXPECT_EQ(rect.m_pSavedPoints, nullptr);

    rect.Create(&p, &far);
    rect.RestoreState();  // nothing held: nothing changes
    EXPECT_EQ(rect.m_rcLogical, (RECT{0, 0, 400, 400}));
}

TEST(DrawObjPoints, DraggingAPointRefitsTheFrame) {
    TLFrame frame(FRAME_LINE);
    RECT placed{1000, 1000, 1500, 1000};
    frame.SetRect(&placed, TRUE);
    TLDrawLine line;
    const POINT a{0, 0}, b{500, 0};
    line.BuildLine(&a, &b);

    const POINT target{900, 1000};
    line.MovePoint(nullptr, &frame, &target, 2);  // no such point
    line.MovePoint(nullptr, &frame, &target, -1);
    EXPECT_EQ(PointsOf(line), (std::vector<POINT>{{0, 0}, {500, 0}}));
    EXPECT_EQ(frame.m_rect, placed);

    line.MovePoint(nullptr, &frame, &target, 0);
    EXPECT_EQ(frame.m_rect, (RECT{900, 1000, 1500, 1000}));
    EXPECT_EQ(PointsOf(line), (std::vector<POINT>{{0, 0}, {600, 0}}));
    EXPECT_EQ(line.m_rcLogical, (RECT{0, 0, 600, 0}));
    EXPECT_EQ(line.m_ptControl[2], (POINT{600, 0}));
    EXPECT_EQ(line.GetAuxFlag(), 1);
}

TEST(DrawObjPoints, DraggingAPieHandleSetsAnAngle) {
    TLFrame frame(FRAME_PIE);
    RECT placed{1000, 1000, 1200, 1200};
    frame.SetRect(&placed, TRUE);
    const POINT c{100, 100}, east{200, 100}, north{100, 0};
    TLDrawPie pie;
    pie.Create(&east, &north, &c);  // a quarter from 0 to 90 degrees

    // Handle 0 moves the end: to the left of the centre, half a circle.
    const POINT west{1000, 1100};
    pie.MovePoint(nullptr, &frame, &west, 0);
    std::vector<POINT> pts = PointsOf(pie);
    ASSERT_GE(pts.size(), 3u);
    EXPECT_EQ(pts.front(), (POINT{200, 100}));
    EXPECT_EQ(pts[pts.size() - 2], (POINT{0, 100}));
    EXPECT_EQ(pts.back(), (POINT{100, 100}));
    EXPECT_EQ(pie.GetAuxFlag(), 1);

    // Another handle moves the start; a start past the end goes round counterclockwise.
    const POINT south{1100, 1200};
    pie.MovePoint(nullptr, &frame, &south, 1);
    pts = PointsOf(pie);
    ASSERT_EQ(pts.size(), 12u);  // 270 to 540 degrees: start, nine vertices, end, centre
    EXPECT_EQ(pts.front(), (POINT{100, 200}));
    EXPECT_EQ(pts[10], (POINT{0, 100}));
    // Through 0 degrees: the vertices at 345 and 15 on the circumscribed radius.
    EXPECT_EQ(pts[3], (POINT{199, 127}));
    EXPECT_EQ(pts[4], (POINT{199, 73}));

    // Too few points for a slice: nothing happens.
    const POINT lone{5, 5};
    pie.SetPoints(&lone, 1);
    pie.MovePoint(nullptr, &frame, &south, 0);
    EXPECT_EQ(PointsOf(pie), (std::vector<POINT>{{5, 5}}));
}

TEST(DrawObjPoints, EndsOfShapes) {
    struct Case {
        int kind;
        std::vector<POINT> points;
        POINT start, end;
    };
    const Case cases[] = {
        // An arc's ends are its first and second-to-last point (the last is the centre).
        {DRAW_ARC, {{0, 100}, {50, 50}, {100, 0}, {0, 0}}, {0, 100}, {100, 0}},
        {DRAW_ARC, {{0, 0}, {50, 20}, {100, 100}, {0, 100}}, {100, 100}, {0, 0}},
        {DRAW_ARC, {{100, 100}, {50, 20}, {0, 0}, {0, 100}}, {0, 0}, {100, 100}},
        {DRAW_POLY, {{0, 0}, {50, 20}, {100, 100}}, {0, 0}, {100, 100}},
        {DRAW_LINE, {{3, 4}}, {3, 4}, {3, 4}},
        // No points: the logical rect's corners.
        {DRAW_ARC, {}, {1, 2}, {30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " of " << c.points.size());
        TLDrawObj obj;
        obj.m_nObjKind = c.kind;
        obj.SetPoints(c.points.data(), int(c.points.size()));
        obj.m_rcLogical = {1, 2, 30, 40};
        POINT start, end;
        obj.GetStartPoint(&start);
        obj.GetEndPoint(&end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

}  // namespace
