/*
 * Tests how windows of the class library receive messages, using real windows on the headless
 * screen. MapWnd records what its handlers get, while AllMessagesWnd leaves every entry to the
 * inherited handlers. The tests send messages and compare the log, the returned result or the
 * screen pixels with what the map and the default processing should give. Further tests cover
 * subclassing, device contexts and the wait cursor.
 */
#include <gtest/gtest.h>

#include "afx_test_support.h"
#include "platform/afx/dc_window.h"
#include "platform/afx/wait_cursor.h"

namespace {

const UINT WM_TEST = WM_USER + 5;
const UINT ID_CHILD = 77;
// Notification codes are unsigned, so the negative number wraps to 0xFFFFFFF4; the map entry and
// the NMHDR have to use the same converted value to match.
const UINT NM_TEST = UINT(-12);

// Records what its handlers receive so that tests can compare it. OnSize and OnLButtonDown don't
// call the base class, so a message they handle goes no further.
class MapWnd : public CWnd {
  public:
    std::vector<std::string> m_log;
    CPoint m_ptDown;
    // Tests that look at pixels set this before the window is created, because OnPaint fills the
    // whole client area with it.
    COLORREF m_crPaint = RGB(0, 128, 0);

  protected:
    // The base result is passed on because WM_CREATE's result decides whether creation goes on; -1
    // would make it fail.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        m_log.push_back("create");
        return CWnd::OnCreate(lpcs);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) {
        m_log.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" +
                        std::to_string(cy));
    }
    // The point is kept outside the log so that a test can compare it as a signed CPoint.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
        m_log.push_back("down " + std::to_string(nFlags));
        m_ptDown = point;
    }
    // CPaintDC begins painting in its constructor and ends it in its destructor, which validates
    // the update region. Without it the window would go on asking for WM_PAINT.
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        CBrush brush(m_crPaint);
        dc.FillRect(&rc, &brush);
    }
    // Both parameters enter the result, so 5 and 7 give 12 only if both arrive and the result
    // travels back to the sender.
    afx_msg LRESULT OnTest(WPARAM wParam, LPARAM lParam) { return LRESULT(wParam + lParam); }
    // A notification handler returns nothing itself; the value left in *pResult becomes the result
    // of WM_NOTIFY.
    afx_msg void OnTestNotify(NMHDR* pNMHDR, LRESULT* pResult) {
        m_log.push_back("notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 9;
    }

    DECLARE_MESSAGE_MAP()
};

// The ON_NOTIFY entry matches on the code and the control ID together, so NM_TEST from an ID other
// than ID_CHILD doesn't reach OnTestNotify.
BEGIN_MESSAGE_MAP(MapWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_MESSAGE(WM_TEST, &MapWnd::OnTest)
ON_NOTIFY(NM_TEST, ID_CHILD, &MapWnd::OnTestNotify)
END_MESSAGE_MAP()

// Every window message entry, with the library's own handlers behind it.
class AllMessagesWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
};

