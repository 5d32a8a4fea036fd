// Creating objects with the pen: presses in a creation mode posted to the view draw the rubber band
// and build the frame of the tool on the pixel grid, selected and recorded; the rubber band of each
// mode and the failures of the builders.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/view_fixture.h"
#include "drawing/draw_obj.h"
#include "model/context/selection_set.h"
#include "model/document/frame_list.h"
#include "model/format/grap_att.h"
#include "model/settings/app_env.h"
#include "objedit/track_state.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "res/command_ids.h"
#include "shapes/template.h"
#include "undo/undo_manager.h"

namespace {

class CreateTracking : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(1, 600, 400);
        page = d.doc.m_pBodyPages->GetPage(1);
        hwnd = view->GetSafeHwnd();
        op->m_ViewOption.Set(VO_SNAP_GRID, 0);
        op->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        tolerance.emplace(g_nHitTolerance, 75);
    }

    POINT Client(POINT docPt) {
        op->DocPointToScreen(page, &docPt);
        return docPt;
    }
    // A page point as it lands on the pixel grid.
    POINT Grid(POINT docPt) {
        POINT c = Client(docPt);
        op->ScreenPointToDoc(page, &c);
        return c;
    }
    void Post(UINT msg, POINT client, WPARAM flags = 0) {
        PostMessageW(hwnd, msg, flags, MAKELPARAM(client.x, client.y));
    }
    // A press at one page point dragged to the others in turn, released at each; the view handles
    // it all.
    void Draw(int mode, std::initializer_list<POINT> points, WPARAM flags = 0) {
        op->m_nMode = short(mode);
        auto it = points.begin();
        Post(WM_LBUTTONDOWN, Client(*it), flags | MK_LBUTTON);
        for (++it; it != points.end(); ++it) {
            Post(WM_MOUSEMOVE, Client(*it), flags | MK_LBUTTON);
            Post(WM_LBUTTONUP, Client(*it), flags);
        }
        PumpMessages();
    }
    TLFrame* LastObject() { return page->m_pObjectFrames->GetLast(); }
    int ObjectCount() {
        int n = 0;
        for (TLFrame* f = page->m_pObjectFrames->GetFirst(); f; f = page->m_pObjectFrames->GetNext(f)) ++n;
        return n;
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    HWND hwnd = nullptr;
    std::optional<ScopedOverride<int>> tolerance;
};

