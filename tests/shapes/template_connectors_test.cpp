#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "drawing/paint_canvas.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "platform/win/msgbox.h"
#include "shapes/linker.h"
#include "shapes/template_families.h"

namespace {

// Four connection points of a 1440-twip square, one per side: top, right, bottom, left.
void FourSides(TLTemplate& t) {
    const POINT points[4] = {{720, 0}, {1440, 720}, {720, 1440}, {0, 720}};
    t.ReplaceConnectionPoints(points, 4);
    for (int i = 0; i < 4; ++i) t.m_nSideCodes[i] = i + 1;
    t.m_rcLogical = {0, 0, 1440, 1440};
}

TEST(TemplateConnectors, ConnectorEndsAttachWithin30Twips) {
    TLFrame connector(FRAME_LINKER);
    connector.m_nId = 77;
    struct Case {
        int x, y;
        int side0;  // the side code of the top point
        int result;
        int attached;
    };
    const Case cases[] = {
        {750, 30, 1, 1, 1},    // 30 twips off on both axes
        {751, 0, 1, 0, 0},     // 31 off
        {720, -31, 1, 0, 0},   //
        {1410, 750, 1, 2, 1},  // the right point
        {720, 0, 0, 0, 0},     // a point without a side attaches nothing
    };
    for (const Case& c : cases) {
        TLStar t;
        FourSides(t);
        t.m_nSideCodes[0] = c.side0;
        EXPECT_EQ(t.HitHandle(&connector, c.x, c.y), c.result) << c.x << "," << c.y;
        EXPECT_EQ(t.HasConnectionPoints(), c.attached) << c.x << "," << c.y;
        EXPECT_EQ(t.GetConnectionPointEx(77), c.attached ? c.result : 0) << c.x << "," << c.y;
    }
}

TEST(TemplateConnectors, AttachmentsRecordSidesThatTheLookUpsFind) {
    TLStar t;
    FourSides(t);
    // By point number: the point's side is recorded, so the attachment is found at that point.
    EXPECT_EQ(t.SetConnectionPoint(5, 2), 1);
    POINT at = {};
    ASSERT_EQ(t.FindHandleAt(5, &at), 1);
    EXPECT_EQ(at.x, 720);
    EXPECT_EQ(at.y, 1440);
    // By side code; codes outside 1 to 4 attach nothing.
    EXPECT_EQ(t.MapHandleCode(6, 4), 1);
    EXPECT_EQ(t.MapHandleCode(7, 5), 0);
    EXPECT_EQ(t.GetConnectionPointEx(7), 0);
    // Twice attached: the first pair is found and only it is detached.
    t.MapHandleCode(6, 2);
    EXPECT_EQ(t.GetConnectionPointEx(6), 4);
    TLFrame six(FRAME_LINKER);
    six.m_nId = 6;
    EXPECT_EQ(t.DetachConnector(&six), 1);
    EXPECT_EQ(t.GetConnectionPointEx(6), 2);
    // Snapping to a point.
    POINT near = {700, 20};
    EXPECT_EQ(t.FindHandle(&near, 20), 1);
    EXPECT_EQ(near.x, 720);
    EXPECT_EQ(near.y, 0);
}

class TemplateConnectorView : public ViewTest {
  protected:
    // A shape's text box at (1440, 1440) on the first page, its shape the four-point square.
    TLFrame* AddShapeFrame(TLPage* page) {
        TLFrame* f = d.AddTextBox(page, {"A\n"});
        RECT r = {1440, 1440, 2880, 2880};
        f->SetRect(&r, TRUE);
        auto* shape = new TLStar;
        FourSides(*shape);
        f->SetShapeObject(shape);
        return f;
    }
    // A connector frame on the page whose start names id.
    TLFrame* AddConnector(TLPage* page, DWORD startId, DWORD endId) {
        TLFrame* f = d.doc.NewFrame(FRAME_LINKER);
        page->m_pObjectFrames->AddTail(f);
        f->SetPage(page, 0);
        auto* linker = new TLLinker;
        linker->m_nStartFrameId = startId;
        linker->m_nEndFrameId = endId;
        f->m_pContent = linker;
        return f;
    }
};

TEST_F(TemplateConnectorView, DetachingAllLetsEveryConnectorGo) {
    TLTalOp* op = Show(1);
    (void)op;
    TLPage* page = static_cast<TLPage*>(d.doc.m_pBodyPages->GetAt(0));
    TLFrame* shapeFrame = AddShapeFrame(page);
    TLFrame* other = AddShapeFrame(page);
    TLTemplate* shape = shapeFrame->m_pShape;
    const DWORD id = shapeFrame->m_nId;
    TLFrame* connectors[3] = {AddConnector(page, id, other->m_nId), AddConnector(page, other->m_nId, id),
                              AddConnector(page, id, id)};
    for (int i = 0; i < 3; ++i) shape->MapHandleCode(connectors[i]->m_nId, i + 1);
    shape->MapHandleCode(987654, 1);  // its connector is gone
    EXPECT_EQ(shape->DetachAllConnectors(&d.doc, shapeFrame), 1);
    EXPECT_EQ(shape->m_attachments.GetSize(), 0);
    for (TLFrame* c : connectors) {
        const TLLinker* linker = static_cast<TLLinker*>(c->m_pContent);
        for (BOOL end : {FALSE, TRUE}) EXPECT_NE(linker->GetConnectedId(end), id) << c->m_nId;
    }
    // The end that named the other shape still does.
    EXPECT_EQ(static_cast<TLLinker*>(connectors[0]->m_pContent)->GetConnectedId(TRUE), other->m_nId);

    // An attachment naming a frame that is no connector is an inconsistency: said, and the walk stops.
    MessageBoxRecorder boxes;
    shape->MapHandleCode(other->m_nId, 2);
    EXPECT_EQ(shape->DetachAllConnectors(&d.doc, shapeFrame), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(u"6005"), std::u16string::npos);
    EXPECT_EQ(shape->DetachAllConnectors(&d.doc, other), 0);  // not this frame's shape
}

TEST_F(TemplateConnectorView, ConnectionMarksShowOnceAndHideOnce) {
    TLTalOp* op = Show(1);
    TLFrame* f = AddShapeFrame(static_cast<TLPage*>(d.doc.m_pBodyPages->GetAt(0)));
    TLTemplate* shape = f->m_pShape;
    PaintCanvas canvas;
    shape->HideHandles(&canvas.dc, op, f);
    EXPECT_TRUE(canvas.Take({"Rectangle"}).empty());
    shape->ShowHandles(&canvas.dc, op, f);
    shape->ShowHandles(&canvas.dc, op, f);
    const Lines shown = canvas.Take({"Rectangle"});
    ASSERT_EQ(shown.size(), 4u);
    int x = 720, y = 0;
    op->FrameToScreen(f, &x, &y);
    EXPECT_EQ(shown[0], "Rectangle(" + std::to_string(x - 3) + ", " + std::to_string(y - 3) + ", " +
                            std::to_string(x + 4) + ", " + std::to_string(y + 4) + ")");
    shape->HideHandles(&canvas.dc, op, f);
    shape->HideHandles(&canvas.dc, op, f);
    EXPECT_EQ(canvas.Take({"Rectangle"}), shown);
}

TEST_F(TemplateConnectorView, TrackedEndHighlightsThePointUnderIt) {
    TLTalOp* op = Show(1);
    TLFrame* f = AddShapeFrame(static_cast<TLPage*>(d.doc.m_pBodyPages->GetAt(0)));
    TLTemplate* shape = f->m_pShape;
    PaintCanvas canvas(false, 640, 480);
    HDC dc = canvas.dc.m_hDC;
    // The ring of a point's mark, on the device.
    auto ringChanged = [&](int px, int py) {
        op->FrameToScreen(f, &px, &py);
        const int t = op->DocToScreenY(45);
        return canvas.Pixel(px - 2 - t, py) != kWhite && canvas.Pixel(px + t + 2, py) != kWhite;
    };
    EXPECT_EQ(shape->TrackHandle(&canvas.dc, op, f, 730, 10, 45), 1);
    EXPECT_TRUE(ringChanged(720, 0));
    EXPECT_EQ(shape->TrackHandle(&canvas.dc, op, f, 725, 5, 45), 1);  // the same point: drawn once
    EXPECT_TRUE(ringChanged(720, 0));
    EXPECT_EQ(shape->TrackHandle(&canvas.dc, op, f, 1430, 700, 45), 1);
    EXPECT_FALSE(ringChanged(720, 0));
    EXPECT_TRUE(ringChanged(1440, 720));
    EXPECT_EQ(shape->TrackHandle(&canvas.dc, op, f, 1000, 1000, 45), 0);
    EXPECT_EQ(shape->m_nActiveHandle, -1);
    // Every pixel is white again.
    int marked = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) marked += canvas.Pixel(x, y) != kWhite;
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
}

TEST_F(TemplateConnectorView, AShapedTextBoxIsHitOneMillimetreAroundItsRect) {
    TLTalOp* op = Show(1);
    TLPage* page = static_cast<TLPage*>(d.doc.m_pBodyPages->GetAt(0));
    TLFrame* f = AddShapeFrame(page);
    f->m_pShape->m_nType = 401;
    f->m_pShape->SetPen(1, 15, 0, 0, 2, 0);  // one pixel: no half width to add
    ASSERT_EQ(op->m_nZoom, 100);
    struct Case {
        POINT pt;  // page twips
        BOOL hit;
    };
    // At 96 dpi 1 mm is 4 pixels of 15 twips: 60 twips outside hit, 75 do not.
    const Case cases[] = {{{1440 - 60, 2000}, TRUE},
                          {{1440 - 75, 2000}, FALSE},
                          {{2000, 1440 - 60}, TRUE},
                          {{2000, 1440 - 75}, FALSE},
                          {{2000, 2000}, TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(op->IsPointInFrame(page, f, &c.pt), c.hit) << c.pt.x << "," << c.pt.y;
}

}  // namespace
