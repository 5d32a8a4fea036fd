// Painting a template: its paths go to device units for the paint, then the shadow, the fill, the
// hatch and the stroke are painted one sub-path at a time; its device polygon and the hit test of
// its rectangle.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/fill_painter.h"
#include "drawing/shade_painter.h"
#include "drawing/solid_pen_scope.h"
#include "geometry/pattern_bits.h"
#include "geometry/saturate.h"
#include "geometry/thick_bounds.h"
#include "model/base/mem_helpers.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "shapes/template.h"

namespace {

// Twips relative to a frame's corner to device units: the corner enters the product once, then the
// scale's device origin.
int TemplateToDevice(int v, int corner, int dpi, int zoom, int origin) {
    // Adding the corner before the conversion means a position is rounded once, so points at the
    // same place in neighbouring frames meet on the same pixel. The divisor is 1440 twips per inch
    // times 100 percent: 720 plus a corner of 720 at 96 dpi and zoom 100 gives 96 pixels, and then
    // the origin is added.
    const int twips = ClampToInt(int64_t(v) + corner);
    return ClampToInt(int64_t(MulDiv(twips, dpi * zoom, 144000)) + origin);
}

void MoveTemplatePoints(TLPointArray& points, int dx, int dy) {
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        points[i].x = ClampToInt(int64_t(points[i].x) + dx);
        points[i].y = ClampToInt(int64_t(points[i].y) + dy);
    }
}

// Multi-line pens belong to the frame-like borders.
bool TemplateTakesMultiLine(int type) {
    // For the other types DrawAt replaces pen styles 6 to 9 by style 1 while it paints.
    return (type >= 1 && type <= 8) || (type >= 30 && type <= 34);
}

BYTE DarkerBy100(BYTE c) {
    // Stopping at 0 keeps a dark channel from wrapping round to a bright one: 180 becomes 80, and
    // 60 becomes 0.
    return BYTE(c > 100 ? c - 100 : 0);
}

// A template that paints nothing but a plain fill of straight sides: no shadow, hatch or stroke.
// Table cells are such templates (an invisible border with or without a face), many to a page.
bool PaintsStraightFillOnly(const TLTemplate& t, int mode) {
    // Mode 2 paints the shadow alone and mode 1 leaves the shadow out, so a shown shadow rules out
    // the short way except in mode 1.
    if (mode == 2 || (t.m_shade.m_bShown && mode != 1)) return false;
    if (t.m_hatchPoints.GetSize()) return false;
    if (t.m_strokePoints.GetSize() && t.m_pen.m_nStyle != 0) return false;
    const INT_PTR n = std::min(t.m_fillPoints.GetSize(), t.m_fillFlags.GetSize());
    for (INT_PTR i = 0; i < n; ++i)
        if (t.m_fillFlags[i] == PF_CURVE) return false;
    return true;
}

}  // namespace

void TLTemplate::DrawPaths(CDC* pDC, const TLPointArray& points, const TLFlagList& flags) {
    // The shorter of the two arrays sets the limit, so no point is read without its flag.
    const int n = int(std::min(points.GetSize(), flags.GetSize()));
    // A thin solid pen strokes as device lines, as the simple shapes do.
    const bool thin = m_pen.m_nStyle == 1 && (m_pen.m_nPaintMode == 1 || m_pen.m_nPaintMode == 2) &&
                      m_pen.GetLineWidth(false) <= 4;
    // The pen is made once, outside the loop, and serves every sub-path.
    std::optional<TLSolidPenScope> pen;
    if (thin)
        pen.emplace(pDC->m_hDC, m_pen.GetWidthForStyle(),
                    m_pen.m_nPaintMode == 2 ? m_pen.m_crLine : m_pen.m_crSecond);
    m_scratch.RemoveAll();
    for (int index = 0; index < n;) {
        const int before = index;
        // BuildPathPolygon only ever sets this flag, so without the reset an open sub-path after a
        // closed one would be closed too.
        m_bClosed = 0;
        BuildPathPolygon(points.GetData(), flags.GetData(), n, &index);
        // If the builder moved past nothing, the index is pushed on by hand, or the loop would
        // never end.
        if (index == before) ++index;
        const int count = int(m_scratch.GetSize());
        if (count >= 2 && thin) {
            // Closed: back to the first point.
            if (m_bClosed) m_scratch.Add(m_scratch[0]);
            // Polyline does not join the last point to the first, which is why a closed sub-path
            // has had its first point added again.
            Polyline(pDC->m_hDC, m_scratch.GetData(), int(m_scratch.GetSize()));
        } else if (count >= 2) {
            if (m_bClosed)
                PaintPenPolygon(pDC, m_scratch.GetData(), count);
            else
                PaintPenPolyline(pDC, m_scratch.GetData(), count);
        }
        m_scratch.RemoveAll();
    }
}

