// Update regions, WM_PAINT, and the device contexts that windows draw with on the screen.
#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/win/gdi_dc.h"
#include "platform/win/gdi_device.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// Counts changes to the screen's pixels. A reader keeps the last value it saw and compares for
// inequality, as the counter may wrap.
unsigned g_nScreenGeneration = 0;

// The DCs handed out for windows, with the window each was made for, or null for a DC of the whole
// screen. ReleaseDC accepts just the handles recorded here.
struct WindowDCs {
    std::unordered_map<HDC, HWND> m_owner;
};

WindowDCs& DCs() {
    static WindowDCs dcs;
    return dcs;
}

// The client area moved to the origin, because update regions are kept in client coordinates.
GdiRegion ClientBounds(const Wnd* w) {
    RECT c = WndClientInWindow(w);
    return GdiRegion::FromRect(RECT{0, 0, c.right - c.left, c.bottom - c.top});
}

// A region handle's region, in the caller's coordinates.
const GdiRegion* RegionOf(HRGN rgn) {
    // A handle that is not a region gives null. The pointer is into the region object, so it is of
    // use only while that object lives.
    auto r = GdiLookupAs<GdiRgn>(rgn, GdiKind::Region);
    return r ? &r->m_region : nullptr;
}

// An explicit flag beats the window's style, and RDW_ALLCHILDREN beats RDW_NOCHILDREN. With
// neither, the children follow when the parent would paint over them, that is, without
// WS_CLIPCHILDREN.
bool ChildrenFollow(const Wnd* w, UINT flags) {
    if (flags & RDW_ALLCHILDREN) return true;
    if (flags & RDW_NOCHILDREN) return false;
    return !(w->m_dwStyle & WS_CLIPCHILDREN);
}

// Calls fn for each visible child that the region touches, with the touched part in that child's
// client coordinates. The part is cut to the child's whole window, frame included, so it can have
// negative coordinates. For a child at x 10 whose client area starts 2 pixels in, the parent's x
// 15 becomes 3 and the child's left edge becomes -2.
void ForChildrenParts(Wnd* w, const GdiRegion& client,
                      const std::function<void(Wnd*, const GdiRegion&)>& fn) {
    // Walks a copy of the list, so that fn may change the children without breaking the loop.
    for (HWND h : std::vector<HWND>(w->m_children)) {
        Wnd* c = WndFromHandle(h);
        if (!c || !(c->m_dwStyle & WS_VISIBLE)) continue;
        RECT cc = WndClientInWindow(c);
        GdiRegion part = client;
        part.Offset(-(c->m_rcWindow.left + cc.left), -(c->m_rcWindow.top + cc.top));
        RECT whole = c->m_rcWindow;
        OffsetRect(&whole, -(c->m_rcWindow.left + cc.left), -(c->m_rcWindow.top + cc.top));
        part = GdiRegion::Combine(part, GdiRegion::FromRect(whole), RGN_AND);
        if (!part.IsEmpty()) fn(c, part);
    }
}

// Client pixels, the frame, or a paint asked for by RDW_INTERNALPAINT: one of them is enough for a
// WM_PAINT.
bool NeedsPaint(const Wnd* w) {
    return !w->m_update.IsEmpty() || w->m_bNcPaint || w->m_bInternalPaint;
}

// Searches depth first, a window before its children. With a filter, just that window and its
// descendants count; windows outside it are still walked through to reach it. A window without
// WS_VISIBLE hides its whole subtree from the search.
HWND FindPaintIn(const std::vector<HWND>& list, HWND filter, bool inFilter) {
    // Bottom of the z-order first, so that what lies underneath is painted before what covers it.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Wnd* w = WndFromHandle(*it);
        if (!w || !(w->m_dwStyle & WS_VISIBLE)) continue;
        bool in = inFilter || !filter || *it == filter;
        if (in && NeedsPaint(w)) return *it;
        if (HWND c = FindPaintIn(w->m_children, filter, in)) return c;
    }
    return nullptr;
}

