// Two shapes tied by a connector in the running program, handled with the pen and the keys: every
// move and undo keeps the connector's ends on the shapes' connection points, and a tapped connector
// shows its handles where a drag takes hold of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "common/undo_property.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/run_around.h"
#include "model/settings/view_option.h"
#include "platform/win/input.h"
#include "res/command_ids.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "shell/host_drag.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"
#include "tables/table_op.h"

namespace {

// Border shapes A and B an inch apart, the connector from A's right point to B's left point.
const RECT kShapeA = {1440, 1440, 2880, 2880};
const RECT kShapeB = {5760, 1440, 7200, 2880};

struct Tied {
    TLFrame* a = nullptr;
    TLFrame* b = nullptr;
    TLFrame* connector = nullptr;
};

class ConnectorPenE2E : public ShellFixture {
  protected:
    static TLPage* Page() { return Doc()->m_pBodyPages->GetPage(1); }

    static TLFrame* AddShape(const RECT& r) { return AddBorderedTextBox(Doc(), r); }

    // A connector routed from page point p to q, tied from connection point ka of shape `from` to
    // point kb of shape `to`.
    static TLFrame* AddConnector(TLFrame* from, int ka, POINT p, TLFrame* to, int kb, POINT q) {
        TLFrame* frame = Doc()->NewFrame(FRAME_LINKER);
        Page()->m_pObjectFrames->AddTail(frame);
        frame->SetPage(Page(), 0);
        auto* linker = static_cast<TLLinker*>(TLFrame::CreateContent(FRAME_LINKER));
        frame->m_pContent = linker;
        linker->SetPen(1, 30, RGB(0, 0, 0), RGB(255, 255, 255), 2, 0);
        linker->BuildRoute(p.x, p.y, q.x, q.y, FALSE);
        linker->SettleInFrame(frame);
        linker->ConnectEnd(from, ka, frame, 0);
        linker->ConnectEnd(to, kb, frame, 1);
        return frame;
    }

    // The two shapes and their connector on page 1, in frame selection latched by F5 and no
    // snapping, the page at the top left of the view.
    static Tied Build() {
        Tied t;
        t.a = AddShape(kShapeA);
        t.b = AddShape(kShapeB);
        t.connector = AddConnector(t.a, 2, {2880, 2160}, t.b, 0, {5760, 2160});
        Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        Op()->m_ptScroll = {0, 0};
        View()->Invalidate();
        return t;
    }

