// Painting a drawing object: its geometry, pen, corner radius and shadow offsets go to device units
// for the paint, then the shadow, the fill and the line with its arrow heads are painted through
// one flattened polygon, and everything goes back.
#include <algorithm>
#include <cstdint>

#include "drawing/draw_obj.h"
#include "drawing/fill_painter.h"
#include "drawing/multi_line_pen.h"
#include "drawing/pen_painter.h"
#include "drawing/shade_painter.h"
#include "drawing/solid_pen_scope.h"
#include "drawing/stroke_geometry.h"
#include "geometry/saturate.h"
#include "geometry/thick_bounds.h"
#include "model/base/mem_helpers.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

namespace {

// The pen styles as the painting below tells them apart: 0 draws nothing, 1 is solid, 2 to 5 are
// dashed and 6 to 9 are multi-line.
bool IsMultiLineStyle(int style) {
    return style >= 6 && style <= 9;
}

bool IsDashedStyle(int style) {
    return style >= 2 && style <= 5;
}

// Twips of a frame-relative coordinate to device units of the scale.
int FrameToDevice(int v, int offset, int dpi, int zoom, int origin) {
    // The offset is added before scaling so that rounding happens once. At 96 dpi and zoom 100, v
    // = 7 and offset = 7 give 14 twips and 1 pixel; scaled apart, each 7 would round to 0.
    const int twips = ClampToInt(int64_t(v) + offset);
    return ClampToInt(int64_t(MulDiv(twips, dpi * zoom, 144000)) + origin);
}

// The points reversed for the paint and put back afterwards: the multi-line bands of closed curves
// run the other way round.
struct ReversedPoints {
    POINT* points;
    int count;
    ReversedPoints(POINT* p, int n) : points(p), count(n) { std::reverse(points, points + count); }
    ~ReversedPoints() { std::reverse(points, points + count); }
    // A copy would reverse the same array once more in its destructor and leave it in the wrong
    // order.
    ReversedPoints(const ReversedPoints&) = delete;
    ReversedPoints& operator=(const ReversedPoints&) = delete;
};

}  // namespace

void TLDrawObj::GetScale(int* dpiX, int* dpiY, int* zoom) const {
    *dpiX = m_nDpiX;
    *dpiY = m_nDpiY;
    *zoom = m_nZoom;
}

void TLDrawObj::ResetScale() {
    m_nZoom = m_nDpiX = m_nDpiY = 100;
}

// Works out the dash unit for a line: the device width, held within limits of physical size so
// that dashes stay visible on thin lines and do not grow without end on thick ones. f is the
// resolution with the zoom applied, taken from the coarser axis.
int TLDrawObj::DeviceLineWidth(int width) const {
    const int f = MulDiv(m_nZoom, std::min(m_nDpiX, m_nDpiY), 100);
    // f is a divisor in the next step, so an unset scale has to leave here.
    if (f <= 0) return 1;
    // In hundredths of a millimetre, between 0.2 and 3 mm.
    const int u = std::clamp(MulDiv(MulDiv(width, 1440, f), 254, 144), 20, 300);
    // Back from hundredths of a millimetre to twips and then to device units. At f = 96, a width
    // of 2 is 30 twips or 53 hundredths and comes back as 2; a width of 20 is 529 hundredths, is
    // cut to 300 and comes back as 11.
    return MulDiv(MulDiv(u, 144, 254), f, 1440);
}

void TLDrawObj::ReleasePolygonCache() {
    delete[] m_pPolyCache;
    m_pPolyCache = nullptr;
    m_nPolyCache = 0;
}

// Only the pointer is tested, not whether the polygon still fits the points. Code that changes the
// geometry must either move the cached polygon along or call ReleasePolygonCache first.
void TLDrawObj::EnsurePolygonCache() {
    if (!m_pPolyCache) RebuildPolygonCache();
}

