/*
 * Checks the caret by reading screen pixels. The first test copies the whole screen before the
 * caret is shown, then blinks, moves, covers and hides it, and at the end compares the window's
 * area with that copy. The second ties the caret to the window that created it. A blink comes from
 * advancing m_clock and then pumping messages.
 */
#include <vector>

#include "user_test_support.h"

using CaretTest = UserTest;

namespace {

std::vector<uint32_t> Snapshot(HeadlessHost* host) {
    GdiSurface& s = host->Screen();
    std::vector<uint32_t> px;
    // Rows are packed without gaps, so pixel (x, y) lands at y * m_cx + x, the index the final
    // comparison uses.
    for (int y = 0; y < s.m_cy; ++y) px.insert(px.end(), s.Row(y), s.Row(y) + s.m_cx);
    return px;
}

}  // namespace

TEST_F(CaretTest, InversionNeverLeavesMarks) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 120, 100);
    SetFill(a, RGB(200, 180, 20));
    PumpMessages();
    SetFocus(a);
    ASSERT_TRUE(CreateCaret(a, nullptr, 2, 16));
    SetCaretPos(10, 10);
    std::vector<uint32_t> clean = Snapshot(m_pHost);
    // Each channel turns into 255 minus itself: 200, 180, 20 become 55, 75, 235.
    ShowCaret(a);
    // Drawn by inverting what is under it.
    EXPECT_EQ(Pixel(10, 10), RGB(55, 75, 235));
    // Two pixels wide from x = 10, the caret covers columns 10 and 11; 12 must stay untouched.
    EXPECT_EQ(Pixel(12, 10), RGB(200, 180, 20));
    // Blinks by the clock.
    m_clock.Advance(GetCaretBlinkTime());
    PumpMessages();
    EXPECT_EQ(Pixel(10, 10), RGB(200, 180, 20));
    m_clock.Advance(GetCaretBlinkTime());
    PumpMessages();
    EXPECT_EQ(Pixel(10, 10), RGB(55, 75, 235));
    // Moving, repainting, scrolling and covering while it shows.
    SetCaretPos(30, 40);
    // The old place is restored by SetCaretPos itself, with no messages pumped in between.
    EXPECT_EQ(Pixel(10, 10), RGB(200, 180, 20));
    InvalidateRect(a, nullptr, TRUE);
    PumpMessages();
    HWND over = Make(WS_POPUP | WS_VISIBLE, 20, 35, 50, 50);
    SetFill(over, RGB(1, 2, 3));
    PumpMessages();
    MoveWindow(over, 200, 0, 50, 50, TRUE);
    PumpMessages();
    ScrollWindow(a, 0, 0, nullptr, nullptr);
    m_clock.Advance(GetCaretBlinkTime() * 3);
    PumpMessages();
    HideCaret(a);
    HideCaret(a);
    ShowCaret(a);  // still hidden: hides count
    EXPECT_EQ(Pixel(30, 40), RGB(200, 180, 20));
    // Balances the second hide, so DestroyCaret has a shown caret to remove.
    ShowCaret(a);
    DestroyCaret();
    // Everything of the window is as it was (the moved window stands elsewhere now).
    std::vector<uint32_t> now = Snapshot(m_pHost);
    GdiSurface& s = m_pHost->Screen();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(now[static_cast<size_t>(y) * s.m_cx + x], clean[static_cast<size_t>(y) * s.m_cx + x])
                << x << "," << y;
    EXPECT_FALSE(ShowCaret(a));
}

TEST_F(CaretTest, CaretGoesWithItsWindow) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND b = Make(WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
    CreateCaret(a, nullptr, 1, 10);
    EXPECT_FALSE(ShowCaret(b));  // not the owner
    EXPECT_TRUE(ShowCaret(a));
    DestroyWindow(a);
    EXPECT_FALSE(SetCaretPos(1, 1));
}
