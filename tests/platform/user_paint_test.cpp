#include "user_test_support.h"

using Painting = UserTest;

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);
}

TEST_F(Painting, OverlappedWindowsRepaintWhatIsUncovered) {
    HWND back = Make(WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
    SetFill(back, kRed);
    HWND front = Make(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
    SetFill(front, kBlue);
    PumpMessages();
    EXPECT_EQ(Pixel(20, 20), kRed);
    EXPECT_EQ(Pixel(60, 60), kBlue);  // the front window covers the back one
    EXPECT_EQ(Pixel(140, 140), kBlue);

    // Drawing on the back window through its DC cannot touch the window in front.
    HDC hdc = GetDC(back);
    RECT all{0, 0, 100, 100};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(back, hdc);
    EXPECT_EQ(Pixel(20, 20), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(60, 60), kBlue);

    // Moving the front window away: the back window repaints only what was under it, the desktop
    // what neither covers.
    m_log.clear();
    MoveWindow(front, 200, 120, 100, 100, TRUE);
    PumpMessages();
    ASSERT_EQ(Count(WM_PAINT, back), 1);
    EXPECT_EQ(Pixel(60, 60), kRed);
    EXPECT_EQ(Pixel(20, 20), RGB(0, 0, 0));  // never covered: not repainted
    EXPECT_EQ(Pixel(140, 140), GetSysColor(COLOR_BACKGROUND));
    EXPECT_EQ(Pixel(210, 130), kBlue);
}

TEST_F(Painting, InvalidateEraseValidateAndUpdate) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    PumpMessages();
    m_log.clear();
    RECT r{10, 10, 20, 20};
    InvalidateRect(a, &r, FALSE);
    RECT r2{30, 30, 40, 40};
    InvalidateRect(a, &r2, TRUE);
    RECT box;
    EXPECT_TRUE(GetUpdateRect(a, &box, FALSE));
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 40);
    PAINTSTRUCT seen{};
    m_hook = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT) return false;
        BeginPaint(h, &seen);
        EndPaint(h, &seen);
        return true;
    };
    UpdateWindow(a);
    EXPECT_EQ(Count(WM_ERASEBKGND, a), 1);  // erased once, before the paint
    EXPECT_EQ(Count(WM_PAINT, a), 1);
    EXPECT_EQ(seen.rcPaint.left, 10);
    EXPECT_EQ(seen.rcPaint.bottom, 40);
    EXPECT_FALSE(seen.fErase);  // the class brush erased it
    EXPECT_FALSE(GetUpdateRect(a, &box, FALSE));
    // A validated area is not painted.
    InvalidateRect(a, nullptr, FALSE);
    ValidateRect(a, nullptr);
    PumpMessages();
    EXPECT_EQ(Count(WM_PAINT, a), 1);
    // Hidden windows are not painted.
    ShowWindow(a, SW_HIDE);
    InvalidateRect(a, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(Count(WM_PAINT, a), 1);
}

TEST_F(Painting, ChildrenAndClipChildren) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
    SetFill(parent, kRed);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, parent, 1);
    SetFill(child, kGreen);
    PumpMessages();
    EXPECT_EQ(Pixel(5, 5), kRed);
    EXPECT_EQ(Pixel(20, 20), kGreen);
    // The parent repaints without painting over its child.
    m_log.clear();
    InvalidateRect(parent, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(Count(WM_PAINT, child), 0);
    EXPECT_EQ(Pixel(20, 20), kGreen);
    // Without WS_CLIPCHILDREN the child is invalidated with its parent and painted after it.
    SetWindowLongPtrW(parent, GWL_STYLE, GetWindowLongPtrW(parent, GWL_STYLE) & ~WS_CLIPCHILDREN);
    InvalidateRect(parent, nullptr, TRUE);
    PumpMessages();
    ASSERT_EQ(Count(WM_PAINT, child), 1);
    auto paints = Logged(WM_PAINT);
    EXPECT_EQ(paints.front().hwnd, parent);
    EXPECT_EQ(Pixel(20, 20), kGreen);
}