void TLDrawObj::DrawAt(CDC* pDC, int left, int top, int, int, TLDrawScale* scale, int mode) {
    if (!pDC || !pDC->m_hDC || !scale) return;
    const int oldMode = m_nDrawMode;
    m_nDrawMode = mode;
    // A tracking loop holds the geometry in a backup: a paint now would lose it. Connectors,
    // templates and text art paint themselves.
    if (m_bStateSaved || m_nObjKind > DRAW_POLY) return;
    DrawInDeviceUnits(pDC, left, top, scale);
    m_nDrawMode = oldMode;
}

// The geometry, pen width, corner radius and shadow offsets are overwritten with device values for
// the length of one Draw call. The originals are kept in the saved state and in locals, and come
// back from there and not by converting back, which would lose what rounding removed.
void TLDrawObj::DrawInDeviceUnits(CDC* pDC, int left, int top, const TLDrawScale* scale) {
    // DrawStroke and CanDrawSimple look at the styles inside the heads, so these are refreshed
    // from the object's own fields before each paint.
    m_arrowStart.m_nStyle = m_nStartArrow;
    m_arrowEnd.m_nStyle = m_nEndArrow;
    SaveState();
    TLGrapAtt saved;
    GetGrapAtt(&saved);
    const int dpiX = scale->m_nDpiX, dpiY = scale->m_nDpiY, zoom = scale->m_nZoom;
    SetDeviceOrigin(FrameToDevice(left, 0, dpiX, zoom, scale->m_nOriginX),
                    FrameToDevice(top, 0, dpiY, zoom, scale->m_nOriginY));

    const int w0 = m_pen.GetLineWidth(false);
    const int r0 = m_nCornerRadius;
    const short sx0 = m_shade.m_nOffsetX, sy0 = m_shade.m_nOffsetY;
    int sx = sx0, sy = sy0;
    DocToDeviceSize(&sx, &sy);
    // The offset fields are shorts, so a large shadow at a high zoom is held at the limit and does
    // not wrap to the other side.
    m_shade.m_nOffsetX = ClampToShort(sx);
    m_shade.m_nOffsetY = ClampToShort(sy);
    if (w0 != 0) {
        int ww = w0, wh = w0;
        DocToDeviceSize(&ww, &wh);
        // A pen has one width for both axes, so the larger is used, and at least 1: a thin line
        // that scales to 0 still shows. A width of 0 skips this block and stays 0.
        m_pen.m_nWidth = std::max({ww, wh, 1});
        // Has to follow each direct change of m_nWidth, here and when the old width is put back.
        m_pen.UpdateWidthParts();
    }
    int rw = r0, rh = r0;
    DocToDeviceSize(&rw, &rh);
    SetCornerRadius(std::max(rw, rh));
    for (int i = 0; m_pPoints && i < m_nPoints; ++i) {
        m_pPoints[i].x = FrameToDevice(m_pPoints[i].x, left, dpiX, zoom, scale->m_nOriginX);
        m_pPoints[i].y = FrameToDevice(m_pPoints[i].y, top, dpiY, zoom, scale->m_nOriginY);
    }
    // The control points are scaled like the outline points because rounded corners and the
    // upright ellipse are built from them.
    for (POINT& p : m_ptControl) {
        p.x = FrameToDevice(p.x, left, dpiX, zoom, scale->m_nOriginX);
        p.y = FrameToDevice(p.y, top, dpiY, zoom, scale->m_nOriginY);
    }

    Draw(pDC);

    ResetScale();
    m_pen.m_nWidth = w0;
    m_pen.UpdateWidthParts();
    SetCornerRadius(r0);
    m_shade.m_nOffsetX = sx0;
    m_shade.m_nOffsetY = sy0;
    RestoreState();
    ApplyGrapAtt(saved);
}

// Paints from back to front: shadow, fill, line. Mode 0 paints all three and mode 2 only the
// shadow; other modes leave the shadow out, so a caller can paint the shadow in one pass and the
// rest in another.
void TLDrawObj::Draw(CDC* pDC) {
    if (!pDC || !pDC->m_hDC) return;
    const int width = m_pen.GetLineWidth(pDC->IsPrinting() != FALSE);
    m_pen.m_nDashUnit = DeviceLineWidth(width);
    m_shade.m_nDashUnit = m_pen.m_nDashUnit;
    if (m_nDrawMode == 0) {
        DrawShade(pDC);
        DrawFill(pDC);
        DrawStroke(pDC);
    } else if (m_nDrawMode == 2) {
        DrawShade(pDC);
    } else {
        DrawFill(pDC);
        DrawStroke(pDC);
    }
    // The polygon was made from device points, which are about to be replaced by the stored ones,
    // so it must not outlive this paint.
    ReleasePolygonCache();
}

