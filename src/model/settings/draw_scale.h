// The scale handed to every drawing operation: device resolution, zoom, the device origin of the page
// being drawn, the document and the view options.
#pragma once

#include "model/base/mem_helpers.h"
#include "model/settings/view_option.h"
#include "platform/win/types.h"

class CTalDoc;

struct TLDrawScale {
    TLDrawScale();

    // Twips to device units: MulDiv (v, zoom x dpi, 144000), dpi x for x and dpi y for y, plus the
    // origin when withOrigin is set.
    // Inline: a paint turns thousands of places, and the fixed divisor becomes a multiplication.
    void TwipsToDeviceRect(RECT* r, bool withOrigin) const {
        TwipsToDeviceXY(&r->left, &r->top, withOrigin);
        TwipsToDeviceXY(&r->right, &r->bottom, withOrigin);
    }
    void TwipsToDevicePoint(POINT* p, bool withOrigin) const { TwipsToDeviceXY(&p->x, &p->y, withOrigin); }
    void TwipsToDeviceXY(int* x, int* y, bool withOrigin) const {
        *x = MulDiv(*x, m_nZoom * m_nDpiX, 144000) + (withOrigin ? m_nOriginX : 0);
        *y = MulDiv(*y, m_nZoom * m_nDpiY, 144000) + (withOrigin ? m_nOriginY : 0);
    }

    int m_nDpiX;
    int m_nDpiY;
    int m_nZoom;
    int m_nOriginX;
    int m_nOriginY;
    CTalDoc* m_pDoc;
    TLViewOption m_ViewOption;
};
