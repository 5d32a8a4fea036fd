// The scale handed to every drawing operation: device resolution, zoom, the device origin of the page
// being drawn, the document and the view options.
#pragma once

#include "model/settings/view_option.h"
#include "platform/win/types.h"

class CTalDoc;

struct TLDrawScale {
    TLDrawScale();

    // Twips to device units: MulDiv (v, zoom x dpi, 144000), dpi x for x and dpi y for y, plus the
    // origin when withOrigin is set.
    void TwipsToDeviceRect(RECT* r, bool withOrigin) const;
    void TwipsToDevicePoint(POINT* p, bool withOrigin) const;
    void TwipsToDeviceXY(int* x, int* y, bool withOrigin) const;

    int m_nDpiX;
    int m_nDpiY;
    int m_nZoom;
    int m_nOriginX;
    int m_nOriginY;
    CTalDoc* m_pDoc;
    TLViewOption m_ViewOption;
};
