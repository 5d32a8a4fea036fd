/*
 * Checks the message system: sending and posting, filtered peeks, quitting through modal loops,
 * handles of destroyed windows, key state and characters, timers, accelerators and the mouse
 * wheel. Input and time are simulated: a test queues keys or advances m_clock, then pumps messages
 * so that they take effect. Outcomes are read from the message log or gathered in m_hook, which
 * returns true to end the handling of a message with the result it stored.
 */
#include "platform/win/msgbox_window.h"
#include "platform/win/resource.h"
#include "user_test_support.h"

using Messages = UserTest;

TEST_F(Messages, SendFromInsideAHandlerRunsBeforeTheHandlerReturns) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10), b = Make(WS_POPUP, 0, 0, 10, 10);
    std::vector<std::string> order;
    m_hook = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg == WM_USER && h == a) {
            // The nested send returns 41 from b, and adding 1 gives the 42 that the outer send
            // returns.
            order.push_back("a in");
            *r = SendMessageW(b, WM_USER + 1, 0, 0) + 1;
            order.push_back("a out");
            return true;
        }
        if (msg == WM_USER + 1) {
            order.push_back("b");
            *r = 41;
            return true;
        }
        return false;
    };
    EXPECT_EQ(SendMessageW(a, WM_USER, 0, 0), 42);
    EXPECT_EQ(order, (std::vector<std::string>{"a in", "b", "a out"}));
}

TEST_F(Messages, PeekWithoutRemovingLeavesTheQueueAsItWas) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10), b = Make(WS_POPUP, 0, 0, 10, 10);
    PostMessageW(a, WM_USER + 1, 1, 0);
    PostMessageW(b, WM_KEYDOWN, 'X', 0);
    PostMessageW(a, WM_USER + 2, 2, 0);
    MSG m;
    // A filtered peek finds a later message and leaves the earlier ones in place.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT{WM_KEYDOWN});
    // The earlier peeks removed nothing, so the key message for b is still there to be found.
    ASSERT_TRUE(PeekMessageW(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.hwnd, b);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT{WM_USER + 1});
    std::vector<UINT> got;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) got.push_back(m.message);
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_KEYDOWN, WM_USER + 2}));
    // Removing with a filter takes only what matches.
    PostMessageW(a, WM_USER, 0, 0);
    PostMessageW(b, WM_USER, 0, 0);
    // Skips the message for a, although it was posted first; the unfiltered peek below then finds
    // that one.
    ASSERT_TRUE(PeekMessageW(&m, b, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, a);
}

TEST_F(Messages, QuitComesAfterPostedMessagesAndEndsGetMessage) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10);
    // Called before the post, yet WM_QUIT arrives after it: the quit request is held until no
    // posted message is left.
    PostQuitMessage(7);
    PostMessageW(a, WM_USER, 0, 0);
    MSG m;
    EXPECT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT{WM_USER});
    // GetMessageW returns FALSE on WM_QUIT, which is what ends a message loop; wParam carries the
    // exit code.
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT{WM_QUIT});
    EXPECT_EQ(m.wParam, 7u);
}

TEST_F(Messages, ModalLoopInsideAHandlerDispatchesOtherWindowsAndPassesQuitOut) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100), b = Make(WS_POPUP, 0, 0, 10, 10);
    int modalResult = 0;
    m_hook = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        // The box runs its own message loop inside this handler, so the outer loop waits until the
        // box is closed.
        if (h == a && msg == WM_USER) modalResult = MessageBoxWindow(a, u"text", u"cap", MB_OKCANCEL);
        return false;
    };
    // While the box is up, a message for another window arrives, then the program is told to quit.
    Script({[&] { PostMessageW(b, WM_USER + 5, 0, 0); }, [&] { PostQuitMessage(3); }});
    PostMessageW(a, WM_USER, 0, 0);
    MSG m;
    // Limits the loop to 1000 rounds, so that a lost WM_QUIT fails the checks below and does not
    // keep the test running on other messages.
    int loops = 0;
    while (GetMessageW(&m, nullptr, 0, 0) && ++loops < 1000) DispatchMessageW(&m);
    // The box's loop met the quit first and passed it on; otherwise this outer loop would not see
    // it.
    EXPECT_EQ(m.message, UINT{WM_QUIT});
    EXPECT_EQ(m.wParam, 3u);
    // Dispatched while the box was up, by the box's own loop.
    EXPECT_EQ(Count(WM_USER + 5, b), 1);
    EXPECT_EQ(modalResult, IDCANCEL);
    // The owner is usable again.
    EXPECT_TRUE(IsWindowEnabled(a));
}

