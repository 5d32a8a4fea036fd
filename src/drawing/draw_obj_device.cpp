// A drawing object's twips to device units while it paints or gives its device outline: the
// object's own zoom and resolutions and its device origin.
#include <cstdint>

#include "drawing/draw_obj.h"
#include "geometry/saturate.h"
#include "model/base/mem_helpers.h"

void TLDrawObj::SetDeviceOrigin(int x, int y) {
    m_ptOrigin = {x, y};
}

void TLDrawObj::DocToDevicePoint(POINT* p) const {
    const int fx = int(int64_t(m_nZoom) * m_nDpiX / 100);
    const int fy = int(int64_t(m_nZoom) * m_nDpiY / 100);
    p->x = ClampToInt(int64_t(MulDiv(p->x, fx, 1440)) + m_ptOrigin.x);
    p->y = ClampToInt(int64_t(MulDiv(p->y, fy, 1440)) + m_ptOrigin.y);
}

void TLDrawObj::DocToDevicePoints(POINT* points, int count) const {
    for (int i = 0; points && i < count; ++i) DocToDevicePoint(&points[i]);
}

void TLDrawObj::DocToDeviceSize(int* w, int* h) const {
    *w = MulDiv(*w, MulDiv(m_nZoom, m_nDpiX, 100), 1440);
    *h = MulDiv(*h, MulDiv(m_nZoom, m_nDpiY, 100), 1440);
}
