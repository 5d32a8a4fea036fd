// Scroll bar controls, trackbars, progress bars and tab controls: what they tell their parent and
// what they keep.
#include <vector>

#include "dialog_test_support.h"

namespace {

// The parent is a visible popup at the screen origin, so a child placed at (10, 10) also has its
// corner there on the screen. Tests read what the parent was told from the message log of the base
// fixture, and clear that log before the input they want to judge.
class Bars : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_hParent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    }
    HWND Child(LPCWSTR cls, DWORD style, int x, int y, int cx, int cy) {
        return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_hParent,
                               reinterpret_cast<HMENU>(9), nullptr, nullptr);
    }
    // Splits each logged wParam into the scroll code, in the low word, and the position, in the
    // high word. Looking at the parent's messages alone shows what the control reported, in order.
    std::vector<std::pair<int, int>> Scrolls(UINT msg) const {
        std::vector<std::pair<int, int>> out;
        for (const LoggedMsg& m : Logged(msg, m_hParent)) out.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
        return out;
    }
    // Takes client coordinates of the control and converts them, since mouse input is given in
    // screen coordinates. The messages are pumped before it returns, so callers can check the
    // outcome at once.
    static void ClickAt(HWND h, int x, int y) {
        POINT p{x, y};
        ClientToScreen(h, &p);
        InputMouseButton(VK_LBUTTON, TRUE, p.x, p.y);
        InputMouseButton(VK_LBUTTON, FALSE, p.x, p.y);
        PumpMessages();
    }

    HWND m_hParent = nullptr;
};

}  // namespace

TEST_F(Bars, ScrollBarControlReportsAndKeepsWhatTheParentSets) {
    HWND h = Child(WC_SCROLLBARW, SBS_HORZ, 10, 10, 200, 15);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 50, 0};
    SetScrollInfo(h, SB_CTL, &si, TRUE);
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 50);
    SetScrollPos(h, SB_CTL, 200, TRUE);
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 90);  // the last page starts at max - page + 1
    int lo = 0, hi = 0;
    GetScrollRange(h, SB_CTL, &lo, &hi);
    EXPECT_EQ(hi, 99);
    // Drops whatever the setup calls caused, so the list below holds the clicks alone.
    m_log.clear();
    ClickAt(h, 3, 7);    // the left arrow
    ClickAt(h, 150, 7);  // the trough left of the thumb at the far right
    // Each click gives its own code and then SB_ENDSCROLL on release. The second value stays 0
    // because these codes carry no position.
    EXPECT_EQ(Scrolls(WM_HSCROLL),
              (std::vector<std::pair<int, int>>{
                  {SB_LINELEFT, 0}, {SB_ENDSCROLL, 0}, {SB_PAGELEFT, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 90);  // the parent moves it, not the bar
    // The handle in lParam tells the parent which control scrolled; for a window's own scroll bar
    // it would be null.
    for (const LoggedMsg& m : Logged(WM_HSCROLL, m_hParent)) EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), h);
}