TEST_F(Messages, NestedModalLoopsEachSeeTheQuit) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    std::vector<int> results;
    // The first message posts the second and opens the outer box. That box's loop dispatches the
    // second message, which asks to quit and opens the inner box. The inner box therefore returns
    // first, and its answer stands first in results.
    m_hook = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (h == a && msg == WM_USER) {
            PostMessageW(a, WM_USER + 1, 0, 0);
            results.push_back(MessageBoxWindow(a, u"outer", nullptr, MB_YESNO));
        }
        if (h == a && msg == WM_USER + 1) {
            PostQuitMessage(9);
            results.push_back(MessageBoxWindow(a, u"inner", nullptr, MB_OK));
        }
        return false;
    };
    PostMessageW(a, WM_USER, 0, 0);
    MSG m;
    int loops = 0;
    while (GetMessageW(&m, nullptr, 0, 0) && ++loops < 1000) DispatchMessageW(&m);
    EXPECT_EQ(m.wParam, 9u);
    // A box without Cancel answers its default button when the program quits under it.
    EXPECT_EQ(results, (std::vector<int>{IDOK, IDYES}));
}

TEST_F(Messages, StaleAndInventedHandlesAreRefused) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10);
    HWND child = Make(WS_CHILD, 0, 0, 5, 5, a, 3);
    // Still waiting in the queue when the child is destroyed along with its parent.
    PostMessageW(child, WM_USER, 0, 0);
    ASSERT_TRUE(DestroyWindow(a));
    // Two handles of destroyed windows and two values that Make did not return; each call must
    // refuse them all alike.
    for (HWND h : {a, child, reinterpret_cast<HWND>(0x1234), reinterpret_cast<HWND>(-5)}) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(PostMessageW(h, WM_USER, 0, 0));
        EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 0);
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
        EXPECT_EQ(GetDC(h), nullptr);
        EXPECT_EQ(SetFocus(h), nullptr);
        EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
    }
    MSG m;
    // The message posted to the child went with it.
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
    // A window that goes during a send is not touched after it.
    HWND c = Make(WS_POPUP, 0, 0, 10, 10);
    m_hook = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        // Destroys the window while its own message is being handled. Returning true then keeps
        // the message from being handled further for a window that is gone.
        if (msg == WM_USER) DestroyWindow(h);
        return msg == WM_USER;
    };
    SendMessageW(c, WM_USER, 0, 0);
    EXPECT_FALSE(IsWindow(c));
}

TEST_F(Messages, TranslateMakesCharactersFromKeysWithTheShiftState) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(a);
    InputKey('A', TRUE);
    InputKey('A', FALSE);
    InputKey(VK_SHIFT, TRUE);
    InputKey('1', TRUE);
    InputKey('1', TRUE);  // held: a repeat
    InputKey('1', FALSE);
    InputKey(VK_SHIFT, FALSE);
    InputKey(VK_CONTROL, TRUE);
    // With Ctrl held, a letter gives a control character: 'C' is 0x43, and its low five bits are
    // 3, the \x03 expected below.
    InputKey('C', TRUE);
    InputKey(VK_CONTROL, FALSE);
    PumpMessages();
    std::u16string chars;
    for (const LoggedMsg& m : Logged(WM_CHAR)) chars += static_cast<char16_t>(m.wParam);
    EXPECT_EQ(chars, u"a!!\x03");
    // The presses in order are A, Shift, 1 and the repeated 1, so indexes 2 and 3 are the first
    // press and its repeat. Bit 30 tells them apart: clear on the first, set on the repeat.
    auto downs = Logged(WM_KEYDOWN, a);
    ASSERT_GE(downs.size(), 4u);
    // Repeat count 1, scan code, previous state (bit 30), transition (bit 31).
    EXPECT_EQ(downs[2].wParam, WPARAM{'1'});
    EXPECT_EQ(downs[2].lParam & (1L << 30), 0);
    EXPECT_NE(downs[3].lParam & (1L << 30), 0);
    auto ups = Logged(WM_KEYUP, a);
    ASSERT_FALSE(ups.empty());
    EXPECT_NE(static_cast<DWORD>(ups[0].lParam) & 0x80000000u, 0u);
}

