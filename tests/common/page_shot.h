// A body page drawn at 96 dpi into a page-sized bitmap: the pixel probe of what a page shows.
#pragma once

#include <string>

#include "common/open_road.h"
#include "platform/win/gdi_device.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/png_io.h"

// Page n (from 1) drawn at 96 dpi into a page-sized bitmap, written as PNG on request.
struct PageShot {
    explicit PageShot(CTalDoc* doc, int n = 1) {
        hdc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(nullptr, kCx, kCy);
        old = SelectObject(hdc, bitmap);
        DrawBodyPage(hdc, doc, n, kCx, kCy);
    }
    ~PageShot() {
        SelectObject(hdc, old);
        DeleteObject(bitmap);
        DeleteDC(hdc);
    }
    PageShot(const PageShot&) = delete;
    PageShot& operator=(const PageShot&) = delete;
    COLORREF Pixel(int x, int y) const { return GetPixel(hdc, x, y); }
    // Dark pixels in the square of side 2r + 1 around (x, y).
    int DarkAround(int x, int y, int r) const {
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const COLORREF c = Pixel(x + dx, y + dy);
                n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 384;
            }
        return n;
    }
    bool Save(const std::string& path) const { return WriteSurfacePng(*GdiGetSurface(hdc), path); }

    static const int kCx = 794, kCy = 1123;
    HDC hdc;
    HBITMAP bitmap;
    HGDIOBJ old;
};
