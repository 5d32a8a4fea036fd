// Scrolling the view: whole steps of 8 pixels, the scroll bar's line and page steps, the thumb, the
// redraw that replaces scrolling where device coordinates would wrap, fast drawing while the user
// scrolls, and the fit zooms with their limits.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/view_fixture.h"
#include "layout/view_flags.h"
#include "model/context/screen_info.h"
#include "model/document/shell_services.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/input.h"
#include "platform/win/scoped_override.h"
#include "platform/win/window.h"

namespace {

// Twips per pixel at 100 % and 96 dots per inch.
const int kTwipsPerPixel = 15;

class ViewScroll : public ViewTest {
  protected:
    TLTalOp* ShowPages(int n, int cx = 400, int cy = 300) {
        TLTalOp* op = Show(n, cx, cy);
        view->UpdateScrollInfo(SB_BOTH);
        ::UpdateWindow(view->m_hWnd);
        return op;
    }
    void Send(UINT message, UINT code) { view->SendMessage(message, MAKEWPARAM(code, 0), 0); }
};

TEST_F(ViewScroll, AmountsGoInWholeStepsOfEightPixels) {
    TLTalOp* op = ShowPages(3);
    const struct {
        int asked;
        int moved;
    } cases[] = {{1, 8}, {-1, -8}, {13, 8}, {-13, -16}, {16, 16}, {0, 0}};
    for (const auto& c : cases) {
        op->m_ptScroll.y = 3000;
        view->UpdateScrollInfo(SB_BOTH);
        EXPECT_TRUE(view->OnScrollBy(CSize(0, c.asked)));
        EXPECT_EQ(op->m_ptScroll.y, 3000 + c.moved * kTwipsPerPixel) << c.asked;
    }
    // Without do-scroll nothing moves.
    EXPECT_TRUE(view->OnScrollBy(CSize(0, 40), FALSE));
    EXPECT_EQ(op->m_ptScroll.y, 3000);
}

TEST_F(ViewScroll, LineStepsAreHalfAnInchAcrossAndAnInchDown) {
    TLTalOp* op = ShowPages(3);
    const POINT start = op->m_ptScroll;
    Send(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(op->m_ptScroll.x - start.x, 48 * kTwipsPerPixel);
    Send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(op->m_ptScroll.y - start.y, 96 * kTwipsPerPixel);
    Send(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(op->m_ptScroll.y, start.y);
    // At the top a step up does nothing.
    Send(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(op->m_ptScroll.y, start.y);
}

// A wheel notch over the view scrolls it three line steps: three inches down, then back up. The
// wheel turns the window under the pointer, also when the focus is on another one.
TEST_F(ViewScroll, WheelNotchesScrollThreeLineSteps) {
    TLTalOp* op = ShowPages(3);
    const LONG start = op->m_ptScroll.y;
    ::SetFocus(::GetParent(view->m_hWnd));
    ASSERT_NE(::GetFocus(), view->m_hWnd);
    POINT pt = {100, 100};
    ::ClientToScreen(view->m_hWnd, &pt);
    InputMouseWheel(-WHEEL_DELTA, pt.x, pt.y);
    PumpMessages();
    EXPECT_EQ(op->m_ptScroll.y - start, 3 * 96 * kTwipsPerPixel);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), op->m_ptScroll.y);
    InputMouseWheel(WHEEL_DELTA, pt.x, pt.y);
    PumpMessages();
    EXPECT_EQ(op->m_ptScroll.y, start);
}

TEST_F(ViewScroll, ThumbReleasedFarAwayShowsThatPageOneMillimetreBelowTheTop) {
    TLTalOp* op = ShowPages(10);
    const TLVector* page5 = op->m_pPageOrigins->GetAt(5);
    ASSERT_NE(page5, nullptr);
    // Tracking the thumb moves nothing.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30000), 0);
    EXPECT_EQ(op->m_ptScroll.y, 0);

    // Drag the thumb from its top to the middle of page 5.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(view->GetScrollInfo(SB_VERT, &si));
    RECT client;
    ::GetClientRect(view->m_hWnd, &client);
    const int length = client.bottom - 2 * kScrollBarSize;
    const int range = si.nMax - si.nMin + 1;
    const int thumb = std::max(8, int((long long)length * si.nPage / range));
    const int span = si.nMax - (int(si.nPage) - 1);
    const int target = page5->y + 8000;
    POINT grab = {client.right + kScrollBarSize / 2, kScrollBarSize + 2};
    ::ClientToScreen(view->m_hWnd, &grab);
    const int drop = grab.y + int((long long)target * (length - thumb) / span);
    InputMouseButton(VK_LBUTTON, TRUE, grab.x, grab.y);
    InputMouseMove(grab.x, drop);
    InputMouseButton(VK_LBUTTON, FALSE, grab.x, drop);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);

    EXPECT_EQ(view->GetThumbPage(), 5);
    EXPECT_EQ(op->m_ptScroll.y, page5->y - 57);
    EXPECT_EQ(op->m_nFirstPage, 5);
    si.fMask = SIF_POS;
    view->GetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(si.nPos, page5->y - 57);
}

TEST_F(ViewScroll, PixelsScrollUnlessFivePagesWouldPassTheCoordinateLimit) {
    // At 400 % five A4 heights and the window stay within 32767 pixels; at 1440 % they do not, and the
    // whole window is drawn again in place of moving its pixels.
    const struct {
        int zoom;
        bool pixelsMoved;
    } cases[] = {{400, true}, {1440, false}};
    for (const auto& c : cases) {
        TLTalOp* op = ShowPages(3);
        view->SetZoom(c.zoom, c.zoom, 100, 100);
        op->m_ptScroll.y = 20000;
        view->UpdateScrollInfo(SB_BOTH);
        ::UpdateWindow(view->m_hWnd);
        Mark(100, 100);
        view->OnScrollBy(CSize(0, 8));
        EXPECT_EQ(op->m_ptScroll.y, 20000 + 8 * kTwipsPerPixel * 100 / c.zoom) << c.zoom;
        EXPECT_EQ(Pixel(100, 92) == kMarker, c.pixelsMoved) << c.zoom;
        EXPECT_NE(Pixel(100, 100), kMarker) << c.zoom;
        view.reset();
        d.doc.m_pBodyPages->DeleteAll();
    }
}

// Records whether fast drawing was on at each paint of the view.
std::vector<bool> g_paints;
WNDPROC g_viewProc = nullptr;
LRESULT RecordPaints(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) g_paints.push_back(g_bFastDraw != FALSE);
    return ::CallWindowProcW(g_viewProc, hWnd, message, wParam, lParam);
}