    // A page point on the screen.
    static POINT Screen(int x, int y) { return PagePointOnScreen(View(), Page(), x, y); }
    static TLLinker* LinkerOf(const Tied& t) { return static_cast<TLLinker*>(t.connector->m_pContent); }
    // A connector end in page twips.
    static POINT End(const Tied& t, bool last) {
        TLLinker* l = LinkerOf(t);
        const POINT p = l->m_pPoints[last ? l->m_nPoints - 1 : 0];
        return {p.x + t.connector->m_rect.left, p.y + t.connector->m_rect.top};
    }
    // The connection point a shape ties the connector to, in page twips.
    static POINT TiedPoint(const Tied& t, TLFrame* shape) {
        POINT p = {-1, -1};
        EXPECT_TRUE(shape->m_pShape->FindHandleAt(t.connector->m_nId, &p));
        return {p.x + shape->m_rect.left, p.y + shape->m_rect.top};
    }
    // Both ends stand on the points the shapes tie them to, and the connector's frame is its
    // route's box.
    static void ExpectTied(const Tied& t, const char* when) {
        SCOPED_TRACE(when);
        TLLinker* l = LinkerOf(t);
        EXPECT_EQ(l->GetConnectedId(FALSE), t.a->m_nId);
        EXPECT_EQ(l->GetConnectedId(TRUE), t.b->m_nId);
        const POINT start = End(t, false), end = End(t, true);
        const POINT at = TiedPoint(t, t.a), bt = TiedPoint(t, t.b);
        EXPECT_EQ(start.x, at.x);
        EXPECT_EQ(start.y, at.y);
        EXPECT_EQ(end.x, bt.x);
        EXPECT_EQ(end.y, bt.y);
        int minX = l->m_pPoints[0].x, minY = l->m_pPoints[0].y;
        for (int i = 1; i < l->m_nPoints; ++i) {
            minX = std::min(minX, int(l->m_pPoints[i].x));
            minY = std::min(minY, int(l->m_pPoints[i].y));
        }
        EXPECT_EQ(minX, 0);
        EXPECT_EQ(minY, 0);
    }
    // The ties of a page (page 1 by default) that do not agree: a pair in a shape's list whose
    // connector is not on the page or does not name the shape at an end, and a connector end naming
    // a frame that is not on the page or does not list the connector. Group members count as on
    // the page. Empty when every tie is known at both sides.
    static std::string LooseTies(TLPage* page = Page()) {
        std::vector<TLFrame*> frames;
        std::function<void(TLFrameList*)> collect = [&](TLFrameList* list) {
            for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f)) {
                frames.push_back(f);
                if (f->m_nKind == FRAME_GROUP) collect(f->GetChildList());
            }
        };
        collect(page->m_pObjectFrames);
        auto onPage = [&frames](DWORD id) -> TLFrame* {
            for (TLFrame* f : frames)
                if (f->m_nId == id) return f;
            return nullptr;
        };
        std::string out;
        for (TLFrame* f : frames) {
            if (f->m_pShape)
                for (INT_PTR k = 0; k < f->m_pShape->m_attachments.GetSize(); ++k) {
                    const DWORD id = f->m_pShape->m_attachments[k].key;
                    const TLFrame* c = onPage(id);
                    const auto* l = c ? dynamic_cast<const TLLinker*>(c->m_pContent) : nullptr;
                    if (!l || (l->GetConnectedId(FALSE) != f->m_nId && l->GetConnectedId(TRUE) != f->m_nId))
                        out += "frame " + std::to_string(f->m_nId) + " lists " + std::to_string(id) + "; ";
                }
            const auto* l =
                f->m_nKind == FRAME_LINKER ? dynamic_cast<const TLLinker*>(f->m_pContent) : nullptr;
            for (BOOL bEnd : {FALSE, TRUE}) {
                const DWORD id = l ? l->GetConnectedId(bEnd) : 0;
                if (!id) continue;
                const TLFrame* shape = onPage(id);
                if (!shape || !shape->m_pShape || !shape->m_pShape->GetConnectionPointEx(f->m_nId))
                    out += "connector " + std::to_string(f->m_nId) + " names " + std::to_string(id) + "; ";
            }
        }
        return out;
    }
    static void Undo() { PressChord({VK_CONTROL}, 'Z'); }
    static void Redo() { PressChord({VK_CONTROL}, 'Y'); }
    DialogDriver m_driver;
    // The first step: the shapes and their connector built into *t, frame selection latched.
    void StartTied(Tied* t) {
        Then([this, t] {
            *t = Build();
            PostCommand(ID_MODE_FRAME_SELECT);
        });
    }
    // Whether a colour shows within 3 pixels of a page point: a mark drawn there in XOR over the
    // white paper.
    bool ShowsNear(POINT at, COLORREF colour) const {
        Op()->DocPointToScreen(Page(), &at);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (ViewPixel(at.x + dx, at.y + dy) == colour) return true;
        return false;
    }
    // The blue of a connector's handle.
    bool Marked(POINT at) const { return ShowsNear(at, RGB(255, 255, 0)); }
    // Route point i in page twips.
    static POINT RoutePoint(const Tied& t, int i) {
        const POINT p = LinkerOf(t)->m_pPoints[i];
        return {p.x + t.connector->m_rect.left, p.y + t.connector->m_rect.top};
    }
    // A connector's route in page twips.
    static std::vector<POINT> Route(const TLFrame* connector) {
        const auto* l = static_cast<const TLLinker*>(connector->m_pContent);
        std::vector<POINT> out;
        for (int i = 0; i < l->m_nPoints; ++i)
            out.push_back(
                {l->m_pPoints[i].x + connector->m_rect.left, l->m_pPoints[i].y + connector->m_rect.top});
        return out;
    }
    static bool SameRoute(const std::vector<POINT>& a, const std::vector<POINT>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
    }
    // The rectangle the page's text flows around for a frame; empty when the page has none for it.
    static RECT FlowRect(const TLFrame* frame) {
        if (const TLRunAroundArray* list = Page()->m_pRunAround.get())
            for (const TLRunAroundEntry& e : list->m_entries)
                if (e.id == frame->m_nId) return e.rect;
        return RECT{0, 0, 0, 0};
    }
};

}  // namespace

// A marquee takes the shapes before their connector; dragging one of them moves all three by the
// drag once, and undo puts every end back where it was.
TEST_F(ConnectorPenE2E, AMarqueeMovedByItsShapeCarriesTheConnectorOnce) {
    static Tied t;
    static RECT aBefore;
    static POINT startBefore;
    StartTied(&t);
    Then([] { HostDrag(Screen(1000, 1000), Screen(7500, 3200)); });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetCount(), 3);
        aBefore = t.a->m_rect;
        startBefore = End(t, false);
        // 20 by 10 pixels: 300 by 150 twips.
        const POINT from = Screen(2160, 2160);
        HostDrag(from, {from.x + 20, from.y + 10});
    });
    Then([] {
        EXPECT_EQ(t.a->m_rect.left, aBefore.left + 300);
        EXPECT_EQ(t.a->m_rect.top, aBefore.top + 150);
        EXPECT_EQ(End(t, false).x, startBefore.x + 300);
        EXPECT_EQ(End(t, false).y, startBefore.y + 150);
        ExpectTied(t, "moved");
        Undo();
    });
    Then([] {
        EXPECT_TRUE(EqualRect(&t.a->m_rect, &aBefore));
        EXPECT_EQ(End(t, false).x, startBefore.x);
        EXPECT_EQ(End(t, false).y, startBefore.y);
        ExpectTied(t, "undone");
    });
    EXPECT_EQ(Run(), 0);
}

