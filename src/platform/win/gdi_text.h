// Text output shared by the text functions.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/gdi_dc.h"
#include "platform/win/gdi_font.h"

class GdiRegion;
struct GdiSurface;

// What the glyphs of one text output are drawn with: the surface, its clip region, an extra device
// rectangle, and the colour with the way it meets the pixels (a blend of the grey levels for a copy
// pen on a colour surface, else the raster operation wherever a glyph is at least half covered).
struct GdiGlyphInk {
    GdiSurface* m_pSurface = nullptr;
    const GdiRegion* m_pRegion = nullptr;
    RECT m_clip{};
    bool m_bClip = false;
    bool m_bMono = false;
    bool m_bBlend = false;
    uint32_t m_color = 0;  // pixel format
    int m_nRop2 = 0;
    const uint32_t* m_pOverWhite = nullptr;  // blending: the colour over white at each grey level
};

// The realised font selected into the DC.
GdiFontInstance* GdiDCFont(GdiDC* dc);
// The advance of every UTF-16 unit; the second unit of a surrogate pair advances by 0.
std::vector<int> GdiTextAdvances(GdiFontInstance* font, LPCWSTR text, int count);
// Draws text at a logical point; advances (one per unit) may be null. clip is an extra logical
// rectangle, or null.
void GdiDrawText(GdiDC* dc, int x, int y, LPCWSTR text, int count, const int* advances, const RECT* clip);
// The ink for the DC's surface and clip; clip is a device rectangle or null.
GdiGlyphInk GdiGlyphInkFor(GdiDC* dc, uint32_t color, int rop2, const RECT* clip);
// Draws a glyph's bitmap with its pen at pen (device pixels), turned by q quarter turns
// anticlockwise, walking the clip's spans row by row.
void GdiBlitGlyph(const GdiGlyphInk& ink, const GdiGlyph& glyph, POINT pen, int q);
