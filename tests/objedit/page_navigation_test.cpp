// Moving the view rather than the frames: the master-page switch keeps each page array's zoom and
// scroll position, a guide dragged with the pen moves or goes, and auto-scroll stops at the work
// area's edges.
#include <gtest/gtest.h>

#include <optional>

#include "common/view_fixture.h"
#include "model/document/page.h"
#include "objedit/track_state.h"
#include "platform/win/scoped_override.h"
#include "res/command_ids.h"

namespace {

class PageNavigation : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(3, 600, 400);
        view->UpdateScrollInfo(SB_BOTH);
        page = d.doc.m_pBodyPages->GetPage(1);
        hwnd = view->GetSafeHwnd();
        tolerance.emplace(g_nHitTolerance, 75);
    }
    void Post(UINT msg, POINT client, WPARAM flags = 0) {
        PostMessageW(hwnd, msg, flags, MAKELPARAM(client.x, client.y));
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    HWND hwnd = nullptr;
    std::optional<ScopedOverride<int>> tolerance;
};

TEST_F(PageNavigation, MasterPagesKeepTheirOwnZoomAndScrollPosition) {
    ASSERT_NE(d.doc.m_pMasterPages, nullptr);
    if (d.doc.m_pMasterPages->GetSize() == 0) d.doc.m_pMasterPages->InsertAfter(0, new TLPage);
    op->GoToPage(2);
    const POINT bodyScroll = op->m_ptScroll;
    const short bodyZoom = op->m_nZoom;
    view->SendMessage(WM_COMMAND, ID_MASTER_EDIT, 0);
    ASSERT_TRUE(d.doc.m_dwFlags & DOC_EDIT_MASTER);
    // The master pages are looked at at 200 %.
    view->m_nZoomX = view->m_nZoomY = 200;
    op->m_nZoom = 200;
    ::UpdateWindow(hwnd);
    const POINT masterScroll = op->m_ptScroll;

    view->SendMessage(WM_COMMAND, ID_MASTER_EDIT, 0);
    ASSERT_FALSE(d.doc.m_dwFlags & DOC_EDIT_MASTER);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);  // a paint takes the view's zoom again
    EXPECT_EQ(op->m_nZoom, bodyZoom);
    EXPECT_EQ(op->m_ptScroll.x, bodyScroll.x);
    EXPECT_EQ(op->m_ptScroll.y, bodyScroll.y);

    view->SendMessage(WM_COMMAND, ID_MASTER_EDIT, 0);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);
    EXPECT_EQ(op->m_nZoom, 200);
    EXPECT_EQ(op->m_ptScroll.x, masterScroll.x);
    EXPECT_EQ(op->m_ptScroll.y, masterScroll.y);
    // Asking for the state already in force changes nothing.
    EXPECT_EQ(op->EditMasterPage(TRUE), 0);
}

TEST_F(PageNavigation, AGuideMovesWhereItIsDroppedAndGoesOffTheViewOrOnAnotherGuide) {
    struct Case {
        int dropX;  // client pixels; the press is on guide 1
        bool escape;
        int count;  // guides left
        bool moved;
    };
    const POINT other = {4500, 0};
    POINT otherClient = other;
    op->DocPointToScreen(page, &otherClient);
    const Case cases[] = {
        {250, false, 2, true},
        {-20, false, 1, false},            // off the view
        {otherClient.x, false, 1, false},  // onto guide 2
        {250, true, 2, false},             // Escape
    };
    for (const Case& c : cases) {
        page->ClearGuides();
        page->AddVGuide(1500, 75);
        page->AddVGuide(other.x, 75);
        POINT press = {1500, 3000};
        op->DocPointToScreen(page, &press);
        TLTrackState st;
        st.m_pPage = page;
        st.m_nHitKind = HIT_VGUIDE;
        st.m_nHitIndex = 1;
        st.m_ptClient = press;
        const POINT drop = {c.dropX, press.y};
        Post(WM_MOUSEMOVE, drop, MK_LBUTTON);
        if (c.escape)
            PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            Post(WM_LBUTTONUP, drop);
        ASSERT_TRUE(op->TrackGuideLine(&st));
        EXPECT_EQ(page->m_nVGuides, c.count) << c.dropX;
        if (c.count == 2) {
            POINT at = drop;
            op->ScreenPointToDoc(page, &at);
            EXPECT_EQ(page->m_nVGuide[0], c.moved ? at.x : 1500) << c.dropX;
        }
    }
    // Through the view: a press on a guide in frame selection drags it.
    page->ClearGuides();
    page->AddVGuide(1500, 75);
    op->m_nMode = MODE_SELECT;
    POINT press = {1500, 3000};
    op->DocPointToScreen(page, &press);
    const POINT drop = {press.x + 40, press.y + 10};
    Post(WM_LBUTTONDOWN, press, MK_LBUTTON);
    Post(WM_MOUSEMOVE, drop, MK_LBUTTON);
    Post(WM_LBUTTONUP, drop);
    PumpMessages();
    POINT at = drop;
    op->ScreenPointToDoc(page, &at);
    ASSERT_EQ(page->m_nVGuides, 1);
    EXPECT_EQ(page->m_nVGuide[0], at.x);

    // Only a guide hit with an index from 1 to 10 is dragged.
    TLTrackState none;
    none.m_pPage = page;
    none.m_nHitKind = HIT_VGUIDE;
    none.m_nHitIndex = 11;
    EXPECT_FALSE(op->TrackGuideLine(&none));
}

TEST_F(PageNavigation, AutoScrollStopsAtTheWorkAreasEdges) {
    // The document's top left corner at the view's.
    const POINT start = {0, 0};
    struct Case {
        POINT at;
        int dx, dy;  // pixels scrolled
    } cases[] = {
        {{-5, 100}, 0, 0},    // left of the view at the document's left edge
        {{100, -5}, 0, 0},    // above it at the top
        {{100, 450}, 0, 48},  // below: the pages go on
    };
    for (const Case& c : cases) {
        op->m_ptScroll = start;
        op->ScrollToPoint(nullptr, &c.at, 48, -1);
        EXPECT_EQ(op->m_ptScroll.x - start.x, op->ScreenToDocX(c.dx)) << c.at.x << "," << c.at.y;
        EXPECT_EQ(op->m_ptScroll.y - start.y, op->ScreenToDocY(c.dy)) << c.at.x << "," << c.at.y;
    }
    // A point already shown: ScrollToDocPoint does nothing.
    op->m_ptScroll = start;
    op->ScrollToDocPoint(start.x + 100, start.y + 100);
    EXPECT_EQ(op->m_ptScroll.y, start.y);
}

}  // namespace
