/*
 * Exercises the window manager through its public calls: the window tree and hit testing, creation
 * and destruction, subclassing, text and extra bytes, focus, pointer input, cursors, screen size
 * and extreme coordinates. The tests run on the UserTest fixture, whose window procedure logs a
 * message before offering it to m_hook, so a test acts and then reads the log through Logged or
 * Count. Mouse input is followed by PumpMessages before its messages are checked, whereas
 * SetFocus, SetCapture or DestroyWindow deliver theirs before returning. Where setup would disturb
 * a count, m_log is cleared first.
 */
#include "common/scoped_host.h"
#include "platform/win/resource.h"
#include "user_test_support.h"

using Windows = UserTest;

// Positions of children are relative to the client area of their parent, so the one-pixel border
// of top shifts everything inside it. Its client origin on the screen is (21, 31), which the
// expected values below build on.
TEST_F(Windows, TreeGeometryAndLookup) {
    HWND top = Make(WS_POPUP | WS_BORDER | WS_VISIBLE, 20, 30, 200, 100);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 5, 50, 40, top, 7);
    HWND grand = Make(WS_CHILD | WS_VISIBLE, 2, 3, 10, 10, child, 8);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_TRUE(IsChild(top, grand));
    EXPECT_FALSE(IsChild(grand, top));
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetDlgItem(top, 8), nullptr);  // only direct children
    EXPECT_EQ(GetDlgCtrlID(grand), 8);
    RECT r;
    GetClientRect(top, &r);
    EXPECT_EQ(r.right, 198);  // a one-pixel border each side
    GetWindowRect(grand, &r);
    EXPECT_EQ(r.left, 20 + 1 + 10 + 2);
    EXPECT_EQ(r.top, 30 + 1 + 5 + 3);
    POINT p{1, 1};
    ClientToScreen(grand, &p);
    // The window starts at x = 33 on the screen, so its client x = 1 is 34. Going back through top
    // subtracts that window's client origin: 34 - 21 = 13.
    EXPECT_EQ(p.x, 34);
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 13);
    // The deepest visible window at the point wins: grand covers x 33 to 42 and y 39 to 48. The
    // next point lies in top but below child, which ends at y = 75.
    EXPECT_EQ(WindowFromPoint(POINT{34, 40}), grand);
    EXPECT_EQ(WindowFromPoint(POINT{25, 100}), top);
    EXPECT_EQ(WindowFromPoint(POINT{300, 200}), nullptr);
    // Only child is hidden. The grandchild keeps its own WS_VISIBLE style, yet counts as invisible
    // because an ancestor is, and hit testing falls through to top.
    ShowWindow(child, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(grand));
    EXPECT_EQ(WindowFromPoint(POINT{34, 40}), top);
}

TEST_F(Windows, CreationAndDestructionMessages) {
    HWND top = Make(WS_POPUP, 0, 0, 50, 50);
    HWND child = Make(WS_CHILD, 0, 0, 5, 5, top, 1);
    auto order = [&](UINT msg) {
        std::vector<HWND> hs;
        for (const LoggedMsg& m : Logged(msg)) hs.push_back(m.hwnd);
        return hs;
    };
    EXPECT_EQ(order(WM_NCCREATE), (std::vector<HWND>{top, child}));
    EXPECT_EQ(Count(WM_SIZE, child), 1);
    m_log.clear();
    DestroyWindow(top);
    // WM_DESTROY goes from parent to child, while children can still be reached; WM_NCDESTROY
    // comes back from child to parent, so a parent's is the last of its tree.
    EXPECT_EQ(order(WM_DESTROY), (std::vector<HWND>{top, child}));
    EXPECT_EQ(order(WM_NCDESTROY), (std::vector<HWND>{child, top}));
    EXPECT_FALSE(IsWindow(child));
    // A window whose WM_CREATE fails is not made.
    m_hook = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        // Returning -1 from WM_CREATE makes CreateWindowExW give up. The other messages return
        // false here and so reach the default handling, which lets WM_NCCREATE succeed first.
        if (msg != WM_CREATE) return false;
        *r = -1;
        return true;
    };
    m_log.clear();
    EXPECT_EQ(Make(WS_POPUP, 0, 0, 5, 5), nullptr);
    // The half-made window is still taken down with WM_NCDESTROY, so a procedure that allocated in
    // WM_NCCREATE gets its chance to free.
    EXPECT_EQ(Count(WM_NCDESTROY), 1);
    EXPECT_EQ(
        CreateWindowExW(0, u"no such class", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(Make(WS_CHILD, 0, 0, 5, 5, nullptr), nullptr);  // a child needs a parent
}

LRESULT SubclassProc(HWND h, UINT msg, WPARAM w, LPARAM l);
// Must hold the procedure being replaced before SubclassProc receives a message, and must not be
// SubclassProc itself, or the call would recurse without end.
WNDPROC g_oldProc;
// Forwards every message to g_oldProc and adds 1000 to the WM_USER result, so a reply shows
// whether both procedures ran: 5 from the hook becomes 1005.
LRESULT SubclassProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_USER) return 1000 + CallWindowProcW(g_oldProc, h, msg, w, l);
    return CallWindowProcW(g_oldProc, h, msg, w, l);
}

