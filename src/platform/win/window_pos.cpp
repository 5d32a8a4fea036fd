// Showing, moving, sizing and stacking windows, and coordinates.
#include <algorithm>

#include "platform/win/host.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// The window that gets activation when the active one goes: its owner, else the topmost visible,
// enabled top-level window.
void ActivateNextAfter(HWND gone) {
    // Hiding a window that is not the active one leaves activation where it is.
    if (GetActiveWindow() != gone) return;
    Wnd* w = WndFromHandle(gone);
    HWND next = nullptr;
    // The owner comes first, so closing an owned window hands activation back to the window behind
    // it. With next already set, the loop below breaks on its first pass.
    if (w && w->m_hOwner && IsWindowVisible(w->m_hOwner)) next = w->m_hOwner;
    // m_topLevel runs from the top of the stack down, so the first match is the highest candidate.
    // If none qualifies, next stays null and SetActiveWindow gets null.
    for (HWND h : User().m_topLevel) {
        if (next) break;
        Wnd* t = WndFromHandle(h);
        if (h != gone && t && (t->m_dwStyle & WS_VISIBLE) && !(t->m_dwStyle & WS_DISABLED)) next = h;
    }
    SetActiveWindow(next);
}

// Moves w within its sibling list, where the front is the top. The handle is taken out first, so
// it cannot appear twice and the positions found below no longer count it. Example: in [A, B, C],
// placing A after C leaves [B, C], finds C and gives [B, C, A].
void Restack(Wnd* w, HWND insertAfter) {
    auto& sib = WndSiblings(w);
    HWND h = w->m_hWnd;
    sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
    // The style bit has to be settled before the position is chosen, because the scan below reads
    // it to decide whether w may pass the topmost windows.
    if (insertAfter == HWND_TOPMOST) w->m_dwExStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) w->m_dwExStyle &= ~WS_EX_TOPMOST;
    auto pos = sib.begin();
    if (insertAfter == HWND_BOTTOM) {
        pos = sib.end();
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        // A window without WS_EX_TOPMOST goes under the run of topmost windows at the front: in
        // [T1, T2, N] it lands at index 2. A topmost one keeps pos at the front.
        if (!(w->m_dwExStyle & WS_EX_TOPMOST))
            while (pos != sib.end()) {
                Wnd* o = WndFromHandle(*pos);
                if (!o || !(o->m_dwExStyle & WS_EX_TOPMOST)) break;
                ++pos;
            }
    } else {
        auto it = std::find(sib.begin(), sib.end(), insertAfter);
        // A handle that is not a sibling, or is w itself and so already removed, puts w at the
        // front.
        pos = it == sib.end() ? sib.begin() : it + 1;
    }
    sib.insert(pos, h);
}

}  // namespace

GdiSurface& UserScreen() {
    return HostGet().Screen();
}

