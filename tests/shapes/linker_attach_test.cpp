// Connector ends on the connection points of border shapes: snapping within 3 pixels, letting go,
// templates moving the ends tied to them and following the connector, and the connector's painting.
#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "drawing/paint_canvas.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "shapes/linker.h"
#include "shapes/template.h"

namespace {

// Two plain border shapes of 1440 twips at 100 percent and 96 dpi, their connection points at the
// middles of the sides: left (side 4), top (1), right (2), bottom (3).
class LinkerAttach : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(1);
        page = static_cast<TLPage*>(d.doc.m_pBodyPages->GetAt(0));
        a = AddBorder({1440, 1440, 2880, 2880});
        b = AddBorder({5760, 1440, 7200, 2880});
        frame = d.doc.NewFrame(FRAME_LINKER);
        page->m_pObjectFrames->AddTail(frame);
        frame->SetPage(page, 0);
        linker = new TLLinker;
        frame->m_pContent = linker;
    }

    TLFrame* AddBorder(RECT r) {
        TLFrame* f = d.AddTextBox(page, {"A\n"});
        f->SetRect(&r, TRUE);
        f->SetShape(1);
        return f;
    }

    // A free route between two page points, its frame on the route's box.
    void Place(POINT from, POINT to) {
        frame->m_rect = {0, 0, 0, 0};
        linker->BuildRoute(from.x, from.y, to.x, to.y, FALSE);
        const POINT p = from;
        linker->MovePoint(op, frame, &p, 0);
    }

    POINT PageEnd(BOOL bEnd) const {
        const POINT p = linker->m_pPoints[bEnd ? linker->m_nPoints - 1 : 0];
        return {p.x + frame->m_rect.left, p.y + frame->m_rect.top};
    }

    void ExpectFrameIsRouteBox() const {
        const int n = linker->m_nPoints;
        ASSERT_GE(n, 2);
        const RECT box = {TLDrawObj::GetMinX(linker->m_pPoints, n), TLDrawObj::GetMinY(linker->m_pPoints, n),
                          TLDrawObj::GetMaxX(linker->m_pPoints, n), TLDrawObj::GetMaxY(linker->m_pPoints, n)};
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(frame->m_rect.right - frame->m_rect.left, box.right);
        EXPECT_EQ(frame->m_rect.bottom - frame->m_rect.top, box.bottom);
        EXPECT_TRUE(EqualRect(&linker->m_rcLogical, &box));
    }

    void Drag(int handle, POINT to) { linker->MovePoint(op, frame, &to, handle); }
    int LastHandle() const { return linker->GetHandleCount() - 1; }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrame *a = nullptr, *b = nullptr, *frame = nullptr;
    TLLinker* linker = nullptr;
};

bool SamePagePoint(POINT p, POINT q) {
    return p.x == q.x && p.y == q.y;
}

}  // namespace