TEST_F(ViewScroll, FastDrawingFromTheSecondScrollByTheBars) {
    ShowPages(3);
    ScopedOverride fastScroll(g_AppEnv.m_byGeneral[ENV_SCROLL_OPTION], BYTE(1));
    g_ShellServices.ResetViewDrawState();  // as at a new start of the program
    g_viewProc = WNDPROC(::SetWindowLongPtrW(view->m_hWnd, GWLP_WNDPROC, LONG_PTR(&RecordPaints)));

    auto paintsOf = [&](const std::function<void()>& scroll) {
        g_paints.clear();
        scroll();
        return g_paints;
    };
    const std::vector<bool> full = {false};
    // A scroll that no bar or key asked for is drawn in full and does not count.
    EXPECT_EQ(paintsOf([&] { view->OnScrollBy(CSize(0, 96)); }), full);
    EXPECT_EQ(paintsOf([&] { Send(WM_VSCROLL, SB_LINEDOWN); }), full);
    EXPECT_EQ(paintsOf([&] { Send(WM_VSCROLL, SB_LINEDOWN); }), std::vector<bool>{true});
    EXPECT_FALSE(g_bFastDraw);

    // Without the setting nothing is drawn fast.
    g_AppEnv.m_byGeneral[ENV_SCROLL_OPTION] = 0;
    EXPECT_EQ(paintsOf([&] { Send(WM_VSCROLL, SB_LINEDOWN); }), full);
    ::SetWindowLongPtrW(view->m_hWnd, GWLP_WNDPROC, LONG_PTR(g_viewProc));
}

TEST_F(ViewScroll, FitZoomsFollowTheWindowAndStayWithinTenTo1440) {
    TLTalOp* op = ShowPages(1);
    TLPage* page = d.doc.m_pBodyPages->GetPage(1);
    auto fit = [&](int mode) {
        op->m_ViewOption.Set(VO_FIT_MODE, mode);
        view->ApplyFitZoom();
        return view->m_nZoomX;
    };
    // Page width: the 400-pixel window is 6000 twips at 100 %, the work area 12020: 49.9 rounds to 50.
    EXPECT_EQ(fit(2), 50);
    EXPECT_EQ(op->m_nZoom, 50);
    EXPECT_EQ(view->m_nScaleX, 100);
    // A narrower window re-applies the fit on its own; below a tenth of the work area it stays at 10.
    RECT rc;
    view->GetWindowRect(&rc);
    view->SetWindowPos(nullptr, 0, 0, 60, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(view->m_nZoomX, 10);
    view->SetWindowPos(nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(view->m_nZoomX, 50);

    // Body width on a body of 220 twips would be 2727 %.
    page->m_pColumn->m_wLeft = page->m_pColumn->m_wRight = 5900;
    EXPECT_EQ(fit(1), 1440);
    // Page height on a paper 100 twips high would be 2102 %: the 16-bit zoom and zoom x dpi stay sound.
    page->m_pPaper->m_nHeight = 100;
    EXPECT_EQ(fit(3), 1440);
    EXPECT_EQ(op->m_nZoom, 1440);
    // No fit keeps the zoom.
    view->SetWindowPos(nullptr, 0, 0, 60, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(fit(0), 1440);
}

}  // namespace