// Takes a region in screen coordinates. Windows only have their damage recorded here, in m_update,
// m_bErase and m_bNcPaint, while the bare desktop is filled before the function returns.
void UserExposeScreen(const GdiRegion& screen) {
    if (screen.IsEmpty()) return;
    GdiRegion desktop = screen;
    std::vector<HWND> all;
    for (HWND h : User().m_topLevel) all.push_back(h);
    // The list grows while it is walked, since each shown window appends its children. Indexing
    // stays valid when push_back reallocates, which an iterator would not. A hidden window appends
    // nothing, so its whole subtree is skipped.
    for (size_t i = 0; i < all.size(); ++i) {
        Wnd* w = WndFromHandle(all[i]);
        if (!w || !WndIsShown(w)) continue;
        for (HWND c : w->m_children) all.push_back(c);
        GdiRegion vis = GdiRegion::Combine(WndVisibleRegion(w, true, false), screen, RGN_AND);
        // Each shown top-level window is cut out of the desktop by its full rectangle. This comes
        // before the empty check below, so a fully covered window is subtracted too.
        if (!w->m_hParent)
            desktop = GdiRegion::Combine(desktop, GdiRegion::FromRect(WndScreenRect(w)), RGN_DIFF);
        if (vis.IsEmpty()) continue;
        RECT client = WndClientScreenRect(w);
        GdiRegion inClient = GdiRegion::Combine(vis, GdiRegion::FromRect(client), RGN_AND);
        // Anything exposed outside the client area belongs to the frame, which is flagged as a
        // whole rather than kept as a region.
        if (!(GdiRegion::Combine(vis, inClient, RGN_DIFF).IsEmpty())) w->m_bNcPaint = true;
        if (!inClient.IsEmpty()) {
            // m_update is kept in client coordinates. With the client area at (110, 130), an
            // exposed rectangle (120, 140)-(150, 160) is stored as (10, 10)-(40, 30).
            inClient.Offset(-client.left, -client.top);
            w->m_update = GdiRegion::Combine(w->m_update, inClient, RGN_OR);
            w->m_bErase = true;
        }
    }
    // The desktop has no window: it is painted at once.
    GdiSurface& s = UserScreen();
    uint32_t fill = ColorToPixel(GetSysColor(COLOR_BACKGROUND));
    // Clipping to the surface must come before the fill, which writes straight into the rows
    // without checking bounds.
    desktop = GdiRegion::Combine(desktop, GdiRegion::FromRect(RECT{0, 0, s.m_cx, s.m_cy}), RGN_AND);
    // The xs values of a band are pairs of left and right edges, the right one exclusive: {10, 20,
    // 30, 40} fills columns 10 to 19 and 30 to 39 on each row from y1 up to, not including, y2.
    for (const GdiBand& band : desktop.m_bands)
        for (LONG y = band.y1; y < band.y2; ++y)
            for (size_t i = 0; i + 1 < band.xs.size(); i += 2)
                std::fill(s.Row(y) + band.xs[i], s.Row(y) + band.xs[i + 1], fill);
    if (!desktop.IsEmpty()) UserScreenDirty();
}