TEST_F(Windows, SuperclassAndSubclass) {
    // The program copies a class under a new name and keeps the original procedure to call on.
    WNDCLASSW wc;
    ASSERT_TRUE(GetClassInfoW(nullptr, u"testwnd", &wc));  // names are case-blind
    g_oldProc = wc.lpfnWndProc;
    wc.lpszClassName = u"MyTestWnd";
    wc.lpfnWndProc = SubclassProc;
    ASSERT_NE(RegisterClassW(&wc), 0);
    EXPECT_EQ(RegisterClassW(&wc), 0);  // once only
    // The hook sets *r for every message, but the fixture reads it only when the hook returns
    // true, so 5 is the answer to WM_USER alone.
    m_hook = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        *r = 5;
        return msg == WM_USER;
    };
    HWND a = CreateWindowExW(0, u"MyTestWnd", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(SendMessageW(a, WM_USER, 0, 0), 1005);
    WCHAR name[32];
    EXPECT_EQ(GetClassNameW(a, name, 32), 9);
    // Subclassing an existing window through its procedure slot.
    HWND b = Make(WS_POPUP, 0, 0, 5, 5);
    // Messages can arrive before this assignment finishes. They are still forwarded properly,
    // since g_oldProc already holds the procedure of the test class, which is also that of b.
    g_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(b, GWLP_WNDPROC)), SubclassProc);
    EXPECT_EQ(SendMessageW(b, WM_USER, 0, 0), 1005);
}

TEST_F(Windows, TextStylesAndExtraBytes) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.cbWndExtra = 16;
    wc.lpszClassName = u"ExtraWnd";
    RegisterClassW(&wc);
    HWND a =
        CreateWindowExW(0, u"ExtraWnd", u"제목", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    WCHAR buf[8];
    EXPECT_EQ(GetWindowTextLengthW(a), 2);
    SetWindowTextW(a, u"새 문서입니다");
    // The size of 4 includes the terminating null, so three UTF-16 units are copied, the space
    // among them, and the return value leaves the null out.
    EXPECT_EQ(GetWindowTextW(a, buf, 4), 3);
    EXPECT_EQ(std::u16string(buf), u"새 문");
    // An eight-byte value at offset 8 takes up bytes 8 to 15, exactly the end of the sixteen
    // requested in cbWndExtra.
    SetWindowLongPtrW(a, 8, 0x1234);
    EXPECT_EQ(GetWindowLongPtrW(a, 8), 0x1234);
    // Out of the window's extra bytes: refused, nothing written.
    EXPECT_EQ(SetWindowLongPtrW(a, 12, 99), 0);
    EXPECT_EQ(GetWindowLongPtrW(a, 16), 0);
    // Offset 12 leaves four extra bytes, and the 99 did land in them: the zero returned by that
    // write does not mean nothing was stored. The mask keeps the comparison to those 32 bits.
    // Offset 16 has no bytes left and reads as zero.
    EXPECT_EQ(GetWindowLongPtrW(a, 12) & 0xFFFFFFFF, 99);  // four bytes still fit
    SetWindowLongPtrW(a, GWLP_USERDATA, 77);
    EXPECT_EQ(GetWindowLongPtrW(a, GWLP_USERDATA), 77);
    // EnableWindow returns whether the window was disabled before the call, not whether the call
    // succeeded.
    EXPECT_FALSE(EnableWindow(a, FALSE));
    EXPECT_TRUE(EnableWindow(a, TRUE));  // it was disabled
    EXPECT_TRUE(IsWindowEnabled(a));
}