TEST_F(Messages, AltMakesSystemKeys) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(a);
    InputKey(VK_MENU, TRUE);
    InputKey('F', TRUE);
    InputKey('F', FALSE);
    InputKey(VK_MENU, FALSE);
    PumpMessages();
    auto sys = Logged(WM_SYSKEYDOWN, a);
    // Alt is itself the first system key press, so F is at index 1.
    ASSERT_EQ(sys.size(), 2u);
    EXPECT_EQ(sys[1].wParam, WPARAM{'F'});
    // Bit 29 says that Alt was down when the key was pressed.
    EXPECT_NE(sys[1].lParam & (1L << 29), 0);
    EXPECT_EQ(Count(WM_SYSCHAR, a), 1);
    EXPECT_EQ(Count(WM_CHAR, a), 0);
}

TEST_F(Messages, KeyStateFollowsTheMessagesTakenNotTheInputWaiting) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(a);
    InputKey(VK_SHIFT, TRUE);
    // A negative value means the key is down. GetAsyncKeyState already sees the queued press,
    // while GetKeyState changes only once the message is taken from the queue.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    std::vector<SHORT> seen;
    m_hook = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_KEYDOWN) seen.push_back(GetKeyState(VK_SHIFT));
        return false;
    };
    PumpMessages();
    ASSERT_EQ(seen.size(), 1u);
    // By the time the handler runs, its own key press already counts.
    EXPECT_LT(seen[0], 0);
    // Toggle keys flip on each press.
    InputKey(VK_CAPITAL, TRUE);
    InputKey(VK_CAPITAL, FALSE);
    PumpMessages();
    // The low bit is the toggle state: the first press sets it and the second clears it, while the
    // releases leave it alone.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    InputKey(VK_CAPITAL, TRUE);
    InputKey(VK_CAPITAL, FALSE);
    PumpMessages();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(Messages, TimersFireByTheClockOnceAPeriodAndStopWithTheWindow) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10);
    ASSERT_EQ(SetTimer(a, 5, 100, nullptr), 5u);
    PumpMessages();
    EXPECT_EQ(Count(WM_TIMER), 0);
    m_clock.Advance(99);
    PumpMessages();
    EXPECT_EQ(Count(WM_TIMER), 0);
    // 99 + 350 = 449 ms since the start: the marks at 100, 200, 300 and 400 have passed, yet a
    // single message comes.
    m_clock.Advance(350);  // several periods unnoticed: one message
    PumpMessages();
    ASSERT_EQ(Count(WM_TIMER), 1);
    EXPECT_EQ(Logged(WM_TIMER)[0].wParam, 5u);
    // One more full period gives one more message; the periods missed before are not made up.
    m_clock.Advance(100);
    PumpMessages();
    EXPECT_EQ(Count(WM_TIMER), 2);
    EXPECT_TRUE(KillTimer(a, 5));
    EXPECT_FALSE(KillTimer(a, 5));
    m_clock.Advance(1000);
    PumpMessages();
    EXPECT_EQ(Count(WM_TIMER), 2);

    // Static because a timer procedure is a plain function pointer, and a lambda that captures
    // cannot be turned into one.
    static int procCalls;
    // Set on every run, since a static keeps its value if the test is repeated in one process.
    procCalls = 0;
    SetTimer(a, 6, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++procCalls; });
    m_clock.Advance(10);
    PumpMessages();
    EXPECT_EQ(procCalls, 1);
    DestroyWindow(a);
    m_clock.Advance(10);
    PumpMessages();
    // Destroying the window ended its timer, so the second period calls nothing.
    EXPECT_EQ(procCalls, 1);
}