void UserScreenChanged() {
    GdiSurface& s = UserScreen();
    // The old size must be read before it is overwritten, as it is what identifies the windows
    // that filled the screen. Going from 800x600 to 1024x768, a window at (0, 0)-(800, 600) is
    // enlarged, while a 400x300 one keeps its size.
    SIZE old = User().m_screenSize;
    User().m_screenSize = SIZE{s.m_cx, s.m_cy};
    // Windows that filled the screen (the main window) keep filling it.
    RECT full{0, 0, old.cx, old.cy};
    // SetWindowPos sends messages whose handlers may create, destroy or restack windows, so the
    // loop runs over a copy and looks up each handle again.
    for (HWND h : std::vector<HWND>(User().m_topLevel)) {
        Wnd* w = WndFromHandle(h);
        if (w && ((w->m_dwStyle & WS_MAXIMIZE) || EqualRect(&w->m_rcWindow, &full)))
            SetWindowPos(h, nullptr, 0, 0, s.m_cx, s.m_cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The whole screen is exposed because windows that kept their rectangle, and the desktop,
    // would otherwise not be repainted.
    UserExposeScreen(GdiRegion::FromRect(RECT{0, 0, s.m_cx, s.m_cy}));
}

// Applies geometry, stacking and visibility first, then exposes the damage, then moves activation
// and focus, and sends WM_SIZE and WM_MOVE last, so handlers see the finished state. An unknown
// handle gives FALSE; a window destroyed along the way still gives TRUE.
BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return FALSE;
    // The old visibility, region and rectangles must be captured before any change, since
    // everything below is decided by comparing with them.
    bool wasShown = WndIsShown(w);
    GdiRegion before = WndVisibleRegion(w, true, false);
    RECT oldRect = w->m_rcWindow;
    RECT oldClient = WndClientInWindow(w);
    RECT r = oldRect;
    // Offsetting moves the rectangle without altering its size, so a move with SWP_NOSIZE keeps
    // width and height. A new size is then measured from the possibly moved left and top.
    if (!(flags & SWP_NOMOVE)) OffsetRect(&r, WndClampCoord(x) - r.left, WndClampCoord(y) - r.top);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + WndClampSize(cx);
        r.bottom = r.top + WndClampSize(cy);
    }
    // The caret stays suspended from before the rectangle changes until the damage has been
    // recorded, so both calls must stay on either side of that work.
    CaretSuspend();
    w->m_rcWindow = r;
    std::vector<HWND> oldOrder = WndSiblings(w);
    if (!(flags & SWP_NOZORDER)) Restack(w, insertAfter);
    DWORD oldStyle = w->m_dwStyle;
    if (flags & SWP_SHOWWINDOW) w->m_dwStyle |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->m_dwStyle &= ~WS_VISIBLE;
    // Only what really moved, restacked, appeared or went is repainted.
    bool changed = !EqualRect(&oldRect, &r) || oldOrder != WndSiblings(w) || oldStyle != w->m_dwStyle ||
                   (flags & SWP_FRAMECHANGED);
    if (changed && !(flags & SWP_NOREDRAW)) {
        // Both regions are needed: the old one uncovers what lay beneath, the new one needs the
        // window's own content. Moving from columns 0-100 to 50-150 exposes 0-150.
        GdiRegion after = WndVisibleRegion(w, true, false);
        UserExposeScreen(GdiRegion::Combine(before, after, RGN_OR));
    }
    bool shown = WndIsShown(w);
    CaretResume();
    // Activation follows a real change from hidden to shown, so moving or restacking a window that
    // was already visible does not activate it. Children, which have a parent, are left out.
    if (!w->m_hParent && shown && !wasShown && !(flags & SWP_NOACTIVATE)) SetActiveWindow(hWnd);
    // SWP_NOACTIVATE is not consulted here: a hidden active window has to give up activation in
    // any case.
    if (!w->m_hParent && wasShown && !shown) ActivateNextAfter(hWnd);
    if (wasShown && !shown) {
        // Focus cannot stay in a hidden window.
        HWND focus = GetFocus();
        if (focus == hWnd || IsChild(hWnd, focus)) SetFocus(nullptr);
    }
    // The pointer is fetched again after the activation and focus calls, so that a window
    // destroyed meanwhile is not touched.
    w = WndFromHandle(hWnd);
    if (!w) return TRUE;
    RECT client = WndClientInWindow(w);
    // WM_SIZE depends on the client size, not the window size. A frame change that alters the
    // client area sends it, and a plain move does not.
    if (client.right - client.left != oldClient.right - oldClient.left ||
        client.bottom - client.top != oldClient.bottom - oldClient.top)
        SendMessageW(hWnd, WM_SIZE, (w->m_dwStyle & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                     MAKELPARAM(client.right - client.left, client.bottom - client.top));
    // The WM_SIZE handler may have destroyed the window. WM_MOVE reports the client corner, not
    // the window corner: a window at (100, 50) whose client area starts at (3, 22) reports (103,
    // 72).
    w = WndFromHandle(hWnd);
    if (w && (oldRect.left != r.left || oldRect.top != r.top))
        SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(r.left + client.left, r.top + client.top));
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hWnd, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd) {
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window's own WS_VISIBLE bit was set before the call, not whether the call
// succeeded. SW_MINIMIZE is handled as hiding.
BOOL ShowWindow(HWND hWnd, int cmd) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return FALSE;
    BOOL was = (w->m_dwStyle & WS_VISIBLE) ? TRUE : FALSE;
    bool show = cmd != SW_HIDE && cmd != SW_MINIMIZE;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    if (cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE || cmd == SW_HIDE ||
        cmd == SW_MINIMIZE)
        flags |= SWP_NOACTIVATE;
    int x = 0, y = 0, cx = 0, cy = 0;
    // Maximizing fills the parent's client area, or the screen without a parent. Clearing the two
    // flags makes SetWindowPos use the rectangle and also gets past the early return below.
    if (cmd == SW_SHOWMAXIMIZED) {
        RECT area{0, 0, UserScreen().m_cx, UserScreen().m_cy};
        if (Wnd* p = WndFromHandle(w->m_hParent)) GetClientRect(p->m_hWnd, &area);
        w->m_dwStyle |= WS_MAXIMIZE;
        x = area.left, y = area.top, cx = area.right - area.left, cy = area.bottom - area.top;
        flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    } else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
        w->m_dwStyle &= ~WS_MAXIMIZE;
    }
    // With visibility unchanged and no new size there is nothing to lay out, so at most a shown
    // top-level window is activated.
    if (show == bool(was) && (flags & SWP_NOSIZE)) {
        if (show && !(flags & SWP_NOACTIVATE) && !w->m_hParent) SetActiveWindow(hWnd);
        return was;
    }
    // Sent while the style bit still has its old value, and only if visibility changes. The
    // handler may destroy the window, hence the lookup that follows.
    if (show != bool(was)) SendMessageW(hWnd, WM_SHOWWINDOW, show, 0);
    if (!WndFromHandle(hWnd)) return was;
    SetWindowPos(hWnd, nullptr, x, y, cx, cy, flags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    return was;
}