// The connector dragged alone takes the shapes it joins along, and undo brings them back.
TEST_F(ConnectorPenE2E, AConnectorDraggedAloneTakesItsShapesAlong) {
    static Tied t;
    StartTied(&t);
    Then([] {
        // Pressed on the route between the shapes, away from its ends.
        const POINT from = Screen(4320, 2160);
        HostDrag(from, {from.x + 20, from.y + 10});
    });
    Then([] {
        EXPECT_EQ(t.a->m_rect.left, kShapeA.left + 300);
        EXPECT_EQ(t.b->m_rect.top, kShapeB.top + 150);
        ExpectTied(t, "moved");
        Undo();
    });
    Then([] {
        EXPECT_TRUE(EqualRect(&t.a->m_rect, &kShapeA));
        EXPECT_TRUE(EqualRect(&t.b->m_rect, &kShapeB));
        ExpectTied(t, "undone");
    });
    EXPECT_EQ(Run(), 0);
}

// A shape the connector carries is a moved frame: the text flows around its new place, and around
// its old one again after undo.
TEST_F(ConnectorPenE2E, AShapeCarriedByAConnectorTakesItsTextFlowAlong) {
    static Tied t;
    static RECT before;
    Then([this] {
        t = Build();
        t.a->m_dwFlags =
            (t.a->m_dwFlags & ~DWORD(FRAME_FLOW_MASK)) | (RUNAROUND_ABOVE_BELOW << FRAME_FLOW_SHIFT);
        Page()->RebuildRunAround();
        before = FlowRect(t.a);
        ASSERT_FALSE(IsRectEmpty(&before));
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([] {
        const POINT from = Screen(4320, 2160);
        HostDrag(from, {from.x + 20, from.y + 10});
    });
    Then([] {
        ASSERT_EQ(t.a->m_rect.left, kShapeA.left + 300);
        RECT moved = before;
        OffsetRect(&moved, 300, 150);
        const RECT now = FlowRect(t.a);
        EXPECT_TRUE(EqualRect(&now, &moved));
        Undo();
    });
    Then([] {
        const RECT now = FlowRect(t.a);
        EXPECT_TRUE(EqualRect(&now, &before));
    });
    EXPECT_EQ(Run(), 0);
}

// Undo of a connector dragged alone gives back the other connectors of the shapes it carried as
// they were, a leg the user had moved included.
TEST_F(ConnectorPenE2E, UndoGivesBackTheCarriedShapesOtherConnectors) {
    static Tied t;
    static TLFrame* second;
    static std::vector<POINT> route;
    Then([this] {
        t = Build();
        // From A's bottom point down to the top point of C, below and right of A, its middle leg
        // moved from 4320 down to 4920.
        TLFrame* c = AddShape({3600, 5760, 5040, 7200});
        second = AddConnector(t.a, 3, {2160, 2880}, c, 1, {4320, 5760});
        auto* l = static_cast<TLLinker*>(second->m_pContent);
        ASSERT_EQ(l->m_nPoints, 4);
        const POINT leg = {3240, 4920};
        l->MovePoint(Op(), second, &leg, 1);
        route = Route(second);
        ASSERT_EQ(route[1].y, 4920);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([] {
        const POINT from = Screen(4320, 2160);
        HostDrag(from, {from.x + 20, from.y + 10});
    });
    Then([] {
        ASSERT_EQ(t.a->m_rect.left, kShapeA.left + 300);
        Undo();
    });
    Then([] {
        EXPECT_TRUE(EqualRect(&t.a->m_rect, &kShapeA));
        EXPECT_TRUE(SameRoute(Route(second), route));
        ExpectTied(t, "undone");
    });
    EXPECT_EQ(Run(), 0);
}

// A tapped connector shows a handle at each end and in the middle of each segment between its
// stubs; a straight connector shows its two ends.
TEST_F(ConnectorPenE2E, ATappedConnectorShowsHandlesAtItsEndsAndSegmentMiddles) {
    static Tied t;
    StartTied(&t);
    Then([] {
        View()->UpdateWindow();
        const POINT on = Screen(4320, 2160);
        HostDrag(on, on);
    });
    Then([this] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), t.connector);
        EXPECT_TRUE(Marked({2880, 2160}));
        EXPECT_TRUE(Marked({5760, 2160}));
        EXPECT_FALSE(Marked({4320, 2160}));
        // B an inch lower: the route goes across, down and across; the middle leg has a handle.
        Op()->m_pSelection->RemoveAll();
        RECT lower = kShapeB;
        OffsetRect(&lower, 0, 1440);
        t.b->SetRect(&lower, TRUE);
        View()->Invalidate();
        View()->UpdateWindow();
    });
    Then([] {
        ASSERT_EQ(LinkerOf(t)->m_nPoints, 4);
        const POINT press = Screen(RoutePoint(t, 1).x, (RoutePoint(t, 1).y + RoutePoint(t, 2).y) / 2);
        HostDrag(press, press);
    });
    Then([this] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), t.connector);
        const POINT bend1 = RoutePoint(t, 1), bend2 = RoutePoint(t, 2);
        EXPECT_TRUE(Marked({bend1.x, (bend1.y + bend2.y) / 2}));
        EXPECT_FALSE(Marked(bend1));
        EXPECT_FALSE(Marked(bend2));
        EXPECT_TRUE(Marked(End(t, true)));
    });
    EXPECT_EQ(Run(), 0);
}