void TLDrawObj::DrawFill(CDC* pDC) {
    if (IsSpecialFill() || m_brush.m_nFillKind == FILL_NONE || m_nObjKind == DRAW_LINE) return;
    // The direct route needs a shape that DrawOutline paints as a filled area. Arcs and pies have
    // no case there, an open polygon is drawn as a mere line, and a transformed ellipse would come
    // out upright; these go through the cached polygon below.
    const bool plain = !m_shade.m_bShown && !m_bTransformed && !pDC->IsPrinting() && m_nObjKind != DRAW_ARC &&
                       m_nObjKind != DRAW_PIE && !(m_nObjKind == DRAW_POLY && !m_bClosed);
    const signed char b = m_brush.m_nPattern;
    if (plain && m_brush.m_nFillKind == FILL_PLAIN && (b == 1 || b == 2)) {
        HDC dc = pDC->m_hDC;
        HBRUSH brush = CreateSolidBrush(b == 1 ? m_brush.m_crFace : m_brush.m_crPattern);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        DrawOutline(pDC);
        // The old pen and brush are selected back first, since GDI does not delete a brush that is
        // still selected into a device context.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
        return;
    }
    EnsurePolygonCache();
    if (m_pPolyCache) FillBrushPolygon(m_brush, pDC, m_pPolyCache, m_nPolyCache);
}

// Moves the outline points and the cached polygon together, so the cache stays valid without
// flattening again. m_ptControl stays where it is; while the shadow is shown, DrawFill and
// DrawStroke do not take the direct route that would read it.
void TLDrawObj::MoveDevicePoints(int dx, int dy) {
    auto move = [dx, dy](POINT* points, int count) {
        for (int i = 0; points && i < count; ++i) {
            points[i].x = ClampToInt(int64_t(points[i].x) + dx);
            points[i].y = ClampToInt(int64_t(points[i].y) + dy);
        }
    };
    move(m_pPoints, m_nPoints);
    move(m_pPolyCache, m_nPolyCache);
}

void TLDrawObj::DrawShade(CDC* pDC) {
    if (!m_shade.m_bShown) return;
    // Built before the move below, so that the polygon travels with the points and serves the
    // shadow's fill and line as well.
    EnsurePolygonCache();
    if (IsSpecialFill()) {
        TLShadeStroke stroke;
        stroke.penStyle = m_pen.m_nStyle;
        stroke.penWidth = m_pen.GetWidthForStyle();
        stroke.closed = m_bClosed != 0;
        stroke.curved = m_bCurved != 0;
        // The leading :: picks the free function; without it the member of the same name would
        // hide it.
        if (m_pPolyCache) ::DrawShade(&m_shade, pDC, m_pPolyCache, m_nPolyCache, stroke);
        return;
    }
    const int dx = m_shade.m_nOffsetX, dy = m_shade.m_nOffsetY;
    MoveDevicePoints(dx, dy);

    // The fill in the shadow's colour and kind; the brush comes back as it was, its list flag too.
    const int kind = m_brush.m_nFillKind;
    const COLORREF pattern = m_brush.m_crPattern, face = m_brush.m_crFace;
    const signed char byte = m_brush.m_nPattern;
    const BYTE flags = m_brush.m_bFlags;
    // An object without a fill keeps FILL_NONE, so only its line casts a shadow. Other kinds
    // become a plain fill, whatever the brush was.
    SetBrush(kind == FILL_NONE ? FILL_NONE : FILL_PLAIN, m_shade.m_crShade, 0xFFFFFF, m_shade.m_nKind);
    DrawFill(pDC);
    m_brush.m_nFillKind = kind;
    m_brush.m_crPattern = pattern;
    m_brush.m_crFace = face;
    m_brush.m_nPattern = byte;
    m_brush.m_bFlags = flags;

    // The line in the shadow's colour and kind; the multi-line styles as a solid line.
    const TLDPen pen = m_pen;
    SetPen(m_pen.m_nStyle < 6 ? m_pen.m_nStyle : 1, m_pen.m_nWidth, m_shade.m_crShade, 0xFFFFFF,
           m_shade.m_nKind, m_pen.m_nAuxValue);
    DrawStroke(pDC);
    m_pen = pen;

    // Undone only after both passes, as the object itself is painted next from the same points and
    // polygon.
    MoveDevicePoints(-dx, -dy);
}