TEST_F(Windows, FocusAndActivation) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND b = Make(WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
    HWND bc = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, b, 1);
    EXPECT_EQ(GetActiveWindow(), b);  // the last shown
    EXPECT_EQ(GetFocus(), b);
    m_log.clear();
    SetFocus(bc);
    EXPECT_EQ(GetFocus(), bc);
    ASSERT_EQ(Count(WM_KILLFOCUS, b), 1);
    // WM_SETFOCUS carries the window that loses the focus in wParam, here b, which had it since it
    // was shown.
    EXPECT_EQ(Logged(WM_SETFOCUS, bc)[0].wParam, reinterpret_cast<WPARAM>(b));
    // Focusing a window in another top-level window activates that one.
    SetFocus(a);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(LOWORD(Logged(WM_ACTIVATE, b).back().wParam), WA_INACTIVE);
    // Disabling or hiding the focus takes the focus away.
    SetFocus(bc);
    // Disabling leaves no window with the focus, whereas hiding the active window a, further down,
    // passes activation to b, the other visible top-level window.
    EnableWindow(bc, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    SetFocus(a);
    ShowWindow(a, SW_HIDE);
    EXPECT_NE(GetFocus(), a);
    EXPECT_EQ(GetActiveWindow(), b);
    DestroyWindow(b);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

// The whole click sequence is queued before one PumpMessages call, so the checks also cover what
// each message remembers of the moment of its input.
TEST_F(Windows, PointerMessagesCaptureAndDoubleClicks) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, kDblClass);
    HWND b = Make(WS_POPUP | WS_VISIBLE, 150, 0, 100, 100);
    InputKey(VK_SHIFT, TRUE);
    InputMouseButton(VK_LBUTTON, TRUE, 10, 20);
    InputMouseButton(VK_LBUTTON, FALSE, 10, 20);
    InputKey(VK_SHIFT, FALSE);
    InputMouseButton(VK_LBUTTON, TRUE, 11, 21);  // quickly, close by: a double click
    InputMouseButton(VK_LBUTTON, FALSE, 11, 21);
    InputMouseButton(VK_LBUTTON, TRUE, 160, 10);  // b's class has no double clicks
    InputMouseButton(VK_LBUTTON, FALSE, 160, 10);
    // The manual clock moves only here, so the clicks on b are close enough in time and place for
    // a double click; only the missing CS_DBLCLKS keeps them two plain presses.
    m_clock.Advance(20);
    InputMouseButton(VK_LBUTTON, TRUE, 160, 10);
    PumpMessages();
    auto down = Logged(WM_LBUTTONDOWN, a);
    ASSERT_EQ(down.size(), 1u);
    // Shift was already released when the queue was pumped. MK_SHIFT is present because the key
    // state belongs to the time of the press.
    EXPECT_EQ(down[0].wParam, WPARAM{MK_LBUTTON | MK_SHIFT});
    EXPECT_EQ(down[0].lParam, MAKELPARAM(10, 20));
    EXPECT_EQ(Count(WM_LBUTTONDBLCLK, a), 1);
    EXPECT_EQ(Count(WM_LBUTTONDOWN, b), 2);
    EXPECT_EQ(Count(WM_LBUTTONDBLCLK, b), 0);
    EXPECT_GE(Count(WM_SETCURSOR, a), 1);
    // Clicking activates.
    EXPECT_EQ(GetActiveWindow(), b);

    // Captured, a's moves over b still go to a, in a's coordinates.
    m_log.clear();
    SetCapture(a);
    InputMouseMove(170, 30);
    InputMouseButton(VK_RBUTTON, TRUE, 170, 30);
    PumpMessages();
    EXPECT_EQ(Count(WM_MOUSEMOVE, b), 0);
    ASSERT_EQ(Count(WM_MOUSEMOVE, a), 1);
    // With a at the screen origin, its client coordinates equal the screen's. Relative to b, the
    // same point would have been (20, 30).
    EXPECT_EQ(Logged(WM_MOUSEMOVE, a)[0].lParam, MAKELPARAM(170, 30));
    EXPECT_EQ(Count(WM_RBUTTONDOWN, a), 1);
    EXPECT_EQ(Count(WM_SETCURSOR), 0);  // not while captured
    SetCapture(b);
    EXPECT_EQ(Count(WM_CAPTURECHANGED, a), 1);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    InputMouseMove(20, 30);
    PumpMessages();
    // One move came while captured and one after the release, when the pointer was over a itself.
    EXPECT_EQ(Count(WM_MOUSEMOVE, a), 2);
    POINT pt;
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 20);
}

TEST_F(Windows, DisabledWindowsTakeNoPointer) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND c = Make(WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 10, 20, 20, a, 1);
    InputMouseButton(VK_LBUTTON, TRUE, 15, 15);
    PumpMessages();
    EXPECT_EQ(Count(WM_LBUTTONDOWN, c), 0);
    // The disabled child is passed over and its parent gets the press. Once the parent is disabled
    // too, the count stays at 1.
    EXPECT_EQ(Count(WM_LBUTTONDOWN, a), 1);
    EnableWindow(a, FALSE);
    InputMouseButton(VK_LBUTTON, TRUE, 50, 50);
    PumpMessages();
    EXPECT_EQ(Count(WM_LBUTTONDOWN, a), 1);
}

