#include "model/settings/draw_scale.h"

#include "model/base/mem_helpers.h"

TLDrawScale::TLDrawScale()
    : m_nDpiX(300), m_nDpiY(300), m_nZoom(100), m_nOriginX(0), m_nOriginY(0), m_pDoc(nullptr) {
    for (BYTE& b : m_ViewOption.m_byte) b = 0;
}

void TLDrawScale::TwipsToDeviceXY(int* x, int* y, bool withOrigin) const {
    *x = MulDiv(*x, m_nZoom * m_nDpiX, 144000) + (withOrigin ? m_nOriginX : 0);
    *y = MulDiv(*y, m_nZoom * m_nDpiY, 144000) + (withOrigin ? m_nOriginY : 0);
}

void TLDrawScale::TwipsToDevicePoint(POINT* p, bool withOrigin) const {
    int x = p->x, y = p->y;
    TwipsToDeviceXY(&x, &y, withOrigin);
    p->x = x;
    p->y = y;
}

void TLDrawScale::TwipsToDeviceRect(RECT* r, bool withOrigin) const {
    POINT lt{r->left, r->top}, rb{r->right, r->bottom};
    TwipsToDevicePoint(&lt, withOrigin);
    TwipsToDevicePoint(&rb, withOrigin);
    *r = RECT{lt.x, lt.y, rb.x, rb.y};
}