// A free connector end dragged over a shape shows the shape's connection points while it is
// dragged, takes them away when it is dropped, and is tied to the point it was dropped on.
TEST_F(ConnectorPenE2E, AConnectorEndDraggedOntoAShapeShowsItsPointsAndIsTied) {
    static Tied t;
    static POINT end;
    // The magenta of a connection point's mark.
    static const COLORREF kPointMark = RGB(0, 255, 0);
    Then([this] {
        t = Build();
        TLLinker* l = LinkerOf(t);
        // The end let go of B and put half way.
        t.b->m_pShape->DetachConnector(t.connector);
        l->Disconnect(t.b->m_nId);
        const POINT half = {5000, 2160};
        l->MovePoint(Op(), t.connector, &half, l->GetHandleCount() - 1);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([] {
        View()->UpdateWindow();
        const POINT on = Screen(4000, 2160);
        HostDrag(on, on);
    });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), t.connector);
        end = End(t, true);
        const POINT from = Screen(end.x, end.y), to = Screen(5760, 2160);
        InputMouseMove(from.x, from.y);
        InputMouseButton(VK_LBUTTON, TRUE, from.x, from.y);
        InputMouseMove((from.x + to.x) / 2, from.y);
        InputMouseMove(to.x, to.y);
    });
    Then([this] {
        // B's top point, away from the dragged end, is marked.
        EXPECT_TRUE(ShowsNear({6480, 1440}, kPointMark));
        const POINT to = Screen(5760, 2160);
        InputMouseButton(VK_LBUTTON, FALSE, to.x, to.y);
    });
    Then([this] {
        EXPECT_FALSE(ShowsNear({6480, 1440}, kPointMark));
        EXPECT_EQ(LinkerOf(t)->GetConnectedId(TRUE), t.b->m_nId);
        EXPECT_EQ(End(t, true).x, 5760);
        EXPECT_EQ(End(t, true).y, 2160);
    });
    EXPECT_EQ(Run(), 0);
}

// In the point tool the mark in the middle of a connector's vertical leg takes the leg sideways;
// the shapes and the connector's ends stay.
TEST_F(ConnectorPenE2E, TheMiddleMarkOfALegMovesTheLeg) {
    static Tied t;
    static std::vector<POINT> route;
    Then([this] {
        t = Build();
        // B an inch lower: across, down and across.
        RECT lower = kShapeB;
        OffsetRect(&lower, 0, 1440);
        t.b->SetRect(&lower, TRUE);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([] {
        route = Route(t.connector);
        ASSERT_EQ(route.size(), 4u);
        // Tapped on its first leg, the lone connector takes the point tool.
        const POINT on = Screen((route[0].x + route[1].x) / 2, route[0].y);
        HostDrag(on, on);
    });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), t.connector);
        ASSERT_EQ(Op()->m_nTool, TOOL_POINTS);
        const POINT from = Screen(route[1].x, (route[1].y + route[2].y) / 2);
        HostDrag(from, {from.x + 20, from.y});
    });
    Then([] {
        const std::vector<POINT> now = Route(t.connector);
        ASSERT_EQ(now.size(), 4u);
        // 20 pixels: 300 twips, within the pixel the pen was let go on.
        EXPECT_NEAR(now[1].x, route[1].x + 300, 15);
        EXPECT_EQ(now[2].x, now[1].x);
        EXPECT_EQ(now[1].y, route[1].y);
        EXPECT_EQ(now[2].y, route[2].y);
        EXPECT_TRUE(EqualRect(&t.a->m_rect, &kShapeA));
        EXPECT_TRUE(SameRoute({now[0], now[3]}, {route[0], route[3]}));
    });
    EXPECT_EQ(Run(), 0);
}