void TLTemplate::BrushFillPaths(CDC* pDC, const TLPointArray& points, const TLFlagList& flags) {
    if (m_brush.m_nFillKind == FILL_NONE || m_brush.m_nFillKind == FILL_SPECIAL) return;
    const int n = int(std::min(points.GetSize(), flags.GetSize()));
    m_scratch.RemoveAll();
    for (int index = 0; index < n;) {
        const int before = index;
        BuildPathPolygon(points.GetData(), flags.GetData(), n, &index);
        if (index == before) ++index;
        // Fewer than three points enclose no area. Each sub-path is filled on its own, so
        // overlapping ones do not cut holes in each other.
        if (m_scratch.GetSize() >= 3)
            FillBrushPolygon(m_brush, pDC, m_scratch.GetData(), int(m_scratch.GetSize()));
        m_scratch.RemoveAll();
    }
}

void TLTemplate::FillPaths(CDC* pDC, const TLPointArray& points, const TLFlagList& flags) {
    const int n = int(std::min(points.GetSize(), flags.GetSize()));
    if (n == 0) return;
    HDC dc = pDC->m_hDC;
    HBRUSH brush = CreatePatternIndexBrush(6, pDC->IsPrinting() != FALSE);
    // Leaving here is before any change to the device context, so there is nothing to put back.
    if (!brush) return;
    const COLORREF c = m_pen.m_crLine;
    // GDI colours a monochrome pattern brush with the text colour of the device context, so the
    // hatch gets its colour, a darker shade of the pen's line colour, from here.
    const COLORREF oldText = SetTextColor(
        dc, RGB(DarkerBy100(GetRValue(c)), DarkerBy100(GetGValue(c)), DarkerBy100(GetBValue(c))));
    // Polygon outlines with the selected pen, so the null pen keeps an edge from appearing around
    // the hatch.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    m_scratch.RemoveAll();
    for (int index = 0; index < n;) {
        const int before = index;
        BuildPathPolygon(points.GetData(), flags.GetData(), n, &index);
        if (index == before) ++index;
        if (m_scratch.GetSize() >= 3) Polygon(dc, m_scratch.GetData(), int(m_scratch.GetSize()));
        m_scratch.RemoveAll();
    }
    SetTextColor(dc, oldText);
    // The old objects go back in before the brush is deleted, as GDI does not allow a selected
    // brush to be deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

void TLTemplate::Draw(CDC* pDC) {
    if (!pDC || !pDC->m_hDC) return;
    const bool printing = pDC->IsPrinting() != FALSE;
    // The dash unit comes from the pen width as it is now, so the width must already be in device
    // units, which DrawAt sees to.
    m_pen.m_nDashUnit = DeviceLineWidth(m_pen.GetLineWidth(printing));
    m_shade.m_nDashUnit = m_pen.m_nDashUnit;
    const bool strokes = m_strokePoints.GetSize() && m_pen.m_nStyle != 0;

    if (m_shade.m_bShown && m_nDrawMode != 1) {
        if (!IsSpecialFill()) {
            // The shadow is painted with the template's own pen and brush recoloured, so the pen
            // and the brush fields are kept here and put back after it.
            const TLDPen pen = m_pen;
            const int kind = m_brush.m_nFillKind;
            const COLORREF pattern = m_brush.m_crPattern, face = m_brush.m_crFace;
            const signed char byte = m_brush.m_nPattern;
            const BYTE flags = m_brush.m_bFlags;
            // Styles from 6 up cast the shadow of a plain style 1 line.
            SetPen(m_pen.m_nStyle < 6 ? m_pen.m_nStyle : 1, m_pen.m_nWidth, m_shade.m_crShade, 0xFFFFFF,
                   m_shade.m_nKind, m_pen.m_nAuxValue);
            // A shape without a fill keeps none, so only its stroke casts a shadow.
            SetBrush(kind == FILL_NONE ? FILL_NONE : FILL_PLAIN, m_shade.m_crShade, 0xFFFFFF,
                     m_shade.m_nKind);
            const int dx = m_shade.m_nOffsetX, dy = m_shade.m_nOffsetY;
            // The path itself is shifted by the shadow offset and shifted back afterwards. DrawAt
            // has already turned the offset into device units.
            MoveTemplatePoints(m_fillPoints, dx, dy);
            if (m_fillPoints.GetSize() && kind != FILL_NONE) BrushFillPaths(pDC, m_fillPoints, m_fillFlags);
            if (strokes) {
                MoveTemplatePoints(m_strokePoints, dx, dy);
                MoveTemplatePoints(m_hatchPoints, dx, dy);
                if (m_pen.GetLineWidth(false) != 0 && m_pen.m_nPaintMode != 0)
                    DrawPaths(pDC, m_strokePoints, m_strokeFlags);
                MoveTemplatePoints(m_strokePoints, -dx, -dy);
                MoveTemplatePoints(m_hatchPoints, -dx, -dy);
            }
            MoveTemplatePoints(m_fillPoints, -dx, -dy);
            m_pen = pen;
            m_brush.m_nFillKind = kind;
            m_brush.m_crPattern = pattern;
            m_brush.m_crFace = face;
            m_brush.m_nPattern = byte;
            m_brush.m_bFlags = flags;
        } else {
            // A special fill gets its shadow from the outline polygons of the fill path, each
            // handed over as closed, and the pen and brush stay as they are.
            TLShadeStroke stroke;
            stroke.penStyle = m_pen.m_nStyle;
            stroke.penWidth = m_pen.GetWidthForStyle();
            stroke.closed = true;
            const int n = int(std::min(m_fillPoints.GetSize(), m_fillFlags.GetSize()));
            m_scratch.RemoveAll();
            for (int index = 0; index < n;) {
                const int before = index;
                BuildPathPolygon(m_fillPoints.GetData(), m_fillFlags.GetData(), n, &index);
                if (index == before) ++index;
                if (m_scratch.GetSize())
                    ::DrawShade(&m_shade, pDC, m_scratch.GetData(), int(m_scratch.GetSize()), stroke);
                m_scratch.RemoveAll();
            }
        }
    }
    // Mode 2 ends after the shadow.
    if (m_nDrawMode == 2) return;
    // The order is fill, hatch, stroke, so that the stroke lies over the edges of both. A special
    // fill is not painted here.
    if (m_fillPoints.GetSize() && m_brush.m_nFillKind != FILL_NONE && !IsSpecialFill())
        BrushFillPaths(pDC, m_fillPoints, m_fillFlags);
    FillPaths(pDC, m_hatchPoints, m_hatchFlags);
    if (strokes && m_pen.GetLineWidth(false) != 0 && m_pen.m_nPaintMode != 0)
        DrawPaths(pDC, m_strokePoints, m_strokeFlags);
}

void TLTemplate::DrawAt(CDC* pDC, int left, int top, int right, int bottom, TLDrawScale* scale, int mode) {
    if (!pDC || !pDC->m_hDC || !scale) return;
    const int type = m_nType;
    const LONG w = right - left, h = bottom - top;
    // Differences up to 10 twips count as the same size: a logical width of 1000 accepts 1010,
    // while 1011 refits the outline.
    const bool sameSize = std::abs(int64_t(w) - (int64_t(m_rcLogical.right) - m_rcLogical.left)) < 11 &&
                          std::abs(int64_t(h) - (int64_t(m_rcLogical.bottom) - m_rcLogical.top)) < 11;
    if (!m_bStateSaved) {
        if (sameSize) {
            // The invisible border has no stroke: its outline is whole with its fill (the rect),
            // and building it again on every paint would give the same.
            const bool whole = m_dwClassTag == TAG_BORDER && type == 0
                                   ? m_fillPoints.GetSize() != 0
                                   : m_strokePoints.GetSize() && m_fillPoints.GetSize();
            // At an unchanged size only types outside 1 to 35 are completed here, and only when
            // their outline is missing.
            if ((type < 1 || type > 35) && !whole) {
                // The stored type is first made to differ from the one being set, so that
                // SetTemplateType is given a change of type even though the type stays the same.
                m_nType = type - 1;
                SetTemplateType(type, 1);
            }
        } else if (HasOutlineBuilder()) {
            // The new rectangle is set before the type, so that the builders find the size they
            // have to fill. The graphic attributes are taken before the rebuild and applied again
            // after it, and the 0 passed along asks for the attachments to be kept.
            m_rcLogical = {0, 0, w, h};
            TLGrapAtt att;
            GetGrapAtt(&att);
            m_nType = type - 1;
            SetTemplateType(type, 0);
            ApplyGrapAtt(att);
        } else {
            // Placards, tags and stars have no builder: their stored outline is stretched.
            FitToRect(RECT{0, 0, w, h});
        }
    }

    const int oldMode = m_nDrawMode;
    m_nDrawMode = mode;
    if (m_bStateSaved) return;

    const int dpiX = scale->m_nDpiX, dpiY = scale->m_nDpiY, zoom = scale->m_nZoom;
    // This way does without the save, in-place conversion and restore of the full paint, which
    // matters when many such shapes are on a page.
    if (PaintsStraightFillOnly(*this, mode)) {
        // Only the fill's corners go to device units, into a copy: nothing of the template's own
        // state changes but what the full paint leaves behind (its device origin and unit scale).
        SetDeviceOrigin(TemplateToDevice(0, left, dpiX, zoom, scale->m_nOriginX),
                        TemplateToDevice(0, top, dpiY, zoom, scale->m_nOriginY));
        if (m_fillPoints.GetSize() && m_brush.m_nFillKind != FILL_NONE && !IsSpecialFill()) {
            // The copy keeps the order and number of the points, so the fill flags still match it
            // index by index.
            TLPointArray device;
            device.SetSize(m_fillPoints.GetSize());
            for (INT_PTR i = 0; i < m_fillPoints.GetSize(); ++i)
                device[i] = {TemplateToDevice(m_fillPoints[i].x, left, dpiX, zoom, scale->m_nOriginX),
                             TemplateToDevice(m_fillPoints[i].y, top, dpiY, zoom, scale->m_nOriginY)};
            BrushFillPaths(pDC, device, m_fillFlags);
        }
        ResetScale();
        SetArrowStyles(m_nStartArrow, m_nEndArrow);
        m_nDrawMode = oldMode;
        return;
    }

    // From here the stored points are turned into device units in place, so every step up to
    // RestoreState must run to bring the twips back.
    SaveState();
    TLGrapAtt saved;
    GetGrapAtt(&saved);
    m_nDpiX = dpiX;
    m_nDpiY = dpiY;
    m_nZoom = zoom;
    SetDeviceOrigin(TemplateToDevice(0, left, dpiX, zoom, scale->m_nOriginX),
                    TemplateToDevice(0, top, dpiY, zoom, scale->m_nOriginY));

    // These values are changed for the paint and put back by hand at the end.
    const int w0 = m_pen.m_nWidth;
    const int style0 = m_pen.m_nStyle;
    const int r0 = m_nCornerRadius;
    const short sx0 = m_shade.m_nOffsetX, sy0 = m_shade.m_nOffsetY;
    int sx = sx0, sy = sy0;
    DocToDeviceSize(&sx, &sy);
    m_shade.m_nOffsetX = ClampToShort(sx);
    m_shade.m_nOffsetY = ClampToShort(sy);
    // A pen without width stays without one. Any other gets the larger of its two scaled widths
    // and at least 1 pixel, so a thin line does not vanish at a small zoom.
    if (m_pen.GetLineWidth(false) != 0) {
        int ww = w0, wh = w0;
        DocToDeviceSize(&ww, &wh);
        m_pen.m_nWidth = std::max({ww, wh, 1});
        m_pen.UpdateWidthParts();
    }
    int rw = r0, rh = r0;
    DocToDeviceSize(&rw, &rh);
    // Where the two resolutions differ, the larger of the two scaled radii is used.
    m_nCornerRadius = std::max(rw, rh);
    // Connection and control points are converted along with the paths, so they still fit the
    // outline while it is in device units.
    ForEachStoredPoint([&](POINT& p) {
        p.x = TemplateToDevice(p.x, left, dpiX, zoom, scale->m_nOriginX);
        p.y = TemplateToDevice(p.y, top, dpiY, zoom, scale->m_nOriginY);
    });
    // The style is replaced only after the width was worked out from the original style, and the
    // original comes back after the paint.
    if (style0 >= 6 && style0 <= 9 && !TemplateTakesMultiLine(type)) m_pen.m_nStyle = 1;
    m_rcLogical = {TemplateToDevice(m_rcLogical.left, left, dpiX, zoom, scale->m_nOriginX),
                   TemplateToDevice(m_rcLogical.top, top, dpiY, zoom, scale->m_nOriginY),
                   TemplateToDevice(m_rcLogical.right, left, dpiX, zoom, scale->m_nOriginX),
                   TemplateToDevice(m_rcLogical.bottom, top, dpiY, zoom, scale->m_nOriginY)};

    Draw(pDC);

    ResetScale();
    // Width and style go back before UpdateWidthParts, which has to work from the original width
    // again and not from the pixel width.
    m_pen.m_nWidth = w0;
    m_pen.m_nStyle = style0;
    m_pen.UpdateWidthParts();
    m_nCornerRadius = r0;
    m_shade.m_nOffsetX = sx0;
    m_shade.m_nOffsetY = sy0;
    RestoreState();
    // The attributes are applied after the points are back in twips, and the draw mode is restored
    // last.
    ApplyGrapAtt(saved);
    m_nDrawMode = oldMode;
}

void TLTemplate::DrawSilhouette(CDC* pDC, const RECT& rect, COLORREF colour) {
    if (!pDC || !pDC->m_hDC) return;
    // A copy is fitted to rect and painted: the template keeps all it has, its outline, its
    // connection points and the sizes of its family among them.
    std::unique_ptr<TLTemplate> copy(CreateTemplate(nullptr));
    // A type that belongs to no family gives no object, so a plain template takes the copy
    // instead.
    if (!copy) {
        copy = std::make_unique<TLTemplate>();
        copy->CopyFrom(*this);
    }
    copy->FitToRect(rect);
    // The fit is relative to (0, 0): the silhouette goes where rect is.
    MoveTemplatePoints(copy->m_strokePoints, rect.left, rect.top);
    // Only the stroke and fill paths are moved, as the hatch is not painted in a silhouette.
    MoveTemplatePoints(copy->m_fillPoints, rect.left, rect.top);
    // With style 1 and paint mode 2 DrawPaths strokes in the line colour, which is the
    // silhouette's colour.
    copy->m_pen.m_nStyle = 1;
    copy->m_pen.m_crLine = colour;
    copy->m_pen.m_nPaintMode = 2;
    copy->m_brush.m_nFillKind = FILL_PLAIN;
    // Pattern and face get the same colour, so the fill is uniform whichever of them the brush
    // uses.
    copy->m_brush.m_crPattern = colour;
    copy->m_brush.m_crFace = colour;
    copy->m_brush.m_nPattern = 1;
    copy->BrushFillPaths(pDC, copy->m_fillPoints, copy->m_fillFlags);
    copy->DrawPaths(pDC, copy->m_strokePoints, copy->m_strokeFlags);
}

POINT* TLTemplate::ScaleToRect(int* count, const TLDrawScale* scale, RECT rect) {
    *count = 0;
    // The path is scaled in place under a backup of its own, so the call gives up when one is
    // already held.
    if (!scale || m_bStateSaved) return nullptr;
    SaveState();
    scale->TwipsToDeviceRect(&rect, true);
    // The corner of the converted rectangle becomes the device origin, and the scaled points are
    // moved there below.
    SetDeviceOrigin(rect.left, rect.top);
    m_fillPoints.ScalePercent(m_nZoom, m_nDpiX, m_nDpiY);
    MoveTemplatePoints(m_fillPoints, rect.left, rect.top);
    // An empty fill path gets the inner outline, scaled the same way, only for this polygon.
    POINT* out = nullptr;
    if (m_fillPoints.GetSize()) {
        out = RebuildOutline(count);
    } else {
        // The base version builds nothing, so a template whose family does not override it still
        // ends up without a polygon here.
        BuildInnerOutline();
        m_fillPoints.ScalePercent(m_nZoom, m_nDpiX, m_nDpiY);
        MoveTemplatePoints(m_fillPoints, rect.left, rect.top);
        out = RebuildOutline(count);
        m_fillPoints.RemoveAll();
        // The backup holds points but no flags, so the flags of the borrowed outline must be
        // removed here, or they would outlast its points.
        m_fillFlags.RemoveAll();
    }
    // The polygon is an array of its own, so it survives the restore. The caller releases it with
    // delete[].
    RestoreState();
    for (int i = 0; out && i < *count; ++i) {
        out[i].x = ClampToInt(int64_t(out[i].x) + 1);
        out[i].y = ClampToInt(int64_t(out[i].y) + 1);
    }
    return out;
}

int TLTemplate::HitTestHandles(const TLDrawScale* scale, POINT point) {
    if (!scale) return 0;
    int dpiX, dpiY, zoom;
    // DocToDeviceSize works with the object's own scale, so the given one is set for the test and
    // the old one is put back before returning.
    GetScale(&dpiX, &dpiY, &zoom);
    SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);
    // 1 mm at the horizontal resolution.
    const int tolerance = MulDiv(MulDiv(1, 14400, 254), scale->m_nDpiX, 1440);
    // No origin or frame corner is added: the point and the logical rectangle are both measured
    // from the frame's top-left, so an offset would cancel out.
    auto toDevice = [&](POINT p) {
        return POINT{MulDiv(p.x, scale->m_nDpiX * scale->m_nZoom, 144000),
                     MulDiv(p.y, scale->m_nDpiY * scale->m_nZoom, 144000)};
    };
    const POINT pt = toDevice(point);
    int penW = m_pen.GetWidthForStyle(), penH = penW;
    DocToDeviceSize(&penW, &penH);
    // The tolerance does not grow with the zoom. 1 mm is 57 twips, which is 4 pixels at 96 dpi, so
    // a pen 3 pixels wide widens the rectangle by 4 + 1 = 5 on each side.
    const int grow = tolerance + (penW >> 1);
    const POINT lt = toDevice({m_rcLogical.left, m_rcLogical.top});
    const POINT rb = toDevice({m_rcLogical.right, m_rcLogical.bottom});
    RECT r = {lt.x - grow, lt.y - grow, rb.x + grow, rb.y + grow};
    // PtInRect leaves out the right and bottom edges. The whole rectangle counts, so a point in an
    // empty corner of a star is a hit as well.
    const int hit = PtInRect(&r, pt) ? 1 : 0;
    SetScale(dpiX, dpiY, zoom);
    return hit;
}

RECT* TLTemplate::GetOuterRect(RECT* out) const {
    // The text box is the starting point and the only source when there is no stroke path. If all
    // four sides of the result are negative, the logical rectangle is given instead.
    RECT r = m_rcTextBox;
    if (m_strokePoints.GetSize()) {
        // Multi-line styles paint 14 twips whatever their width.
        const int width = m_pen.m_nStyle >= 6 ? MulDiv(1, 1440, 100) : m_pen.GetWidthForStyle();
        const RECT s = ThickLineBounds(m_strokePoints.GetData(), int(m_strokePoints.GetSize()), width);
        // UnionRect ignores an empty rectangle, so an empty text box does not stretch the result
        // towards its position.
        UnionRect(&r, &r, &s);
    }
    *out = (r.left < 0 && r.top < 0 && r.right < 0 && r.bottom < 0) ? m_rcLogical : r;
    return out;
}
