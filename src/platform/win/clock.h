// The millisecond clock behind GetTickCount, timers, caret blinking and double clicks. Tests put a
// manual clock in its place so that nothing depends on real time.
#pragma once

#include <functional>

#include "platform/win/types.h"

using TickSource = std::function<DWORD()>;

// Installs a source and returns the one it replaces; an empty source restores the real clock.
TickSource SetTickSource(TickSource source);

// While it lives, time stands still except when the test advances it.
class ManualClock {
  public:
    explicit ManualClock(DWORD start = 1000);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(DWORD ms) { m_dwNow += ms; }
    DWORD Now() const { return m_dwNow; }

  private:
    DWORD m_dwNow;
    TickSource m_prev;
};
