// The UI thread's message queue: posted and input messages, WM_QUIT, and the WM_PAINT and WM_TIMER
// messages that are made when the queue holds nothing else.
#include <algorithm>
#include <deque>

#include "platform/win/host.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// m_bInput is true only for entries from QueuePostInput. Taking such an entry out of the queue
// also calls InputOnMessageRemoved.
struct QueueEntry {
    MSG m_msg;
    bool m_bInput;
};

struct MessageQueue {
    std::deque<QueueEntry> m_entries;
    bool m_bQuit = false;
    int m_nQuitCode = 0;
    DWORD m_dwLastPos = 0;
    LONG m_lLastTime = 0;
};

// The one queue that all functions here share, built on first use. Nothing locks it, so its
// callers must stay on one thread.
MessageQueue& Queue() {
    static MessageQueue queue;
    return queue;
}

// Both bounds at zero mean no filter. Otherwise both ends are included, so a range with equal
// bounds takes a single message.
bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    if (filterMin == 0 && filterMax == 0) return true;
    return message >= filterMin && message <= filterMax;
}

// A null filter takes everything, -1 takes only messages without a window, and a window takes its
// own messages and those of its descendants.
bool WindowMatches(HWND target, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
    return target == filter || IsChild(filter, target);
}

// Time and cursor position are stamped here, when the message is made, not when it is read.
MSG MakeMsg(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT pt{0, 0};
    GetCursorPos(&pt);
    return MSG{hWnd, message, wParam, lParam, GetTickCount(), pt};
}

// Feeds GetMessagePos and GetMessageTime. MAKELONG keeps the low 16 bits of each coordinate, x in
// the low half. Only removed queue entries and removed timer messages get here; WM_QUIT and
// WM_PAINT leave the old values.
void Remember(const MSG& msg) {
    Queue().m_dwLastPos = static_cast<DWORD>(MAKELONG(msg.pt.x, msg.pt.y));
    Queue().m_lLastTime = static_cast<LONG>(msg.time);
}

// A character for a key with the current shift state, or 0. The layout is the US one that the
// Korean 2-set layout sits on.
WCHAR KeyToChar(UINT vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool alt = GetKeyState(VK_MENU) < 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives a control code: Ctrl+C is 67 - 65 + 1 = 3. With Alt held as
        // well, the letter is treated as a plain one.
        if (ctrl && !alt) return static_cast<WCHAR>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other out, so both together give lower case: 'A' is 65,
        // and 65 + 32 is 'a'.
        return static_cast<WCHAR>((shift != caps) ? vk : vk + 32);
    }
    if (ctrl && !alt) {
        if (vk == VK_RETURN) return u'\n';
        if (vk == VK_BACK) return 0x7F;
        if (vk == VK_ESCAPE) return 0x1B;
        return 0;
    }
    // The string is indexed by the digit, so it starts with the shifted 0: Shift+2 picks index 2,
    // '@'.
    if (vk >= '0' && vk <= '9') return shift ? u")!@#$%^&*("[vk - '0'] : static_cast<WCHAR>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<WCHAR>(u'0' + (vk - VK_NUMPAD0));
    struct Oem {
        UINT vk;
        WCHAR plain, shifted;
    };
    static const Oem kOem[] = {
        {VK_SPACE, u' ', u' '},
        {VK_RETURN, u'\r', u'\r'},
        {VK_BACK, 8, 8},
        {VK_TAB, 9, 9},
        {VK_ESCAPE, 0x1B, 0x1B},
        {VK_OEM_1, u';', u':'},
        {VK_OEM_PLUS, u'=', u'+'},
        {VK_OEM_COMMA, u',', u'<'},
        {VK_OEM_MINUS, u'-', u'_'},
        {VK_OEM_PERIOD, u'.', u'>'},
        {VK_OEM_2, u'/', u'?'},
        {VK_OEM_3, u'`', u'~'},
        {VK_OEM_4, u'[', u'{'},
        {VK_OEM_5, u'\\', u'|'},
        {VK_OEM_6, u']', u'}'},
        {VK_OEM_7, u'\'', u'"'},
        {VK_MULTIPLY, u'*', u'*'},
        {VK_ADD, u'+', u'+'},
        {VK_SUBTRACT, u'-', u'-'},
        {VK_DECIMAL, u'.', u'.'},
        {VK_DIVIDE, u'/', u'/'},
    };
    for (const Oem& o : kOem)
        if (o.vk == vk) return shift ? o.shifted : o.plain;
    return 0;
}

}  // namespace

BOOL PostMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted and makes a thread message; only a handle that is no longer a
    // window fails.
    if (hWnd && !IsWindow(hWnd)) return FALSE;
    Queue().m_entries.push_back(QueueEntry{MakeMsg(hWnd, message, wParam, lParam), false});
    return TRUE;
}

BOOL PostThreadMessageW(DWORD, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(nullptr, message, wParam, lParam);
}

void QueuePostInput(const MSG& msg) {
    if (msg.hwnd && !IsWindow(msg.hwnd)) return;
    // Unlike PostMessageW, this keeps the time and position the caller put in the message.
    Queue().m_entries.push_back(QueueEntry{msg, true});
}

