// A frame's outline: its region for pointer tests, drawing it without the line and the text-art hit
// test.
#include "drawing/draw_obj.h"
#include "geometry/point_array.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/settings/draw_scale.h"
#include "platform/win/gdi.h"
#include "shapes/template.h"
#include "shapes/texture.h"

namespace {

// Border types whose outline is the frame rectangle.
bool OutlineIsRectangle(int type) {
    return (type >= 0 && type <= 8) || type == 11 || type == 19;
}

// The object drawn through scale at rect, with its line switched off for the drawing.
void DrawWithoutLine(TLDrawObj* obj, CDC* pDC, const RECT& rect, TLDrawScale* scale) {
    const int style = obj->m_pen.m_nStyle;
    obj->m_pen.m_nStyle = 0;
    obj->DrawAt(pDC, rect.left, rect.top, rect.right, rect.bottom, scale, 0);
    obj->m_pen.m_nStyle = style;
}

// The region of a text-art frame's polygons under the alternate rule: a letter's hole is outside.
int TextArtRegion(TLFrame* frame, HRGN* out, TLDrawScale* scale) {
    TLIntArray counts;
    int polygons = 0;
    POINT* points = frame->HitTestTexture(&counts, &polygons, scale);
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        const int n = counts[i];
        if (n >= 3) {
            HRGN piece = CreatePolygonRgn(p, n, ALTERNATE);
            if (!*out) {
                *out = piece;
            } else if (piece) {
                CombineRgn(*out, *out, piece, RGN_XOR);
                DeleteObject(piece);
            }
        }
        p += n;
    }
    delete[] points;
    return *out ? 1 : 0;
}

}  // namespace

int TLFrame::GetOutlineRegion(HRGN* out, TLDrawScale* scale) {
    *out = nullptr;
    if (m_nKind == FRAME_TEXTART) return TextArtRegion(this, out, scale);
    TLDrawObj* obj = nullptr;
    if (m_pShape) {
        if (OutlineIsRectangle(m_pShape->GetTemplateType())) return 0;
        obj = m_pShape;
    } else if (IsDrawingFrame(this)) {
        obj = dynamic_cast<TLDrawObj*>(EnsureContent());
    }
    if (!obj) return 0;
    obj->SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);
    // The region of the object's device polygon; none when it has no polygon.
    int count = 0;
    POINT* polygon = obj->ScaleToRect(&count, scale, m_rect);
    if (polygon && count > 0) *out = CreatePolygonRgn(polygon, count, ALTERNATE);
    delete[] polygon;
    return *out ? 1 : 0;
}

POINT* TLFrame::HitTestTexture(TLIntArray* counts, int* polygonCount, TLDrawScale* scale) {
    *polygonCount = 0;
    if (m_nKind != FRAME_TEXTART || !scale) return nullptr;
    TLTexture* art = dynamic_cast<TLTexture*>(EnsureContent());
    if (!art) return nullptr;
    art->SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);
    return art->MapPolygonsToRect(counts, polygonCount, scale, m_rect);
}

void TLFrame::DrawOutline(CDC* pDC, TLDrawScale* scale) {
    if (!pDC || !scale || !scale->m_pDoc) return;
    // Header and footer outlines show only with their view options.
    if (m_nKind == FRAME_HEADER && !scale->m_ViewOption.Get(7)) return;
    if (m_nKind == FRAME_FOOTER && !scale->m_ViewOption.Get(8)) return;
    if (IsTextFrameKind(this)) {
        if (!m_pShape) return;
        m_pShape->RerouteLinkers(scale->m_pDoc->m_pTalOp.get(), this, m_rect.left, m_rect.top, m_rect.right,
                                 m_rect.bottom, 0);
        m_pShape->SetScale(scale->m_nDpiX, scale->m_nDpiX, scale->m_nZoom);
        DrawWithoutLine(m_pShape, pDC, m_rect, scale);
    } else if (IsDrawingFrame(this)) {
        TLDrawObj* obj = dynamic_cast<TLDrawObj*>(m_pContent);
        if (!obj) return;
        obj->SetScale(scale->m_nDpiX, scale->m_nDpiY, scale->m_nZoom);
        DrawWithoutLine(obj, pDC, m_rect, scale);
    }
}
