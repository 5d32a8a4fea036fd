// Drawing objects on a device through a draw scale. The painting itself belongs to the drawing
// code's painting; these keep the interface the frames draw through.
#include <algorithm>

#include "drawing/draw_obj.h"
#include "model/base/mem_helpers.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

// Minimal until the drawing code paints: a line object mapped onto the rectangle runs from its
// top-left to its bottom-right corner and is drawn with its pen's colour and width (the separators
// of note, header and footer areas); the other kinds and the shadow pass draw nothing.
void TLDrawObj::DrawAt(CDC* pDC, int left, int top, int right, int bottom, TLDrawScale* scale, int mode) {
    if (!pDC || !pDC->m_hDC || !scale || mode == 2 || m_nObjKind != DRAW_LINE || m_pen.m_nStyle <= 0) return;
    POINT from{left, top}, to{right, bottom};
    scale->TwipsToDevicePoint(&from, true);
    scale->TwipsToDevicePoint(&to, true);
    const int width = std::max(MulDiv(m_pen.m_nWidth, scale->m_nZoom * scale->m_nDpiY, 144000), 1);
    HPEN pen = CreatePen(PS_SOLID, width, m_pen.m_crLine);
    HGDIOBJ old = SelectObject(pDC->m_hDC, pen);
    MoveToEx(pDC->m_hDC, from.x, from.y, nullptr);
    LineTo(pDC->m_hDC, to.x, to.y);
    SelectObject(pDC->m_hDC, old);
    DeleteObject(pen);
}

// Minimal until the drawing code paints: the outline of lines and rectangles in the pen's colour
// and width, dashed styles as the device's dashes, the multi-line styles as one solid line; no
// fill, shadow, caps or arrow heads.
void TLDrawObj::Draw(CDC* pDC) {
    if (!pDC || m_pen.m_nStyle <= 0) return;
    static const int kPenStyles[6] = {PS_NULL, PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    int style = m_pen.m_nStyle < 6 ? kPenStyles[m_pen.m_nStyle] : PS_SOLID;
    HDC dc = pDC->m_hDC;
    HPEN pen = CreatePen(style, std::max(m_pen.m_nWidth, 1), m_pen.m_crLine);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    if (m_nObjKind == DRAW_RECTANGLE || m_nObjKind == DRAW_ROUNDRECT) {
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(
            dc, std::min(m_rcLogical.left, m_rcLogical.right), std::min(m_rcLogical.top, m_rcLogical.bottom),
            std::max(m_rcLogical.left, m_rcLogical.right), std::max(m_rcLogical.top, m_rcLogical.bottom));
        SelectObject(dc, oldBrush);
    } else if (m_pPoints && m_nPoints > 1) {
        MoveToEx(dc, m_pPoints[0].x, m_pPoints[0].y, nullptr);
        for (int i = 1; i < m_nPoints; ++i) LineTo(dc, m_pPoints[i].x, m_pPoints[i].y);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}
