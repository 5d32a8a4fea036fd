// Vertex editing: the neighbours and rubber-band mode of a dragged point, the drag posted to the view
// with Shift's angles, connector handles held on their axis, the cyan band of an aligned point, a
// connector end attached to a connection point, and the shape tool keeping only drawing frames.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/undo_property.h"
#include "common/view_fixture.h"
#include "drawing/draw_obj.h"
#include "model/context/selection_set.h"
#include "model/document/frame_list.h"
#include "objedit/track_state.h"
#include "platform/win/gdi_device.h"
#include "platform/win/scoped_override.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "undo/undo_manager.h"

namespace {

class VertexEdit : public ViewTest {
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
    POINT Back(POINT client) {
        op->ScreenPointToDoc(page, &client);
        return client;
    }
    void Post(UINT msg, POINT client, WPARAM flags = 0) {
        PostMessageW(hwnd, msg, flags, MAKELPARAM(client.x, client.y));
    }
    // A frame of the builder's kind through the page points, on the page and selected in tool 5.
    TLFrame* Add(TLFrame* frame) {
        page->m_pObjectFrames->AddTail(frame);
        op->m_pSelection->Add(frame);
        frame->m_dwFlags |= FF_SELECTED;
        op->m_nMode = MODE_SELECT;
        op->m_nTool = TOOL_POINTS;
        return frame;
    }
    TLFrame* AddPoly(std::initializer_list<POINT> points, BOOL closed) {
        TLPointArray list;
        for (POINT p : points) list.Add(p);
        return Add(op->CreatePolyFrame(page, list, closed, FALSE, d.doc.GetGrapAtt()));
    }
    TLFrame* AddLine(POINT a, POINT b) {
        TLPointArray list;
        list.Add(a);
        list.Add(b);
        return Add(op->CreateLineFrame(page, list, d.doc.GetGrapAtt()));
    }
    TLFrame* AddConnector(std::initializer_list<POINT> points) {
        TLFrame* f = d.doc.NewFrame(FRAME_LINKER);
        f->SetPage(page, 0);
        auto* obj = static_cast<TLDrawObj*>(TLFrame::CreateContent(FRAME_LINKER));
        f->m_pContent = obj;
        TLPointArray list;
        for (POINT p : points) list.Add(p);
        RECT r = {10000, 10000, 0, 0};
        for (POINT p : points) {
            r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x),
                 std::max(r.bottom, p.y)};
        }
        f->SetRect(&r, TRUE);
        for (INT_PTR i = 0; i < list.GetSize(); ++i) list[i] = {list[i].x - r.left, list[i].y - r.top};
        obj->SetPoints(list.GetData(), int(list.GetSize()));
        return Add(f);
    }
    // A shape of the code from (4500, 4500) to (7500, 6000) on the page; nullptr when none was made.
    TLFrame* AddShape(int shapeCode) {
        TLPointArray corners;
        corners.Add({4500, 4500});
        corners.Add({7500, 6000});
        TLFrame* shape = op->CreateTemplateFrame(page, corners, d.doc.GetGrapAtt(), shapeCode);
        if (shape) page->m_pObjectFrames->AddTail(shape);
        return shape;
    }
    // Point i of the frame's object in page twips.
    static POINT Vertex(const TLFrame* f, int i) {
        const auto* obj = static_cast<const TLDrawObj*>(f->m_pContent);
        return {obj->m_pPoints[i].x + f->m_rect.left, obj->m_pPoints[i].y + f->m_rect.top};
    }
    // A press on vertex i dragged to a client point and released there, through the view.
    void DragVertex(const TLFrame* f, int i, POINT to, WPARAM flags = 0) {
        Post(WM_LBUTTONDOWN, Client(Vertex(f, i)), flags | MK_LBUTTON);
        Post(WM_MOUSEMOVE, to, flags | MK_LBUTTON);
        Post(WM_LBUTTONUP, to, flags);
        PumpMessages();
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    HWND hwnd = nullptr;
    std::optional<ScopedOverride<int>> tolerance;
};

