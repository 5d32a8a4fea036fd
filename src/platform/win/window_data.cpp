// Per-window data: styles, procedure, id, extra bytes, text and the enabled state.
#include <algorithm>
#include <cstring>

#include "platform/win/user.h"
#include "platform/win/window.h"

namespace {

// The sign is tested before the cast, which would turn a negative index into a huge one. With 12
// extra bytes, an 8-byte value fits up to index 4.
bool ExtraFits(const Wnd* w, int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) + size <= w->m_extra.size();
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND hWnd, int index) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE:
            // Going through LONG keeps the sign: a style with the top bit set, such as WS_POPUP,
            // comes back negative.
            return static_cast<LONG_PTR>(static_cast<LONG>(w->m_dwStyle));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->m_dwExStyle));
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->m_pfnProc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->m_hInstance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(GetParent(hWnd));
        case GWLP_ID:
            return static_cast<LONG_PTR>(w->m_nId);
        case GWLP_USERDATA:
            return w->m_lUserData;
    }
    LONG_PTR v = 0;
    // Other indexes are byte offsets into the extra bytes. The full width is preferred, and a LONG
    // is read where only that still fits; if neither fits, the result is 0. memcpy allows offsets
    // that aren't aligned.
    if (ExtraFits(w, index, sizeof(LONG_PTR))) {
        std::memcpy(&v, w->m_extra.data() + index, sizeof v);
    } else if (ExtraFits(w, index, sizeof(LONG))) {
        LONG l = 0;
        std::memcpy(&l, w->m_extra.data() + index, sizeof l);
        v = l;
    }
    return v;
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int index, LONG_PTR value) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return 0;
    // Read before anything is written, since the old value is what the caller gets back.
    LONG_PTR old = GetWindowLongPtrW(hWnd, index);
    switch (index) {
        case GWL_STYLE:
            // Only the stored bits change here; no message is sent and nothing is repainted.
            w->m_dwStyle = static_cast<DWORD>(value);
            return old;
        case GWL_EXSTYLE:
            w->m_dwExStyle = static_cast<DWORD>(value);
            return old;
        case GWLP_WNDPROC:
            // A null procedure is refused with 0 and the current one stays. Otherwise the old one
            // is returned, so that a subclass can pass messages on to it through CallWindowProcW.
            if (value) w->m_pfnProc = reinterpret_cast<WNDPROC>(value);
            return value ? old : 0;
        case GWLP_HINSTANCE:
            w->m_hInstance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWLP_HWNDPARENT:
            // For a child window the value is ignored; m_hParent is not changed here.
            if (!(w->m_dwStyle & WS_CHILD)) w->m_hOwner = reinterpret_cast<HWND>(value);
            return old;
        case GWLP_ID:
            w->m_nId = static_cast<UINT_PTR>(value);
            return old;
        case GWLP_USERDATA:
            w->m_lUserData = value;
            return old;
    }
    // The width is chosen as in GetWindowLongPtrW, so a value is read back at the size it was
    // stored. In a LONG slot the upper bits are dropped.
    if (ExtraFits(w, index, sizeof(LONG_PTR))) {
        std::memcpy(w->m_extra.data() + index, &value, sizeof value);
    } else if (ExtraFits(w, index, sizeof(LONG))) {
        LONG l = static_cast<LONG>(value);
        std::memcpy(w->m_extra.data() + index, &l, sizeof l);
    }
    return old;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hWnd, msg, wParam, lParam) : 0;
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR text) {
    if (!IsWindow(hWnd)) return FALSE;
    // The window's procedure decides what to do with the text. Null is replaced by an empty
    // string, so the handler gets a valid pointer.
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hWnd, LPWSTR buf, int cchMax) {
    if (!IsWindow(hWnd) || !buf || cchMax <= 0) return 0;
    // Terminated first, so a procedure that ignores WM_GETTEXT leaves an empty string.
    buf[0] = 0;
    return static_cast<int>(
        SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLengthW(HWND hWnd) {
    if (!IsWindow(hWnd)) return 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL EnableWindow(HWND hWnd, BOOL enable) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->m_dwStyle & WS_DISABLED) ? TRUE : FALSE;
    // Nothing to change, so no WM_ENABLE is sent. The result is the earlier disabled state, not
    // success: enabling an enabled window returns FALSE.
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (enable) {
        w->m_dwStyle &= ~WS_DISABLED;
    } else {
        w->m_dwStyle |= WS_DISABLED;
        // A disabled window takes no keys and no pointer.
        HWND focus = GetFocus();
        // The style bit is already set when the focus moves, so handlers that run now see the
        // window as disabled. They may also destroy it, so w must not be used from here on; the
        // rest needs only hWnd and wasDisabled.
        if (focus == hWnd || IsChild(hWnd, focus)) SetFocus(nullptr);
        if (GetCapture() == hWnd) ReleaseCapture();
    }
    SendMessageW(hWnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    // Looks at the window's own bit only; a disabled parent doesn't count.
    return w && !(w->m_dwStyle & WS_DISABLED) ? TRUE : FALSE;
}
