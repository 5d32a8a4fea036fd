// Key state, focus, activation, capture, and the turning of input into queued messages.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win/input.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// There are two key tables because input is queued: m_async changes when the host reports a key,
// m_sync when the key's message is taken. A handler reading m_sync thus sees the shift state that
// belongs to the message it handles.
struct InputState {
    BYTE m_async[256] = {};  // 0x80 down, 0x01 toggled
    BYTE m_sync[256] = {};   // as the messages removed so far say
    // The last press, kept to recognise a double click. A null window means the next press counts
    // as a first one.
    HWND m_hLastClick = nullptr;
    UINT m_nLastClickButton = 0;
    DWORD m_dwLastClickTime = 0;
    POINT m_ptLastClick{0, 0};
};

InputState& Input() {
    static InputState state;
    return state;
}

bool IsDown(const BYTE* keys, int vk) {
    return (keys[vk & 0xFF] & 0x80) != 0;
}

// With toggle set on each press, a key's byte goes 0x00, 0x81 (down), 0x01 (up), 0x80 (down), 0x00
// (up). A release leaves the toggle bit alone.
void SetKey(BYTE* keys, int vk, bool down, bool toggle) {
    BYTE& k = keys[vk & 0xFF];
    if (down) {
        if (toggle) k ^= 0x01;
        k |= 0x80;
    } else {
        k &= 0x7F;
    }
}

HWND InputStateTopLevelOf(HWND h) {
    Wnd* w = WndFromHandle(h);
    while (w && w->m_hParent) w = WndFromHandle(w->m_hParent);
    return w ? w->m_hWnd : nullptr;
}

bool InSubtree(HWND root, HWND h) {
    return h && (h == root || IsChild(root, h));
}

