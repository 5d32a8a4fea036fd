// The screen's pixels over a rectangle, as the windows on it are painted at the moment.
#pragma once

#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/user.h"

// Row by row, over r in screen coordinates.
inline std::vector<COLORREF> ScreenPixels(const RECT& r) {
    std::vector<COLORREF> pixels;
    HDC hdc = GetDC(nullptr);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(hdc, x, y));
    ReleaseDC(nullptr, hdc);
    return pixels;
}
