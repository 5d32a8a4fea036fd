// A memory DC on a white colour bitmap, for drawing tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"

// Tests draw through dc() with ordinary GDI calls, then read the result straight from the
// surface's rows, so a clip or raster operation left set in the DC does not affect what the
// reading methods report.
class TestCanvas {
  public:
    TestCanvas(int cx, int cy) {
        m_hdc = CreateCompatibleDC(nullptr);
        m_hbm = CreateCompatibleBitmap(nullptr, cx, cy);
        m_old = SelectObject(m_hdc, m_hbm);
        RECT r{0, 0, cx, cy};
        FillRect(m_hdc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~TestCanvas() {
        // Putting the old bitmap back first leaves m_hbm out of the DC when it is deleted.
        SelectObject(m_hdc, m_old);
        DeleteObject(m_hbm);
        DeleteDC(m_hdc);
    }
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    HDC dc() const { return m_hdc; }
    GdiSurface& surface() const { return *GdiGetSurface(m_hdc); }
    // Rows are joined top to bottom without padding, so pixel (x, y) is at index y * m_cx + x.
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < surface().m_cy; ++y)
            out.insert(out.end(), surface().Row(y), surface().Row(y) + surface().m_cx);
        return out;
    }
    // The coordinates must lie inside the bitmap.
    COLORREF At(int x, int y) const { return PixelToColor(surface().Row(y)[x]); }
    // Pixels that are not white.
    int Ink() const {
        int n = 0;
        for (uint32_t p : Pixels()) n += p != 0xFFFFFF;
        return n;
    }
    // Bounding box of the pixels that are not white (empty when there are none).
    RECT InkBox() const {
        // The box starts inside out so that the first inked pixel sets all four sides: a lone
        // pixel at (3, 5) gives {3, 5, 4, 6}.
        RECT r{surface().m_cx, surface().m_cy, 0, 0};
        for (int y = 0; y < surface().m_cy; ++y)
            for (int x = 0; x < surface().m_cx; ++x)
                if (surface().Row(y)[x] != 0xFFFFFF) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        if (r.right == 0) r = RECT{0, 0, 0, 0};
        return r;
    }

  private:
    HDC m_hdc;
    HBITMAP m_hbm;
    HGDIOBJ m_old;
};
