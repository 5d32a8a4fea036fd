// The pixels a window's client area shows on the headless screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/gdi_surface.h"
#include "platform/win/host.h"
#include "platform/win/user.h"

// The client area as shown, row after row, the caret hidden while it is read.
inline std::vector<uint32_t> ShownClientPixels(HWND hwnd) {
    HideCaret(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    std::vector<uint32_t> out;
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        POINT pt = {rc.left, y};
        ClientToScreen(hwnd, &pt);
        const uint32_t* row = HostGet().Screen().Row(pt.y);
        out.insert(out.end(), row + pt.x, row + pt.x + (rc.right - rc.left));
    }
    ShowCaret(hwnd);
    return out;
}
