#include "platform/win/window.h"

#include <algorithm>
#include <map>

#include "platform/win/bars.h"
#include "platform/win/ctl_common.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"

namespace {

struct ClassTable {
    std::map<std::u16string, std::shared_ptr<WndClass>> m_byName;  // lower-case names
    ATOM m_nNextAtom = 0xC000;
};

ClassTable& Classes() {
    static ClassTable table;
    // The controls and the dialog class exist from the start, so that GetClassInfoW finds them.
    static bool s_bSystemClasses = false;
    if (!s_bSystemClasses) {
        s_bSystemClasses = true;
        CtlRegisterSystemClasses();
        RegisterBarClasses();
    }
    return table;
}

std::u16string LowerName(LPCWSTR name) {
    std::u16string s;
    for (; *name; ++name) s += (*name >= u'A' && *name <= u'Z') ? char16_t(*name + 32) : *name;
    return s;
}

}  // namespace

UserState& User() {
    static UserState state;
    return state;
}

Wnd* WndFromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    auto& windows = User().m_windows;
    auto it = windows.find(hWnd);
    return it == windows.end() ? nullptr : it->second.get();
}

std::shared_ptr<const WndClass> FindWndClass(LPCWSTR name) {
    if (!name) return nullptr;
    auto& table = Classes();
    if (name == WC_DIALOG) name = kDialogClassName;
    if (IS_INTRESOURCE(name)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (auto& [key, cls] : table.m_byName)
            if (cls->m_atom == atom) return cls;
        return nullptr;
    }
    auto it = table.m_byName.find(LowerName(name));
    return it == table.m_byName.end() ? nullptr : it->second;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return 0;
    if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbWndExtra > 4096) return 0;
    auto& table = Classes();
    std::u16string key = LowerName(wc->lpszClassName);
    if (key.empty() || table.m_byName.count(key)) return 0;
    auto cls = std::make_shared<WndClass>();
    cls->m_strName = wc->lpszClassName;
    cls->m_wc = *wc;
    cls->m_wc.lpszClassName = cls->m_strName.c_str();
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        cls->m_strMenuName = wc->lpszMenuName;
        cls->m_wc.lpszMenuName = cls->m_strMenuName.c_str();
    }
    cls->m_atom = table.m_nNextAtom++;
    table.m_byName[key] = cls;
    return cls->m_atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto cls = FindWndClass(className);
    if (!cls) return FALSE;
    // Windows of the class keep their copy of it.
    for (auto& [h, w] : User().m_windows)
        if (w->m_pClass == cls) return FALSE;
    Classes().m_byName.erase(LowerName(cls->m_strName.c_str()));
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, LPWNDCLASSW out) {
    auto cls = FindWndClass(className);
    if (!cls || !out) return FALSE;
    *out = cls->m_wc;
    return TRUE;
}

int GetClassNameW(HWND hWnd, LPWSTR buf, int cchMax) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !buf || cchMax <= 0) return 0;
    const std::u16string& name = w->m_pClass->m_strName;
    int n = std::min<int>(static_cast<int>(name.size()), cchMax - 1);
    std::copy_n(name.begin(), n, buf);
    buf[n] = 0;
    return n;
}

DWORD GetClassLongW(HWND hWnd, int index) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return 0;
    return index == GCL_STYLE ? w->m_pClass->m_wc.style : 0;
}

std::vector<HWND>& WndSiblings(const Wnd* w) {
    if (Wnd* parent = WndFromHandle(w->m_hParent)) return parent->m_children;
    return User().m_topLevel;
}

