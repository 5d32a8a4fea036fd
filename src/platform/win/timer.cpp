// Timers (WM_TIMER and timer procedures) and the clock.
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/host.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

// Holds the list of timers and the replaceable clock they are measured against. SetTimer stamps
// each entry with the current tick, TimersNextDelay tells how long a wait may last, and
// TimersTakeDue turns an elapsed entry into a WM_TIMER message. Nothing fires by itself, so a
// message loop has to ask. The caret's blinking shares the delay calculation and is driven through
// TimersRunSystem.
DWORD CaretNextBlinkDelay();
void CaretTick();

namespace {

DWORD RealTicks() {
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TickSource& Source() {
    static TickSource source = RealTicks;
    return source;
}

struct Timer {
    HWND m_hWnd;
    UINT_PTR m_nId;
    UINT m_nElapse;
    TIMERPROC m_pfnProc;
    DWORD m_dwLast;
};

struct Timers {
    std::vector<Timer> m_list;
    UINT_PTR m_nNextThreadId = 0x7F00;
};

Timers& AllTimers() {
    static Timers timers;
    return timers;
}

// A null filter takes every timer, -1 only those without a window, and a window its own and its
// children's.
bool Matches(HWND target, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
    return target == filter || IsChild(filter, target);
}

}  // namespace

TickSource SetTickSource(TickSource source) {
    if (!source) source = RealTicks;
    return std::exchange(Source(), std::move(source));
}

ManualClock::ManualClock(DWORD start) : m_dwNow(start) {
    // The source captures this, so the clock must not outlive its object; nested clocks have to
    // end in reverse order.
    m_prev = SetTickSource([this] { return m_dwNow; });
}

ManualClock::~ManualClock() {
    SetTickSource(std::move(m_prev));
}

DWORD GetTickCount() {
    return Source()();
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (hWnd && !IsWindow(hWnd)) return 0;
    Timers& t = AllTimers();
    // Without a window the given id is ignored, so each such call makes a new timer, and only the
    // returned id can stop it.
    if (!hWnd) id = ++t.m_nNextThreadId;
    elapse = std::max<UINT>(elapse, 1);
    DWORD now = GetTickCount();
    for (Timer& timer : t.m_list)
        if (timer.m_hWnd == hWnd && timer.m_nId == id) {
            timer = Timer{hWnd, id, elapse, proc, now};
            // Zero would mean failure, so a timer with id 0 reports 1 but stays stored under 0.
            return id ? id : 1;
        }
    t.m_list.push_back(Timer{hWnd, id, elapse, proc, now});
    return id ? id : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR id) {
    auto& list = AllTimers().m_list;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Timer& t) { return t.m_hWnd == hWnd && t.m_nId == id; });
    if (it == list.end()) return FALSE;
    list.erase(it);
    return TRUE;
}

DWORD TimersNextDelay() {
    DWORD now = GetTickCount();
    DWORD best = CaretNextBlinkDelay();
    for (const Timer& t : AllTimers().m_list) {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        DWORD since = now - t.m_dwLast;
        DWORD left = since >= t.m_nElapse ? 0 : t.m_nElapse - since;
        best = std::min(best, left);
    }
    return best;
}

bool TimersTakeDue(HWND filter, MSG* out, bool remove) {
    DWORD now = GetTickCount();
    for (Timer& t : AllTimers().m_list) {
        // With remove false the entry keeps its old stamp, so the same timer is still due at the
        // next call.
        if (now - t.m_dwLast < t.m_nElapse || !Matches(t.m_hWnd, filter)) continue;
        POINT pt{0, 0};
        GetCursorPos(&pt);
        *out = MSG{t.m_hWnd, WM_TIMER, t.m_nId, reinterpret_cast<LPARAM>(t.m_pfnProc), now, pt};
        // Periods that passed unnoticed make one message, not a burst.
        if (remove) t.m_dwLast = now;
        return true;
    }
    return false;
}

void TimersRunSystem() {
    CaretTick();
}

void TimersOnWindowGone(HWND hWnd) {
    auto& list = AllTimers().m_list;
    list.erase(std::remove_if(list.begin(), list.end(), [hWnd](const Timer& t) { return t.m_hWnd == hWnd; }),
               list.end());
}

void TimersResetForTests() {
    AllTimers().m_list.clear();
}
