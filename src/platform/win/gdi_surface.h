// A 32-bit XRGB pixel surface (0x00RRGGBB per pixel) that device contexts draw into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/types.h"

struct GdiSurface {
    int m_cx = 0;
    int m_cy = 0;
    bool m_bMono = false;  // a one-bit bitmap: every pixel is 0x000000 or 0xFFFFFF
    uint32_t* m_pBits = nullptr;
    ptrdiff_t m_nStride = 0;  // in pixels; negative for bottom-up memory
    std::vector<uint32_t> m_own;

    // Allocates and clears the pixels (zero-sized surfaces are allowed and hold nothing).
    bool Allocate(int cx, int cy, uint32_t fill = 0);
    uint32_t* Row(int y) { return m_pBits + y * m_nStride; }
    const uint32_t* Row(int y) const { return m_pBits + y * m_nStride; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_cx && y < m_cy; }
};

// COLORREF (0x00BBGGRR) to and from the surface's pixel format.
inline uint32_t ColorToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF PixelToColor(uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
// A colour as a monochrome surface shows it: light colours become white, dark ones black.
inline uint32_t MonoPixel(uint32_t p) {
    unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum >= 384 ? 0xFFFFFFu : 0u;
}