TEST_F(LinkerAttach, AnEndSnapsWithinThreePixelsAndLetsGoBeyond) {
    ASSERT_EQ(LinkerSnapTolerance(op), 45);
    const POINT rightOfA = {2880, 2160};
    struct Case {
        POINT to;
        bool tied;
    };
    const Case cases[] = {
        {{2880 + 45, 2160}, true},  {{2880 - 45, 2160 + 45}, true}, {{2880 + 60, 2160}, false},  // 4 pixels
        {{2880, 2160 - 60}, false}, {{2880, 2160}, true},
    };
    Place({4000, 4000}, {5000, 4000});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        Drag(0, c.to);
        ExpectFrameIsRouteBox();
        EXPECT_TRUE(SamePagePoint(PageEnd(FALSE), c.tied ? rightOfA : c.to));
        EXPECT_EQ(linker->GetConnectedId(FALSE), c.tied ? a->m_nId : 0u);
        EXPECT_EQ(a->m_pShape->GetConnectionPointEx(frame->m_nId), c.tied ? 2 : 0);
        EXPECT_EQ(a->m_pShape->m_attachments.GetSize(), c.tied ? 1 : 0);
        if (c.tied) {
            EXPECT_EQ(linker->m_nStartSide, 2);
        }
    }
    // The end goes to the left point of B: left side, and the route joins the two sides.
    Drag(LastHandle(), {5760 - 30, 2160 + 30});
    EXPECT_EQ(linker->GetConnectedId(TRUE), b->m_nId);
    EXPECT_EQ(linker->m_nEndSide, 4);
    EXPECT_TRUE(SamePagePoint(PageEnd(TRUE), {5760, 2160}));
    EXPECT_EQ(linker->m_nPoints, 2);
    ExpectFrameIsRouteBox();

    // Snapping the end straight onto another shape's point leaves no pair behind in B.
    Drag(LastHandle(), {2160, 2880});  // A's bottom point: the start's frame, refused
    EXPECT_EQ(linker->GetConnectedId(TRUE), 0u);
    EXPECT_TRUE(SamePagePoint(PageEnd(TRUE), {2160, 2880}));
    EXPECT_EQ(b->m_pShape->m_attachments.GetSize(), 0);
    EXPECT_EQ(a->m_pShape->m_attachments.GetSize(), 1);
    Drag(LastHandle(), {5760, 2160});
    Drag(0, {6480, 1440});  // the start onto B's top: the end's frame, refused
    EXPECT_EQ(linker->GetConnectedId(FALSE), 0u);
    EXPECT_EQ(a->m_pShape->m_attachments.GetSize(), 0);
    EXPECT_EQ(b->m_pShape->m_attachments.GetSize(), 1);
}

// B went to another page and the connector stayed: its end, dragged to a free point or snapped onto
// another shape, still lets go of B, and B no longer lists the connector.
TEST_F(LinkerAttach, AnEndLetsGoOfItsShapeGoneToAnotherPage) {
    TLFrame* c = AddBorder({5760, 4320, 7200, 5760});
    TLPage* second = d.AddPage();
    auto moveB = [&](TLPage* from, TLPage* to) {
        from->m_pObjectFrames->Remove(b);
        to->m_pObjectFrames->AddTail(b);
        b->SetPage(to, 0);
    };
    struct Case {
        POINT to;
        TLFrame* tied;
    } cases[] = {{{4000, 6500}, nullptr}, {{5760, 5040}, c}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tied ? "snapped onto C" : "to a free point");
        Place({4000, 4000}, {5000, 4000});
        Drag(LastHandle(), {5760, 2160});
        ASSERT_EQ(linker->GetConnectedId(TRUE), b->m_nId);
        moveB(page, second);
        Drag(LastHandle(), k.to);
        EXPECT_EQ(linker->GetConnectedId(TRUE), k.tied ? k.tied->m_nId : 0u);
        EXPECT_EQ(b->m_pShape->m_attachments.GetSize(), 0);
        EXPECT_EQ(c->m_pShape->m_attachments.GetSize(), k.tied == c ? 1 : 0);
        moveB(second, page);
    }
}

TEST_F(LinkerAttach, TemplatesMoveTheEndsTiedToThem) {
    Place({4000, 4000}, {5000, 4000});
    Drag(0, {2880, 2160});
    Drag(LastHandle(), {5760, 2160});
    ASSERT_EQ(linker->GetConnectedId(FALSE), a->m_nId);
    ASSERT_EQ(linker->GetConnectedId(TRUE), b->m_nId);

    // A goes down two inches; its connector follows, B's end stays.
    OffsetRect(&a->m_rect, 0, 2880);
    a->m_pShape->ConnectLinkers(op, a, 0);
    EXPECT_TRUE(SamePagePoint(PageEnd(FALSE), {2880, 5040}));
    EXPECT_TRUE(SamePagePoint(PageEnd(TRUE), {5760, 2160}));
    EXPECT_EQ(linker->GetConnectedId(FALSE), a->m_nId);
    EXPECT_EQ(linker->m_nStartSide, 2);
    ExpectFrameIsRouteBox();

    // A connector marked to move with the selection is left alone; the excluded one too.
    OffsetRect(&a->m_rect, 0, 1440);
    linker->SetLinkOption(1);
    a->m_pShape->ConnectLinkers(op, a, 0);
    EXPECT_TRUE(SamePagePoint(PageEnd(FALSE), {2880, 5040}));
    linker->SetLinkOption(0);
    a->m_pShape->ConnectLinkers(op, a, frame->m_nId);
    EXPECT_TRUE(SamePagePoint(PageEnd(FALSE), {2880, 5040}));
    a->m_pShape->RerouteLinkers(op, a, a->m_rect.left, a->m_rect.top, a->m_rect.right, a->m_rect.bottom, 0);
    EXPECT_TRUE(SamePagePoint(PageEnd(FALSE), {2880, 6480}));

    // A template going away lets the connector go.
    b->m_pShape->ReleaseConnectors(op, b);
    EXPECT_EQ(linker->GetConnectedId(TRUE), 0u);
    EXPECT_EQ(linker->GetConnectedId(FALSE), a->m_nId);
}