// A free connector copied with Ctrl and a drag so that its end lands on a connection point of a
// shape is tied to that point; undo takes the copy away.
TEST_F(ConnectorPenE2E, ACopiedConnectorIsTiedWhereItsEndLands) {
    static Tied t;
    Then([this] {
        t = Build();
        TLLinker* l = LinkerOf(t);
        // The end let go of B, 765 twips short of B's left point.
        t.b->m_pShape->DetachConnector(t.connector);
        l->Disconnect(t.b->m_nId);
        const POINT shortOf = {4995, 2160};
        l->MovePoint(Op(), t.connector, &shortOf, l->GetHandleCount() - 1);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([] {
        const POINT on = Screen(4000, 2160);
        HostDrag(on, on);
    });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), t.connector);
        // 51 pixels: 765 twips.
        const POINT from = Screen(3500, 2160);
        InputKey(VK_CONTROL, TRUE);
        HostDrag(from, {from.x + 51, from.y});
        InputKey(VK_CONTROL, FALSE);
    });
    Then([] {
        TLFrame* copy = Op()->m_pSelection->GetFirstFrame();
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, t.connector);
        const auto* l = static_cast<const TLLinker*>(copy->m_pContent);
        EXPECT_EQ(l->GetConnectedId(TRUE), t.b->m_nId);
        const std::vector<POINT> route = Route(copy);
        EXPECT_EQ(route.back().x, 5760);
        EXPECT_EQ(route.back().y, 2160);
        POINT at;
        EXPECT_TRUE(t.b->m_pShape->FindHandleAt(copy->m_nId, &at));
        Undo();
    });
    Then([] { EXPECT_EQ(Page()->m_pObjectFrames->GetCount(), 3); });
    EXPECT_EQ(Run(), 0);
}

namespace {

// What the Delete key takes away: the connector, shape B, all three, or a group of shape A and
// the connector.
enum class Gone { Connector, ShapeB, All, GroupWithA };

class ConnectorTiesE2E : public ConnectorPenE2E, public ::testing::WithParamInterface<Gone> {};

std::string GoneName(const ::testing::TestParamInfo<Gone>& info) {
    static const char* const kNames[] = {"Connector", "Shape", "ShapesWithConnector", "Group"};
    return kNames[int(info.param)];
}

}  // namespace

// Whatever leaves the page takes its ties along: a deleted connector leaves the lists of the shapes
// it joined, a deleted shape frees the connector ends tied to it. Moving what stays and saving
// name nothing that is gone; undo gives back the ties and the saved document byte for byte, and
// redo takes them away again.
TEST_P(ConnectorTiesE2E, WhatLeavesThePageTakesItsTiesAlong) {
    static Tied t;
    static undoprop::Snapshot before, after;
    static Gone which;
    which = GetParam();
    StartTied(&t);
    if (GetParam() == Gone::GroupWithA) {
        // A and the connector, not B, grouped; then nothing selected.
        Then([] { HostDrag(Screen(1000, 1000), Screen(5850, 3200)); });
        Then([this] {
            ASSERT_EQ(Op()->m_pSelection->GetCount(), 2);
            PostCommand(ID_FRAME_GROUP);
        });
        Then([] {
            const POINT off = Screen(4320, 6000);
            HostDrag(off, off);
        });
    }
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetCount(), 0);
        before = undoprop::Take(Doc());
        if (which == Gone::All) {
            HostDrag(Screen(1000, 1000), Screen(7500, 3200));
        } else {
            // The connector on its route between the shapes, B or the group on its body.
            const POINT on = which == Gone::Connector ? Screen(4320, 2160)
                             : which == Gone::ShapeB  ? Screen(6480, 2500)
                                                      : Screen(2160, 2500);
            HostDrag(on, on);
        }
    });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetCount(), which == Gone::All ? 3 : 1);
        if (which == Gone::GroupWithA) {
            ASSERT_EQ(Op()->m_pSelection->GetFirstFrame()->m_nKind, FRAME_GROUP);
        }
        PressChord({}, VK_DELETE);
    });
    Then([] {
        EXPECT_EQ(LooseTies(), "");
        after = undoprop::Take(Doc());
        // What stays moves and is saved without naming what went.
        if (which == Gone::Connector) {
            const POINT from = Screen(2160, 2500);
            HostDrag(from, {from.x + 20, from.y + 10});
        }
    });
    Then([] {
        EXPECT_EQ(LooseTies(), "");
        if (which == Gone::Connector) Undo();
    });
    Then([] { Undo(); });
    Then([] {
        EXPECT_EQ(LooseTies(), "");
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
        ExpectTied(t, "deletion undone");
        Redo();
    });
    Then([] {
        EXPECT_EQ(LooseTies(), "");
        EXPECT_EQ(undoprop::Compare(after, undoprop::Take(Doc())), "");
        Undo();
    });
    Then([] {
        EXPECT_EQ(LooseTies(), "");
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
    });
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Deleted, ConnectorTiesE2E,
                         ::testing::Values(Gone::Connector, Gone::ShapeB, Gone::All, Gone::GroupWithA),
                         GoneName);

