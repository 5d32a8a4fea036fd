// What a window does with a message its procedure leaves alone.
#include <algorithm>
#include <cstdlib>

#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// A null class brush comes back as null, and WM_ERASEBKGND then leaves the background alone.
HBRUSH ClassBrush(const Wnd* w) {
    HBRUSH b = w->m_pClass->m_wc.hbrBackground;
    uintptr_t v = reinterpret_cast<uintptr_t>(b);
    // (HBRUSH)(COLOR_x + 1) names a system colour.
    if (v && v <= COLOR_STATICTEXT + 1) return GetSysColorBrush(static_cast<int>(v - 1));
    return b;
}

// Lines scrolled per wheel notch.
const int kWheelLines = 3;

// The top-level window that holds hWnd.
HWND RootOf(HWND hWnd) {
    // Climbs while the window is a child with a live parent. An unknown handle, or a window that
    // is no child, comes back unchanged.
    Wnd* w = WndFromHandle(hWnd);
    while (w && (w->m_dwStyle & WS_CHILD) && WndFromHandle(w->m_hParent)) {
        hWnd = w->m_hParent;
        w = WndFromHandle(hWnd);
    }
    return hWnd;
}

}  // namespace

// Handles the messages a window procedure passes on. Several cases send further messages, which
// can destroy the window, so w or hWnd has to be checked again before later use.
LRESULT DefWindowProcW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return 0;
    switch (msg) {
        case WM_NCCREATE:
            // FALSE here would make window creation fail.
            return TRUE;
        case WM_SETTEXT: {
            auto text = reinterpret_cast<LPCWSTR>(lParam);
            w->m_strText = text ? text : u"";
            // WS_CAPTION is made of two style bits, so the whole mask is compared; a window with
            // only a border has one of them and no title to redraw.
            if ((w->m_dwStyle & WS_CAPTION) == WS_CAPTION) {
                w->m_bNcPaint = WndIsShown(w);
                WndPaintNonClient(hWnd);
            }
            return TRUE;
        }
        case WM_GETTEXT: {
            auto buf = reinterpret_cast<LPWSTR>(lParam);
            // A size of 0 has to stop here, because the subtraction below would wrap round to a
            // huge count.
            if (!buf || wParam == 0) return 0;
            // wParam counts the terminator too: with room for 4, "Hello" is copied as "Hel" plus
            // the null.
            size_t n = std::min(w->m_strText.size(), static_cast<size_t>(wParam) - 1);
            std::copy_n(w->m_strText.begin(), n, buf);
            buf[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->m_strText.size());
        case WM_SETICON: {
            // 0 small, 1 big; the icon belongs to the caller.
            HICON& slot = w->m_hIcon[wParam == 1 ? 1 : 0];
            HICON old = slot;
            slot = reinterpret_cast<HICON>(lParam);
            if (old != slot && (w->m_dwStyle & WS_CAPTION) == WS_CAPTION) {
                w->m_bNcPaint = WndIsShown(w);
                WndPaintNonClient(hWnd);
            }
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_GETICON:
            return reinterpret_cast<LRESULT>(w->m_hIcon[wParam == 1 ? 1 : 0]);
        case WM_PAINT: {
            // BeginPaint validates the update region even though nothing is drawn; without it
            // WM_PAINT would keep coming back.
            PAINTSTRUCT ps;
            BeginPaint(hWnd, &ps);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_NCPAINT:
            WndPaintNonClient(hWnd);
            return 0;
        case WM_NCACTIVATE:
            if ((w->m_dwStyle & WS_CAPTION) == WS_CAPTION) WndPaintNonClient(hWnd);
            return TRUE;
        case WM_ERASEBKGND: {
            HBRUSH brush = ClassBrush(w);
            // Returning 0 tells BeginPaint that the background was not erased.
            if (!brush) return 0;
            RECT r;
            GetClientRect(hWnd, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            return 1;
        }
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                HWND focus = GetFocus();
                // Focus already on this window or one of its children stays put, so activation
                // does not take it away from a control.
                if (focus != hWnd && !IsChild(hWnd, focus)) SetFocus(hWnd);
            }
            return 0;
        case WM_SETCURSOR: {
            // A parent may decide for its children.
            if (w->m_dwStyle & WS_CHILD)
                if (SendMessageW(w->m_hParent, WM_SETCURSOR, wParam, lParam)) return TRUE;
            // Looked up again, because the parent's handler may have destroyed this window.
            w = WndFromHandle(hWnd);
            if (!w) return FALSE;
            if (LOWORD(lParam) == HTCLIENT) {
                if (HCURSOR c = w->m_pClass->m_wc.hCursor) {
                    SetCursor(c);
                    return TRUE;
                }
                return FALSE;
            }
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return FALSE;
        }
        case WM_MOUSEACTIVATE:
            // A child lets its parent decide.
            if (w->m_dwStyle & WS_CHILD) {
                LRESULT r = SendMessageW(w->m_hParent, WM_MOUSEACTIVATE, wParam, lParam);
                // Any nonzero answer from the parent settles the matter; only 0 falls through to
                // MA_ACTIVATE.
                if (r) return r;
            }
            return MA_ACTIVATE;
        case WM_NCHITTEST:
            return WndNonClientHitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_NCLBUTTONDOWN: {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (wParam == HTMENU) MenuBarTrack(hWnd, pt);
            if (wParam == HTHSCROLL) ScrollBarTrack(hWnd, SB_HORZ, pt);
            if (wParam == HTVSCROLL) ScrollBarTrack(hWnd, SB_VERT, pt);
            return 0;
        }
        case WM_MOUSEWHEEL:
            // The device had no wheel: a window with a vertical scroll bar takes each notch as
            // line steps of that bar, as if its arrows had been pressed.
            if (w->m_dwStyle & WS_VSCROLL) {
                // The cast to short keeps the direction of the wheel. Multiplying first keeps
                // parts of a notch: a delta of 120 gives 3 lines, -240 gives -6 and 40 gives 1,
                // while 30 rounds to 0 and sends nothing.
                const int lines = kWheelLines * short(HIWORD(wParam)) / WHEEL_DELTA;
                const WPARAM code = lines > 0 ? SB_LINEUP : SB_LINEDOWN;
                // Checked before each line, since a scroll handler may destroy the window.
                for (int i = std::abs(lines); i > 0 && IsWindow(hWnd); --i)
                    SendMessageW(hWnd, WM_VSCROLL, code, 0);
                if (lines && IsWindow(hWnd)) SendMessageW(hWnd, WM_VSCROLL, SB_ENDSCROLL, 0);
                return 0;
            }
            // Without a vertical bar of its own, a child hands the wheel up, so the nearest
            // ancestor that has one can scroll.
            if (w->m_dwStyle & WS_CHILD) return SendMessageW(w->m_hParent, msg, wParam, lParam);
            return 0;
        case WM_CONTEXTMENU:
            if (w->m_dwStyle & WS_CHILD) return SendMessageW(w->m_hParent, msg, wParam, lParam);
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the top-level window that holds the focus, not the focus itself.
            if (wParam == VK_F4 && (lParam & (1L << 29))) PostMessageW(RootOf(hWnd), WM_CLOSE, 0, 0);
            return 0;
        case WM_IME_COMPOSITION:
        case WM_IME_CHAR:
            return ImeDefWindowProc(hWnd, msg, wParam, lParam);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            HDC hdc = reinterpret_cast<HDC>(wParam);
            // Edits and list boxes get the window colour, the other kinds the face colour. The
            // text background and the returned brush have to match, or text would stand in boxes
            // of another shade.
            bool edit = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(hdc, GetSysColor(edit ? COLOR_WINDOW : COLOR_3DFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_3DFACE));
        }
    }
    // Messages not handled above, and those for which a case falls through, answer 0.
    return 0;
}
