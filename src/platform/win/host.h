// Where the screen lives: a desktop window or memory. The window layer draws into the host's screen
// surface and takes its input from the host; the hosts themselves are in platform/host.
#pragma once

#include <memory>
#include <string>

#include "platform/win/gdi_surface.h"
#include "platform/win/types.h"

// A wait without a time limit.
#define INFINITE 0xFFFFFFFF

class Host {
  public:
    virtual ~Host() = default;
    virtual GdiSurface& Screen() = 0;
    virtual bool IsHeadless() const = 0;
    // Turns pending desktop events into input, without waiting.
    virtual void PumpEvents() = 0;
    // Waits up to timeoutMs for input; false when no input can ever come (nothing waits then).
    virtual bool WaitEvents(DWORD timeoutMs) = 0;
    // Shows the screen if it changed since the last time.
    virtual void Present() {}
    // The pointer's shape (null: none) and position.
    virtual void SetCursorShape(HCURSOR) {}
    virtual void WarpPointer(int, int) {}
    // Plain text on the desktop's clipboard.
    virtual bool GetClipboardText(std::u16string&) { return false; }
    virtual void SetClipboardText(const std::u16string&) {}
    // Shows whether the input method gives Hangul or Latin letters, as the device's input panel
    // did beside the screen.
    virtual void ShowInputMode(bool /*hangul*/) {}
};

// The current host; on first use the one the default factory makes.
Host& HostGet();
// Replaces the host (the windows stay; the screen is repainted). Returns the previous one.
std::unique_ptr<Host> HostSet(std::unique_ptr<Host> host);
// The maker of the host that HostGet starts with when none was set, installed once at start-up
// (platform/host/default_host.h). A host needed before then stops the program with a message.
void HostSetDefaultFactory(std::unique_ptr<Host> (*factory)());
