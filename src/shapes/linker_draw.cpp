// Painting a connector: an open polyline, never filled, its ends shortened for the arrow heads, its
// shadow the same route at the shadow's offset in the shadow's colour.
#include <vector>

#include "model/base/mem_helpers.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "shapes/linker.h"

void TLLinker::Draw(CDC* pDC) {
    if (!pDC || !pDC->m_hDC) return;
    int n = 0;
    POINT* copy = CopyRoutePoints(&n);
    std::vector<POINT> route(copy, copy + (copy ? n : 0));
    delete[] copy;
    if (route.empty() || m_pen.GetLineWidth(false) == 0 || m_pen.m_nPaintMode == 0 || m_pen.m_nStyle == 0)
        return;

    const bool printing = pDC->IsPrinting() != FALSE;
    const int width = m_pen.GetLineWidth(printing);
    m_pen.m_nDashUnit = DeviceLineWidth(width);
    m_shade.m_nDashUnit = m_pen.m_nDashUnit;

    // The heads sit on the ends as they are; the line stops where each head begins.
    const std::vector<POINT> ends = route;
    const bool heads = n >= 2;
    const bool startHead = heads && m_arrowStart.m_nStyle != 0;
    const bool endHead = heads && m_arrowEnd.m_nStyle != 0;
    const int resolution = MulDiv(m_nDpiX, m_nZoom, 100);
    if (startHead) {
        m_arrowStart.SizeFromPen(pDC, width, resolution);
        m_arrowStart.ShortenLine(&route[0], ends[1]);
    }
    if (endHead) {
        m_arrowEnd.SizeFromPen(pDC, width, resolution);
        m_arrowEnd.ShortenLine(&route[size_t(n - 1)], ends[size_t(n - 2)]);
    }
    auto paint = [&](TLDPen& pen, int dx, int dy) {
        std::vector<POINT> moved = route;
        for (POINT& p : moved) p = {p.x + dx, p.y + dy};
        StrokeOpenPath(pen, pDC, moved.data(), n);
        const POINT first = {ends[0].x + dx, ends[0].y + dy};
        const POINT second = {ends[1 % size_t(n)].x + dx, ends[1 % size_t(n)].y + dy};
        const POINT last = {ends[size_t(n - 1)].x + dx, ends[size_t(n - 1)].y + dy};
        const POINT beforeLast = {ends[size_t(n >= 2 ? n - 2 : 0)].x + dx,
                                  ends[size_t(n >= 2 ? n - 2 : 0)].y + dy};
        if (startHead) m_arrowStart.Draw(pDC, first, second, pen, m_nZoom);
        if (endHead) m_arrowEnd.Draw(pDC, last, beforeLast, pen, m_nZoom);
    };
    if (m_shade.m_bShown) {
        TLDPen shadow;
        shadow.CopyFrom(m_pen);
        shadow.m_crLine = shadow.m_crSecond = m_shade.m_crShade;
        shadow.m_nPaintMode = m_shade.m_nKind;
        if (m_pen.m_nStyle > 5) {
            // A multi-line pen's shadow is one solid line of the style's width.
            shadow.m_nStyle = 1;
            shadow.m_nWidth = width;
            shadow.UpdateWidthParts();
        }
        shadow.m_nDashUnit = m_pen.m_nDashUnit;
        paint(shadow, m_shade.m_nOffsetX, m_shade.m_nOffsetY);
    }
    paint(m_pen, 0, 0);
}

void TLLinker::DrawAt(CDC* pDC, int left, int top, int, int, TLDrawScale* scale, int) {
    if (!pDC || !pDC->m_hDC || !scale || m_bStateSaved) return;
    DrawInDeviceUnits(pDC, left, top, scale);
}