// The class declares no handlers, so each macro resolves to the member inherited from CWnd. A
// missing or wrongly typed handler there already fails to compile.
BEGIN_MESSAGE_MAP(AllMessagesWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CLOSE()
ON_WM_TIMER()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_SYSKEYDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_MOUSEACTIVATE()
ON_WM_ACTIVATE()
ON_WM_INITMENUPOPUP()
ON_WM_CONTEXTMENU()
ON_WM_SHOWWINDOW()
ON_WM_CAPTURECHANGED()
ON_WM_CANCELMODE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_DESTROYCLIPBOARD()
ON_WM_RENDERFORMAT()
ON_WM_RENDERALLFORMATS()
ON_WM_FONTCHANGE()
ON_WM_PALETTECHANGED()
ON_WM_QUERYNEWPALETTE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_ENABLE()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

using AfxWndTest = AfxTest;

// The library's handlers pass each message to the default processing and return its result.
TEST_F(AfxWndTest, LibraryHandlersGiveTheDefaultResults) {
    AllMessagesWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"all", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    // These messages are sent with both parameters zero. WM_ERASEBKGND needs a device context and
    // WM_CLOSE ends the window, so both are sent separately after the loop.
    const UINT messages[] = {WM_SIZE,
                             WM_MOVE,
                             WM_PAINT,
                             WM_TIMER,
                             WM_HSCROLL,
                             WM_VSCROLL,
                             WM_KEYDOWN,
                             WM_KEYUP,
                             WM_CHAR,
                             WM_SYSKEYDOWN,
                             WM_MOUSEMOVE,
                             WM_LBUTTONDOWN,
                             WM_LBUTTONUP,
                             WM_LBUTTONDBLCLK,
                             WM_RBUTTONDOWN,
                             WM_RBUTTONUP,
                             WM_MBUTTONDOWN,
                             WM_MBUTTONUP,
                             WM_SETCURSOR,
                             WM_MOUSEACTIVATE,
                             WM_CONTEXTMENU,
                             WM_SHOWWINDOW,
                             WM_CAPTURECHANGED,
                             WM_CANCELMODE,
                             WM_SYSCOLORCHANGE,
                             WM_SETTINGCHANGE,
                             WM_DESTROYCLIPBOARD,
                             WM_RENDERFORMAT,
                             WM_RENDERALLFORMATS,
                             WM_FONTCHANGE,
                             WM_PALETTECHANGED,
                             WM_QUERYNEWPALETTE,
                             WM_ENABLE,
                             WM_GETDLGCODE};
    for (UINT nMsg : messages) {
        // The expected value comes from the default procedure itself, called directly on the same
        // window, so the test needs no table of results. On a mismatch the message number is
        // printed in hex.
        LRESULT lDefault = DefWindowProcW(wnd.m_hWnd, nMsg, 0, 0);
        EXPECT_EQ(lDefault, wnd.SendMessage(nMsg, 0, 0)) << std::hex << nMsg;
    }
    CDC* pDC = wnd.GetDC();
    EXPECT_EQ(DefWindowProcW(wnd.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->m_hDC), 0),
              wnd.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->m_hDC), 0));
    // The context goes back while the window still exists, since the next message destroys it.
    wnd.ReleaseDC(pDC);
    // WM_CLOSE by default destroys the window.
    wnd.SendMessage(WM_CLOSE);
    // The C++ object outlives its window, and its handle must be cleared by then.
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

// Handlers get the message's parameters unpacked (signed points), results go back to the sender,
// and messages without an entry get the default processing.
TEST_F(AfxWndTest, MessageMapUnpacksAndFallsBack) {
    MapWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"map", WS_POPUP | WS_VISIBLE, 10, 10, 100, 80, nullptr, nullptr));
    EXPECT_EQ(&wnd, CWnd::FromHandle(wnd.m_hWnd));
    // Only the first entry is checked, because a WM_SIZE sent during creation would be logged as
    // well.
    ASSERT_FALSE(wnd.m_log.empty());
    EXPECT_EQ("create", wnd.m_log[0]);

    // Drops the entries from creation so that the whole log can be compared below.
    wnd.m_log.clear();
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40));
    // The -5 travels as the 16-bit word 0xFFFB. The handler sees -5 only if the word is
    // sign-extended; read as unsigned it would be 65531.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7));
    EXPECT_EQ((std::vector<std::string>{"size 0 30x40", "down 1"}), wnd.m_log);
    EXPECT_EQ(CPoint(-5, 7), wnd.m_ptDown);
    EXPECT_EQ(12, wnd.SendMessage(WM_TEST, 5, 7));

    NMHDR nm{nullptr, ID_CHILD, NM_TEST};
    EXPECT_EQ(9, wnd.SendMessage(WM_NOTIFY, ID_CHILD, reinterpret_cast<LPARAM>(&nm)));
    // ID 78 has no entry, so the same code now falls to the default processing and yields 0
    // instead of 9.
    nm.idFrom = ID_CHILD + 1;
    EXPECT_EQ(0, wnd.SendMessage(WM_NOTIFY, ID_CHILD + 1, reinterpret_cast<LPARAM>(&nm)));

    // Not in the map: the default procedure sets the text.
    wnd.SetWindowText(u"새 제목");
    CString str;
    wnd.GetWindowText(str);
    EXPECT_EQ(CString(u"새 제목"), str);

    // Forces the pending WM_PAINT now, so that the pixel is there to read.
    UpdateWindow(wnd.m_hWnd);
    POINT pt{50, 50};
    // Pixel takes screen coordinates: the window covers 10 to 110 across and 10 to 90 down, so
    // (50, 50) lies inside it.
    EXPECT_EQ(RGB(0, 128, 0), Pixel(pt.x, pt.y));

    // The handle is copied first because DestroyWindow clears the member.
    HWND hWnd = wnd.m_hWnd;
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_FALSE(IsWindow(hWnd));
}

