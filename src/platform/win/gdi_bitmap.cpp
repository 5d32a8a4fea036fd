// Bitmaps: one-bit and colour device bitmaps, DIB sections and bitmaps made from DIB bits.
#include <cstring>

#include "platform/win/gdi.h"
#include "platform/win/gdi_dc.h"

namespace {

// The last step of each creator that builds a bitmap here, so a handle exists only for a bitmap
// whose surface and flags are complete. The registry's reference keeps it alive after the
// creator's own pointer is gone.
HBITMAP GdiBitmapRegister(std::shared_ptr<GdiBitmap> bmp) {
    return static_cast<HBITMAP>(GdiRegister(std::move(bmp)));
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits) {
    if (width < 0 || height < 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
    auto bmp = std::make_shared<GdiBitmap>();
    if (!bmp->m_surface.Allocate(width, height)) return nullptr;
    // A one-bit bitmap still stores 32 bits for each pixel; this flag is what makes transfers
    // treat the surface as monochrome.
    bmp->m_surface.m_bMono = bitsPerPixel == 1;
    if (bits) {
        const BYTE* src = static_cast<const BYTE*>(bits);
        if (bitsPerPixel == 1) {
            // Rows of a one-bit device bitmap are padded to 16 bits; a set bit is white.
            size_t stride = static_cast<size_t>((width + 15) / 16) * 2;
            // With a width of 17 the stride is (17 + 15) / 16 * 2 = 4 bytes.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // The highest bit of a byte is the leftmost pixel: x = 10 reads byte 1 with
                    // the mask 0x80 >> 2 = 0x20.
                    bool on =
                        src[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8)] & (0x80 >> (x % 8));
                    bmp->m_surface.Row(y)[x] = on ? 0xFFFFFFu : 0u;
                }
        } else {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const BYTE* p =
                        src +
                        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                    // The bytes come as blue, green, red and form 0x00RRGGBB. The fourth byte is
                    // dropped, because Transfer in gdi_blt.cpp skips a source pixel that has bits
                    // set in its top byte.
                    bmp->m_surface.Row(y)[x] = static_cast<uint32_t>(p[0]) |
                                               (static_cast<uint32_t>(p[1]) << 8) |
                                               (static_cast<uint32_t>(p[2]) << 16);
                }
        }
    }
    return GdiBitmapRegister(bmp);
}

// A null hdc is allowed and gives a colour bitmap, while a handle that is not a DC fails.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    GdiDC* dc = hdc ? GdiGetDC(hdc) : nullptr;
    if (hdc && !dc) return nullptr;
    // As on the device, a bitmap compatible with a memory DC that holds a one-bit bitmap is one-bit too.
    bool mono = dc && dc->m_bMemory && dc->Surface() && dc->Surface()->m_bMono;
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, LPVOID* bits, HANDLE section, DWORD offset) {
    // Cleared ahead of the checks, so that every early return leaves the caller with null.
    if (bits) *bits = nullptr;
    if (!bmi || usage != DIB_RGB_COLORS || section || offset) return nullptr;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    // Only 32-bit DIB sections share their memory with the drawing surface.
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == static_cast<LONG>(0x80000000))
        return nullptr;
    // The lowest LONG was refused above because it has no positive counterpart and negating it
    // would overflow.
    LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    auto bmp = std::make_shared<GdiBitmap>();
    if (!bmp->m_surface.Allocate(h.biWidth, height)) return nullptr;
    bmp->m_bDibSection = true;
    if (h.biHeight > 0) {
        // Bottom-up: the first row in memory is the bottom row.
        bmp->m_surface.m_pBits =
            bmp->m_surface.m_own.data() + static_cast<size_t>(height - 1) * static_cast<size_t>(h.biWidth);
        // For a bitmap 4 wide and 3 high, row 0 starts at pixel 8 and the negative stride leads
        // back to row 2 at pixel 0.
        bmp->m_surface.m_nStride = -h.biWidth;
    }
    // The caller gets the lowest address in both orientations, not m_pBits, which points at the
    // last stored row when the bitmap is bottom-up.
    if (bits) *bits = bmp->m_surface.m_own.data();
    return GdiBitmapRegister(bmp);
}

HBITMAP CreateDIBitmapFromBits(const BITMAPINFO* bmi, LPCVOID bits, size_t bitsSize) {
    if (!bmi || !bits) return nullptr;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    int bpp = h.biBitCount;
    if (h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == static_cast<LONG>(0x80000000))
        return nullptr;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
    LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // Rows are padded to 32 bits: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes. The 64-bit arithmetic keeps the size check below from wrapping around.
    uint64_t stride = ((static_cast<uint64_t>(h.biWidth) * static_cast<uint64_t>(bpp) + 31) / 32) * 4;
    if (stride * static_cast<uint64_t>(height) > bitsSize) return nullptr;
    // A biClrUsed of zero stands for the full palette, for example 16 entries at 4 bits per pixel.
    // More entries than an index can address are refused.
    uint32_t colors = bpp <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << bpp) : 0;
    if (colors > (1u << (bpp <= 8 ? bpp : 0))) return nullptr;
    auto bmp = std::make_shared<GdiBitmap>();
    if (!bmp->m_surface.Allocate(h.biWidth, height)) return nullptr;
    const BYTE* src = static_cast<const BYTE*>(bits);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* row = src + stride * static_cast<uint64_t>(h.biHeight > 0 ? height - 1 - y : y);
        uint32_t* out = bmp->m_surface.Row(y);
        for (LONG x = 0; x < h.biWidth; ++x) {
            uint32_t v = 0;
            if (bpp <= 8) {
                size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bpp);
                // At 4 bits per pixel, x = 3 starts at bit 12: byte 1, shifted by 8 - 4 - 4 = 0,
                // masked with 15, which is the low half.
                unsigned idx = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // An index past the palette stays black instead of reading beyond the table.
                if (idx < colors) {
                    const RGBQUAD& q = bmi->bmiColors[idx];
                    v = (static_cast<uint32_t>(q.rgbRed) << 16) | (static_cast<uint32_t>(q.rgbGreen) << 8) |
                        q.rgbBlue;
                }
            } else {
                const BYTE* p = row + static_cast<size_t>(x) * static_cast<size_t>(bpp / 8);
                v = p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16);
            }
            out[x] = v;
        }
    }
    return GdiBitmapRegister(bmp);
}
