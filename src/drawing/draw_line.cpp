// The straight line's own painting: a shadow line at the shadow's offset, then the line, its ends
// shortened while the arrow heads are drawn on them. Separator lines, table borders and previews
// paint through it too.
#include <algorithm>
#include <vector>

#include "drawing/draw_obj.h"
#include "model/base/mem_helpers.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"

namespace {

bool IsPrintingDC(CDC* pDC) {
    return pDC->IsPrinting() != FALSE;
}

// A twips length in device units along one axis of the scale.
int LineDeviceLength(int v, int dpi, int zoom) {
    // 144000 is 1440 twips to the inch times 100 percent: 720 twips at 96 dpi and zoom 200 give
    // 720 * 19200 / 144000 = 96.
    return MulDiv(v, zoom * dpi, 144000);
}

}  // namespace

void TLDrawLine::Draw(CDC* pDC) {
    if (!pDC || !pDC->m_hDC) return;
    DrawLineWith(pDC, m_pPoints, m_pPoints ? m_nPoints : 0, m_pen, m_brush, m_shade);
}

// Paints at another place and scale with copies of the pen, shadow and points in device units, so
// the line's own stay unconverted. The attributes fetched at the start are put back at the end.
void TLDrawLine::DrawAt(CDC* pDC, int left, int top, int right, int bottom, TLDrawScale* scale, int) {
    if (!pDC || !pDC->m_hDC || !scale) return;
    TLGrapAtt saved;
    GetGrapAtt(&saved);
    m_arrowStart.m_nStyle = m_nStartArrow;
    m_arrowEnd.m_nStyle = m_nEndArrow;
    RECT device = {left, top, right, bottom};
    scale->TwipsToDeviceRect(&device, true);
    const int dpiX = scale->m_nDpiX, dpiY = scale->m_nDpiY, zoom = scale->m_nZoom;
    SetDeviceOrigin(device.left, device.top);

    TLDPen pen;
    pen.CopyFrom(m_pen);
    const int style = pen.m_nStyle;
    const bool multi = style >= 6 && style <= 9;
    if (style != 0 && (multi || pen.m_nWidth != 0)) {
        const int w = pen.GetLineWidth(false);
        // The wider of the two axes counts, and at least 1: 10 twips at 96 dpi and zoom 50 round
        // to 0, and the width would be lost.
        pen.m_nWidth = std::max({LineDeviceLength(w, dpiX, zoom), LineDeviceLength(w, dpiY, zoom), 1});
        pen.UpdateWidthParts();
    }
    TLDShade shade;
    shade.m_crShade = m_shade.m_crShade;
    shade.m_nKind = m_shade.m_nKind;
    shade.m_bShown = m_shade.m_bShown;
    shade.m_nOffsetX = m_shade.m_nOffsetX;
    shade.m_nOffsetY = m_shade.m_nOffsetY;
    if (shade.m_nOffsetX != 0 || shade.m_nOffsetY != 0) {
        shade.m_nOffsetX = short(LineDeviceLength(shade.m_nOffsetX, dpiX, zoom));
        shade.m_nOffsetY = short(LineDeviceLength(shade.m_nOffsetY, dpiY, zoom));
    }
    const int n = m_pPoints ? m_nPoints : 0;
    std::vector<POINT> points(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        points[size_t(i)] = {device.left + LineDeviceLength(m_pPoints[i].x, dpiX, zoom),
                             device.top + LineDeviceLength(m_pPoints[i].y, dpiY, zoom)};
    DrawLineWith(pDC, points.data(), n, pen, m_brush, shade);
    ApplyGrapAtt(saved);
}

void TLDrawLine::DrawLineWith(CDC* pDC, POINT* points, int count, TLDPen& pen, const TLDBrush& brush,
                              TLDShade& shade) {
    // DrawLineShadow reads the dash unit from the pen, so it is set before both calls; the shadow
    // goes first so that the line lies over it.
    pen.m_nDashUnit = DeviceLineWidth(pen.GetLineWidth(IsPrintingDC(pDC)));
    shade.m_nDashUnit = pen.m_nDashUnit;
    DrawLineShadow(pDC, points, count, pen, brush, shade);
    DrawLineStroke(pDC, points, count, pen);
}

void TLDrawLine::DrawLineShadow(CDC* pDC, POINT* points, int count, const TLDPen& pen, const TLDBrush&,
                                const TLDShade& shade) {
    if (!shade.m_bShown || !points || count < 1) return;
    const int dx = shade.m_nOffsetX, dy = shade.m_nOffsetY;
    // The caller's points are moved in place and moved back after the stroke, which works because
    // DrawLineStroke leaves both ends as it found them.
    auto offset = [&](int sign) {
        for (int i = 0; i < count; ++i) {
            points[i].x += sign * dx;
            points[i].y += sign * dy;
        }
    };
    offset(1);
    TLDPen shadow;
    shadow.CopyFrom(pen);
    shadow.m_crLine = shadow.m_crSecond = shade.m_crShade;
    shadow.m_nPaintMode = shade.m_nKind;
    shadow.m_nWidth = pen.GetLineWidth(IsPrintingDC(pDC));
    shadow.UpdateWidthParts();
    // The width was taken from the line's own pen above, so the shadow keeps it when style 6 or
    // higher is replaced by style 1.
    if (pen.m_nStyle >= 6) shadow.m_nStyle = 1;
    shadow.m_nDashUnit = pen.m_nDashUnit;
    DrawLineStroke(pDC, points, count, shadow);
    offset(-1);
}

void TLDrawLine::DrawLineStroke(CDC* pDC, POINT* points, int count, TLDPen& pen) {
    // The line's own pen decides, also for the shadow's pen.
    if (m_pen.m_nStyle == 0 || m_pen.GetLineWidth(false) == 0 || m_pen.m_nPaintMode == 0) return;
    if (!points || count < 2) return;
    // The unshortened ends: the second shortening and both heads aim along the original line, and
    // the points get these values back at the end.
    const POINT a = points[0], b = points[1];
    const int penWidth = pen.GetLineWidth(IsPrintingDC(pDC));
    const int resolution = MulDiv(m_nDpiX, m_nZoom, 100);
    if (m_arrowStart.m_nStyle != 0) {
        // Sizing comes first, as ShortenLine moves the end by the length or width set here.
        m_arrowStart.SizeFromPen(pDC, penWidth, resolution);
        m_arrowStart.ShortenLine(&points[0], b);
    }
    if (m_arrowEnd.m_nStyle != 0) {
        m_arrowEnd.SizeFromPen(pDC, penWidth, resolution);
        m_arrowEnd.ShortenLine(&points[1], a);
    }
    StrokeOpenPath(pen, pDC, points, count);
    // Heads go on after the line, at the original tips. Weight 0 is under 600, so their outlines
    // are 1 unit wide.
    if (m_arrowStart.m_nStyle != 0) m_arrowStart.Draw(pDC, a, b, pen, 0);
    if (m_arrowEnd.m_nStyle != 0) m_arrowEnd.Draw(pDC, b, a, pen, 0);
    points[0] = a;
    points[1] = b;
}
