// The up-down control: its range, what one click and a held arrow tell the parent, the buddy that
// shows the number, and the buddy's arrow keys.
#include <vector>

#include "dialog_test_support.h"

namespace {

// The parent's hook records each proposed step in m_deltas and answers it with m_bRefuse, while
// the message log keeps the WM_VSCROLL that follows. Tests compare the two to see what was asked
// and what was done.
class UpDown : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_hParent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
        m_hook = [this](HWND h, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
            // The notification code isn't looked at: WM_NOTIFY is taken to carry an NMUPDOWN, so
            // no other kind of notifying control may be put on this parent.
            if (h != m_hParent || msg != WM_NOTIFY) return false;
            auto nm = reinterpret_cast<NMUPDOWN*>(lParam);
            m_deltas.push_back({nm->iPos, nm->iDelta});
            *result = m_bRefuse;
            return true;
        };
    }
    HWND MakeUpDown(DWORD style, HWND buddy = nullptr) {
        HWND h = CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | WS_VISIBLE | style, 100, 10, 16, 30,
                                 m_hParent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
        if (buddy) SendMessageW(h, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
        return h;
    }
    // The codes and positions of WM_VSCROLL from the control.
    std::vector<std::pair<int, int>> Scrolls(HWND from) {
        std::vector<std::pair<int, int>> out;
        // The position is a signed 16-bit number in the high word; without the cast to short, -1
        // would read as 65535.
        for (const LoggedMsg& m : Logged(WM_VSCROLL, m_hParent))
            if (reinterpret_cast<HWND>(m.lParam) == from)
                out.push_back({LOWORD(m.wParam), static_cast<short>(HIWORD(m.wParam))});
        return out;
    }
    // The upper half of the control is the up arrow, so the point lies three pixels inside the top
    // or the bottom. The button stays down until Release, which lets a test hold the arrow.
    void Press(HWND h, bool up) {
        RECT r;
        GetWindowRect(h, &r);
        InputMouseButton(VK_LBUTTON, TRUE, r.left + 4, up ? r.top + 3 : r.bottom - 3);
        PumpMessages();
    }
    // The button comes up over the upper arrow even after a press on the lower one; letting go
    // ends the scroll and makes no step.
    void Release(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        InputMouseButton(VK_LBUTTON, FALSE, r.left + 4, r.top + 3);
        PumpMessages();
    }

    HWND m_hParent = nullptr;
    std::vector<std::pair<int, int>> m_deltas;
    // Nonzero makes the parent refuse the step.
    LRESULT m_bRefuse = 0;
};

}  // namespace

TEST_F(UpDown, OneClickStepsOnceAndEndsTheScroll) {
    HWND h = MakeUpDown(UDS_ARROWKEYS | UDS_NOTHOUSANDS);
    // The low word is the upper end and the high word the lower, both signed: 0x7FFF is 32767 and
    // 0x8001 is -32767.
    SendMessageW(h, UDM_SETRANGE, 0, static_cast<LPARAM>(0x80017FFF));
    int lower = 0, upper = 0;
    SendMessageW(h, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, -32767);
    EXPECT_EQ(upper, 32767);
    Press(h, true);
    Release(h);
    // The parent is asked before the step, so it sees the old position 0 with the change of +1;
    // the scroll messages below carry the new position 1.
    EXPECT_EQ(m_deltas, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(Scrolls(h), (std::vector<std::pair<int, int>>{{SB_THUMBPOSITION, 1}, {SB_ENDSCROLL, 1}}));
    Press(h, false);
    Release(h);
    EXPECT_EQ(SendMessageW(h, UDM_GETPOS, 0, 0), 0);
    // A parent that refuses the step keeps the position; it still hears of the click.
    m_bRefuse = TRUE;
    // The scrolls of the first two clicks are still in the log and would be counted again.
    m_log.clear();
    Press(h, true);
    Release(h);
    EXPECT_EQ(Scrolls(h), (std::vector<std::pair<int, int>>{{SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(UpDown, HeldArrowAcceleratesByTheTable) {
    HWND h = MakeUpDown(UDS_ARROWKEYS);
    SendMessageW(h, UDM_SETRANGE, 0, static_cast<LPARAM>(0x80017FFF));
    // Each entry is the seconds held and the step used from then on.
    UDACCEL accel[] = {{1, 1}, {2, 10}, {4, 100}, {8, 1000}};
    SendMessageW(h, UDM_SETACCEL, 4, reinterpret_cast<LPARAM>(accel));
    Press(h, true);
    // The clock jumps two seconds at once. The press has already stepped to 1, and the one step
    // after the jump uses the entry for two seconds, so 1 + 10 = 11.
    m_clock.Advance(2000);
    PumpMessages();
    Release(h);
    std::vector<int> positions;
    for (auto [code, pos] : Scrolls(h))
        if (code == SB_THUMBPOSITION) positions.push_back(pos);
    EXPECT_EQ(positions, (std::vector<int>{1, 11}));
    EXPECT_EQ(Scrolls(h).back().first, SB_ENDSCROLL);
}

TEST_F(UpDown, BuddyShowsTheNumberAndStopsAtTheEnd) {
    HWND buddy = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, m_hParent, nullptr,
                                 nullptr, nullptr);
    HWND h = MakeUpDown(UDS_SETBUDDYINT | UDS_ARROWKEYS, buddy);
    // The upper end comes first here as well: the range is 100 to 999.
    SendMessageW(h, UDM_SETRANGE, 0, MAKELPARAM(999, 100));
    SendMessageW(h, UDM_SETPOS, 0, MAKELPARAM(997, 0));
    EXPECT_EQ(Text(buddy), u"997");
    // Three clicks from 997 give 998 and 999; the third has nowhere to go, since the control
    // doesn't wrap.
    for (int i = 0; i < 3; ++i) {
        Press(h, true);
        Release(h);
    }
    EXPECT_EQ(Text(buddy), u"999");
    EXPECT_EQ(LOWORD(SendMessageW(h, UDM_GETPOS, 0, 0)), 999);
    // A number typed in the buddy is where the next step starts; the buddy's arrow keys step too.
    SetWindowTextW(buddy, u"500");
    SetFocus(buddy);
    // The key goes to the buddy, which has the focus. The step starts from the typed 500, not from
    // the control's last position of 999.
    DialogDriver::Key(VK_DOWN);
    PumpMessages();
    EXPECT_EQ(Text(buddy), u"499");
    // Thousands are separated unless the style says not to.
    SendMessageW(h, UDM_SETRANGE32, 0, 5000);
    // The range had to be widened first, as 1234 lies beyond the earlier end of 999.
    SendMessageW(h, UDM_SETPOS32, 0, 1234);
    EXPECT_EQ(Text(buddy), u"1,234");
}