// Gives the index of each end and of the neighbour that sets the head's direction, or false when
// the shape has no free ends. An arc's last point is its centre, so with 5 points the end is 3 and
// its neighbour is 2.
bool TLDrawObj::GetArrowEnds(int* start, int* startNext, int* end, int* endNext) const {
    const int n = m_pPoints ? m_nPoints : 0;
    switch (m_nObjKind) {
        case DRAW_LINE:
            if (n < 2) return false;
            *start = 0, *startNext = 1, *end = 1, *endNext = 0;
            return true;
        case DRAW_ARC:
            if (n < 3) return false;
            *start = 0, *startNext = 1, *end = n - 2, *endNext = n - 3;
            return true;
        case DRAW_POLY:
            if (m_bClosed || n < 2) return false;
            *start = 0, *startNext = 1, *end = n - 1, *endNext = n - 2;
            return true;
        default:
            return false;
    }
}

// The line stops short under an arrow head so that it does not stick out past the tip. The end
// points are changed for the stroke only, and the heads are then painted at the original ends,
// over the line.
void TLDrawObj::DrawStroke(CDC* pDC) {
    if (m_pen.m_nStyle == 0 || m_pen.GetWidthForStyle() == 0 || m_pen.m_nPaintMode == 0) return;
    const bool shown = m_shade.m_bShown != 0;
    int iA = 0, nA = 0, iB = 0, nB = 0;
    const bool arrows = GetArrowEnds(&iA, &nA, &iB, &nB);
    POINT a{}, b{};
    bool shortened = false;
    if (arrows) {
        a = m_pPoints[iA];
        b = m_pPoints[iB];
        const int resolution = MulDiv(m_nDpiX, m_nZoom, 100);
        if (m_arrowStart.m_nStyle != 0) {
            m_arrowStart.SizeFromPen(pDC, m_pen.GetWidthForStyle(), resolution);
            m_arrowStart.ShortenLine(&m_pPoints[iA], m_pPoints[nA]);
        }
        if (m_arrowEnd.m_nStyle != 0) {
            m_arrowEnd.SizeFromPen(pDC, m_pen.GetWidthForStyle(), resolution);
            m_arrowEnd.ShortenLine(&m_pPoints[iB], m_pPoints[nB]);
        }
        // Set only if an end really moved, which spares a second flattening when the heads leave
        // the line as it was.
        shortened = !SamePoint(m_pPoints[iA], a) || !SamePoint(m_pPoints[iB], b);
    }

    // The direct route with a GDI pen. CanDrawSimple turns down arrow heads on lines and open
    // polygons and turns down arcs altogether, so no shortened outline gets here.
    if (!shown && CanDrawSimple() && m_brush.m_nFillKind < 2) {
        const COLORREF colour = m_pen.m_nPaintMode == 2 ? m_pen.m_crLine : m_pen.m_crSecond;
        TLSolidPenScope pen(pDC->m_hDC, m_pen.GetWidthForStyle(), colour);
        DrawOutline(pDC);
    } else {
        // The fill may have left a polygon made from the full-length points; the stroke needs one
        // made from the shortened points.
        if (shortened) ReleasePolygonCache();
        EnsurePolygonCache();
        if (m_pPolyCache) {
            switch (m_nObjKind) {
                case DRAW_LINE:
                    PaintPenOpen(pDC, m_pPolyCache, m_nPolyCache);
                    break;
                case DRAW_RECTANGLE:
                case DRAW_ROUNDRECT:
                    PaintPenClosed(pDC, m_pPolyCache, m_nPolyCache);
                    break;
                case DRAW_ARC:
                    PaintPenArc(pDC, m_pPolyCache, m_nPolyCache);
                    break;
                case DRAW_PIE:
                    PaintPenPie(pDC, m_pPolyCache, m_nPolyCache);
                    break;
                case DRAW_ELLIPSE:
                    PaintPenEllipse(pDC, m_pPolyCache, m_nPolyCache);
                    break;
                case DRAW_POLY:
                    PaintPenPoly(pDC, m_pPolyCache, m_nPolyCache);
                    break;
                default:
                    break;
            }
        }
    }

    if (!arrows) return;
    // The ends go back before the heads are drawn and before the caller moves or restores the
    // points.
    m_pPoints[iA] = a;
    m_pPoints[iB] = b;
    // The other layers flatten the whole outline again.
    if (shortened) ReleasePolygonCache();
    if (m_arrowStart.m_nStyle != 0)
        m_arrowStart.Draw(pDC, a, m_nObjKind == DRAW_LINE ? b : m_pPoints[nA], m_pen, 0);
    if (m_arrowEnd.m_nStyle != 0)
        m_arrowEnd.Draw(pDC, b, m_nObjKind == DRAW_LINE ? a : m_pPoints[nB], m_pen, 0);
}