// Paints a window and then its descendants at once, by sending WM_PAINT instead of waiting for the
// message loop.
void UpdateTree(HWND h) {
    Wnd* w = WndFromHandle(h);
    if (!w || !WndIsShown(w)) return;
    if (NeedsPaint(w)) SendMessageW(h, WM_PAINT, 0, 0);
    // The paint handler may have destroyed the window, so the old pointer must not be used after
    // the message.
    w = WndFromHandle(h);
    if (!w) return;
    // Bottom of the z-order first, as FindPaintIn: siblings that do not clip each other end up
    // drawn in their order.
    const std::vector<HWND> children(w->m_children.rbegin(), w->m_children.rend());
    for (HWND c : children) UpdateTree(c);
}

// Invalidates the parts of w's children that lie under the client region given.
void InvalidateChildren(Wnd* w, const GdiRegion& client, bool erase) {
    ForChildrenParts(w, client, [&](Wnd* c, const GdiRegion& p) {
        RECT cc = WndClientInWindow(c);
        GdiRegion inWindow = p;
        inWindow.Offset(cc.left, cc.top);
        // Back in window coordinates, whatever is left outside the client rectangle lies on the
        // child's frame, which then needs drawing too.
        if (!GdiRegion::Combine(inWindow, GdiRegion::FromRect(cc), RGN_DIFF).IsEmpty()) c->m_bNcPaint = true;
        WndInvalidate(c, p, erase, !(c->m_dwStyle & WS_CLIPCHILDREN));
    });
}

}  // namespace

// To be called after the screen's pixels may have changed; ReleaseDC and ScrollWindowEx do so.
void UserScreenDirty() {
    ++g_nScreenGeneration;
}
unsigned UserScreenGeneration() {
    return g_nScreenGeneration;
}

// Adds to the update region, cut to the client area. The erase request sticks: a later call
// without erase does not withdraw it. The children get the region as it was given, not the cut
// one, and InvalidateChildren comes back here for each of them, so the call goes down the tree
// until a window clips its children.
void WndInvalidate(Wnd* w, const GdiRegion& client, bool erase, bool children) {
    if (!WndIsShown(w)) return;
    GdiRegion part = GdiRegion::Combine(client, ClientBounds(w), RGN_AND);
    if (!part.IsEmpty()) {
        w->m_update = GdiRegion::Combine(w->m_update, part, RGN_OR);
        if (erase) w->m_bErase = true;
    }
    if (children) InvalidateChildren(w, client, erase);
}

void WndValidate(Wnd* w, const GdiRegion& client, bool children) {
    w->m_update = GdiRegion::Combine(w->m_update, client, RGN_DIFF);
    // With nothing left to paint, a pending erase has no area to work on and is dropped.
    if (w->m_update.IsEmpty()) w->m_bErase = false;
    // The children argument decides about the first level; below that, validation goes all the way
    // down.
    if (children) ForChildrenParts(w, client, [&](Wnd* c, const GdiRegion& p) { WndValidate(c, p, true); });
}

// A null filter searches the windows of all top-level trees.
HWND UserFindPaintWindow(HWND filter) {
    return FindPaintIn(User().m_topLevel, filter, false);
}