BOOL IsWindowVisible(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    return w && WndIsShown(w) ? TRUE : FALSE;
}

BOOL GetClientRect(HWND hWnd, LPRECT out) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !out) return FALSE;
    RECT c = WndClientInWindow(w);
    *out = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT out) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !out) return FALSE;
    *out = WndScreenRect(w);
    return TRUE;
}

// Measures the frame by laying out a temporary 1000x1000 window with the given styles and adding
// its margins to r. If the client area came out as (3, 22)-(997, 997), left drops by 3, top by 22,
// and right and bottom grow by 3. The probe is not in the window table, so no handle refers to it.
BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle) {
    if (!r) return FALSE;
    Wnd probe;
    probe.m_dwStyle = style;
    probe.m_dwExStyle = exStyle;
    probe.m_rcWindow = RECT{0, 0, 1000, 1000};
    // The value only makes the handle non-null to tell the layout that there is a menu; it names
    // no real menu.
    probe.m_hMenu = menu ? reinterpret_cast<HMENU>(1) : nullptr;
    RECT c = WndClientInWindow(&probe);
    r->left -= c.left;
    r->top -= c.top;
    r->right += 1000 - c.right;
    r->bottom += 1000 - c.bottom;
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT pt) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !pt) return FALSE;
    RECT c = WndClientScreenRect(w);
    pt->x += c.left;
    pt->y += c.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT pt) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !pt) return FALSE;
    RECT c = WndClientScreenRect(w);
    pt->x -= c.left;
    pt->y -= c.top;
    return TRUE;
}

// A null handle stands for the screen. The shift is the origin of from minus the origin of to:
// with client areas at (100, 80) and (30, 20) it is (70, 60), so (5, 5) becomes (75, 65). The
// shift is returned packed in two words, so 0 can mean either failure or equal origins.
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
    POINT o{0, 0};
    Wnd* f = WndFromHandle(from);
    Wnd* t = WndFromHandle(to);
    if ((from && !f) || (to && !t) || (!pts && count)) return 0;
    if (f) {
        RECT c = WndClientScreenRect(f);
        o.x += c.left, o.y += c.top;
    }
    if (t) {
        RECT c = WndClientScreenRect(t);
        o.x -= c.left, o.y -= c.top;
    }
    for (UINT i = 0; i < count; ++i) pts[i].x += o.x, pts[i].y += o.y;
    return MAKELONG(o.x, o.y);
}

HWND WindowFromPoint(POINT pt) {
    return WndHitTest(pt);
}

// The point is in the parent's client coordinates, the same ones a child's m_rcWindow uses. Only
// direct children are tried, topmost first, and disabled ones count. A point inside the client
// area that hits no child gives the parent; one outside gives null.
HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    Wnd* w = WndFromHandle(parent);
    if (!w) return nullptr;
    RECT client;
    GetClientRect(parent, &client);
    if (!PtInRect(&client, pt)) return nullptr;
    for (HWND c : w->m_children) {
        Wnd* cw = WndFromHandle(c);
        if (cw && (cw->m_dwStyle & WS_VISIBLE) && PtInRect(&cw->m_rcWindow, pt)) return c;
    }
    return parent;
}

// The screen size is read from the live surface, so it follows a resize at once. An index not
// listed gives 0.
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return UserScreen().m_cx;
        case SM_CYSCREEN:
            return UserScreen().m_cy;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return kScrollBarSize;
        case SM_CYCAPTION:
            return kCaptionHeight;
        case SM_CYMENU:
            return kMenuBarHeight;
        case SM_CXBORDER:
        case SM_CYBORDER:
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return kBorder;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
    }
    return 0;
}