LRESULT SendMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !w->m_pfnProc) return 0;
    // Counts nested sends. A window marked gone inside its own procedure is reaped only when the
    // outermost call returns, because w is still read after the procedure.
    ++w->m_nCalls;
    LRESULT result = w->m_pfnProc(hWnd, message, wParam, lParam);
    if (--w->m_nCalls == 0 && w->m_bGone) WndReapGone(w);
    return result;
}

// Sets a flag instead of queueing an entry, so messages that match the reader's filter still come
// before WM_QUIT. A second call before it is taken replaces the exit code.
void PostQuitMessage(int exitCode) {
    Queue().m_bQuit = true;
    Queue().m_nQuitCode = exitCode;
}

BOOL PeekMessageW(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) return FALSE;
    HostGet().PumpEvents();
    TimersRunSystem();
    MessageQueue& q = Queue();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    for (auto it = q.m_entries.begin(); it != q.m_entries.end(); ++it) {
        // Entries that do not match are stepped over and keep their place for a later call with
        // another filter.
        if (!InRange(it->m_msg.message, filterMin, filterMax) || !WindowMatches(it->m_msg.hwnd, hWnd))
            continue;
        *msg = it->m_msg;
        if (remove) {
            // Read before the erase, which invalidates the iterator.
            bool input = it->m_bInput;
            q.m_entries.erase(it);
            Remember(*msg);
            if (input) InputOnMessageRemoved(*msg);
        }
        return TRUE;
    }
    // WM_QUIT ignores the message range, but a call that filters on a real window does not see it
    // and the flag stays set.
    if (q.m_bQuit && (!hWnd || hWnd == reinterpret_cast<HWND>(-1))) {
        *msg = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(q.m_nQuitCode), 0);
        if (remove) q.m_bQuit = false;
        return TRUE;
    }
    // Removal has no effect on WM_PAINT: it is made again on each call for as long as
    // UserFindPaintWindow names a window.
    if (InRange(WM_PAINT, filterMin, filterMax))
        if (HWND paint = UserFindPaintWindow(hWnd)) {
            *msg = MakeMsg(paint, WM_PAINT, 0, 0);
            return TRUE;
        }
    if (InRange(WM_TIMER, filterMin, filterMax) && TimersTakeDue(hWnd, msg, remove)) {
        if (remove) Remember(*msg);
        return TRUE;
    }
    return FALSE;
}

// Returns 1 for a message, 0 for WM_QUIT and -1 when the host can wait no longer. In that last
// case msg still holds a WM_QUIT with code 0.
int UserGetMessage(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax) {
    if (!msg) return 0;
    for (;;) {
        if (PeekMessageW(msg, hWnd, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
        Host& host = HostGet();
        // Reached only when no message is ready, so finished drawing is presented before the
        // thread waits. The wait is bounded by the next timer's delay.
        host.Present();
        if (!host.WaitEvents(TimersNextDelay())) {
            *msg = MakeMsg(nullptr, WM_QUIT, 0, 0);
            return -1;
        }
    }
}

BOOL GetMessageW(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax) {
    // Both 0 and -1 become FALSE, so an ordinary message loop also ends when the host stops
    // waiting.
    return UserGetMessage(msg, hWnd, filterMin, filterMax) == 1 ? TRUE : FALSE;
}

ModalStep ModalPumpOne() {
    MSG msg;
    int got = UserGetMessage(&msg, nullptr, 0, 0);
    if (got == -1) return ModalStep::Starved;
    if (got == 0) {
        // Taking WM_QUIT cleared the flag. It is set again with the same code so that the loop
        // outside the modal one ends too.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return ModalStep::Quit;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return ModalStep::Dispatched;
}

BOOL WaitMessage() {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
    HostGet().Present();
    return HostGet().WaitEvents(TimersNextDelay()) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    if (msg->wParam == VK_PROCESSKEY) return FALSE;
    WCHAR ch = KeyToChar(static_cast<UINT>(msg->wParam));
    if (!ch) return FALSE;
    // The copy keeps the key's window, lParam, time and position; only the message and wParam
    // change.
    MSG out = *msg;
    out.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    out.wParam = ch;
    // The character comes before anything that was posted after the key.
    Queue().m_entries.push_front(QueueEntry{out, false});
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg || !msg->hwnd) {
        // Without a window there is no procedure to call, so only a timer that carries its
        // callback in lParam does anything.
        if (msg && msg->message == WM_TIMER && msg->lParam)
            reinterpret_cast<TIMERPROC>(msg->lParam)(nullptr, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    Wnd* w = WndFromHandle(msg->hwnd);
    if (!w) return 0;
    // A timer callback runs instead of the window procedure, not in addition to it.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
    return Queue().m_dwLastPos;
}
LONG GetMessageTime() {
    return Queue().m_lLastTime;
}
DWORD GetCurrentThreadId() {
    return 1;
}

// Drops only messages addressed to this exact handle. Those of its children and a pending quit
// stay.
void QueueOnWindowGone(HWND hWnd) {
    auto& e = Queue().m_entries;
    e.erase(std::remove_if(e.begin(), e.end(), [hWnd](const QueueEntry& q) { return q.m_msg.hwnd == hWnd; }),
            e.end());
}

void QueueResetForTests() {
    MessageQueue& q = Queue();
    q.m_entries.clear();
    q.m_bQuit = false;
    q.m_nQuitCode = 0;
}
