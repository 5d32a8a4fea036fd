#include "drawing/fill_painter.h"

#include "geometry/pattern_bits.h"
#include "model/format/dbrush.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

bool PaintPolygonRuns(CDC* dc, const POINT* points, const int* runs, int runCount) {
    for (int i = 0; i < runCount; ++i) {
        if (!Polygon(dc->m_hDC, points, runs[i])) return false;
        points += runs[i];
    }
    return true;
}

namespace {

// The plain fill by the fill pattern byte b: 0 nothing, 1 the face colour, 2 (or a negative byte)
// the pattern colour, b >= 3 pattern b - 1 in the pattern colour on the face colour.
void FillBrushPlain(const TLDBrush& brush, CDC* dc, const POINT* points, const int* runs, int runCount) {
    const int b = brush.m_nPattern;
    if (b == 0) return;
    HDC h = dc->m_hDC;
    HBRUSH fill = nullptr;
    if (b < 3)
        fill = CreateSolidBrush(b == 1 ? brush.m_crFace : brush.m_crPattern);
    else
        fill = CreatePatternIndexBrush(b - 1, dc->IsPrinting() != FALSE);
    // A pattern number beyond the table has nothing to paint.
    if (!fill) return;
    // The fill puts back what it selects; a printer's record keeps it in a saved state of its own.
    const int saved = dc->IsPrinting() ? SaveDC(h) : 0;
    HGDIOBJ oldPen = SelectObject(h, GetStockObject(NULL_PEN));
    COLORREF oldText = 0, oldBk = 0;
    if (b >= 3) {
        oldText = SetTextColor(h, brush.m_crPattern);
        oldBk = SetBkColor(h, brush.m_crFace);
    }
    HGDIOBJ oldBrush = SelectObject(h, fill);
    PaintPolygonRuns(dc, points, runs, runCount);
    SelectObject(h, oldBrush);
    if (b >= 3) {
        SetTextColor(h, oldText);
        SetBkColor(h, oldBk);
    }
    DeleteObject(fill);
    SelectObject(h, oldPen);
    if (saved) RestoreDC(h, saved);
}

}  // namespace

void FillBrushRuns(const TLDBrush& brush, CDC* dc, const POINT* points, const int* runs, int runCount) {
    if (!dc || !dc->m_hDC || !points || !runs || runCount < 1) return;
    if (brush.m_nFillKind == FILL_PLAIN) FillBrushPlain(brush, dc, points, runs, runCount);
}

void FillBrushPolygon(const TLDBrush& brush, CDC* dc, const POINT* points, int count) {
    FillBrushRuns(brush, dc, points, &count, 1);
}

void FillBrushRect(const TLDBrush& brush, CDC* dc, int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) return;
    const POINT corners[4] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
    FillBrushPolygon(brush, dc, corners, 4);
}