// A connector copy tied where it lands and taken away again by undo leaves no pair behind in the
// shape it was tied to; redo ties it again.
TEST_F(ConnectorPenE2E, UndoneCopyOfAConnectorLeavesNoPairBehind) {
    static Tied t;
    static undoprop::Snapshot before;
    static DWORD copyId;
    Then([this] {
        t = Build();
        TLLinker* l = LinkerOf(t);
        t.b->m_pShape->DetachConnector(t.connector);
        l->Disconnect(t.b->m_nId);
        const POINT shortOf = {4995, 2160};
        l->MovePoint(Op(), t.connector, &shortOf, l->GetHandleCount() - 1);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([] {
        before = undoprop::Take(Doc());
        const POINT on = Screen(4000, 2160);
        HostDrag(on, on);
    });
    Then([] {
        const POINT from = Screen(3500, 2160);
        InputKey(VK_CONTROL, TRUE);
        HostDrag(from, {from.x + 51, from.y});
        InputKey(VK_CONTROL, FALSE);
    });
    Then([] {
        TLFrame* copy = Op()->m_pSelection->GetFirstFrame();
        ASSERT_NE(copy, t.connector);
        copyId = copy->m_nId;
        ASSERT_TRUE(t.b->m_pShape->GetConnectionPointEx(copyId));
        Undo();
    });
    Then([] {
        EXPECT_FALSE(t.b->m_pShape->GetConnectionPointEx(copyId));
        EXPECT_EQ(LooseTies(), "");
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
        Redo();
    });
    Then([] {
        EXPECT_TRUE(t.b->m_pShape->GetConnectionPointEx(copyId));
        EXPECT_EQ(LooseTies(), "");
    });
    EXPECT_EQ(Run(), 0);
}

// A bordered table and a bordered plain text frame, each tied to a connector from shape A, are
// placed in the text by Alt+A in turn: the placed frame lets go of its connector (the connector's
// end is free, the frame lists nothing) while the other tie stays; Ctrl+Z ties them again byte for
// byte, Ctrl+Y lets go again.
TEST_F(ConnectorPenE2E, AFramePlacedInTheTextLetsGoOfItsConnectorAndUndoTiesItAgain) {
    static TLFrame* shape;
    static std::vector<Tied> placed;
    static undoprop::Snapshot before, after;
    placed.clear();
    Then([] {
        View()->SetTextEditMode(TRUE);
        for (const char* p = "abcdefghijklmnopqrstuvwxyz"; *p; ++p)
            View()->SendMessage(WM_CHAR, WPARAM(*p), 1);
    });
    Then([this] {
        // A table drawn with the pen from inside the first line.
        QueueDrawnTableAnswer(m_driver, u"2", u"2");
        PressChord({VK_CONTROL, VK_SHIFT}, 'N');
    });
    Then([] { DragTableFromTheFirstLine(View(), Doc()); });
    Then([] {
        TLFrame* table = nullptr;
        for (TLFrame* f = Page()->m_pObjectFrames->GetFirst(); f; f = Page()->m_pObjectFrames->GetNext(f))
            if (f->m_nKind == FRAME_TABLE) table = f;
        ASSERT_NE(table, nullptr);
        Op()->SetActive()->LeaveTable(nullptr);
        const LONG left = table->m_rect.left, top = table->m_rect.top;
        shape = AddShape({1440, 7200, 2880, 8640});
        table->SetShape(1);
        TLFrame* text = AddPageFrame(Doc(), FRAME_PLAINTEXT, {left + 1400, top, left + 2600, top + 1200});
        text->SetLineList(MakeLines({"T\n"}));
        text->SetShape(1);
        // Laid out, as frames made in the program are.
        for (TLFrame* frame : {shape, text}) TE::Reformat(Doc(), frame->GetFirstLine(), nullptr);
        for (TLFrame* frame : {table, text}) {
            Tied t;
            t.a = shape;
            t.b = frame;
            const POINT to = {frame->m_rect.left, (frame->m_rect.top + frame->m_rect.bottom) / 2};
            t.connector = AddConnector(shape, 2, {2880, 7920}, frame, 0, to);
            placed.push_back(t);
        }
        Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        Doc()->m_pUndoManager->Reset();
        View()->SetFrameSelectMode();
    });
    for (size_t i = 0; i < 2; ++i) {
        Then([i] {
            SCOPED_TRACE(i);
            ASSERT_EQ(LooseTies(), "");
            before = undoprop::Take(Doc());
            Op()->m_pSelection->RemoveAll();
            Op()->m_pSelection->Add(placed[i].b);
            Op()->m_pCaret->m_nState = CARET_FRAMES;
            PressChord({VK_MENU}, 'A');
        });
        Then([i] {
            SCOPED_TRACE(i);
            const Tied& t = placed[i];
            ASSERT_NE(t.b->GetAnchoringMode(), 0);
            EXPECT_EQ(LinkerOf(t)->GetConnectedId(TRUE), 0u);
            EXPECT_EQ(t.b->m_pShape->m_attachments.GetSize(), 0);
            // The other frame keeps its tie.
            EXPECT_EQ(LinkerOf(placed[1 - i])->GetConnectedId(TRUE), placed[1 - i].b->m_nId);
            EXPECT_EQ(LooseTies(), "");
            after = undoprop::Take(Doc());
            Undo();
        });
        Then([i] {
            SCOPED_TRACE(i);
            EXPECT_EQ(placed[i].b->GetAnchoringMode(), 0);
            ExpectTied(placed[i], "undone");
            EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
            Redo();
        });
        Then([i] {
            SCOPED_TRACE(i);
            EXPECT_NE(placed[i].b->GetAnchoringMode(), 0);
            EXPECT_EQ(undoprop::Compare(after, undoprop::Take(Doc())), "");
            // Back out of the text for the next frame.
            Undo();
        });
    }
    EXPECT_EQ(Run(), 0);
}

// Shape B grouped with a rectangle and the connector from B to shape D, and the group placed in
// the text by Alt+A: B lets go of the connector from shape A at both sides, as the placed frame
// itself would, and the grouped connector lets go of B and D; Ctrl+Z ties them again byte for byte,
// Ctrl+Y lets go again, and Ctrl+Z once more ties them.
TEST_F(ConnectorPenE2E, AGroupPlacedInTheTextLetsGoOfTheConnectorsOfItsMembers) {
    static Tied t, member;  // the second connector is one of the group's members
    static TLFrame* group;
    static undoprop::Snapshot before, after;
    Then([] {
        View()->SetTextEditMode(TRUE);
        for (const char* p = "abcdefghijklmnopqrstuvwxyz"; *p; ++p)
            View()->SendMessage(WM_CHAR, WPARAM(*p), 1);
    });
    Then([this] {
        TLLine* line = Doc()->GetFirstTextLine();
        const TLFrame* body = line->GetFrame();
        const LONG left = body->m_rect.left + 150;
        const LONG top = body->m_rect.top + line->m_nY - line->m_nAscent / 2;
        t.a = AddShape({left, top + 3000, left + 1440, top + 4440});
        t.b = AddShape({left + 2880, top, left + 4320, top + 1440});
        t.connector = AddConnector(t.a, 2, {left + 1440, top + 3720}, t.b, 0, {left + 2880, top + 720});
        TLFrame* rectangle = AddPageRectangle(Doc(), {left + 4600, top, left + 5600, top + 1440});
        member.a = t.b;
        member.b = AddShape({left + 6000, top, left + 7440, top + 1440});
        member.connector =
            AddConnector(t.b, 2, {left + 4320, top + 720}, member.b, 0, {left + 6000, top + 720});
        // Laid out, as frames made in the program are.
        for (TLFrame* shape : {t.a, t.b, member.b}) TE::Reformat(Doc(), shape->GetFirstLine(), nullptr);
        Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        View()->SetFrameSelectMode();
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(t.b);
        Op()->m_pSelection->Add(rectangle);
        Op()->m_pSelection->Add(member.connector);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        PostCommand(ID_FRAME_GROUP);
    });
    Then([] {
        ASSERT_NE(t.b->m_pOwnerList->m_pOwnerFrame, nullptr);
        group = t.b->m_pOwnerList->m_pOwnerFrame;
        ASSERT_EQ(group->m_nKind, FRAME_GROUP);
        ASSERT_EQ(member.connector->m_pOwnerList, t.b->m_pOwnerList);
        ExpectTied(t, "grouped");
        ExpectTied(member, "grouped");
        ASSERT_EQ(LooseTies(), "");
        Doc()->m_pUndoManager->Reset();
        before = undoprop::Take(Doc());
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(group);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        PressChord({VK_MENU}, 'A');
    });
    Then([] {
        ASSERT_NE(group->GetAnchoringMode(), 0);
        EXPECT_EQ(LinkerOf(t)->GetConnectedId(TRUE), 0u);
        EXPECT_EQ(LinkerOf(t)->GetConnectedId(FALSE), t.a->m_nId);
        EXPECT_EQ(t.b->m_pShape->m_attachments.GetSize(), 0);
        // The connector in the group is free at both ends, and the shape outside lists it no more.
        EXPECT_EQ(LinkerOf(member)->GetConnectedId(FALSE), 0u);
        EXPECT_EQ(LinkerOf(member)->GetConnectedId(TRUE), 0u);
        EXPECT_EQ(member.b->m_pShape->m_attachments.GetSize(), 0);
        EXPECT_EQ(LooseTies(), "");
        after = undoprop::Take(Doc());
        Undo();
    });
    for (int round = 0; round < 2; ++round) {
        Then([round] {
            SCOPED_TRACE(round);
            ASSERT_EQ(group->GetAnchoringMode(), 0);
            ExpectTied(t, "undone");
            ExpectTied(member, "undone");
            EXPECT_EQ(LooseTies(), "");
            EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
            Redo();
        });
        Then([round] {
            SCOPED_TRACE(round);
            ASSERT_NE(group->GetAnchoringMode(), 0);
            EXPECT_EQ(LinkerOf(t)->GetConnectedId(TRUE), 0u);
            EXPECT_EQ(t.b->m_pShape->m_attachments.GetSize(), 0);
            EXPECT_EQ(member.b->m_pShape->m_attachments.GetSize(), 0);
            EXPECT_EQ(undoprop::Compare(after, undoprop::Take(Doc())), "");
            Undo();
        });
    }
    EXPECT_EQ(Run(), 0);
}

// Shape B grouped with a rectangle at the foot of page 1 and dragged onto page 2 as the group (a
// selection without ties of its own is not held on its page) leaves its connector behind: the tie
// goes at both sides, as connectors reach no further than their page. Ctrl+Z ties them again byte
// for byte, Ctrl+Y lets go again.
TEST_F(ConnectorPenE2E, AShapeDraggedOntoTheNextPageInAGroupLetsGoOfItsConnector) {
    static Tied t;
    static undoprop::Snapshot before, after;
    static TLPage* second;
    // A page point of page 1 or 2 on the screen.
    static auto at = [](TLPage* page, int x, int y) {
        POINT p = {x, y};
        Op()->DocPointToScreen(page, &p);
        View()->ClientToScreen(&p);
        return p;
    };
    Then([] {
        View()->SetTextEditMode(TRUE);
        PressChord({VK_CONTROL}, VK_RETURN);
    });
    Then([this] {
        ASSERT_EQ(Doc()->m_pBodyPages->GetCount(), 2);
        second = Doc()->m_pBodyPages->GetPage(2);
        t.a = AddShape({1440, 14500, 2880, 15940});
        t.b = AddShape({5760, 14500, 7200, 15940});
        t.connector = AddConnector(t.a, 2, {2880, 15220}, t.b, 0, {5760, 15220});
        AddPageRectangle(Doc(), {7600, 14500, 8600, 15940});
        Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        // The foot of page 1 at the top of the view, page 2 below it.
        Op()->m_ptScroll = {0, 0};
        POINT top = {0, 14000};
        Op()->DocPointToScreen(Page(), &top);
        int x = 0, y = top.y;
        Op()->ScreenToDocXY(&x, &y);
        Op()->m_ptScroll = {0, y};
        View()->Invalidate();
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    // B and the rectangle taken in a marquee from the bottom margin and grouped.
    Then([] { HostDrag(at(Page(), 9000, 16500), at(Page(), 5600, 14300)); });
    Then([this] {
        ASSERT_EQ(Op()->m_pSelection->GetCount(), 2);
        PostCommand(ID_FRAME_GROUP);
    });
    Then([] {
        ASSERT_EQ(t.b->m_pOwnerList->m_pOwnerFrame->m_nKind, FRAME_GROUP);
        ASSERT_EQ(LooseTies(), "");
        Doc()->m_pUndoManager->Reset();
        before = undoprop::Take(Doc());
        HostDrag(at(Page(), 6480, 15220), at(second, 6480, 1000));
    });
    Then([] {
        ASSERT_EQ(t.b->m_pPage, second);
        EXPECT_EQ(LinkerOf(t)->GetConnectedId(TRUE), 0u);
        EXPECT_EQ(LinkerOf(t)->GetConnectedId(FALSE), t.a->m_nId);
        EXPECT_EQ(t.b->m_pShape->m_attachments.GetSize(), 0);
        EXPECT_EQ(LooseTies(), "");
        EXPECT_EQ(LooseTies(second), "");
        after = undoprop::Take(Doc());
        Undo();
    });
    Then([] {
        EXPECT_EQ(t.b->m_pPage, Page());
        ExpectTied(t, "undone");
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
        Redo();
    });
    Then([] {
        EXPECT_EQ(t.b->m_pPage, second);
        EXPECT_EQ(LooseTies(), "");
        EXPECT_EQ(LooseTies(second), "");
        EXPECT_EQ(undoprop::Compare(after, undoprop::Take(Doc())), "");
    });
    EXPECT_EQ(Run(), 0);
}
