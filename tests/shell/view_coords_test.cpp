// The rulers over the view: placed along its top and left edges of the pane it shares with them,
// the vertical one overlapping the horizontal by a pixel, and put away when hidden.
#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "ui/ruler.h"

namespace {

using ViewRulers = ViewTest;

RECT InParent(CWnd* wnd) {
    RECT rc;
    wnd->GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, ::GetParent(wnd->m_hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void ViewCoordsExpectRect(const RECT& got, const RECT& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

TEST_F(ViewRulers, ShownAlongThePaneAndStayThereWhenTheViewMakesRoom) {
    TLTalOp* op = Show(1);
    CTalRuler* horz = view->GetHorzRuler();
    CTalRuler* vert = view->GetVertRuler();
    ASSERT_NE(horz, nullptr);
    ASSERT_NE(vert, nullptr);
    const int h = horz->CalcFixedLayout(FALSE, TRUE).cy;
    const int w = vert->CalcFixedLayout(FALSE, FALSE).cx;
    // The view at (0, 30), 240 x 260.
    view->SetWindowPos(nullptr, 0, 30, 240, 260, SWP_NOZORDER);
    op->m_ViewOption.Set(VO_RULERS, 1);
    view->LayoutRulers();
    EXPECT_TRUE(horz->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(vert->GetStyle() & WS_VISIBLE);
    ViewCoordsExpectRect(InParent(horz), {0, 30, 240, 30 + h});
    ViewCoordsExpectRect(InParent(vert), {0, 30 + h - 1, w, 290});

    // The frame gives the view what the rulers leave; placing them again does not drift.
    view->SetWindowPos(nullptr, w, 30 + h, 240 - w, 260 - h, SWP_NOZORDER);
    view->LayoutRulers();
    ViewCoordsExpectRect(InParent(horz), {0, 30, 240, 30 + h});
    ViewCoordsExpectRect(InParent(vert), {0, 30 + h - 1, w, 290});

    op->m_ViewOption.Set(VO_RULERS, 0);
    view->LayoutRulers();
    EXPECT_FALSE(horz->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(vert->GetStyle() & WS_VISIBLE);
    ViewCoordsExpectRect(InParent(horz), {0, 0, 0, 0});
}

}  // namespace
