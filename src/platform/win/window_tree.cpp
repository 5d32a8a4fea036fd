// Creating and destroying windows, and the parent/child/owner tree.
#include <algorithm>

#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// The counter only moves forward, so a new window does not take over the handle of a recently
// destroyed one and stale handles fail to resolve.
HWND WindowTreeNewHandle() {
    UserState& u = User();
    u.m_nNextHandle += 4;
    return reinterpret_cast<HWND>(u.m_nNextHandle);
}

// The front of the list is the top. A window that is not topmost goes below the leading topmost
// ones: adding N to [T, A] gives [T, N, A].
void InsertTop(std::vector<HWND>& list, HWND h, bool topmost) {
    auto pos = list.begin();
    if (!topmost)
        while (pos != list.end()) {
            Wnd* w = WndFromHandle(*pos);
            if (!w || !(w->m_dwExStyle & WS_EX_TOPMOST)) break;
            ++pos;
        }
    list.insert(pos, h);
}

// Drops every reference to the window and then the object itself. The caret, timer, queue and
// input code is told first, while the handle still resolves. A handle that is already gone is
// ignored, so callers need not check.
void FreeWindow(HWND h) {
    Wnd* w = WndFromHandle(h);
    if (!w) return;
    CaretOnWindowGone(h);
    TimersOnWindowGone(h);
    QueueOnWindowGone(h);
    InputOnWindowGone(h);
    auto& sib = WndSiblings(w);
    sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
    // Read now because w may be freed at the end of this function. A child's menu is not destroyed
    // with it.
    HMENU menu = (w->m_dwStyle & WS_CHILD) ? nullptr : w->m_hMenu;
    auto& windows = User().m_windows;
    auto it = windows.find(h);
    // Ownership is moved out before the erase, which would otherwise free the object on the spot.
    // With m_nCalls above zero it is parked in m_gone, so pointers held further up the stack stay
    // valid until WndReapGone; otherwise it is freed on return. Either way the handle stops
    // resolving here.
    std::unique_ptr<Wnd> owned = std::move(it->second);
    windows.erase(it);
    if (owned->m_nCalls > 0) {
        owned->m_bGone = true;
        User().m_gone.push_back(std::move(owned));
    }
    if (menu) DestroyMenu(menu);
}

// For a parent P with a child C the order is WM_DESTROY to P, WM_DESTROY and WM_NCDESTROY to C, C
// freed, then WM_NCDESTROY to P and P freed. A parent can thus still reach its children in
// WM_DESTROY, but finds the earlier ones gone in WM_NCDESTROY.
void DestroyTree(HWND h) {
    SendMessageW(h, WM_DESTROY, 0, 0);
    Wnd* w = WndFromHandle(h);
    if (!w) return;
    // A copy is walked because freeing each child erases it from m_children.
    std::vector<HWND> children = w->m_children;
    for (HWND c : children) {
        Wnd* cw = WndFromHandle(c);
        // A child already marked is being destroyed by a call further up the stack. Setting the
        // mark also makes a DestroyWindow from the child's own handlers return FALSE instead of
        // starting over.
        if (!cw || cw->m_bDestroying) continue;
        cw->m_bDestroying = true;
        DestroyTree(c);
    }
    if (WndFromHandle(h)) SendMessageW(h, WM_NCDESTROY, 0, 0);
    // Children that a handler created during the destruction go too.
    if (Wnd* again = WndFromHandle(h)) {
        std::vector<HWND> late = again->m_children;
        for (HWND c : late) {
            Wnd* cw = WndFromHandle(c);
            if (!cw) continue;
            cw->m_bDestroying = true;
            DestroyTree(c);
        }
    }
    FreeWindow(h);
}

}  // namespace

// Searches by pointer because the handle has already left the window table. A match frees the
// object, so w must not be used afterwards; without a match nothing happens.
void WndReapGone(Wnd* w) {
    auto& gone = User().m_gone;
    auto it =
        std::find_if(gone.begin(), gone.end(), [w](const std::unique_ptr<Wnd>& p) { return p.get() == w; });
    if (it != gone.end()) gone.erase(it);
}