TEST_F(Painting, ScrollWindowMovesPixelsAndInvalidatesTheRest) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    PumpMessages();
    HDC hdc = GetDC(a);
    for (int y = 0; y < 100; ++y) SetPixel(hdc, 5, y, RGB(y, 0, 0));
    ReleaseDC(a, hdc);
    RECT upd;
    EXPECT_EQ(ScrollWindowEx(a, 0, -10, nullptr, nullptr, nullptr, &upd, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(Pixel(5, 0), RGB(10, 0, 0));
    EXPECT_EQ(Pixel(5, 89), RGB(99, 0, 0));
    EXPECT_EQ(upd.top, 90);
    EXPECT_EQ(upd.bottom, 100);
    RECT box;
    ASSERT_TRUE(GetUpdateRect(a, &box, FALSE));
    EXPECT_EQ(box.top, 90);
    // A pending update moves with the pixels.
    ValidateRect(a, nullptr);
    RECT r{0, 50, 100, 60};
    InvalidateRect(a, &r, FALSE);
    ScrollWindowEx(a, 0, 20, nullptr, nullptr, nullptr, nullptr, 0);
    GetUpdateRect(a, &box, FALSE);
    EXPECT_EQ(box.top, 70);
    // A window covering part of the scrolled one: what was hidden cannot be copied, so it is
    // invalidated.
    ValidateRect(a, nullptr);
    HWND over = Make(WS_POPUP | WS_VISIBLE, 0, 40, 100, 10);
    ValidateRect(a, nullptr);
    ScrollWindowEx(a, 0, -20, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    GetUpdateRect(a, &box, FALSE);
    EXPECT_EQ(box.top, 20);
    EXPECT_TRUE(IsWindow(over));
}

// Pixels scrolled in any direction land where they were moved to, in a window on the screen, in
// one hanging over its left edge, whose hidden part has nothing to give, and in one that a window
// standing over its middle cuts into two runs a row, which move without taking each other's pixels.
TEST_F(Painting, ScrollWindowMovesEveryPixelBySideAndDepth) {
    struct Case {
        int left, top, dx, dy;
        bool covered;
    };
    const Case cases[] = {{30, 20, 7, 0, false},  {30, 20, -5, 3, false},   {30, 20, 4, -6, false},
                          {-15, 10, 6, 2, false}, {-15, 10, -4, -3, false}, {30, 20, 5, 0, true},
                          {30, 20, -6, 0, true},  {30, 20, 3, 4, true},     {30, 20, -2, -5, true}};
    const int cx = 60, cy = 40;
    const int coverLeft = 25, coverRight = 28;
    auto pattern = [](int x, int y) { return RGB(x * 4, y * 6, (x + y) & 0xFF); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " by " << c.dx << "," << c.dy
                                        << (c.covered ? " covered" : ""));
        HWND a = Make(WS_POPUP | WS_VISIBLE, c.left, c.top, cx, cy);
        HWND over = c.covered
                        ? Make(WS_POPUP | WS_VISIBLE, c.left + coverLeft, c.top, coverRight - coverLeft, cy)
                        : nullptr;
        PumpMessages();
        HDC hdc = GetDC(a);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) SetPixel(hdc, x, y, pattern(x, y));
        ReleaseDC(a, hdc);
        ValidateRect(a, nullptr);
        ScrollWindowEx(a, c.dx, c.dy, nullptr, nullptr, nullptr, nullptr, 0);
        auto underCover = [&](int x) { return c.covered && x >= coverLeft && x < coverRight; };
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                const int sx = x - c.dx, sy = y - c.dy;
                if (sx < 0 || sy < 0 || sx >= cx || sy >= cy) continue;
                if (c.left + x < 0 || c.left + sx < 0) continue;
                if (underCover(x) || underCover(sx)) continue;
                ASSERT_EQ(Pixel(c.left + x, c.top + y), pattern(sx, sy)) << "at " << x << "," << y;
            }
        if (over) DestroyWindow(over);
        DestroyWindow(a);
        PumpMessages();
    }
}

TEST_F(Painting, ScrollBarsTakeFromTheClientAndReport) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 95, 0};
    EXPECT_EQ(SetScrollInfo(a, SB_VERT, &si, TRUE), 80);  // clamped to max - page + 1
    RECT c;
    GetClientRect(a, &c);
    EXPECT_EQ(c.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(LOWORD(Logged(WM_SIZE, a).back().lParam), c.right);
    SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(a, SB_VERT, &out);
    EXPECT_EQ(out.nMax, 99);
    EXPECT_EQ(out.nPage, 20u);
    EXPECT_EQ(out.nPos, 80);
    PumpMessages();
    // A press on the lower arrow scrolls a line; dragging the thumb reports the track position.
    m_log.clear();
    InputMouseButton(VK_LBUTTON, TRUE, 95, 95);
    InputMouseButton(VK_LBUTTON, FALSE, 95, 95);
    PumpMessages();
    auto scrolls = Logged(WM_VSCROLL, a);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_LINEDOWN);
    EXPECT_EQ(LOWORD(scrolls[1].wParam), SB_ENDSCROLL);
    SetScrollPos(a, SB_VERT, 0, TRUE);
    m_log.clear();
    SCROLLINFO track{sizeof track, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    m_hook = [&](HWND h, UINT msg, WPARAM w, LPARAM, LRESULT*) {
        if (msg == WM_VSCROLL && LOWORD(w) == SB_THUMBTRACK) GetScrollInfo(h, SB_VERT, &track);
        return false;
    };
    InputMouseButton(VK_LBUTTON, TRUE, 95, 16);
    InputMouseMove(95, 56);
    InputMouseButton(VK_LBUTTON, FALSE, 95, 56);
    PumpMessages();
    scrolls = Logged(WM_VSCROLL, a);
    ASSERT_EQ(scrolls.size(), 3u);
    EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_THUMBTRACK);
    EXPECT_GT(track.nTrackPos, 0);
    EXPECT_EQ(HIWORD(scrolls[1].wParam), track.nTrackPos);
    EXPECT_EQ(LOWORD(scrolls[1].wParam), SB_THUMBPOSITION);
    EXPECT_EQ(GetCapture(), nullptr);
    // Without content to scroll the bar goes and the client grows back.
    SCROLLINFO none{sizeof none, SIF_RANGE | SIF_PAGE, 0, 10, 20, 0, 0};
    SetScrollInfo(a, SB_VERT, &none, TRUE);
    GetClientRect(a, &c);
    EXPECT_EQ(c.right, 100);
}