RECT WndClientInWindow(const Wnd* w) {
    RECT r{0, 0, w->m_rcWindow.right - w->m_rcWindow.left, w->m_rcWindow.bottom - w->m_rcWindow.top};
    DWORD style = w->m_dwStyle;
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = kThickFrame;
    else if ((style & WS_BORDER) || (style & WS_DLGFRAME) || (w->m_dwExStyle & WS_EX_DLGMODALFRAME))
        frame = kBorder;
    if (w->m_dwExStyle & WS_EX_CLIENTEDGE) frame += 2;
    InflateRect(&r, -frame, -frame);
    if ((style & WS_CAPTION) == WS_CAPTION) r.top += kCaptionHeight;
    if (w->m_hMenu && !(style & WS_CHILD)) r.top += kMenuBarHeight;
    if (w->m_scroll[SB_VERT].m_bShown) r.right -= kScrollBarSize;
    if (w->m_scroll[SB_HORZ].m_bShown) r.bottom -= kScrollBarSize;
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

RECT WndMenuBarInWindow(const Wnd* w) {
    if (!w->m_hMenu || (w->m_dwStyle & WS_CHILD)) return RECT{};
    RECT c = WndClientInWindow(w);
    return RECT{c.left, c.top - kMenuBarHeight,
                c.right + (w->m_scroll[SB_VERT].m_bShown ? kScrollBarSize : 0), c.top};
}

RECT WndScreenRect(const Wnd* w) {
    RECT r = w->m_rcWindow;
    if (Wnd* parent = WndFromHandle(w->m_hParent)) {
        RECT pc = WndClientScreenRect(parent);
        OffsetRect(&r, pc.left, pc.top);
    }
    return r;
}

RECT WndClientScreenRect(const Wnd* w) {
    RECT s = WndScreenRect(w);
    RECT c = WndClientInWindow(w);
    OffsetRect(&c, s.left, s.top);
    return c;
}

bool WndIsShown(const Wnd* w) {
    for (; w; w = WndFromHandle(w->m_hParent))
        if (!(w->m_dwStyle & WS_VISIBLE)) return false;
    return true;
}

namespace {

// The rectangle with its sides in order, as a region takes it.
RECT Ordered(const RECT& r) {
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// Takes r out of rgn. Most windows cut lie beside the region: its bounding box tells at once.
void Cut(GdiRegion& rgn, const RECT& r) {
    const RECT box = rgn.Box(), o = Ordered(r);
    if (rgn.IsEmpty() || o.left >= box.right || o.right <= box.left || o.top >= box.bottom ||
        o.bottom <= box.top)
        return;
    rgn = GdiRegion::Combine(rgn, GdiRegion::FromRect(o), RGN_DIFF);
}

// Keeps what of rgn lies in r; nothing to do when r holds its bounding box.
void KeepIn(GdiRegion& rgn, const RECT& r) {
    const RECT box = rgn.Box(), o = Ordered(r);
    if (rgn.IsEmpty() ||
        (o.left <= box.left && o.top <= box.top && box.right <= o.right && box.bottom <= o.bottom))
        return;
    rgn = GdiRegion::Combine(rgn, GdiRegion::FromRect(o), RGN_AND);
}

// Cuts from rgn the windows above w among its siblings. A child window is cut only when it asks to
// be (WS_CLIPSIBLINGS); without it, it draws over the siblings above it, as the controls inside a
// group box must. Top-level windows are always cut.
void CutSiblingsAbove(const Wnd* w, GdiRegion& rgn) {
    if ((w->m_dwStyle & WS_CHILD) && !(w->m_dwStyle & WS_CLIPSIBLINGS)) return;
    for (HWND h : WndSiblings(w)) {
        if (h == w->m_hWnd) break;
        const Wnd* s = WndFromHandle(h);
        if (s && (s->m_dwStyle & WS_VISIBLE)) Cut(rgn, WndScreenRect(s));
    }
}

}  // namespace

GdiRegion WndVisibleRegion(const Wnd* w, bool whole, bool clipChildren) {
    if (!WndIsShown(w)) return GdiRegion();
    GdiRegion rgn = GdiRegion::FromRect(whole ? WndScreenRect(w) : WndClientScreenRect(w));
    if (clipChildren)
        for (HWND h : w->m_children) {
            const Wnd* c = WndFromHandle(h);
            if (c && (c->m_dwStyle & WS_VISIBLE)) Cut(rgn, WndScreenRect(c));
        }
    for (const Wnd* cur = w; cur; cur = WndFromHandle(cur->m_hParent)) {
        CutSiblingsAbove(cur, rgn);
        if (const Wnd* parent = WndFromHandle(cur->m_hParent)) KeepIn(rgn, WndClientScreenRect(parent));
    }
    // Nothing beyond the screen is visible; this also bounds every loop over the region.
    GdiSurface& screen = UserScreen();
    KeepIn(rgn, RECT{0, 0, screen.m_cx, screen.m_cy});
    return rgn;
}

namespace {

// A child under the point that answers WM_NCHITTEST with HTTRANSPARENT (a group box) lets the search
// go on to the siblings below it.
bool HitTestPassesThrough(HWND h, const Wnd* w, POINT pt) {
    if (!(w->m_dwStyle & WS_CHILD)) return false;
    return SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTTRANSPARENT;
}

HWND HitTestIn(const std::vector<HWND>& siblings, POINT pt) {
    // A copy: a window's answer to WM_NCHITTEST may change the list.
    const std::vector<HWND> list = siblings;
    for (HWND h : list) {
        const Wnd* w = WndFromHandle(h);
        if (!w || !(w->m_dwStyle & WS_VISIBLE) || (w->m_dwExStyle & WS_EX_TRANSPARENT)) continue;
        RECT r = WndScreenRect(w);
        if (!PtInRect(&r, pt)) continue;
        if (HitTestPassesThrough(h, w, pt)) continue;
        w = WndFromHandle(h);
        if (!w) continue;
        RECT c = WndClientScreenRect(w);
        if (PtInRect(&c, pt) && !(w->m_dwStyle & WS_DISABLED))
            if (HWND child = HitTestIn(w->m_children, pt)) return child;
        return h;
    }
    return nullptr;
}

}  // namespace

HWND WndHitTest(POINT screenPt) {
    return HitTestIn(User().m_topLevel, screenPt);
}
