// A clean window system on a small headless screen, a manual clock, a window class that logs its
// messages, and scripted input for modal loops.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/user.h"

struct LoggedMsg {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class UserTest : public ::testing::Test {
  protected:
    static constexpr LPCWSTR kClass = u"TestWnd";
    static constexpr LPCWSTR kDblClass = u"TestDblWnd";

    void SetUp() override {
        UserResetForTests();
        auto host = std::make_unique<HeadlessHost>(320, 240);
        m_pHost = host.get();
        m_prevHost = HostSet(std::move(host));
        m_pHost->SetIdleHandler([this] { return RunScriptStep(); });
        s_pCurrent = this;
        for (LPCWSTR name : {kClass, kDblClass}) {
            WNDCLASSW wc{};
            if (GetClassInfoW(nullptr, name, &wc)) continue;
            wc.style = name == kDblClass ? CS_DBLCLKS : 0;
            wc.lpfnWndProc = Proc;
            wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
            wc.lpszClassName = name;
            RegisterClassW(&wc);
        }
    }

    void TearDown() override {
        // A test's hook may refer to the locals of its body, gone by now: the windows are torn down
        // without it.
        m_hook = nullptr;
        UserResetForTests();
        s_pCurrent = nullptr;
        HostSet(std::move(m_prevHost));
    }

    // A window of the logging class; fill paints its client area in that colour on WM_PAINT.
    HWND Make(DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, UINT id = 0,
              LPCWSTR cls = kClass) {
        return CreateWindowExW(0, cls, u"w", style, x, y, cx, cy, parent,
                               reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    }

    void SetFill(HWND h, COLORREF c) { m_fills.push_back({h, c}); }

    // Messages that a window received, in order, optionally only of one kind.
    std::vector<LoggedMsg> Logged(UINT msg = 0, HWND h = nullptr) const {
        std::vector<LoggedMsg> out;
        for (const LoggedMsg& m : m_log)
            if ((!msg || m.msg == msg) && (!h || m.hwnd == h)) out.push_back(m);
        return out;
    }
    int Count(UINT msg, HWND h = nullptr) const { return static_cast<int>(Logged(msg, h).size()); }

    COLORREF Pixel(int x, int y) const {
        return PixelToColor(const_cast<HeadlessHost*>(m_pHost)->Screen().Row(y)[x] & 0xFFFFFF);
    }

    // Steps that run one at a time whenever a loop runs out of messages.
    void Script(std::vector<std::function<void()>> steps) {
        for (auto& s : steps) m_script.push_back(std::move(s));
    }

    // The hook sees every message first; returning true means handled with *result.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> m_hook;
    std::vector<LoggedMsg> m_log;
    HeadlessHost* m_pHost = nullptr;
    ManualClock m_clock;

  private:
    bool RunScriptStep() {
        if (m_script.empty()) return false;
        auto step = std::move(m_script.front());
        m_script.pop_front();
        step();
        return true;
    }

    static LRESULT Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
        UserTest* t = s_pCurrent;
        if (!t) return DefWindowProcW(h, msg, wParam, lParam);
        t->m_log.push_back(LoggedMsg{h, msg, wParam, lParam});
        LRESULT result = 0;
        if (t->m_hook && t->m_hook(h, msg, wParam, lParam, &result)) return result;
        if (msg == WM_PAINT)
            for (auto& [fh, color] : t->m_fills)
                if (fh == h) {
                    PAINTSTRUCT ps;
                    HDC hdc = BeginPaint(h, &ps);
                    RECT r;
                    GetClientRect(h, &r);
                    HBRUSH b = CreateSolidBrush(color);
                    FillRect(hdc, &r, b);
                    DeleteObject(b);
                    EndPaint(h, &ps);
                    return 0;
                }
        return DefWindowProcW(h, msg, wParam, lParam);
    }

    inline static UserTest* s_pCurrent = nullptr;
    std::unique_ptr<Host> m_prevHost;
    std::deque<std::function<void()>> m_script;
    std::vector<std::pair<HWND, COLORREF>> m_fills;
};
