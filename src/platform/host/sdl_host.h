// The screen in an SDL2 desktop window: the window's client area is the screen; key, pointer and
// window events become the platform's input.
#pragma once

#include <map>
#include <memory>

#include "platform/win/host.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

class SdlHost : public Host {
  public:
    // Null when SDL cannot open a display.
    static std::unique_ptr<SdlHost> Create(int cx, int cy);
    ~SdlHost() override;

    GdiSurface& Screen() override { return m_screen; }
    bool IsHeadless() const override { return false; }
    void PumpEvents() override;
    bool WaitEvents(DWORD timeoutMs) override;
    void Present() override;
    void SetCursorShape(HCURSOR cursor) override;
    void WarpPointer(int x, int y) override;
    bool GetClipboardText(std::u16string& out) override;
    void SetClipboardText(const std::u16string& text) override;
    void ShowInputMode(bool hangul) override;

    SDL_Window* Window() const { return m_pWindow; }
    // Turns one SDL event into input (public for the smoke test).
    void HandleEvent(const SDL_Event& e);

  private:
    SdlHost() = default;
    void Resize(int cx, int cy);

    SDL_Window* m_pWindow = nullptr;
    GdiSurface m_screen;
    unsigned m_nShownGeneration = ~0u;
    std::map<HCURSOR, SDL_Cursor*> m_cursors;
};

// The platform's virtual-key code and set-1 scan code of an SDL key (0 when it has none).
UINT SdlKeyToVirtualKey(int scancode, int keycode);
UINT VirtualKeyToScanCode(UINT vk);
