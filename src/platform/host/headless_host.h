// The screen in memory, for tests and for running without a display. There is no input source:
// tests post input themselves, and a loop that would wait asks the idle handler for more.
#pragma once

#include <functional>
#include <string>

#include "platform/win/host.h"

class HeadlessHost : public Host {
  public:
    HeadlessHost(int cx, int cy);

    GdiSurface& Screen() override { return m_screen; }
    bool IsHeadless() const override { return true; }
    void PumpEvents() override {}
    // Runs the idle handler; false when there is none or it has nothing more to give.
    bool WaitEvents(DWORD timeoutMs) override;
    void SetCursorShape(HCURSOR cursor) override { m_hCursor = cursor; }
    bool GetClipboardText(std::u16string& out) override;
    void SetClipboardText(const std::u16string& text) override;
    void ShowInputMode(bool hangul) override { m_nInputMode = hangul ? 1 : 0; }

    // Called when a loop runs out of messages; returns false when no more input will come.
    void SetIdleHandler(std::function<bool()> handler) { m_idle = std::move(handler); }
    HCURSOR ShownCursor() const { return m_hCursor; }
    // The input mode last shown: 1 Hangul, 0 Latin, -1 none yet.
    int ShownInputMode() const { return m_nInputMode; }

  private:
    GdiSurface m_screen;
    std::function<bool()> m_idle;
    HCURSOR m_hCursor = nullptr;
    int m_nInputMode = -1;
    bool m_bHasText = false;
    std::u16string m_strClipboard;
};