// Tells whether the line can be left to plain GDI drawing: solid, at most 4 wide, in a shape that
// DrawOutline can draw as it stands. Line and open polygon must have no heads, and a transformed
// box or ellipse needs the polygon route.
bool TLDrawObj::CanDrawSimple() const {
    if (m_pen.m_nStyle != 1 || (m_pen.m_nPaintMode != 1 && m_pen.m_nPaintMode != 2) ||
        m_pen.GetLineWidth(false) > 4)
        return false;
    const bool noArrows = m_arrowStart.m_nStyle == 0 && m_arrowEnd.m_nStyle == 0;
    switch (m_nObjKind) {
        case DRAW_LINE:
            return noArrows;
        case DRAW_RECTANGLE:
        case DRAW_ELLIPSE:
            return !m_bTransformed;
        case DRAW_ROUNDRECT:
            return !m_bTransformed && m_brush.m_nFillKind == FILL_NONE;
        case DRAW_ARC:
        case DRAW_PIE:
            return false;
        case DRAW_POLY:
            return m_bClosed || noArrows;
        default:
            return true;
    }
}

void TLDrawObj::DrawOutline(CDC* pDC) {
    DrawOutlineAt(pDC, 0, 0);
}

// Draws with whatever pen and brush are selected in the device context, which lets DrawFill use it
// for the area and DrawStroke for the line. Arcs and pies are not drawn here.
void TLDrawObj::DrawOutlineAt(CDC* pDC, int dx, int dy) {
    HDC dc = pDC->m_hDC;
    switch (m_nObjKind) {
        case DRAW_LINE:
            if (!m_pPoints || m_nPoints < 2) return;
            MoveToEx(dc, m_pPoints[0].x + dx, m_pPoints[0].y + dy, nullptr);
            LineTo(dc, m_pPoints[1].x + dx, m_pPoints[1].y + dy);
            break;
        case DRAW_RECTANGLE:
        case DRAW_ROUNDRECT:
            EnsurePolygonCache();
            if (m_pPolyCache) Polygon(dc, m_pPolyCache, m_nPolyCache);
            break;
        case DRAW_ELLIPSE:
            // Control points 0 and 2 serve as opposite corners of the box. GDI's ellipse is
            // upright, so this holds only for an object that is not transformed.
            Ellipse(dc, m_ptControl[0].x + dx, m_ptControl[0].y + dy, m_ptControl[2].x + dx,
                    m_ptControl[2].y + dy);
            break;
        case DRAW_POLY:
            EnsurePolygonCache();
            if (!m_pPolyCache) return;
            // Polygon adds the edge from the last point to the first and fills the area; Polyline
            // does neither.
            if (m_bClosed)
                Polygon(dc, m_pPolyCache, m_nPolyCache);
            else
                Polyline(dc, m_pPolyCache, m_nPolyCache);
            break;
        default:
            break;
    }
}