// Builds the window, registers it, then runs the create hook, WM_NCCREATE, WM_CREATE, WM_SIZE and
// WM_MOVE, and finally shows it. Registration must come before the first message, since handlers
// look the window up by handle. Any handler may destroy the window, so the handle is checked again
// after each step, and the result is null if it is gone.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx,
                     int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    auto cls = FindWndClass(className);
    if (!cls) return nullptr;
    Wnd* parentWnd = WndFromHandle(parent);
    if (parent && !parentWnd) return nullptr;
    if ((style & WS_CHILD) && !parentWnd) return nullptr;

    auto owned = std::make_unique<Wnd>();
    Wnd* w = owned.get();
    w->m_hWnd = WindowTreeNewHandle();
    w->m_pClass = cls;
    w->m_pfnProc = cls->m_wc.lpfnWndProc;
    // WS_VISIBLE is held back until the end. If it were set now, ShowWindow would find visibility
    // unchanged and return early without showing anything.
    w->m_dwStyle = style & ~WS_VISIBLE;
    w->m_dwExStyle = exStyle;
    w->m_hInstance = instance;
    w->m_strText = windowName && !IS_INTRESOURCE(windowName) ? windowName : u"";
    w->m_extra.assign(static_cast<size_t>(cls->m_wc.cbWndExtra), 0);
    w->m_scroll[SB_VERT].m_bShown = (style & WS_VSCROLL) != 0;
    w->m_scroll[SB_HORZ].m_bShown = (style & WS_HSCROLL) != 0;
    // The menu argument has two meanings: for a child it is the control identifier, for a
    // top-level window a menu handle. A valid menu passed in wins over the one named by the class.
    if (style & WS_CHILD) {
        w->m_hParent = parent;
        w->m_nId = reinterpret_cast<UINT_PTR>(menu);
    } else {
        // The owner of a top-level window is always a top-level window.
        while (parentWnd && (parentWnd->m_dwStyle & WS_CHILD))
            parentWnd = WndFromHandle(parentWnd->m_hParent);
        w->m_hOwner = parentWnd ? parentWnd->m_hWnd : nullptr;
        if (menu && IsMenu(menu))
            w->m_hMenu = menu;
        else if (cls->m_wc.lpszMenuName)
            w->m_hMenu = LoadMenuW(instance, cls->m_wc.lpszMenuName);
    }
    if (!(style & WS_CHILD)) {
        GdiSurface& screen = UserScreen();
        // Recorded so that UserScreenChanged later has an old size to recognise full-screen
        // windows by.
        User().m_screenSize = SIZE{screen.m_cx, screen.m_cy};
        // A default x discards y as well, and a default cx discards cy. On an 800x600 screen a
        // top-level window at (100, 50) with default size becomes 700x550, reaching the far
        // corner; a child gets 0x0.
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) {
            cx = screen.m_cx - x;
            cy = screen.m_cy - y;
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
    }
    // Clamped before use, so that m_rcWindow and the CREATESTRUCTW passed to the handlers hold the
    // same numbers.
    x = WndClampCoord(x), y = WndClampCoord(y), cx = WndClampSize(cx), cy = WndClampSize(cy);
    w->m_rcWindow = RECT{x, y, x + cx, y + cy};

    HWND h = w->m_hWnd;
    // Moving the pointer into the table does not move the object, so w stays valid for the
    // insertion below.
    User().m_windows.emplace(h, std::move(owned));
    // m_bNewChildLast puts a new child at the bottom, so children created in turn are listed in
    // creation order; otherwise the newest comes first.
    if ((style & WS_CHILD) && User().m_bNewChildLast)
        WndSiblings(w).push_back(h);
    else
        InsertTop(WndSiblings(w), h, (exStyle & WS_EX_TOPMOST) != 0);

    // The handlers get the style as the caller passed it, including WS_VISIBLE, which m_dwStyle
    // does not have yet.
    CREATESTRUCTW cs{param,      instance,  menu,   parent, cy, cx, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    if (HooksCallCreate(h, &cs)) {
        DestroyWindow(h);
        return nullptr;
    }
    // WM_NCCREATE refuses with 0, WM_CREATE with -1. If the handler has already destroyed the
    // window, the DestroyWindow call finds no handle and does nothing.
    if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !WndFromHandle(h)) {
        DestroyWindow(h);
        return nullptr;
    }
    if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !WndFromHandle(h)) {
        DestroyWindow(h);
        return nullptr;
    }
    // The window was placed without SetWindowPos, so its first size and position are announced
    // here. They are read afresh because the create handlers may have changed them.
    if (Wnd* made = WndFromHandle(h)) {
        RECT c = WndClientInWindow(made);
        RECT wr = made->m_rcWindow;
        SendMessageW(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
        SendMessageW(h, WM_MOVE, 0, MAKELPARAM(wr.left + c.left, wr.top + c.top));
    }
    if ((style & WS_VISIBLE) && WndFromHandle(h))
        ShowWindow(h, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return WndFromHandle(h) ? h : nullptr;
}

// Destroys the owned windows, hides this one, then takes down its tree. The mark set here makes a
// nested call from a handler return FALSE. A window that vanishes during one of the steps still
// counts as success.
BOOL DestroyWindow(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || w->m_bDestroying) return FALSE;
    w->m_bDestroying = true;
    // Owned windows go first.
    std::vector<HWND> owned;
    // Handles are collected first because each DestroyWindow erases from m_windows, which would
    // upset the iteration.
    for (auto& [h, other] : User().m_windows)
        if (other->m_hOwner == hWnd) owned.push_back(h);
    for (HWND o : owned) DestroyWindow(o);
    ClipboardOnWindowDestroying(hWnd);
    if (!WndFromHandle(hWnd)) return TRUE;
    // Hiding first repaints what lay beneath and passes on activation and focus while the handle
    // is still valid.
    if (IsWindowVisible(hWnd))
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!WndFromHandle(hWnd)) return TRUE;
    DestroyTree(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) {
    return WndFromHandle(hWnd) != nullptr;
}