// The other invalidate and validate calls end up here. The area is the region if there is one,
// else the rectangle, else the whole client area. The steps run in a fixed order, invalidate,
// validate, then paint, so that a paint asked for in the same call sees the final state.
BOOL RedrawWindow(HWND hWnd, const RECT* r, HRGN rgn, UINT flags) {
    if (!hWnd) {
        GdiSurface& s = UserScreen();
        // Without a window the whole screen is exposed, and the remaining flags except
        // RDW_UPDATENOW play no part.
        if (flags & RDW_INVALIDATE) UserExposeScreen(GdiRegion::FromRect(RECT{0, 0, s.m_cx, s.m_cy}));
        if (flags & RDW_UPDATENOW)
            for (HWND h : std::vector<HWND>(User().m_topLevel)) UpdateTree(h);
        return TRUE;
    }
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return FALSE;
    GdiRegion area;
    if (const GdiRegion* given = rgn ? RegionOf(rgn) : nullptr)
        area = *given;
    else if (r)
        area = GdiRegion::FromRect(*r);
    else
        area = ClientBounds(w);
    bool children = ChildrenFollow(w, flags);
    if (flags & RDW_INVALIDATE) {
        WndInvalidate(w, area, (flags & RDW_ERASE) != 0, children);
        if ((flags & RDW_FRAME) && WndIsShown(w)) w->m_bNcPaint = true;
    }
    if ((flags & RDW_INTERNALPAINT) && WndIsShown(w)) w->m_bInternalPaint = true;
    if (flags & RDW_NOINTERNALPAINT) w->m_bInternalPaint = false;
    if (flags & RDW_VALIDATE) {
        WndValidate(w, area, children);
        if (flags & RDW_NOFRAME) w->m_bNcPaint = false;
    }
    if (flags & RDW_NOERASE) w->m_bErase = false;
    // RDW_ERASENOW is handled like RDW_UPDATENOW: the windows get a full WM_PAINT, not just the
    // erase.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateTree(hWnd);
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* r, BOOL erase) {
    return RedrawWindow(hWnd, r, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hWnd, HRGN rgn, BOOL erase) {
    // RedrawWindow would take a handle that is not a region for a missing one and invalidate the
    // whole client area, so it is turned away first.
    if (rgn && !RegionOf(rgn)) return FALSE;
    return RedrawWindow(hWnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hWnd, const RECT* r) {
    return RedrawWindow(hWnd, r, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hWnd, HRGN rgn) {
    // As in InvalidateRgn: a bad handle would otherwise validate the whole client area.
    if (rgn && !RegionOf(rgn)) return FALSE;
    return RedrawWindow(hWnd, nullptr, rgn, RDW_VALIDATE);
}

BOOL UpdateWindow(HWND hWnd) {
    if (!IsWindow(hWnd)) return FALSE;
    UpdateTree(hWnd);
    return TRUE;
}

// Reports the box around the update region and leaves the region itself waiting, unlike
// BeginPaint.
BOOL GetUpdateRect(HWND hWnd, LPRECT r, BOOL erase) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return FALSE;
    if (r) *r = w->m_update.IsEmpty() ? RECT{0, 0, 0, 0} : w->m_update.Box();
    bool any = !w->m_update.IsEmpty();
    if (erase && any && w->m_bErase) {
        HDC hdc = UserMakeWindowDC(hWnd, false, nullptr);
        // A nonzero answer means the background has been erased; on zero the flag stays set for
        // BeginPaint to try again.
        w->m_bErase = SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
        ReleaseDC(hWnd, hdc);
    }
    return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hWnd, HRGN rgn, BOOL) {
    Wnd* w = WndFromHandle(hWnd);
    auto out = GdiLookupAs<GdiRgn>(rgn, GdiKind::Region);
    if (!w || !out) return ERROR;
    out->m_region = w->m_update;
    return out->m_region.Type();
}

// Makes a DC on the screen surface whose origin is the window's corner, or its client area's. The
// clip is worked out once, here, from what is visible now. Extra narrows it further and must be in
// screen coordinates, like the visible region.
HDC UserMakeWindowDC(HWND hWnd, bool whole, const GdiRegion* extra) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return nullptr;
    HDC hdc = GdiCreateSurfaceDC(&UserScreen());
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return nullptr;
    RECT origin = whole ? WndScreenRect(w) : WndClientScreenRect(w);
    GdiRegion vis = WndVisibleRegion(w, whole, (w->m_dwStyle & WS_CLIPCHILDREN) != 0);
    if (extra) vis = GdiRegion::Combine(vis, *extra, RGN_AND);
    dc->m_deviceClip = std::move(vis);
    dc->InvalidateDeviceClip();
    GdiSetDeviceOrigin(hdc, origin.left, origin.top);
    // Without this entry ReleaseDC would refuse the handle.
    DCs().m_owner[hdc] = hWnd;
    return hdc;
}

HDC GetDC(HWND hWnd) {
    if (!hWnd) {
        HDC hdc = GdiCreateSurfaceDC(&UserScreen());
        DCs().m_owner[hdc] = nullptr;
        return hdc;
    }
    return UserMakeWindowDC(hWnd, false, nullptr);
}

HDC GetWindowDC(HWND hWnd) {
    return hWnd ? UserMakeWindowDC(hWnd, true, nullptr) : GetDC(nullptr);
}

// The window argument plays no part: the handle alone is looked up, and one not recorded returns
// 0. Whoever had the DC may have drawn with it, so the screen counts as changed.
int ReleaseDC(HWND, HDC hdc) {
    auto& owners = DCs().m_owner;
    auto it = owners.find(hdc);
    if (it == owners.end()) return 0;
    owners.erase(it);
    DeleteDC(hdc);
    UserScreenDirty();
    return 1;
}

// Suspends the caret until EndPaint, so the two must be called in pairs. The frame is painted
// first, then the update region is taken over and the background erased.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT ps) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !ps) return nullptr;
    CaretSuspend();
    if (w->m_bNcPaint) {
        // Cleared before the message, so that a frame request made while WM_NCPAINT is handled is
        // kept for the next paint.
        w->m_bNcPaint = false;
        // In Win32 a wParam of 1 asks for the whole frame. The handler may destroy the window,
        // hence the second lookup.
        SendMessageW(hWnd, WM_NCPAINT, 1, 0);
        w = WndFromHandle(hWnd);
        if (!w) {
            CaretResume();
            return nullptr;
        }
    }
    GdiRegion update = GdiRegion::Combine(w->m_update, ClientBounds(w), RGN_AND);
    bool erase = w->m_bErase;
    // The region is emptied before the erase message and the program's drawing, so that areas they
    // invalidate are left for the next WM_PAINT.
    w->m_update = GdiRegion();
    w->m_bErase = false;
    w->m_bInternalPaint = false;
    // A window that does not clip its children paints over them: a child drawn before its parent
    // (a control given the focus as its dialog is shown) is drawn again after it.
    if (!(w->m_dwStyle & WS_CLIPCHILDREN) && !update.IsEmpty()) InvalidateChildren(w, update, true);
    RECT client = WndClientScreenRect(w);
    GdiRegion screenUpdate = update;
    // From client to screen coordinates, as UserMakeWindowDC wants its extra clip.
    screenUpdate.Offset(client.left, client.top);
    HDC hdc = UserMakeWindowDC(hWnd, false, &screenUpdate);
    *ps = PAINTSTRUCT{};
    ps->hdc = hdc;
    ps->rcPaint = update.IsEmpty() ? RECT{0, 0, 0, 0} : update.Box();
    ps->fErase = erase ? TRUE : FALSE;
    // A zero answer to WM_ERASEBKGND leaves fErase set, which tells the program to erase the
    // background itself.
    if (erase)
        ps->fErase = SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    ReleaseDC(hWnd, ps->hdc);
    CaretResume();
    return TRUE;
}

