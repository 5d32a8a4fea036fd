// Pixel writing under a DC's clip: spans, regions and pen strokes in device coordinates.
#pragma once

#include "platform/win/gdi_dc.h"

// What painted pixels get: a solid colour or a tile, combined with the destination by a binary
// raster operation.
struct GdiInk {
    bool m_bPattern = false;
    uint32_t m_pixel = 0;
    const GdiSurface* m_pTile = nullptr;
    uint32_t m_fg = 0;  // a monochrome tile's black pixels
    uint32_t m_bg = 0;  // a monochrome tile's white pixels
    POINT m_org{0, 0};
    int m_nRop2 = R2_COPYPEN;

    uint32_t At(LONG x, LONG y) const;
};

uint32_t GdiApplyRop2(int rop2, uint32_t pen, uint32_t dst);
GdiInk GdiSolidInk(GdiDC* dc, COLORREF color);
// False for the null brush, which paints nothing.
bool GdiBrushInk(GdiDC* dc, const GdiBrush& brush, GdiInk& ink);

void GdiFillSpan(GdiDC* dc, LONG y, LONG x1, LONG x2, const GdiInk& ink);
void GdiFillRegion(GdiDC* dc, const GdiRegion& rgn, const GdiInk& ink);
// Strokes a path with the selected pen; thin pens leave out the last point of an open path.
void GdiStrokePath(GdiDC* dc, const POINT* pts, int count, bool closed);
