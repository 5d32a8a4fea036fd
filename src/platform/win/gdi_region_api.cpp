// Region handles.
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/gdi_shape_spans.h"

namespace {

// Region coordinates are kept within the range that scan conversion visits row by row.
const LONG kRegionLimit = 1 << 20;

// An empty region is registered like a filled one, so callers get a handle for it and not null.
HRGN NewRegion(GdiRegion&& rgn) {
    auto obj = std::make_shared<GdiRgn>();
    obj->m_region = std::move(rgn);
    return static_cast<HRGN>(GdiRegister(obj));
}

// Callers test the result for null before they touch m_region. The shared pointer keeps the object
// alive until the call ends.
std::shared_ptr<GdiRgn> GdiRegionApiFind(HRGN h) {
    return GdiLookupAs<GdiRgn>(h, GdiKind::Region);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return NewRegion(GdiRegion::FromRect(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode) {
    if (!pts || count < 0) return nullptr;
    std::vector<std::vector<GdiPointD>> contours(1);
    // A count of 0 leaves the contour empty; the scan then finds no edge and the result is a
    // handle to an empty region.
    for (int i = 0; i < count; ++i)
        contours[0].push_back({static_cast<double>(pts[i].x), static_cast<double>(pts[i].y)});
    return NewRegion(GdiPolygonRegion(contours, fillMode, -kRegionLimit, kRegionLimit));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    r.top = std::max(r.top, -kRegionLimit);
    r.bottom = std::min(r.bottom, kRegionLimit);
    return NewRegion(GdiRowsRegion(GdiEllipseRows(r)));
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
    auto d = GdiRegionApiFind(dst);
    auto a = GdiRegionApiFind(src1);
    // The range test works because the RGN_ modes are consecutive numbers from RGN_AND to
    // RGN_COPY. src2 is not looked up yet, since a copy has no use for it and may be given null
    // there.
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    if (mode == RGN_COPY) {
        d->m_region = a->m_region;
        return d->m_region.Type();
    }
    auto b = GdiRegionApiFind(src2);
    if (!b) return ERROR;
    // Combine returns a new region that is assigned only when complete, so dst may be the same
    // handle as src1 or src2.
    d->m_region = GdiRegion::Combine(a->m_region, b->m_region, mode);
    return d->m_region.Type();
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    auto r = GdiRegionApiFind(rgn);
    if (!r) return FALSE;
    r->m_region = GdiRegion::FromRect(RECT{left, top, right, bottom});
    return TRUE;
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    auto r = GdiRegionApiFind(rgn);
    return r && r->m_region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
    auto r = GdiRegionApiFind(rgn);
    if (!r || !rect) return FALSE;
    // Corners may come in either order: left 9 and right 3 are tested as the span from 3 to 9.
    RECT n{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
           std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
    return r->m_region.Intersects(n) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
    auto ra = GdiRegionApiFind(a);
    auto rb = GdiRegionApiFind(b);
    // Comparing the band lists is enough because they are canonical: spans do not touch and
    // neighbouring bands differ, so equal areas have equal lists.
    return ra && rb && ra->m_region == rb->m_region ? TRUE : FALSE;
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    auto r = GdiRegionApiFind(rgn);
    if (!r) return ERROR;
    r->m_region.Offset(dx, dy);
    return r->m_region.Type();
}

int GetRgnBox(HRGN rgn, LPRECT out) {
    auto r = GdiRegionApiFind(rgn);
    if (!r || !out) return ERROR;
    *out = r->m_region.Box();
    return r->m_region.Type();
}
