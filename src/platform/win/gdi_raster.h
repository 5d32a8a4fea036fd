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
// Sets n pixels from p to one value. Long runs go to the C library's wide-character fill, whose
// vector loops write a page-wide row in a few dozen steps; short ones (table lines, pen spans) are
// cheaper written here.
void GdiFillLongPixels(uint32_t* p, LONG n, uint32_t value);
inline void GdiFillPixels(uint32_t* p, LONG n, uint32_t value) {
    if (n >= 32) return GdiFillLongPixels(p, n, value);
    for (LONG i = 0; i < n; ++i) p[i] = value;
}
GdiInk GdiSolidInk(GdiDC* dc, COLORREF color);
// False for the null brush, which paints nothing.
bool GdiBrushInk(GdiDC* dc, const GdiBrush& brush, GdiInk& ink);

// Paints spans of one ink under a DC's clip. It looks up the clip, the surface and the ink's form
// once, so that a shape's rows cost a row fill each; rows may come in any order. The DC's clip and
// surface must not change while it is in use.
class GdiSpanFiller {
  public:
    GdiSpanFiller(GdiDC* dc, const GdiInk& ink);
    // Paints [x1, x2) of row y.
    void Fill(LONG y, LONG x1, LONG x2);
    // Paints [x1, x2) of the rows from top to bottom (exclusive), as Fill would each.
    void FillRows(LONG top, LONG bottom, LONG x1, LONG x2);
    // Paints column x of the rows from top to bottom (exclusive), as FillRows would: the dashes of
    // an upright styled line are many such short columns.
    void FillColumn(LONG x, LONG top, LONG bottom);
    // The clip's bounding box: rows outside it paint nothing.
    const RECT& ClipBox() const { return m_box; }

  private:
    void Paint(uint32_t* row, LONG y, LONG a, LONG b);

    const GdiRegion& m_clip;
    GdiSurface* m_pSurface;
    GdiInk m_ink;
    RECT m_box;
    bool m_bSimpleClip;
    bool m_bMono;
    bool m_bPlainCopy;  // a solid colour copied over the destination
    uint32_t m_nPlain;
    size_t m_nBand = 0;  // the clip band of the last row, where the next one usually is
};

void GdiFillSpan(GdiDC* dc, LONG y, LONG x1, LONG x2, const GdiInk& ink);
// Paints the rows of a device rectangle, each as GdiFillSpan would.
void GdiFillRows(GdiDC* dc, const RECT& d, const GdiInk& ink);
void GdiFillRegion(GdiDC* dc, const GdiRegion& rgn, const GdiInk& ink);
// Strokes a path with the selected pen; thin pens leave out the last point of an open path.
void GdiStrokePath(GdiDC* dc, const POINT* pts, int count, bool closed);