TEST_F(LinkerAttach, AnEndTiedByNumberIsFoundByItsSide) {
    Place({4000, 4000}, {5000, 4000});
    // Point 0 of a border is its left point, side 4.
    linker->ConnectEnd(b, 0, frame, LastHandle());
    EXPECT_EQ(linker->GetConnectedId(TRUE), b->m_nId);
    EXPECT_EQ(linker->m_nEndSide, 4);
    EXPECT_TRUE(SamePagePoint(PageEnd(TRUE), {5760, 2160}));
    EXPECT_EQ(b->m_pShape->GetConnectionPointEx(frame->m_nId), 4);
    POINT at = {};
    ASSERT_EQ(b->m_pShape->FindHandleAt(frame->m_nId, &at), 1);
    EXPECT_TRUE(SamePagePoint(at, {0, 720}));
    ExpectFrameIsRouteBox();
    OffsetRect(&b->m_rect, 720, 0);
    b->m_pShape->ConnectLinkers(op, b, 0);
    EXPECT_TRUE(SamePagePoint(PageEnd(TRUE), {6480, 2160}));

    linker->ConnectEnd(a, 6, frame, 0);  // 6 mod 4: the right point
    EXPECT_EQ(linker->GetConnectedId(FALSE), a->m_nId);
    EXPECT_TRUE(SamePagePoint(PageEnd(FALSE), {2880, 2160}));
    // Letting go of the templates drops their pairs but not the connector's ids.
    linker->DetachFromTemplates(op, frame);
    EXPECT_EQ(a->m_pShape->m_attachments.GetSize(), 0);
    EXPECT_EQ(b->m_pShape->m_attachments.GetSize(), 0);
    EXPECT_TRUE(linker->IsConnected());
}

TEST_F(LinkerAttach, DraggingTheConnectorTriesItsFreeEndsWhereTheyGo) {
    // Up and to the right: the start is the bottom-left corner of the route's box.
    Place({4000, 5000}, {5000, 4000});
    ASSERT_TRUE(SamePagePoint(PageEnd(FALSE), {4000, 5000}));
    // The box's corner goes to (2880, 1160), which puts the start on A's right point.
    linker->TrackConnection(op, frame, 2880, 1160);
    EXPECT_EQ(linker->GetConnectedId(FALSE), a->m_nId);
    EXPECT_EQ(linker->GetConnectedId(TRUE), 0u);
    EXPECT_EQ(a->m_pShape->GetConnectionPointEx(frame->m_nId), 2);

    // Snapping one end alone, as editing the vertices does: the route is the caller's to move.
    POINT p = {5760 + 40, 2160 - 40};
    EXPECT_TRUE(SnapLinkerEnd(op, frame, &p, LastHandle()));
    EXPECT_TRUE(SamePagePoint(p, {5760, 2160}));
    EXPECT_EQ(linker->GetConnectedId(TRUE), b->m_nId);
    POINT away = {5760 + 60, 2160};
    EXPECT_FALSE(SnapLinkerEnd(op, frame, &away, LastHandle()));
    EXPECT_EQ(away.x, 5820);
    EXPECT_EQ(b->m_pShape->m_attachments.GetSize(), 0);
    EXPECT_FALSE(SnapLinkerEnd(op, frame, &away, 7));
}

