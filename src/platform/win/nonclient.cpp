// The frame of a window: border, caption, menu bar and scroll bars.
#include "platform/win/rect.h"
#include "platform/win/res_loaders.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

// Draws the frame from the outside in. The DC's origin is the window's top left corner, and each
// border drawn shrinks inner, so the caption ends up inside whatever borders the styles ask for.
void WndPaintNonClient(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !WndIsShown(w)) return;
    RECT client = WndClientInWindow(w);
    RECT whole{0, 0, w->m_rcWindow.right - w->m_rcWindow.left, w->m_rcWindow.bottom - w->m_rcWindow.top};
    HDC hdc = GetWindowDC(hWnd);
    // Only the frame: the client area belongs to the window's own painting.
    ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
    bool active = GetActiveWindow() == hWnd;
    RECT inner = whole;
    if (w->m_dwStyle & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME) || (w->m_dwExStyle & WS_EX_DLGMODALFRAME)) {
        FrameRect(hdc, &inner, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&inner, -1, -1);
        if (w->m_dwStyle & WS_THICKFRAME) {
            // Starts at 1 because the dark outer line above is already one of the kThickFrame
            // pixels.
            for (int i = 1; i < kThickFrame; ++i) {
                FrameRect(hdc, &inner, GetSysColorBrush(COLOR_3DFACE));
                InflateRect(&inner, -1, -1);
            }
        }
    }
    if (w->m_dwExStyle & WS_EX_CLIENTEDGE) {
        RECT edge = inner;
        DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
        InflateRect(&inner, -2, -2);
    }
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // plain border alone must not bring a caption.
    if ((w->m_dwStyle & WS_CAPTION) == WS_CAPTION) {
        RECT cap{inner.left, inner.top, inner.right, inner.top + kCaptionHeight};
        FillRect(hdc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        RECT text = cap;
        text.left += 4;
        // Icon slot 0 is preferred and slot 1 stands in for it. The icon leaves 2 pixels above and
        // below, and the text then starts 4 pixels to its right.
        if (HICON icon = w->m_hIcon[0] ? w->m_hIcon[0] : w->m_hIcon[1]) {
            int side = kCaptionHeight - 4;
            DrawIconEx(hdc, text.left, cap.top + 2, icon, side, side, 0, nullptr, DI_NORMAL);
            text.left += side + 4;
        }
        DrawTextW(hdc, w->m_strText.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
        SelectObject(hdc, old);
    }
    // In Win32 the menu argument of a child window is its control id, so no menu bar is drawn for
    // WS_CHILD.
    if (w->m_hMenu && !(w->m_dwStyle & WS_CHILD)) MenuBarDraw(hdc, w->m_hMenu, WndMenuBarInWindow(w), hWnd);
    for (int bar : {SB_HORZ, SB_VERT})
        if (w->m_scroll[bar].m_bShown) ScrollBarDraw(hdc, hWnd, bar);
    // With both bars shown, neither covers the square where they meet, so it is filled here.
    if (w->m_scroll[SB_HORZ].m_bShown && w->m_scroll[SB_VERT].m_bShown) {
        RECT corner{client.right, client.bottom, client.right + kScrollBarSize,
                    client.bottom + kScrollBarSize};
        FillRect(hdc, &corner, GetSysColorBrush(COLOR_3DFACE));
    }
    ReleaseDC(hWnd, hdc);
}

int WndNonClientHitTest(const Wnd* w, POINT screenPt) {
    RECT s = WndScreenRect(w);
    if (!PtInRect(&s, screenPt)) return HTNOWHERE;
    POINT p{screenPt.x - s.left, screenPt.y - s.top};
    RECT client = WndClientInWindow(w);
    if (PtInRect(&client, p)) return HTCLIENT;
    RECT menu = WndMenuBarInWindow(w);
    if (PtInRect(&menu, p)) return HTMENU;
    for (int bar : {SB_HORZ, SB_VERT})
        if (w->m_scroll[bar].m_bShown) {
            RECT r = ScrollBarRectInWindow(w, bar);
            if (PtInRect(&r, p)) return bar == SB_HORZ ? HTHSCROLL : HTVSCROLL;
        }
    // This test must come after the menu bar's, since the menu also lies above the client area.
    // The border rows over a caption count as caption too.
    if ((w->m_dwStyle & WS_CAPTION) == WS_CAPTION && p.y < client.top) return HTCAPTION;
    return HTBORDER;
}