// Climbs from the window's parent, so a window is not its own child. Ownership does not count.
BOOL IsChild(HWND parent, HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !WndFromHandle(parent)) return FALSE;
    for (Wnd* p = WndFromHandle(w->m_hParent); p; p = WndFromHandle(p->m_hParent))
        if (p->m_hWnd == parent) return TRUE;
    return FALSE;
}

HWND GetParent(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return nullptr;
    return (w->m_dwStyle & WS_CHILD) ? w->m_hParent : w->m_hOwner;
}

// Returns the old parent. Null therefore means either a refused call or a window that was
// top-level before. Placing a window under itself or its own descendant is refused, as it would
// make the parent chain a loop.
HWND SetParent(HWND hWnd, HWND newParent) {
    Wnd* w = WndFromHandle(hWnd);
    Wnd* p = WndFromHandle(newParent);
    if (!w || (newParent && !p) || hWnd == newParent || IsChild(hWnd, newParent)) return nullptr;
    HWND old = w->m_hParent;
    bool shown = IsWindowVisible(hWnd);
    // The window is hidden in its old place, so that area is repainted, and shown in the new one
    // without being activated. The hide may run handlers, hence the fresh lookup.
    if (shown) ShowWindow(hWnd, SW_HIDE);
    w = WndFromHandle(hWnd);
    if (!w) return nullptr;
    auto& sib = WndSiblings(w);
    // It must leave the old list before m_hParent changes; after that WndSiblings yields the new
    // list, and the old one would keep a stray entry.
    sib.erase(std::remove(sib.begin(), sib.end(), hWnd), sib.end());
    w->m_hParent = newParent;
    if (newParent)
        w->m_dwStyle |= WS_CHILD;
    else
        w->m_dwStyle &= ~WS_CHILD;
    InsertTop(WndSiblings(w), hWnd, false);
    if (shown) ShowWindow(hWnd, SW_SHOWNA);
    return old;
}

// Siblings run from top to bottom, so GW_HWNDNEXT is the window just below and GW_HWNDPREV the one
// just above; both give null at the ends.
HWND GetWindow(HWND hWnd, UINT cmd) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->m_children.empty() ? nullptr : w->m_children.front();
    if (cmd == GW_OWNER) return w->m_hOwner;
    const auto& sib = WndSiblings(w);
    auto it = std::find(sib.begin(), sib.end(), hWnd);
    switch (cmd) {
        case GW_HWNDFIRST:
            return sib.front();
        case GW_HWNDLAST:
            return sib.back();
        case GW_HWNDNEXT:
            return (it != sib.end() && it + 1 != sib.end()) ? *(it + 1) : nullptr;
        case GW_HWNDPREV:
            return (it != sib.end() && it != sib.begin()) ? *(it - 1) : nullptr;
    }
    return nullptr;
}

HWND GetTopWindow(HWND hWnd) {
    if (!hWnd) return User().m_topLevel.empty() ? nullptr : User().m_topLevel.front();
    return GetWindow(hWnd, GW_CHILD);
}

// Null stands for the desktop, as it does in GetTopWindow and MapWindowPoints.
HWND GetDesktopWindow() {
    return nullptr;
}

HWND GetDlgItem(HWND parent, int id) {
    Wnd* w = WndFromHandle(parent);
    if (!w) return nullptr;
    for (HWND c : w->m_children) {
        Wnd* cw = WndFromHandle(c);
        // The cast through UINT keeps a negative id from being sign-extended: in a 64-bit build -1
        // is compared as 0xFFFFFFFF. Only direct children are searched, and with duplicate ids the
        // uppermost wins.
        if (cw && cw->m_nId == static_cast<UINT_PTR>(static_cast<UINT>(id))) return c;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    return w && (w->m_dwStyle & WS_CHILD) ? static_cast<int>(w->m_nId) : 0;
}

// A null argument matches anything. The title must match exactly, including case, and among
// several matches the uppermost window is returned.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    auto cls = className ? FindWndClass(className) : nullptr;
    if (className && !cls) return nullptr;
    for (HWND h : User().m_topLevel) {
        Wnd* w = WndFromHandle(h);
        if (!w) continue;
        if (cls && w->m_pClass != cls) continue;
        if (windowName && w->m_strText != windowName) continue;
        return h;
    }
    return nullptr;
}