// Moves visible pixels of the client area and works out what must be painted again: the scrolled
// area minus the pixels that arrived in it. With a client area 100 high and dy -10, rows 10 to 99
// land on 0 to 89, and rows 90 to 99 are invalid. Places whose source was covered by another
// window become invalid in the same way.
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return ERROR;
    dx = WndClampCoord(dx);
    dy = WndClampCoord(dy);
    RECT cr = WndClientInWindow(w);
    RECT client{0, 0, cr.right - cr.left, cr.bottom - cr.top};
    RECT rs = client, rc = client;
    if (scroll) IntersectRect(&rs, scroll, &client);
    if (clip) IntersectRect(&rc, clip, &client);
    GdiRegion area = GdiRegion::Combine(GdiRegion::FromRect(rs), GdiRegion::FromRect(rc), RGN_AND);
    RECT origin = WndClientScreenRect(w);
    GdiRegion vis = WndVisibleRegion(w, false, (w->m_dwStyle & WS_CLIPCHILDREN) != 0);
    // The visible region comes in screen coordinates; the rest of the calculation is in client
    // coordinates.
    vis.Offset(-origin.left, -origin.top);

    CaretSuspend();
    GdiRegion src = GdiRegion::Combine(GdiRegion::FromRect(rs), vis, RGN_AND);
    GdiRegion dst = src;
    dst.Offset(dx, dy);
    // A pixel must land inside both the scrolled and the clip rectangle, and where the window is
    // visible.
    dst = GdiRegion::Combine(GdiRegion::Combine(dst, area, RGN_AND), vis, RGN_AND);
    if (!dst.IsEmpty() && (dx || dy)) {
        // The pixels move in place, in an order that reads every source before it is written
        // over: rows against the direction of the move, and along a row that does not change, the
        // runs against it. Rows are moved a run at a time, cut to the screen; what lies off the
        // screen reads as zero.
        GdiSurface& s = UserScreen();
        // Fills one destination row, y in client coordinates. The band's xs holds pairs of run
        // start and run end.
        auto moveRow = [&](LONG y, const GdiBand& band) {
            const int ty = y + origin.top;
            if (ty < 0 || ty >= s.m_cy) return;
            const int fy = ty - dy;
            const bool fromScreen = fy >= 0 && fy < s.m_cy;
            const size_t runs = band.xs.size() / 2;
            for (size_t k = 0; k < runs; ++k) {
                const size_t i = 2 * (dx > 0 ? runs - 1 - k : k);
                const LONG x0 = std::max<LONG>(band.xs[i] + origin.left, 0);
                const LONG x1 = std::min<LONG>(band.xs[i + 1] + origin.left, s.m_cx);
                if (x0 >= x1) continue;
                uint32_t* to = s.Row(ty);
                // The part of the run whose source lies on the screen, the rest zero.
                const LONG f0 = fromScreen ? std::clamp<LONG>(LONG(dx), x0, x1) : x1;
                // For a run 0 to 100 on a screen 100 wide, dx 10 gives f0 10 and f1 100, so 0 to
                // 10 is zeroed; dx -10 gives f0 0 and f1 90, so 90 to 100 is zeroed. In a
                // vertical-only move with the source row on the screen, the whole run is copied.
                const LONG f1 = fromScreen ? std::clamp<LONG>(LONG(s.m_cx + dx), f0, x1) : x1;
                if (f0 < f1)
                    std::memmove(to + f0, s.Row(fy) + (f0 - dx),
                                 static_cast<size_t>(f1 - f0) * sizeof(uint32_t));
                std::fill(to + x0, to + (fromScreen ? f0 : x1), 0u);
                std::fill(to + f1, to + x1, 0u);
            }
        };
        // Moving down by 1, row 5 is read from row 4 before row 4 is overwritten from row 3, so
        // the rows go from the bottom up.
        if (dy > 0) {
            for (auto band = dst.m_bands.rbegin(); band != dst.m_bands.rend(); ++band)
                for (LONG y = band->y2 - 1; y >= band->y1; --y) moveRow(y, *band);
        } else {
            for (const GdiBand& band : dst.m_bands)
                for (LONG y = band.y1; y < band.y2; ++y) moveRow(y, band);
        }
        UserScreenDirty();
    }
    GdiRegion invalid = GdiRegion::Combine(area, dst, RGN_DIFF);
    // With no move nothing is uncovered, although dst may lack covered parts of the area.
    if (dx == 0 && dy == 0) invalid = GdiRegion();
    // What was waiting to be painted moves with the pixels.
    GdiRegion moving = GdiRegion::Combine(w->m_update, GdiRegion::FromRect(rs), RGN_AND);
    // The old place is taken out before the shifted one is added, since the two may overlap. What
    // moves out of the area is dropped.
    if (!moving.IsEmpty()) {
        w->m_update = GdiRegion::Combine(w->m_update, moving, RGN_DIFF);
        moving.Offset(dx, dy);
        w->m_update = GdiRegion::Combine(w->m_update, GdiRegion::Combine(moving, area, RGN_AND), RGN_OR);
    }
    if (flags & SW_SCROLLCHILDREN)
        for (HWND h : w->m_children)
            if (Wnd* c = WndFromHandle(h)) {
                // Without a scroll rectangle all the children move; with one, those that touch it.
                // Either way each child is invalidated whole, frame included.
                RECT cr2 = c->m_rcWindow;
                RECT hit;
                if (!scroll || IntersectRect(&hit, &cr2, &rs)) OffsetRect(&c->m_rcWindow, dx, dy);
                WndInvalidate(c, ClientBounds(c), true, true);
                c->m_bNcPaint = true;
            }
    // The children were dealt with above, so they are left out here.
    if (flags & SW_INVALIDATE) WndInvalidate(w, invalid, (flags & SW_ERASE) != 0, false);
    CaretOnScroll(hWnd, rs, dx, dy);
    CaretResume();
    // Writes the result into the caller's own region object, replacing what it held.
    if (const GdiRegion* out = hrgnUpdate ? RegionOf(hrgnUpdate) : nullptr)
        const_cast<GdiRegion&>(*out) = invalid;
    if (prcUpdate) *prcUpdate = invalid.IsEmpty() ? RECT{0, 0, 0, 0} : invalid.Box();
    return invalid.IsEmpty() ? NULLREGION : invalid.Type();
}

// Child windows move along only when no scroll rectangle is given.
BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hWnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}