TEST_F(Bars, TrackbarMovesItselfAndTellsTheParent) {
    HWND h = Child(TRACKBAR_CLASSW, TBS_VERT | TBS_BOTH | TBS_AUTOTICKS, 10, 10, 30, 120);
    // The low word is the minimum and the high word the maximum.
    SendMessageW(h, TBM_SETRANGE, TRUE, MAKELONG(0, 99));
    SendMessageW(h, TBM_SETPAGESIZE, 0, 10);
    SendMessageW(h, TBM_SETPOS, TRUE, 50);
    // The keys go to the window with the focus.
    SetFocus(h);
    m_log.clear();
    // From 50, Down moves to 51, Page Down adds the page of 10 to give 61, and Home goes to 0.
    // Unlike the scroll bar control, the trackbar changes its position without help from the
    // parent.
    for (UINT vk : {VK_DOWN, VK_NEXT, VK_HOME}) DialogDriver::Key(vk);
    PumpMessages();
    EXPECT_EQ(SendMessageW(h, TBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(Scrolls(WM_VSCROLL), (std::vector<std::pair<int, int>>{{TB_LINEDOWN, 0},
                                                                     {TB_ENDTRACK, 0},
                                                                     {TB_PAGEDOWN, 0},
                                                                     {TB_ENDTRACK, 0},
                                                                     {TB_TOP, 0},
                                                                     {TB_ENDTRACK, 0}}));
    // Dragging the thumb to the bottom.
    RECT thumb;
    SendMessageW(h, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // The thumb rectangle is in client coordinates, so its centre is converted before it is used
    // for input.
    POINT p{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ClientToScreen(h, &p);
    m_log.clear();
    InputMouseButton(VK_LBUTTON, TRUE, p.x, p.y);
    // Lets the control take the press and start the drag before the pointer moves.
    PumpMessages();
    // The bar is 120 pixels high, so 150 further down is past its end and the position must stop
    // at the maximum, 99.
    InputMouseMove(p.x, p.y + 150);
    InputMouseButton(VK_LBUTTON, FALSE, p.x, p.y + 150);
    PumpMessages();
    EXPECT_EQ(SendMessageW(h, TBM_GETPOS, 0, 0), 99);
    // The thumb codes carry the position in the high word, once while dragging and once on
    // release; TB_ENDTRACK carries none.
    EXPECT_EQ(Scrolls(WM_VSCROLL), (std::vector<std::pair<int, int>>{
                                       {TB_THUMBTRACK, 99}, {TB_THUMBPOSITION, 99}, {TB_ENDTRACK, 0}}));
}

TEST_F(Bars, ProgressBarFillsByItsPosition) {
    HWND h = Child(PROGRESS_CLASSW, 0, 10, 10, 102, 10);
    SendMessageW(h, PBM_SETRANGE32, 0, 200);
    SendMessageW(h, PBM_SETPOS, 100, 0);
    // Returns the position before the change, 100. The sum of 250 is over the range, so the bar
    // stops at 200.
    EXPECT_EQ(SendMessageW(h, PBM_DELTAPOS, 150, 0), 100);
    EXPECT_EQ(SendMessageW(h, PBM_GETPOS, 0, 0), 200);
    // Back to half of the range, so that the filled part ends in the middle of the bar.
    SendMessageW(h, PBM_SETPOS, 100, 0);
    UpdateWindow(m_hParent);
    COLORREF bar = GetSysColor(COLOR_HIGHLIGHT);
    // The bar starts at x = 10 and is 102 wide, so its middle is at 61: 12 and 59 must be filled,
    // 62 must not.
    EXPECT_EQ(Pixel(12, 15), bar);
    EXPECT_EQ(Pixel(59, 15), bar);
    EXPECT_NE(Pixel(62, 15), bar);
}

TEST_F(Bars, TabControlAsksBeforeChangingAndTellsAfter) {
    HWND h = Child(WC_TABCONTROLW, 0, 10, 10, 250, 100);
    for (LPCWSTR s : {u"적용", u"선택 사항", u"기타"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(s);
        // An index past the end appends, so the tabs keep the order of the loop. The first one
        // inserted becomes the selected one.
        SendMessageW(h, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
    }
    EXPECT_EQ(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(h, TCM_GETCURSEL, 0, 0), 0);
    bool refuse = true;
    std::vector<UINT> codes;
    // The hook answers WM_NOTIFY for the parent. A nonzero result to TCN_SELCHANGING forbids the
    // change, so the refuse flag decides whether a click may switch tabs.
    m_hook = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* r) {
        if (msg != WM_NOTIFY) return false;
        UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        codes.push_back(code);
        *r = code == TCN_SELCHANGING && refuse;
        return true;
    };
    RECT tab;
    SendMessageW(h, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    ClickAt(h, tab.left + 5, tab.top + 5);
    EXPECT_EQ(SendMessageW(h, TCM_GETCURSEL, 0, 0), 0);
    refuse = false;
    ClickAt(h, tab.left + 5, tab.top + 5);
    EXPECT_EQ(SendMessageW(h, TCM_GETCURSEL, 0, 0), 1);
    // The refused click gives one TCN_SELCHANGING and nothing after it; the allowed click gives
    // the question and then TCN_SELCHANGE.
    EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGING, TCN_SELCHANGE}));
    // The display area lies under the tabs, inside the frame.
    RECT r{0, 0, 250, 100};
    SendMessageW(h, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    EXPECT_GT(r.top, tab.bottom - 1);
    EXPECT_LT(r.right, 250);
}