UINT ButtonMessage(UINT button, bool down) {
    switch (button) {
        case VK_RBUTTON:
            return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        case VK_MBUTTON:
            return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        default:
            return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

// The window that takes pointer input at a screen point: the capture, else the enabled window
// under the point (a disabled child passes it to its parent; a disabled top-level window drops it).
HWND PointerTarget(POINT pt) {
    // A capture wins before any hit test, even if its window is disabled.
    if (HWND capture = GetCapture()) return capture;
    HWND h = WndHitTest(pt);
    Wnd* w = WndFromHandle(h);
    while (w && (w->m_dwStyle & WS_DISABLED)) {
        if (!w->m_hParent) return nullptr;
        w = WndFromHandle(w->m_hParent);
    }
    return w ? w->m_hWnd : nullptr;
}

// Queues one pointer event, as clientMsg with client coordinates or as ncMsg with screen
// coordinates and a hit code in wParam. Without a target the event is dropped.
void PostPointer(UINT clientMsg, UINT ncMsg, WPARAM extra, POINT pt) {
    HWND target = PointerTarget(pt);
    Wnd* w = WndFromHandle(target);
    if (!w) return;
    RECT client = WndClientScreenRect(w);
    MSG msg{target, clientMsg, InputMouseKeyFlags() | extra, 0, GetTickCount(), pt};
    // A capturing window gets client coordinates even outside its client area, so they can be
    // negative: x 90 with the client's left edge at 100 gives -10.
    if (GetCapture() == target || PtInRect(&client, pt)) {
        msg.lParam = MAKELPARAM(pt.x - client.left, pt.y - client.top);
    } else {
        // Zero means the event has no non-client form, as for the right and middle buttons.
        if (!ncMsg) return;
        msg.message = ncMsg;
        msg.wParam = static_cast<WPARAM>(WndNonClientHitTest(w, pt));
        msg.lParam = MAKELPARAM(pt.x, pt.y);
    }
    QueuePostInput(msg);
}

void SetCursorPosQuiet(int x, int y) {
    CursorSetPosition(x, y);
}

}  // namespace

WPARAM InputMouseKeyFlags() {
    const BYTE* k = Input().m_async;
    WPARAM f = 0;
    if (IsDown(k, VK_LBUTTON)) f |= MK_LBUTTON;
    if (IsDown(k, VK_RBUTTON)) f |= MK_RBUTTON;
    if (IsDown(k, VK_MBUTTON)) f |= MK_MBUTTON;
    if (IsDown(k, VK_SHIFT)) f |= MK_SHIFT;
    if (IsDown(k, VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

SHORT GetKeyState(int vk) {
    BYTE k = Input().m_sync[vk & 0xFF];
    // Bit 15 makes the SHORT negative, which is why callers test for < 0. A byte of 0x81 gives
    // 0x8001.
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
    BYTE k = Input().m_async[vk & 0xFF];
    return static_cast<SHORT>((k & 0x80) ? 0x8000 : 0);
}

UINT GetDoubleClickTime() {
    return 500;
}

void InputKey(UINT vk, BOOL down, UINT scanCode, BOOL extended) {
    vk &= 0xFF;
    InputState& in = Input();
    bool wasDown = IsDown(in.m_async, static_cast<int>(vk));
    // wasDown has to be read before this call. Leaving the toggle bit alone on repeats keeps a
    // held key from flipping it again and again.
    SetKey(in.m_async, static_cast<int>(vk), down, down && !wasDown);
    bool alt = IsDown(in.m_async, VK_MENU);
    HWND target = GetFocus();
    // Alt together with Ctrl gives ordinary key messages; F10 is a system key whatever else is
    // held.
    bool sys = (alt && !IsDown(in.m_async, VK_CONTROL)) || vk == VK_F10;
    if (!target) {
        // Without a focus the active window gets the keys, as system keys.
        target = GetActiveWindow();
        sys = true;
    }
    // With no window to take it the key only changes the key state.
    if (!target) return;
    // Repeat count 1 in the low word, scan code in bits 16 to 23, then flags for extended (24),
    // Alt (29), already down (30) and release (31). Scan code 0x1E without Alt gives 0x001E0001 on
    // the first press and 0xC01E0001 on release.
    LPARAM lp = 1 | (static_cast<LPARAM>(scanCode & 0xFF) << 16) | (extended ? (1L << 24) : 0) |
                (alt ? (1L << 29) : 0) | (wasDown ? (1L << 30) : 0) | (down ? 0 : (1L << 31));
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    POINT pt;
    GetCursorPos(&pt);
    QueuePostInput(MSG{target, message, vk, static_cast<LPARAM>(static_cast<DWORD>(lp)), GetTickCount(), pt});
}

void InputMouseMove(int x, int y) {
    SetCursorPosQuiet(x, y);
    PostPointer(WM_MOUSEMOVE, WM_NCMOUSEMOVE, 0, POINT{x, y});
}

void InputMouseButton(UINT button, BOOL down, int x, int y) {
    InputState& in = Input();
    SetCursorPosQuiet(x, y);
    if (button != VK_RBUTTON && button != VK_MBUTTON) button = VK_LBUTTON;
    SetKey(in.m_async, static_cast<int>(button), down, down != FALSE);
    POINT pt{x, y};
    UINT msg = ButtonMessage(button, down);
    UINT ncMsg = button == VK_LBUTTON ? (down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP) : 0;
    if (down) {
        HWND target = PointerTarget(pt);
        Wnd* w = WndFromHandle(target);
        DWORD now = GetTickCount();
        // A double click needs the same window, button and class style, and closeness in time and
        // place. The unsigned subtraction survives a wrap of the tick count: from 0xFFFFFFF0 to
        // 0x10 is 32 ms.
        bool dbl = w && (w->m_pClass->m_wc.style & CS_DBLCLKS) && target == in.m_hLastClick &&
                   button == in.m_nLastClickButton && now - in.m_dwLastClickTime <= GetDoubleClickTime() &&
                   std::abs(x - in.m_ptLastClick.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                   std::abs(y - in.m_ptLastClick.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        if (dbl) {
            msg += 2;  // WM_xBUTTONDBLCLK follows WM_xBUTTONUP
            // Forgetting the press makes a third quick click a single one, not another double
            // click.
            in.m_hLastClick = nullptr;
        } else {
            in.m_hLastClick = target;
            in.m_nLastClickButton = button;
            in.m_dwLastClickTime = now;
            in.m_ptLastClick = pt;
        }
    }
    PostPointer(msg, ncMsg, 0, pt);
}

void InputMouseWheel(int delta, int x, int y) {
    // The wheel turns what lies under the pointer, as on the desktop; over a window that takes no
    // input (one a modal dialog disables), the focus.
    HWND target = PointerTarget(POINT{x, y});
    if (!target) target = GetFocus();
    if (!target) return;
    // The wheel message carries screen coordinates, and its signed delta sits in the high word:
    // -120 is stored as 0xFF88.
    QueuePostInput(MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(InputMouseKeyFlags(), static_cast<WORD>(delta)),
                       MAKELPARAM(x, y), GetTickCount(), POINT{x, y}});
}

// Brings m_sync up to date with a message being taken and may rewrite msg in place: a key goes to
// the present focus, pointer input to the capture. A press can also activate the window it hits,
// so handlers run from here.
void InputOnMessageRemoved(MSG& msg) {
    InputState& in = Input();
    UINT m = msg.message;
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_KEYUP || m == WM_SYSKEYUP) {
        bool down = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
        bool repeat = (msg.lParam & (1L << 30)) != 0;
        // Keys typed ahead go where the focus is when they are taken, not where it was when they
        // came: Tab and then Enter reach the control Tab moved to.
        if (HWND focus = GetFocus()) msg.hwnd = focus;
        // Must come before ImeOnKeyRemoved, which reads the shift state through GetKeyState and
        // may replace wParam with VK_PROCESSKEY. After that the real key would be lost to the
        // table.
        SetKey(in.m_sync, static_cast<int>(msg.wParam), down, down && !repeat);
        ImeOnKeyRemoved(msg);
        return;
    }
    bool client = m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
    bool nc = m == WM_NCMOUSEMOVE || m == WM_NCLBUTTONDOWN || m == WM_NCLBUTTONUP;
    if (!client && !nc) return;
    // A capture taken after the input was queued (a press handler that tracks) gets what follows.
    HWND capture = GetCapture();
    // Wheel messages stay with their window. A non-client message is converted even when it is
    // already addressed to the capturing window, which then gets the client form.
    if (capture && m != WM_MOUSEWHEEL && (msg.hwnd != capture || nc))
        if (Wnd* cw = WndFromHandle(capture)) {
            RECT c = WndClientScreenRect(cw);
            if (nc)
                m = m == WM_NCMOUSEMOVE     ? WM_MOUSEMOVE
                    : m == WM_NCLBUTTONDOWN ? WM_LBUTTONDOWN
                                            : WM_LBUTTONUP;
            // The position is worked out again from the screen point for the new window: point
            // (150, 80) with a client origin of (100, 50) becomes (50, 30). The key flags replace
            // a hit code in wParam.
            msg = MSG{capture,  m,     InputMouseKeyFlags(), MAKELPARAM(msg.pt.x - c.left, msg.pt.y - c.top),
                      msg.time, msg.pt};
            client = true;
            nc = false;
        }
    static const struct {
        UINT down, dbl, up;
        int vk;
    } kButtons[] = {{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, VK_LBUTTON},
                    {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP, VK_RBUTTON},
                    {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP, VK_MBUTTON}};
    bool press = m == WM_NCLBUTTONDOWN;
    for (const auto& b : kButtons) {
        if (m == b.down || m == b.dbl) SetKey(in.m_sync, b.vk, true, true), press = true;
        if (m == b.up) SetKey(in.m_sync, b.vk, false, false);
    }
    // The button table lists client messages alone, so the non-client left button is recorded
    // here.
    if (nc && m == WM_NCLBUTTONUP) SetKey(in.m_sync, VK_LBUTTON, false, false);
    if (nc && m == WM_NCLBUTTONDOWN) SetKey(in.m_sync, VK_LBUTTON, true, true);
    HWND h = msg.hwnd;
    if (press) {
        HWND top = InputStateTopLevelOf(h);
        if (top && top != GetActiveWindow() && IsWindowEnabled(top)) {
            // The window may decline (popup menus do).
            LRESULT how = SendMessageW(h, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                       MAKELPARAM(client ? HTCLIENT : msg.wParam, m));
            // The WM_MOUSEACTIVATE handler may have destroyed the top-level window, hence the new
            // IsWindow test.
            if (how != MA_NOACTIVATE && how != MA_NOACTIVATEANDEAT && IsWindow(top)) SetActiveWindow(top);
        }
    }
    // Activation may have destroyed the window or started a capture. While a capture lasts no
    // WM_SETCURSOR is sent, so the capturing window keeps control of the cursor.
    if (!GetCapture() && IsWindow(h)) {
        WORD hit = client ? HTCLIENT : static_cast<WORD>(msg.wParam);
        SendMessageW(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(hit, m));
    }
}

// Returns the window that had the focus, or null if there was none or a window was not valid.
// Every message sent here can run a handler that destroys windows or moves the focus, so handles
// are tested again after it.
HWND SetFocus(HWND hWnd) {
    UserState& u = User();
    if (hWnd && !IsWindow(hWnd)) return nullptr;
    HWND old = u.m_hFocus;
    if (hWnd == old) return old;
    if (hWnd) {
        HWND top = InputStateTopLevelOf(hWnd);
        if (top != u.m_hActive) SetActiveWindow(top);
        if (!IsWindow(hWnd)) return nullptr;
        // Activation may itself have moved the focus, from a WM_ACTIVATE handler for example, so
        // the old value is read again.
        old = u.m_hFocus;
        if (old == hWnd) return old;
    }
    if (old && IsWindow(old)) {
        // The pending syllable has to reach the old window before it hears WM_KILLFOCUS.
        ImeOnFocusLeaving(old);
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    }
    if (hWnd && !IsWindow(hWnd)) return nullptr;
    // Set after WM_KILLFOCUS, so GetFocus in that handler still names the old window.
    // SetActiveWindow does the reverse and clears the focus first.
    u.m_hFocus = hWnd;
    if (hWnd) SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(IsWindow(old) ? old : nullptr), 0);
    return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() {
    return User().m_hFocus;
}

HWND SetActiveWindow(HWND hWnd) {
    UserState& u = User();
    if (hWnd && !IsWindow(hWnd)) return nullptr;
    // A child stands for its top-level window, so activating a control activates the window that
    // holds it.
    hWnd = InputStateTopLevelOf(hWnd);
    HWND old = u.m_hActive;
    if (hWnd == old) return old;
    // Stored before any message goes out, so that a nested SetActiveWindow from a handler works on
    // the new state and shows up in the check below.
    u.m_hActive = hWnd;
    if (IsWindow(old)) {
        SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hWnd));
    }
    // A handler activated something else; carrying on would raise and notify a window that is no
    // longer active.
    if (u.m_hActive != hWnd) return IsWindow(old) ? old : nullptr;
    // The focus leaves with the activation.
    if (u.m_hFocus && !InSubtree(hWnd, u.m_hFocus)) {
        HWND f = u.m_hFocus;
        ImeOnFocusLeaving(f);
        u.m_hFocus = nullptr;
        if (IsWindow(f)) SendMessageW(f, WM_KILLFOCUS, 0, 0);
    }
    if (IsWindow(hWnd)) {
        // SWP_NOACTIVATE raises the window without asking for another activation.
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageW(hWnd, WM_NCACTIVATE, TRUE, 0);
        SendMessageW(hWnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0),
                     reinterpret_cast<LPARAM>(IsWindow(old) ? old : nullptr));
    }
    return IsWindow(old) ? old : nullptr;
}

HWND GetActiveWindow() {
    return User().m_hActive;
}
BOOL SetForegroundWindow(HWND hWnd) {
    // SetActiveWindow returns the previous window, which is null on failure but also when nothing
    // was active. The second test tells the two apart.
    return SetActiveWindow(hWnd) || GetActiveWindow() == hWnd;
}
HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetCapture(HWND hWnd) {
    UserState& u = User();
    if (hWnd && !IsWindow(hWnd)) return nullptr;
    HWND old = u.m_hCapture;
    // The new capture is in place before the old window is told, so GetCapture in its
    // WM_CAPTURECHANGED handler gives the new owner.
    u.m_hCapture = hWnd;
    if (old && old != hWnd && IsWindow(old))
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return old;
}

BOOL ReleaseCapture() {
    UserState& u = User();
    HWND old = u.m_hCapture;
    // Cleared before the message, so a handler that calls ReleaseCapture again finds no capture
    // and sends nothing more.
    u.m_hCapture = nullptr;
    if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return User().m_hCapture;
}

// Drops the handles without sending messages. Clearing the last click keeps a later window that
// reuses the handle value from completing a double click.
void InputOnWindowGone(HWND hWnd) {
    UserState& u = User();
    if (u.m_hFocus == hWnd) u.m_hFocus = nullptr;
    if (u.m_hActive == hWnd) u.m_hActive = nullptr;
    if (u.m_hCapture == hWnd) u.m_hCapture = nullptr;
    if (Input().m_hLastClick == hWnd) Input().m_hLastClick = nullptr;
}

int PumpMessages(int limit) {
    int n = 0;
    MSG msg;
    // Looks without removing first, so that WM_QUIT can end the loop and stay in the queue.
    while (n < limit && PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) break;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++n;
    }
    return n;
}

void UserResetForTests() {
    // Each round walks a copy, because destroying windows can change the list. Further rounds
    // catch windows that handlers create meanwhile; the limit of 8 stops a handler that does so
    // without end, and the clears below drop what is left.
    for (int i = 0; i < 8 && !User().m_topLevel.empty(); ++i)
        for (HWND h : std::vector<HWND>(User().m_topLevel)) DestroyWindow(h);
    User().m_windows.clear();
    User().m_gone.clear();
    User().m_topLevel.clear();
    User().m_hFocus = User().m_hActive = User().m_hCapture = nullptr;
    Input() = InputState();
    QueueResetForTests();
    TimersResetForTests();
    CaretResetForTests();
    CursorResetForTests();
    MenuResetForTests();
    ImeResetForTests();
    ClipboardResetForTests();
}