TEST_F(CreateTracking, EachToolBuildsItsFrameSelectedOnThePixelGridWithOneUndoEntry) {
    const POINT a = {1507, 1502};
    const POINT b = {3011, 2409};
    struct Case {
        int mode;
        POINT from, to;
        BYTE kind;
        int objKind;
    } cases[] = {
        {3, b, a, FRAME_LINE, DRAW_LINE},  // drawn up and to the left
        {4, a, b, FRAME_ROUNDRECT, DRAW_ROUNDRECT}, {5, a, b, FRAME_ROUNDRECT, DRAW_ROUNDRECT},
        {6, a, b, FRAME_ELLIPSE, DRAW_ELLIPSE},     {9, a, b, FRAME_ARC, DRAW_ARC},
        {13, a, b, FRAME_LINKER, DRAW_LINKER},
    };
    for (const Case& c : cases) {
        const int before = ObjectCount();
        Draw(c.mode, {c.from, c.to});
        ASSERT_EQ(ObjectCount(), before + 1) << c.mode;
        TLFrame* f = LastObject();
        EXPECT_EQ(f->m_nKind, c.kind) << c.mode;
        auto* obj = dynamic_cast<TLDrawObj*>(f->m_pContent);
        ASSERT_NE(obj, nullptr) << c.mode;
        EXPECT_EQ(obj->m_nObjKind, c.objKind) << c.mode;
        const POINT p = Grid(c.from), q = Grid(c.to);
        const RECT want = {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
        if (c.kind == FRAME_LINKER) {
            // A connector is routed from end to end with its stubs; the frame is the route's box.
            ASSERT_GT(obj->m_nPoints, 2);
            const POINT first = {obj->m_pPoints[0].x + f->m_rect.left, obj->m_pPoints[0].y + f->m_rect.top};
            const POINT last = {obj->m_pPoints[obj->m_nPoints - 1].x + f->m_rect.left,
                                obj->m_pPoints[obj->m_nPoints - 1].y + f->m_rect.top};
            EXPECT_TRUE(first.x == p.x && first.y == p.y && last.x == q.x && last.y == q.y);
            RECT box = {f->m_rect.left, f->m_rect.top, f->m_rect.left, f->m_rect.top};
            for (int i = 0; i < obj->m_nPoints; ++i) {
                box.left = std::min(box.left, obj->m_pPoints[i].x + f->m_rect.left);
                box.top = std::min(box.top, obj->m_pPoints[i].y + f->m_rect.top);
                box.right = std::max(box.right, obj->m_pPoints[i].x + f->m_rect.left);
                box.bottom = std::max(box.bottom, obj->m_pPoints[i].y + f->m_rect.top);
            }
            EXPECT_TRUE(EqualRect(&f->m_rect, &box));
        } else {
            EXPECT_TRUE(EqualRect(&f->m_rect, &want)) << c.mode;
        }
        // Selected, the tool still in force for the next object, one entry 8493.
        EXPECT_EQ(op->m_pSelection->GetCount(), 1) << c.mode;
        EXPECT_EQ(op->m_pSelection->GetFirstFrame(), f) << c.mode;
        EXPECT_TRUE(f->m_dwFlags & FF_SELECTED) << c.mode;
        EXPECT_EQ(op->m_nMode, c.mode) << c.mode;
        ASSERT_NE(d.doc.m_pUndoManager->GetUndoTop(), nullptr);
        EXPECT_EQ(d.doc.m_pUndoManager->GetUndoTop()->code, UNDO_INSERT_FRAMES) << c.mode;
    }
    // The line keeps the direction it was drawn in: it starts at the bottom right.
    TLFrame* line = page->m_pObjectFrames->GetFirst();
    auto* obj = static_cast<TLDrawObj*>(line->m_pContent);
    ASSERT_EQ(obj->m_nPoints, 2);
    EXPECT_EQ(obj->m_pPoints[0].x, line->m_rect.right - line->m_rect.left);
    EXPECT_EQ(obj->m_pPoints[0].y, line->m_rect.bottom - line->m_rect.top);
    EXPECT_EQ(obj->m_pPoints[1].x, 0);
    EXPECT_EQ(obj->m_pPoints[1].y, 0);
    EXPECT_EQ(d.doc.m_pUndoManager->GetUndoCount(), int(std::size(cases)));
    // The undo command takes the last frame drawn away; redo puts it back.
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(d.doc.m_pUndoManager->GetUndoCount(), int(std::size(cases)) - 1);
    EXPECT_EQ(ObjectCount(), int(std::size(cases)) - 1);
    view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    EXPECT_EQ(ObjectCount(), int(std::size(cases)));
}

TEST_F(CreateTracking, ShapesHaveTheirLeastSizeAndPointsStayOnThePaper) {
    // A thin rectangle grows to 50 twips; an ellipse too. A rectangle keeps square corners
    // whatever the document's corner radius, a rounded rectangle takes it.
    d.doc.GetGrapAtt()->m_nCornerRadius = 150;
    const struct {
        int mode;
        int radius;
    } cases[] = {{4, 0}, {5, 150}, {6, -1}};
    for (const auto& c : cases) {
        Draw(c.mode, {{2000, 2000}, {2300, 2015}});
        TLFrame* f = LastObject();
        EXPECT_EQ(f->m_rect.bottom - f->m_rect.top, 50) << c.mode;
        EXPECT_EQ(f->m_rect.left, Grid({2000, 2000}).x) << c.mode;
        if (c.radius >= 0) {
            EXPECT_EQ(static_cast<TLDrawObj*>(f->m_pContent)->GetCornerRadius(), c.radius) << c.mode;
        }
    }
    // A line dragged off the paper's left edge ends on it.
    const POINT offPaper = {op->DocXToScreen(page, 0) - 3, Client({0, 3000}).y};
    op->m_nMode = 3;
    Post(WM_LBUTTONDOWN, Client({1500, 1500}), MK_LBUTTON);
    Post(WM_MOUSEMOVE, offPaper, MK_LBUTTON);
    Post(WM_LBUTTONUP, offPaper);
    PumpMessages();
    TLFrame* line = LastObject();
    ASSERT_EQ(line->m_nKind, FRAME_LINE);
    EXPECT_EQ(line->m_rect.left, std::max(LONG(0), Grid({0, 0}).x));
}

TEST_F(CreateTracking, PolygonPieAndTemplateFrames) {
    // A polygon: three corners, closed on its first point.
    Draw(8, {{1500, 1500}, {3000, 1500}, {3000, 3000}, {1510, 1510}});
    TLFrame* poly = LastObject();
    ASSERT_EQ(poly->m_nKind, FRAME_POLY);
    auto* obj = static_cast<TLDrawObj*>(poly->m_pContent);
    EXPECT_EQ(obj->m_nPoints, 3);
    EXPECT_TRUE(obj->IsClosed());
    const RECT box = {Grid({1500, 1500}).x, Grid({1500, 1500}).y, Grid({3000, 3000}).x, Grid({3000, 3000}).y};
    EXPECT_TRUE(EqualRect(&poly->m_rect, &box));

    // A pie from three points.
    Draw(11, {{3000, 3000}, {4500, 3000}, {3000, 4500}});
    TLFrame* pie = LastObject();
    ASSERT_EQ(pie->m_nKind, FRAME_PIE);
    EXPECT_EQ(static_cast<TLDrawObj*>(pie->m_pContent)->m_nObjKind, DRAW_PIE);

    // Shape code 0 in a template mode: a centred text frame with border shape 0, its text insets
    // those of the shape.
    Draw(20, {{1500, 5000}, {4500, 7000}});
    TLFrame* shaped = LastObject();
    ASSERT_EQ(shaped->m_nKind, FRAME_TEXTBOX);
    ASSERT_NE(shaped->m_pShape, nullptr);
    EXPECT_EQ(shaped->m_pShape->GetTemplateType(), 0);
    EXPECT_EQ((shaped->m_dwFlags & FF_VALIGN_MASK) >> FF_VALIGN_SHIFT, 1u);
    EXPECT_NE(shaped->GetFirstLine(), nullptr);
    RECT text;
    shaped->m_pShape->GetFrameRect(&text);
    EXPECT_EQ(shaped->m_rcInset.left, std::abs(text.left));
}

TEST_F(CreateTracking, TextBoxesAreSmallForATapOrAShortDragAndTakeTheCaret) {
    struct Case {
        POINT from, to;
        bool small;
    } cases[] = {
        {{3000, 3000}, {3000, 3000}, true},   // a tap
        {{3000, 3000}, {7500, 7500}, false},  // 300 x 300 pixels
        {{3000, 3000}, {3300, 3300}, true},   // 300 x 300 twips
        {{3000, 3000}, {3405, 3015}, false},  // 400 x 10 counts as a drag
        {{6000, 6000}, {3000, 3000}, true},   // drawn up and to the left
    };
    for (const Case& c : cases) {
        op->m_pSelection->RemoveAll();
        op->m_nMode = MODE_TEXTBOX;
        Post(WM_LBUTTONDOWN, Client(c.from), MK_LBUTTON);
        if (c.to.x != c.from.x) Post(WM_MOUSEMOVE, Client(c.to), MK_LBUTTON);
        Post(WM_LBUTTONUP, Client(c.to));
        PumpMessages();
        TLFrame* box = LastObject();
        ASSERT_EQ(box->m_nKind, FRAME_TEXTBOX);
        EXPECT_EQ((box->m_dwFlags & 0x2000) != 0, c.small) << c.to.x;
        // Text editing in the new box; the box is not a selected frame.
        EXPECT_EQ(op->m_nMode, MODE_TEXT);
        EXPECT_EQ(op->m_pSelection->GetCount(), 0);
        EXPECT_EQ(d.doc.m_pCaret->GetLineFrame(), box);
    }
}

TEST_F(CreateTracking, NothingIsMadeOutsideACreationModeOrWhenTheBuilderFails) {
    TLTrackState st;
    st.m_pPage = page;
    st.m_Points.Add({1000, 1000});
    st.m_Points.Add({2000, 2000});
    for (short mode : {short(MODE_SELECT), short(MODE_TEXT)}) {
        op->m_nMode = mode;
        EXPECT_FALSE(op->TrackCreate(&st));
        EXPECT_EQ(op->CreateRealObject(nullptr, &st), nullptr);
    }
    op->m_nMode = 4;
    op->m_nTool = TOOL_POINTS;
    EXPECT_FALSE(op->TrackCreate(&st));
    op->m_nTool = 0;

    MessageBoxRecorder boxes;
    // A pie of two points: the builder refuses, code 1998.
    op->m_nMode = 11;
    EXPECT_EQ(op->CreateRealObject(nullptr, &st), nullptr);
    // A page without an object list: code 1997, and the new frame goes again.
    op->m_nMode = 4;
    TLFrameList* objects = page->m_pObjectFrames;
    page->m_pObjectFrames = nullptr;
    EXPECT_EQ(op->CreateRealObject(nullptr, &st), nullptr);
    page->m_pObjectFrames = objects;
    EXPECT_EQ(ObjectCount(), 0);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_NE(boxes.Boxes()[0].text.find(u"1998"), std::u16string::npos);
    EXPECT_NE(boxes.Boxes()[1].text.find(u"1997"), std::u16string::npos);

    // Escape during the drag makes nothing and records nothing.
    op->m_nMode = 4;
    Post(WM_LBUTTONDOWN, Client({1500, 1500}), MK_LBUTTON);
    Post(WM_MOUSEMOVE, Client({3000, 3000}), MK_LBUTTON);
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_EQ(d.doc.m_pUndoManager->GetUndoCount(), 0);
}

TEST_F(CreateTracking, TheProgramEndingDuringARubberBandCancelsIt) {
    HDC dc = GdiCreateRecordingDC(600, 400);
    for (int mode : {4, 7, 12}) {
        op->m_nMode = short(mode);
        TLTrackState st;
        st.m_pPage = page;
        st.m_ptDoc = {1500, 1500};
        st.m_ptClient = Client(st.m_ptDoc);
        Post(WM_MOUSEMOVE, Client({3000, 3000}), MK_LBUTTON);
        Post(WM_MOUSEMOVE, Client({4500, 3600}), MK_LBUTTON);
        PostQuitMessage(0);
        const int drawn = mode == 4   ? op->TrackCreateBox(dc, &st, TRUE)
                          : mode == 7 ? op->EventCreatePolyType(dc, &st)
                                      : op->TrackFreehand(dc, &st);
        EXPECT_EQ(drawn, 0) << mode;
        EXPECT_TRUE(st.m_Points.IsEmpty()) << mode;
        // The quit message was passed on; this test takes it back.
        MSG msg;
        EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << mode;
    }
    DeleteDC(dc);
}

TEST_F(CreateTracking, NewFramesTakeTheRunAroundDefaultButConnectorsDoNot) {
    const ScopedOverride<DWORD> flags(d.doc.m_dwFlags, d.doc.m_dwFlags | 0x10);
    const ScopedOverride<RECT> margins(d.doc.m_rcFlowMargin, RECT{100, 200, 300, 400});
    Draw(4, {{1500, 1500}, {3000, 3000}});
    TLFrame* rect = LastObject();
    EXPECT_EQ(rect->m_dwFlags & FRAME_FLOW_MASK, 0x10u);
    EXPECT_EQ(rect->m_rcMargin.bottom, 400);
    Draw(13, {{1500, 4500}, {3000, 6000}});
    TLFrame* connector = LastObject();
    ASSERT_EQ(connector->m_nKind, FRAME_LINKER);
    EXPECT_EQ(connector->m_dwFlags & FRAME_FLOW_MASK, 0u);
    EXPECT_EQ(connector->m_rcMargin.bottom, 0);
}

TEST_F(CreateTracking, EachModeDrawsItsRubberBand) {
    HDC dc = GdiCreateRecordingDC(600, 400);
    struct Case {
        int mode;
        const char* shape;  // nullptr: nothing drawn
    } cases[] = {{2, "LineTo("},     {112, "LineTo("},  {3, "LineTo("},  {13, "LineTo("}, {4, "Rectangle("},
                 {40, "Rectangle("}, {5, "RoundRect("}, {6, "Ellipse("}, {7, "LineTo("},  {9, nullptr}};
    const POINT a = {1500, 1500}, b = {3000, 2400};
    for (const Case& c : cases) {
        op->m_nMode = short(c.mode);
        GdiTakeRecording(dc);
        op->DrawTrackShape(dc, page, &a, &b, TRUE);
        const std::string rec = GdiTakeRecording(dc);
        if (!c.shape) {
            EXPECT_EQ(rec.find("LineTo("), std::string::npos) << rec;
            EXPECT_EQ(rec.find("Rectangle("), std::string::npos) << rec;
            continue;
        }
        EXPECT_NE(rec.find(c.shape), std::string::npos) << c.mode << rec;
        EXPECT_NE(rec.find("SetROP2(7)"), std::string::npos) << c.mode;
        if (c.mode != 2 && c.mode != 112) {
            EXPECT_NE(rec.find("pen(dot, 1, #000000)"), std::string::npos) << c.mode;
        }
    }
    // The rounded rectangle's corner is twice the document's radius.
    d.doc.GetGrapAtt()->m_nCornerRadius = 150;
    op->m_nMode = 5;
    op->DrawTrackShape(dc, page, &a, &b, TRUE);
    EXPECT_NE(GdiTakeRecording(dc).find(", 20, 20)"), std::string::npos);

    // Freehand is drawn as it will look: copied in the document pen's colour and width.
    TLGrapAtt* att = d.doc.GetGrapAtt();
    att->m_pen.m_crLine = RGB(200, 0, 0);
    att->m_pen.m_nWidth = 45;
    op->m_nMode = 12;
    op->DrawTrackShape(dc, page, &a, &b, TRUE);
    const std::string rec = GdiTakeRecording(dc);
    EXPECT_NE(rec.find("SetROP2(13)"), std::string::npos) << rec;
    EXPECT_NE(rec.find("pen(solid, 3, #c80000)"), std::string::npos) << rec;
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    DeleteDC(dc);
}

}  // namespace