void TLDrawObj::PaintPenOpen(CDC* pDC, POINT* points, int count) {
    PaintPenPolyline(pDC, points, count);
}

void TLDrawObj::PaintPenClosed(CDC* pDC, POINT* points, int count) {
    const int style = m_pen.m_nStyle;
    if (style == 1) {
        TLPenPainter(&m_pen, pDC).DrawSolidClosedPath(points, count);
    } else if (IsDashedStyle(style)) {
        TLPenPainter painter(&m_pen, pDC);
        // Square corners flatten to four points and take dashes along straight sides. More points
        // mean rounded corners, where the round dashes follow an open path, so the side from the
        // last point back to the first is drawn on its own.
        if (count < 5) {
            painter.DrawDashedClosedPath(points, count);
        } else {
            painter.DrawRoundDashedPath(points, count);
            const POINT closing[2] = {points[count - 1], points[0]};
            painter.DrawRoundDashedPath(closing, 2);
        }
    } else if (IsMultiLineStyle(style)) {
        if (m_nCornerRadius == 0) {
            DrawMultiLineClosed(m_pen, pDC, points, count);
        } else {
            // Lives to the end of this block, so the shared polygon is in its old order again
            // before anything else reads it.
            ReversedPoints reversed(points, count);
            DrawMultiLineClosed(m_pen, pDC, points, count);
        }
    }
}

void TLDrawObj::PaintPenLine(CDC* pDC, POINT* points, int count) {
    // Every style but solid in round dashes (the callers pass styles 0 to 5).
    const int style = m_pen.m_nStyle;
    if (style == 1)
        TLPenPainter(&m_pen, pDC).DrawRoundPath(points, count);
    else
        TLPenPainter(&m_pen, pDC).DrawRoundDashedPath(points, count);
}

void TLDrawObj::PaintPenArc(CDC* pDC, POINT* points, int count) {
    // The last point is the centre.
    const int n = count - 1;
    // Without the centre a curve needs two points to have a direction at all.
    if (n < 2) return;
    const int style = m_pen.m_nStyle;
    if (style >= 0 && style <= 5) {
        PaintPenLine(pDC, points, n);
    } else if (IsMultiLineStyle(style)) {
        // Only the curve is reversed. The centre stays last, where PaintPenPie looks for it after
        // this call.
        ReversedPoints reversed(points, n);
        DrawMultiLine(m_pen, pDC, points, n);
    }
}

void TLDrawObj::PaintPenPie(CDC* pDC, POINT* points, int count) {
    PaintPenArc(pDC, points, count);
    if (count < 3) return;
    // One stroke from the start of the curve through the centre to its end, so the two radii join
    // at the centre. With 10 points these are points 0, 9 and 8. It is drawn the same way for each
    // pen style.
    const POINT radii[3] = {points[0], points[count - 1], points[count - 2]};
    TLPenPainter painter(&m_pen, pDC);
    painter.BeginPaint();
    painter.DrawRoundPolyline(radii, 3);
    painter.EndPaint();
}

void TLDrawObj::PaintPenEllipse(CDC* pDC, POINT* points, int count) {
    const int style = m_pen.m_nStyle;
    if (style >= 0 && style <= 5) {
        PaintPenLine(pDC, points, count);
    } else if (IsMultiLineStyle(style)) {
        ReversedPoints reversed(points, count);
        DrawMultiLineClosed(m_pen, pDC, points, count);
    }
}

void TLDrawObj::PaintPenPoly(CDC* pDC, POINT* points, int count) {
    // A two-point polygon is stroked twice, as it always was.
    if (m_nPoints == 2) PaintPenPolyline(pDC, points, count);
    if (!m_bClosed) {
        if (m_bCurved)
            PaintPenCurve(pDC, points, count);
        else
            PaintPenPolyline(pDC, points, count);
    } else if (m_bCurved) {
        PaintPenCurveClosed(pDC, points, count);
    } else {
        PaintPenPolygon(pDC, points, count);
    }
}