TEST_F(Messages, AcceleratorsTurnKeysIntoCommands) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(a);
    // The first two entries match virtual keys, the first of them only with Ctrl held. The third
    // has no FVIRTKEY, so it matches the character 'q'.
    ACCEL table[] = {{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, VK_F5, 101}, {0, u'q', 102}};
    HACCEL acc = CreateAcceleratorTableW(table, 3);
    ASSERT_NE(acc, nullptr);
    // A message turned into a command must not be dispatched as well. The others go through
    // TranslateMessage, which posts the WM_CHAR that the 'q' entry matches on a later round.
    auto run = [&] {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (!TranslateAcceleratorW(a, acc, &m)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
    };
    InputKey('S', TRUE);  // no Ctrl: just a key
    InputKey('S', FALSE);
    InputKey(VK_CONTROL, TRUE);
    InputKey('S', TRUE);
    InputKey('S', FALSE);
    InputKey(VK_CONTROL, FALSE);
    InputKey(VK_F5, TRUE);
    InputKey('Q', TRUE);  // 'q' as a character
    run();
    std::vector<WORD> cmds;
    for (const LoggedMsg& m : Logged(WM_COMMAND)) cmds.push_back(LOWORD(m.wParam));
    EXPECT_EQ(cmds, (std::vector<WORD>{100, 101, 102}));
    // A high word of 1 marks a command that came from an accelerator; a menu gives 0.
    EXPECT_EQ(HIWORD(Logged(WM_COMMAND)[0].wParam), 1);
    EXPECT_TRUE(DestroyAcceleratorTable(acc));
    EXPECT_FALSE(DestroyAcceleratorTable(acc));
    // A destroyed table translates nothing, and here the call returns 0 even with a null message.
    EXPECT_EQ(TranslateAcceleratorW(a, acc, nullptr), 0);

    // Tables the program registers at start-up, loaded once and shared.
    static const ACCEL kMain[] = {{FVIRTKEY | FCONTROL, 'N', 57600}};
    static const ResAccelTable kTables[] = {{128, kMain, 1}};
    SetResourceAccelerators(kTables, 1);
    HACCEL loaded = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(128));
    ASSERT_NE(loaded, nullptr);
    // A second load returns the same handle and not a new table.
    EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(128)), loaded);
    EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(129)), nullptr);
    ACCEL copy[2];
    // Returns the number of entries copied: 1, although there is room for 2.
    EXPECT_EQ(CopyAcceleratorTableW(loaded, copy, 2), 1);
    EXPECT_EQ(copy[0].cmd, 57600);
}

// The wheel: a window with a vertical scroll bar takes each notch as three line steps of that bar;
// a child without one passes the wheel to its parent.
TEST_F(Messages, WheelNotchesScrollTheNearestWindowWithAVerticalBarByThreeLines) {
    HWND top = Make(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 200);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    SetFocus(child);
    // A negative delta turns the wheel towards the user and scrolls down: one notch gives 3 steps,
    // and two notches up give 2 * 3 = 6.
    struct Case {
        int delta;
        WPARAM code;
        int lines;
    } cases[] = {{-WHEEL_DELTA, SB_LINEDOWN, 3}, {2 * WHEEL_DELTA, SB_LINEUP, 6}};
    for (const Case& c : cases) {
        // Each case counts its own messages only.
        m_log.clear();
        InputMouseWheel(c.delta, 20, 20);
        PumpMessages();
        EXPECT_EQ(Count(WM_MOUSEWHEEL, child), 1) << c.delta;
        const auto scrolls = Logged(WM_VSCROLL, top);
        // One message more than the line steps, for the SB_ENDSCROLL that closes the series.
        ASSERT_EQ(int(scrolls.size()), c.lines + 1) << c.delta;
        for (int i = 0; i < c.lines; ++i) EXPECT_EQ(scrolls[size_t(i)].wParam, c.code) << c.delta;
        EXPECT_EQ(scrolls.back().wParam, WPARAM{SB_ENDSCROLL}) << c.delta;
        EXPECT_EQ(Count(WM_VSCROLL, child), 0) << c.delta;
    }
}

// Alt+F4 in a child closes the top-level window that holds it, not the child alone.
TEST_F(Messages, AltF4ClosesTheTopLevelWindowOfTheFocus) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    SetFocus(child);
    InputKey(VK_MENU, TRUE);
    InputKey(VK_F4, TRUE);
    InputKey(VK_F4, FALSE);
    InputKey(VK_MENU, FALSE);
    PumpMessages();
    // Alt and F4 each count as a system key press, and both go to the child, which has the focus.
    EXPECT_EQ(Count(WM_SYSKEYDOWN, child), 2);
    EXPECT_EQ(Count(WM_CLOSE, child), 0);
    EXPECT_EQ(Count(WM_CLOSE, top), 1);
    // The hook is not set here, so WM_CLOSE gets its usual handling, which destroys the window.
    EXPECT_FALSE(IsWindow(top));
}