TEST_F(LinkerAttach, AFollowingTemplateMovesOnceAndInPlaceNotAtAll) {
    Place({4000, 4000}, {5000, 4000});
    Drag(LastHandle(), {5760, 2160});
    ASSERT_EQ(linker->GetConnectedId(TRUE), b->m_nId);
    const RECT before = b->m_rect;
    b->m_pShape->SetParamB(1);
    const POINT offset = {300, 200};
    linker->MoveConnectedFrames(op, frame, &offset);
    RECT moved = before;
    OffsetRect(&moved, 300, 200);
    EXPECT_TRUE(EqualRect(&b->m_rect, &moved));
    EXPECT_EQ(b->m_pShape->GetParamB(), 0);
    linker->MoveConnectedFrames(op, frame, &offset);
    EXPECT_TRUE(EqualRect(&b->m_rect, &moved));

    // A template whose point already lies where the moved end goes stays, flag and all.
    b->m_pShape->SetParamB(1);
    const POINT end = PageEnd(TRUE);
    ASSERT_TRUE(SamePagePoint(end, {6060, 2360}));
    OffsetRect(&b->m_rect, 100, 0);
    b->m_pShape->ConnectLinkers(op, b, frame->m_nId);  // the end stays behind by 100
    const POINT by = {100, 0};
    linker->MoveConnectedFrames(op, frame, &by);
    EXPECT_EQ(b->m_rect.left, moved.left + 100);
    EXPECT_EQ(b->m_pShape->GetParamB(), 1);
}

TEST(LinkerPaint, NothingForAnInvisiblePenAndSolidShadowsForMultiLines) {
    auto make = [](int style, int paintMode) {
        auto l = std::make_unique<TLLinker>();
        l->BuildRoute(20, 50, 200, 50, FALSE);
        l->SetPen(style, 2, kRed, kRed, static_cast<signed char>(paintMode), 0);
        l->SetShade(kBlue, 1, 0, 30, 1);
        return l;
    };
    for (auto [style, mode] : {std::pair{0, 2}, std::pair{1, 0}}) {
        PaintCanvas c;
        make(style, mode)->Draw(&c.dc);
        EXPECT_EQ(c.Take({"Polygon", "Polyline", "LineTo", "Rectangle", "Ellipse", "PolyPolygon"}), Lines{})
            << style << "/" << mode;
        EXPECT_EQ(c.Pixel(100, 80), kWhite);
    }
    for (int style = 6; style <= 9; ++style) {
        SCOPED_TRACE(style);
        PaintCanvas c;
        auto l = make(style, 2);
        l->Draw(&c.dc);
        // One solid band in the shadow's colour, as wide as the style's line.
        int first = -1, last = -1;
        for (int y = 60; y < 100; ++y)
            if (c.Pixel(100, y) == kBlue) {
                if (first < 0) first = y;
                last = y;
            }
        ASSERT_GE(first, 0);
        EXPECT_EQ(last - first + 1, l->m_pen.GetLineWidth(false));
        for (int y = first; y <= last; ++y) EXPECT_EQ(c.Pixel(100, y), kBlue) << y;
        bool red = false;
        for (int y = 40; y < 60; ++y) red = red || c.Pixel(100, y) == kRed;
        EXPECT_TRUE(red);
    }
}

TEST(LinkerPaint, AnEndHeadShortensTheRouteAndSitsOnTheEnd) {
    PaintCanvas c;
    TLLinker l;
    l.BuildRoute(20, 50, 380, 50, FALSE);  // far enough for a straight route
    l.SetPen(1, 3, kBlue, kBlue, 2, 0);
    l.SetArrowStyles(0, 1);
    l.Draw(&c.dc);
    const Lines polygons = c.Take({"Polygon"});
    ASSERT_GE(polygons.size(), 2u);
    // The band stops where the head begins; the head's tip is the route's end.
    EXPECT_EQ(polygons[0].rfind("Polygon(20,", 0), 0u) << polygons[0];
    EXPECT_EQ(polygons[0].find("380,"), std::string::npos) << polygons[0];
    EXPECT_EQ(polygons[1].rfind("Polygon(380,50 ", 0), 0u) << polygons[1];
    EXPECT_EQ(c.Pixel(374, 50), kBlue);
    // The route is as it was.
    EXPECT_EQ(l.m_pPoints[1].x, 380);
}