// A window of another class, subclassed, sends its messages through the map first and the rest
// to its own procedure; unsubclassing gives it back.
TEST_F(AfxWndTest, SubclassedWindowKeepsItsOwnProcedure) {
    HWND hWnd = Make(WS_POPUP | WS_VISIBLE, 0, 0, 60, 60);
    // No CWnd object is attached to this window yet, so FromHandle supplies a temporary one, the
    // same on both calls, and the permanent lookup finds nothing.
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));

    MapWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(&wnd, CWnd::FromHandle(hWnd));
    // This is the fixture's log, not the one in wnd.
    m_log.clear();
    SendMessageW(hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
    SendMessageW(hWnd, WM_KEYDOWN, 'A', 0);
    // The click stops at OnLButtonDown, so the window's own procedure counts none. WM_KEYDOWN has
    // no entry in the map and reaches that procedure once.
    EXPECT_EQ(std::vector<std::string>{"down 0"}, wnd.m_log);
    EXPECT_EQ(0, Count(WM_LBUTTONDOWN));
    EXPECT_EQ(1, Count(WM_KEYDOWN));

    EXPECT_EQ(hWnd, wnd.UnsubclassWindow());
    SendMessageW(hWnd, WM_LBUTTONDOWN, 0, 0);
    // The count rises from 0 to 1 because the click goes straight to the original procedure again.
    EXPECT_EQ(1, Count(WM_LBUTTONDOWN));
    // The window survives unsubclassing and no longer belongs to wnd, so it is destroyed by its
    // handle.
    DestroyWindow(hWnd);
}

// Client and window device contexts are released with their objects; drawing through them lands
// on the window.
TEST_F(AfxWndTest, ClientDcDrawsOnTheWindow) {
    MapWnd wnd;
    wnd.m_crPaint = RGB(255, 255, 255);
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"dc", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, nullptr, nullptr));
    // Paints the white background first; a WM_PAINT handled later would cover the red square.
    UpdateWindow(wnd.m_hWnd);
    {
        // The block ends the life of the context before the pixels are read.
        CClientDC dc(&wnd);
        CRect rc(0, 0, 10, 10);
        CBrush brush(RGB(255, 0, 0));
        dc.FillRect(&rc, &brush);
    }
    // Client (0, 0) is screen (20, 20), so the square covers 20 to 30: 25 is inside it and 35 is
    // still background.
    EXPECT_EQ(RGB(255, 0, 0), Pixel(25, 25));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(35, 35));
}

// Nested waits share one hourglass and give back the cursor from before the first.
TEST_F(AfxWndTest, WaitCursorsNest) {
    HCURSOR hArrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR hWait = LoadCursorW(nullptr, IDC_WAIT);
    SetCursor(hArrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(hWait, GetCursor());
        {
            CWaitCursor inner;
            // Stands for code that changes the cursor during a wait; Restore has to bring the
            // hourglass back.
            SetCursor(hArrow);
            inner.Restore();
            EXPECT_EQ(hWait, GetCursor());
        }
        // The end of the inner wait must not restore the arrow, because the outer one is still
        // running.
        EXPECT_EQ(hWait, GetCursor());
    }
    EXPECT_EQ(hArrow, GetCursor());
}

}  // namespace