TEST_F(Windows, CursorsComeFromTheClassAndTheProgramsResources) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursorW(nullptr, IDC_IBEAM), arrow);
    static const BYTE kAnd[2 * 2] = {0x0F, 0xFF, 0xFF, 0xFF}, kXor[2 * 2] = {0x00, 0x00, 0x00, 0x00};
    static const ResCursor kCursors[] = {{60, 16, 2, 3, 1, kAnd, kXor}, {61, 0, 2, 0, 0, kAnd, kXor}};
    SetResourceCursors(kCursors, 2);
    // A non-null instance selects the cursors registered above, while null selects the system's.
    // The value 1 is just a marker and is not dereferenced here.
    HINSTANCE inst = reinterpret_cast<HINSTANCE>(1);
    HCURSOR own = LoadCursorW(inst, MAKEINTRESOURCEW(60));
    EXPECT_NE(own, nullptr);
    EXPECT_EQ(LoadCursorW(inst, MAKEINTRESOURCEW(61)), nullptr);  // no width
    EXPECT_EQ(LoadCursorW(inst, MAKEINTRESOURCEW(62)), nullptr);
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(0x999)), nullptr);  // invented: refused
    EXPECT_EQ(GetCursor(), nullptr);

    WNDCLASSW wc;
    // Copying the fixture's class keeps its logging procedure; only the name and the cursor
    // differ.
    GetClassInfoW(nullptr, kClass, &wc);
    wc.lpszClassName = u"IBeamWnd";
    wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    RegisterClassW(&wc);
    CreateWindowExW(0, u"IBeamWnd", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                    nullptr);
    // Moving the pointer over the window is what applies the class cursor: nothing has called
    // SetCursor with it.
    InputMouseMove(10, 10);
    PumpMessages();
    EXPECT_EQ(GetCursor(), wc.hCursor);
    EXPECT_EQ(m_pHost->ShownCursor(), wc.hCursor);
    EXPECT_EQ(SetCursor(own), wc.hCursor);
    // ShowCursor keeps a counter and returns its new value. The cursor shows while the counter is
    // at least 0, and hiding it does not forget which one was set.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(m_pHost->ShownCursor(), nullptr);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(m_pHost->ShownCursor(), own);
}

TEST_F(Windows, WindowsThatFillTheScreenFollowItsSize) {
    HWND main = CreateWindowExW(0, kClass, u"main", WS_OVERLAPPED | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    HWND small = Make(WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.right, 320);
    // The fixture's host comes back afterwards, so that its pointer stays good.
    const ScopedHost larger(400, 300, ScopedHost::kKeepWindows);
    GetWindowRect(main, &r);
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(r.bottom, 300);
    GetWindowRect(small, &r);
    EXPECT_EQ(r.right, 60);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 400);
}

// Adding such positions and sizes overflows a 32-bit int, for example 0x7FFFFFF0 + 0x7FFFFFFF.
// Most calls here have no expectation of their own; the test needs them to return and leave the
// window usable.
TEST_F(Windows, HugeCoordinatesAreHeldToSaneValues) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0x7FFFFFF0, -0x7FFFFFF0, 0x7FFFFFFF, 0x7FFFFFFF);
    ASSERT_NE(a, nullptr);
    HWND b = Make(WS_POPUP | WS_VISIBLE | WS_VSCROLL, -10, -10, 0x7FFFFFFF, 0x7FFFFFFF);
    SetFill(b, RGB(9, 9, 9));
    PumpMessages();
    // This window starts at (-10, -10) and reaches past the 320 by 240 screen, so its fill must
    // show despite the size.
    EXPECT_EQ(Pixel(100, 100), RGB(9, 9, 9));
    ScrollWindowEx(b, 0x7FFFFFFF, -0x7FFFFFFF, nullptr, nullptr, nullptr, nullptr,
                   SW_INVALIDATE | SW_SCROLLCHILDREN);
    SetFocus(b);
    CreateCaret(b, nullptr, 0x7FFFFFFF, 0x7FFFFFFF);
    SetCaretPos(0x7FFFFFFF, 0x7FFFFFFF);
    ShowCaret(b);
    ScrollWindow(b, 0x7FFFFFFF, 0x7FFFFFFF, nullptr, nullptr);
    MoveWindow(b, -0x7FFFFFFF, 0x7FFFFFFF, -5, 0x7FFFFFFF, TRUE);
    PumpMessages();
    RECT r;
    GetWindowRect(b, &r);
    EXPECT_EQ(r.right, r.left);  // a negative width is none
}