// Each arrow button shows its arrow: a triangle whose tip points the button's way, in the button
// text colour, grey while the bar is disabled.
TEST_F(Painting, ScrollBarArrowsPointTheirWay) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    SetScrollInfo(a, SB_VERT, &si, TRUE);
    SetScrollInfo(a, SB_HORZ, &si, TRUE);
    PumpMessages();
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    // The dark pixels of a button, as (along the arrow, across it) counts: the row nearest the tip
    // is the shortest.
    const auto widths = [&](RECT r, bool vertical, COLORREF ink) {
        InflateRect(&r, -2, -2);  // inside the button's edges
        std::vector<int> out;
        const int n = vertical ? r.bottom - r.top : r.right - r.left;
        for (int i = 0; i < n; ++i) {
            int count = 0;
            const int m = vertical ? r.right - r.left : r.bottom - r.top;
            for (int j = 0; j < m; ++j)
                count += (vertical ? Pixel(r.left + j, r.top + i) : Pixel(r.left + i, r.top + j)) == ink;
            if (count) out.push_back(count);
        }
        return out;
    };
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    struct Button {
        const char* name;
        RECT rc;
        bool vertical;
        bool tipFirst;  // the tip is at the top or left
    } buttons[] = {
        {"up", {100 - cx, 0, 100, cx}, true, true},
        {"down", {100 - cx, 100 - cy - cx, 100, 100 - cy}, true, false},
        {"left", {0, 100 - cy, cy, 100}, false, true},
        {"right", {100 - cx - cy, 100 - cy, 100 - cx, 100}, false, false},
    };
    for (const Button& b : buttons) {
        const std::vector<int> w = widths(b.rc, b.vertical, ink);
        ASSERT_GE(w.size(), 2u) << b.name;
        EXPECT_EQ(b.tipFirst ? w.front() : w.back(), 1) << b.name;
        EXPECT_GT(b.tipFirst ? w.back() : w.front(), 1) << b.name;
    }
    EnableScrollBar(a, SB_VERT, ESB_DISABLE_BOTH);
    PumpMessages();
    EXPECT_TRUE(widths(buttons[0].rc, true, ink).empty());
    EXPECT_FALSE(widths(buttons[0].rc, true, GetSysColor(COLOR_GRAYTEXT)).empty());
}

// A bar draws the state it was last given on the screen, whether or not the calls before asked for
// a redraw: a thumb moved quietly and then set again where it is shows where it is.
TEST_F(Painting, ScrollBarShowsTheStateLastSetWithARedraw) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    SetScrollInfo(a, SB_VERT, &si, TRUE);
    PumpMessages();
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const auto bar = [&] {
        std::vector<COLORREF> out;
        for (int y = 0; y < 100; ++y)
            for (int x = 100 - cx; x < 100; ++x) out.push_back(Pixel(x, y));
        return out;
    };
    const auto framePainted = [&] {
        RedrawWindow(a, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return bar();
    };
    const std::vector<COLORREF> atTop = bar();
    SetScrollPos(a, SB_VERT, 40, FALSE);
    EXPECT_EQ(bar(), atTop);
    SetScrollPos(a, SB_VERT, 40, TRUE);
    const std::vector<COLORREF> shown = bar();
    EXPECT_NE(shown, atTop);
    EXPECT_EQ(shown, framePainted());
    // Back to the top quietly, then the same state again with a redraw.
    SetScrollPos(a, SB_VERT, 0, FALSE);
    SetScrollPos(a, SB_VERT, 0, TRUE);
    EXPECT_EQ(bar(), atTop);
    // Disabled with its thumb where it was: the thumb goes.
    EnableScrollBar(a, SB_VERT, ESB_DISABLE_BOTH);
    SetScrollPos(a, SB_VERT, 0, TRUE);
    EXPECT_EQ(bar(), framePainted());
    EXPECT_NE(bar(), atTop);
}
