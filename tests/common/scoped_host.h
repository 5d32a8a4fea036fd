// A headless screen in place of the current host for a scope; the host before comes back at the end,
// also when an assertion fails on the way.
#pragma once

#include <memory>

#include "platform/host/headless_host.h"
#include "platform/win/host.h"
#include "platform/win/input.h"
#include "platform/win/user.h"

class ScopedHost {
  public:
    // Whether the window system starts clean and is cleaned again before the old host returns, or
    // keeps its windows across the change of screen.
    enum Windows { kResetWindows, kKeepWindows };

    ScopedHost(int cx, int cy, Windows windows = kResetWindows) : m_windows(windows) {
        if (m_windows == kResetWindows) UserResetForTests();
        m_previous = HostSet(std::make_unique<HeadlessHost>(cx, cy));
    }
    ~ScopedHost() {
        if (m_windows == kResetWindows) UserResetForTests();
        HostSet(std::move(m_previous));
    }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

    // A visible top-level window of cx by cy that handles nothing itself.
    static HWND PlainWindow(int cx, int cy) {
        static constexpr LPCWSTR kClass = u"TestPlainWindow";
        WNDCLASSW wc{};
        if (!GetClassInfoW(nullptr, kClass, &wc)) {
            wc.lpfnWndProc = DefWindowProcW;
            wc.lpszClassName = kClass;
            RegisterClassW(&wc);
        }
        return CreateWindowExW(0, kClass, u"", WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
    }

  private:
    Windows m_windows;
    std::unique_ptr<Host> m_previous;
};
