/*
 * Draws an image in the embossed look of a disabled control. A monochrome mask is built from the
 * source pixel by pixel, then blitted twice with a system colour brush: the highlight one pixel
 * right and down, then the shadow in place. The shadow has to come second so that it covers the
 * highlight where the two overlap.
 */
#include "ui/disabled_image.h"

#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace {

// Pattern where the source is black, the destination where it is white.
constexpr DWORD kRopMaskedPattern = 0xB8074A;

}  // namespace

void DrawDisabledImage(CDC* pDC, int x, int y, int cx, int cy, CDC* pSrcDC, int xSrc, int ySrc) {
    if (!pDC || !pSrcDC || cx <= 0 || cy <= 0) return;
    // The mask: black where the image has a pixel of its own, white on its background.
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    HDC hMaskDC = ::CreateCompatibleDC(pDC->m_hDC);
    // Either creation can fail alone, so each handle is freed only if it was made; nothing has
    // been drawn yet.
    if (!hMask || !hMaskDC) {
        if (hMask) ::DeleteObject(hMask);
        if (hMaskDC) ::DeleteDC(hMaskDC);
        return;
    }
    HGDIOBJ hOldMask = ::SelectObject(hMaskDC, hMask);
    ::PatBlt(hMaskDC, 0, 0, cx, cy, WHITENESS);
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    const COLORREF crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF;
    for (int row = 0; row < cy; ++row) {
        for (int col = 0; col < cx; ++col) {
            COLORREF c = ::GetPixel(pSrcDC->m_hDC, xSrc + col, ySrc + row) & 0xFFFFFF;
            if (c != crFace && c != crHighlight) ::SetPixel(hMaskDC, col, row, RGB(0, 0, 0));
        }
    }

    HDC hdc = pDC->m_hDC;
    // A blit from a monochrome bitmap to a colour device turns 0 bits into the text colour and 1
    // bits into the background colour. Black and white keep the mask's meaning for the raster
    // operation whatever the caller had set.
    COLORREF crOldText = ::SetTextColor(hdc, RGB(0, 0, 0));
    COLORREF crOldBk = ::SetBkColor(hdc, RGB(255, 255, 255));
    HGDIOBJ hOldBrush = ::SelectObject(hdc, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    ::BitBlt(hdc, x + 1, y + 1, cx, cy, hMaskDC, 0, 0, kRopMaskedPattern);
    ::SelectObject(hdc, ::GetSysColorBrush(COLOR_BTNSHADOW));
    ::BitBlt(hdc, x, y, cx, cy, hMaskDC, 0, 0, kRopMaskedPattern);
    ::SelectObject(hdc, hOldBrush);
    ::SetTextColor(hdc, crOldText);
    ::SetBkColor(hdc, crOldBk);

    ::SelectObject(hMaskDC, hOldMask);
    ::DeleteDC(hMaskDC);
    ::DeleteObject(hMask);
}