void TLDrawObj::PaintPenPolyline(CDC* pDC, POINT* points, int count) {
    StrokeOpenPath(m_pen, pDC, points, count);
}

// Takes the pen as an argument, so it can stroke with a pen other than the object's own. A style
// outside 1 to 9 draws nothing.
void TLDrawObj::StrokeOpenPath(TLDPen& pen, CDC* pDC, const POINT* points, int count) {
    if (!points || count < 1) return;
    const int style = pen.m_nStyle;
    if (style == 1)
        TLPenPainter(&pen, pDC).DrawSolidPath(points, count);
    else if (IsDashedStyle(style))
        TLPenPainter(&pen, pDC).DrawDashedPath(points, count);
    else if (IsMultiLineStyle(style))
        DrawMultiLine(pen, pDC, points, count);
}

void TLDrawObj::PaintPenPolygon(CDC* pDC, POINT* points, int count) {
    PaintPenByStyle(pDC, points, count, &TLPenPainter::DrawSolidClosedPath,
                    &TLPenPainter::DrawDashedClosedPath, DrawMultiLineClosed);
}

void TLDrawObj::PaintPenCurve(CDC* pDC, POINT* points, int count) {
    if (!points || count < 1) return;
    PaintPenByStyle(pDC, points, count, &TLPenPainter::DrawRoundPath, &TLPenPainter::DrawRoundDashedPath,
                    DrawMultiLine);
}

// Solid and dashed styles use the same round path as an open curve; only the multi-line styles get
// a closed variant.
void TLDrawObj::PaintPenCurveClosed(CDC* pDC, POINT* points, int count) {
    PaintPenByStyle(pDC, points, count, &TLPenPainter::DrawRoundPath, &TLPenPainter::DrawRoundDashedPath,
                    DrawMultiLineClosed);
}

// Picks one of three routines by pen style, so each shape has only to name its own. A null multi
// is allowed and leaves the multi-line styles undrawn.
void TLDrawObj::PaintPenByStyle(CDC* pDC, POINT* points, int count, PenPath solid, PenPath dashed,
                                MultiLinePath multi) {
    const int style = m_pen.m_nStyle;
    if (style == 1)
        (TLPenPainter(&m_pen, pDC).*solid)(points, count);
    else if (IsDashedStyle(style))
        (TLPenPainter(&m_pen, pDC).*dashed)(points, count);
    else if (IsMultiLineStyle(style) && multi)
        multi(m_pen, pDC, points, count);
}

void TLDrawObj::GetStrokeBounds(RECT* out) {
    int w = m_pen.GetWidthForStyle();
    // Multi-line styles take a wider margin: a width of 4 becomes 72. The other styles use the
    // width unchanged.
    if (m_pen.m_nStyle >= 6) w = MulDiv(w + 1, 1440, 100);
    const int n = m_pPoints ? m_nPoints : 0;
    RECT r = ThickLineBounds(m_pPoints, n, w);
    // The heads are taken in where they are painted: an arc's end is its point before the centre.
    int start = 0, startNext = 0, end = 0, endNext = 0;
    if (GetArrowEnds(&start, &startNext, &end, &endNext)) {
        RECT head;
        if (m_arrowStart.m_nStyle != 0) {
            m_arrowStart.GetBounds(&head, m_pPoints[start], m_pPoints[startNext], m_pen.GetWidthForStyle());
            // Two opposite corners are enough to take in the whole box of the head.
            ExtendRectByPoint(&r, POINT{head.left, head.top});
            ExtendRectByPoint(&r, POINT{head.right, head.bottom});
        }
        if (m_arrowEnd.m_nStyle != 0) {
            m_arrowEnd.GetBounds(&head, m_pPoints[end], m_pPoints[endNext], m_pen.GetWidthForStyle());
            ExtendRectByPoint(&r, POINT{head.left, head.top});
            ExtendRectByPoint(&r, POINT{head.right, head.bottom});
        }
    }
    *out = r;
}