TEST_F(VertexEdit, NeighboursAndBandModeByKindAndIndex) {
    TLFrame* line = AddLine({1500, 1500}, {3000, 1500});
    TLFrame* closed = AddPoly({{1500, 3000}, {3000, 3000}, {3000, 4500}}, TRUE);
    TLFrame* open = AddPoly({{4500, 3000}, {6000, 3000}, {6000, 4500}}, FALSE);
    TLFrame* lone = AddPoly({{4500, 6000}}, FALSE);
    struct Case {
        TLFrame* frame;
        int index;
        int mode;
        int pIndex, nIndex;  // object points; -1 not checked
    } cases[] = {
        {line, 0, 2, 1, -1},  {line, 1, 2, 0, -1},   {closed, 0, 0, 2, 1},
        {closed, 2, 0, 1, 0}, {open, 0, 1, 2, 1},    {open, 1, 0, 0, 2},
        {open, 2, 2, 1, 0},   {open, 3, -1, -1, -1}, {lone, 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        TLTrackState st;
        st.m_pHitFrame = c.frame;
        st.m_nHitIndex = c.index;
        POINT P{}, N{};
        EXPECT_EQ(op->GetVertexNeighbours(&st, &P, &N), c.mode) << c.index;
        const auto* obj = static_cast<const TLDrawObj*>(c.frame->m_pContent);
        if (c.pIndex >= 0) {
            EXPECT_EQ(P.x, obj->m_pPoints[c.pIndex].x) << c.index;
        }
        if (c.nIndex >= 0) {
            EXPECT_EQ(N.y, obj->m_pPoints[c.nIndex].y) << c.index;
        }
    }
    // An index outside the points, or a frame without vertices: no band, and the drag moves nothing.
    TLTrackState outside;
    outside.m_pPage = page;
    outside.m_pHitFrame = open;
    outside.m_nHitIndex = 3;
    EXPECT_FALSE(op->TrackVertex(op->GetDC(), &outside));
}

TEST_F(VertexEdit, ShiftKeepsALineAtNoughtFortyFiveOrNinetyDegrees) {
    struct Case {
        POINT offset, lands;
    } cases[] = {
        {{100, 30}, {100, 0}}, {{100, 80}, {80, 80}}, {{20, 100}, {0, 100}}, {{-90, 100}, {-90, 90}}};
    for (const Case& c : cases) {
        TLFrame* line = AddLine({1500, 1500}, {3000, 3000});
        const POINT P = Client(Vertex(line, 0));
        DragVertex(line, 1, {P.x + c.offset.x, P.y + c.offset.y}, MK_SHIFT);
        const POINT want = Back({P.x + c.lands.x, P.y + c.lands.y});
        const POINT got = Vertex(line, 1);
        EXPECT_EQ(got.x, want.x) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(got.y, want.y) << c.offset.x << "," << c.offset.y;
        op->m_pSelection->RemoveAll();
        // Each point move is an entry: undo puts the point back, redo where it was dropped.
        ASSERT_TRUE(d.doc.m_pUndoManager->Undo(op));
        EXPECT_EQ(Vertex(line, 1).x, 3000);
        EXPECT_EQ(Vertex(line, 1).y, 3000);
        ASSERT_TRUE(d.doc.m_pUndoManager->Redo(op));
        EXPECT_EQ(Vertex(line, 1).x, want.x);
        op->m_pSelection->RemoveAll();
    }
}

TEST_F(VertexEdit, EscapeLeavesThePointAndConnectorHandlesKeepTheirAxis) {
    TLFrame* poly = AddPoly({{1500, 1500}, {3000, 1500}, {3000, 3000}}, FALSE);
    const POINT before = Vertex(poly, 1);
    Post(WM_LBUTTONDOWN, Client(before), MK_LBUTTON);
    Post(WM_MOUSEMOVE, Client({4500, 4500}), MK_LBUTTON);
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_EQ(Vertex(poly, 1).x, before.x);
    EXPECT_EQ(Vertex(poly, 1).y, before.y);
    op->m_pSelection->RemoveAll();

    // Point 1 starts a vertical segment, point 2 a horizontal one, point 1 of the second
    // connector a slanted one: each segment is taken by the handle in its middle.
    TLFrame* conn = AddConnector({{1500, 2400}, {3000, 2400}, {3000, 3900}, {4500, 3900}, {4500, 5400}});
    TLFrame* slanted = AddConnector({{6000, 2400}, {7500, 2400}, {9000, 3900}, {10500, 3900}});
    struct Case {
        TLFrame* frame;
        int index;
        bool movesX, movesY;
    } cases[] = {{conn, 1, true, false}, {conn, 2, false, true}, {slanted, 1, false, false}};
    for (const Case& c : cases) {
        const POINT from = Vertex(c.frame, c.index);
        const POINT next = Vertex(c.frame, c.index + 1);
        const POINT middle = {(from.x + next.x) / 2, (from.y + next.y) / 2};
        const POINT to = Client({middle.x + 600, middle.y + 600});
        Post(WM_LBUTTONDOWN, Client(middle), MK_LBUTTON);
        Post(WM_MOUSEMOVE, to, MK_LBUTTON);
        Post(WM_LBUTTONUP, to, 0);
        PumpMessages();
        const POINT now = Vertex(c.frame, c.index);
        // A point that stays may still be put on the pixel grid.
        EXPECT_EQ(std::abs(now.x - from.x) > 15, c.movesX) << c.index;
        EXPECT_EQ(std::abs(now.y - from.y) > 15, c.movesY) << c.index;
    }
}

TEST_F(VertexEdit, TheBandTurnsCyanWhenThePointIsAlignedWithItsNeighbour) {
    TLFrame* line = AddLine({1500, 1500}, {3000, 3000});
    HDC dc = GdiCreateRecordingDC(600, 400);
    const POINT P = Client(Vertex(line, 0));
    struct Case {
        POINT to;
        const char* pen;
    } cases[] = {{{P.x + 50, P.y}, "pen(solid, 1, #00ffff)"}, {{P.x + 50, P.y + 30}, "pen(dot, 1, #000000)"}};
    for (const Case& c : cases) {
        TLTrackState st;
        st.m_pPage = page;
        st.m_pHitFrame = line;
        st.m_nHitIndex = 1;
        st.m_ptClient = Client(Vertex(line, 1));
        Post(WM_MOUSEMOVE, c.to, MK_LBUTTON);
        Post(WM_LBUTTONUP, c.to);
        GdiTakeRecording(dc);
        ASSERT_TRUE(op->TrackVertex(dc, &st));
        const std::string rec = GdiTakeRecording(dc);
        EXPECT_NE(rec.find(c.pen), std::string::npos) << rec;
        EXPECT_NE(rec.find("SetROP2(7)"), std::string::npos);
    }
    DeleteDC(dc);
}

TEST_F(VertexEdit, AConnectorEndDroppedNearAConnectionPointIsAttachedToItExactly) {
    TLFrame* shape = AddShape(0);
    ASSERT_NE(shape, nullptr);
    const POINT conn[4] = {{1500, 0}, {3000, 750}, {1500, 1500}, {0, 750}};
    shape->m_pShape->ReplaceConnectionPoints(conn, 4);
    struct Case {
        int dx;  // pixels beside the connection point (0, 750)
        bool attaches;
    } cases[] = {{2, true}, {-2, true}, {6, false}};
    for (const Case& c : cases) {
        // A free connector each time: an attached end keeps to its point.
        TLFrame* connector = AddConnector({{1500, 1500}, {1500, 3000}, {3000, 3000}});
        TLTrackState st;
        st.m_pPage = page;
        st.m_pHitFrame = connector;
        st.m_nHitIndex = 1;  // the end's handle: a three-point route has two
        st.m_pLinkTarget = shape;
        POINT at = Client({4500, 4500 + 750});
        at.x += c.dx;
        op->CommitVertexMove(nullptr, &st, at.x, at.y, 2);
        // The route is built again from its ends: the end is its last point.
        const POINT end =
            Vertex(connector, static_cast<const TLDrawObj*>(connector->m_pContent)->m_nPoints - 1);
        const POINT exact = {4500, 5250};
        EXPECT_EQ(end.x == exact.x && end.y == exact.y, c.attaches) << c.dx << ": " << end.x << "," << end.y;
    }
}

// A shape lists two connectors whose ends are tied to it; the first one's end is dragged off the
// shape through the view. Undo gives the shape its list back in its order (the first connector
// first, not after the second) and the saved document as it was; redo the list and the document
// after the drag.
TEST_F(VertexEdit, AConnectorEndDraggedOffItsShapeComesBackToItsPlaceInTheShapesList) {
    // A bordered shape: its connection points have sides.
    TLFrame* shape = AddShape(1);
    ASSERT_NE(shape, nullptr);
    TLFrame* first = AddConnector({{1500, 1500}, {1500, 3000}, {3000, 3000}});
    TLFrame* second = AddConnector({{9000, 1500}, {9000, 3000}, {7500, 3000}});
    static_cast<TLLinker*>(first->m_pContent)->ConnectEnd(shape, 3, first, 1);
    static_cast<TLLinker*>(second->m_pContent)->ConnectEnd(shape, 0, second, 1);
    // The dragged connector stands selected alone.
    op->m_pSelection->RemoveAll();
    second->m_dwFlags &= ~FF_SELECTED;
    op->m_pSelection->Add(first);
    const TLPairArray& tied = shape->m_pShape->m_attachments;
    auto ties = [&tied] {
        std::vector<std::pair<DWORD, DWORD>> out;
        for (INT_PTR k = 0; k < tied.GetSize(); ++k) out.emplace_back(tied[k].key, tied[k].value);
        return out;
    };
    const auto tiesBefore = ties();
    ASSERT_EQ(tiesBefore.size(), 2u);
    ASSERT_EQ(tiesBefore[0].first, first->m_nId);
    ASSERT_TRUE(tiesBefore[0].second && tiesBefore[1].second);
    // The shape painted with its text, as the drag leaves it.
    InvalidateRect(hwnd, nullptr, FALSE);
    PumpMessages();
    if (!d.doc.GetStorage()) d.doc.NewTempStorage(nullptr);
    const undoprop::Snapshot before = undoprop::Take(&d.doc);

    TLUndoManager* manager = d.doc.m_pUndoManager.get();
    manager->Reset();
    const int end = static_cast<const TLDrawObj*>(first->m_pContent)->m_nPoints - 1;
    DragVertex(first, end, Client({2000, 7500}));
    ASSERT_EQ(manager->GetUndoCount(), 1);
    ASSERT_EQ(static_cast<TLLinker*>(first->m_pContent)->GetConnectedId(TRUE), 0u);
    const auto tiesAfter = ties();
    ASSERT_EQ(tiesAfter, (std::vector<std::pair<DWORD, DWORD>>{tiesBefore[1]}));
    const undoprop::Snapshot after = undoprop::Take(&d.doc);

    for (int round = 0; round < 2; ++round) {
        op->m_pSelection->RemoveAll();
        ASSERT_TRUE(manager->Undo(op));
        EXPECT_EQ(ties(), tiesBefore);
        EXPECT_EQ(static_cast<TLLinker*>(first->m_pContent)->GetConnectedId(TRUE), shape->m_nId);
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(&d.doc)), "");
        ASSERT_TRUE(manager->Redo(op));
        EXPECT_EQ(ties(), tiesAfter);
        EXPECT_EQ(undoprop::Compare(after, undoprop::Take(&d.doc)), "");
    }
}

TEST_F(VertexEdit, TheShapeToolKeepsOnlyTheDrawingFrames) {
    TLFrame* box = d.AddTextBox(page, {"b\n"});
    box->m_rect = {1500, 1500, 3000, 3000};
    TLFrame* rect = AddLine({4500, 1500}, {6000, 3000});
    op->m_pSelection->RemoveAll();
    op->m_nTool = 0;
    op->m_pSelection->Add(box);
    op->m_pSelection->Add(rect);
    op->ChangeShapeMode(nullptr);
    EXPECT_EQ(op->m_nTool, TOOL_POINTS);
    ASSERT_EQ(op->m_pSelection->GetCount(), 1);
    EXPECT_EQ(op->m_pSelection->GetFirstFrame(), rect);
    EXPECT_FALSE(box->m_dwFlags & FF_SELECTED);

    // With nothing selected nothing changes.
    op->m_pSelection->RemoveAll();
    op->m_nTool = 0;
    op->ChangeShapeMode(nullptr);
    EXPECT_EQ(op->m_nTool, 0);
}

}  // namespace
