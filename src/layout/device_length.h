// Lengths (widths, heights, distances) from twips to device units along one axis, without origin.
#pragma once

#include "model/base/mem_helpers.h"
#include "model/settings/draw_scale.h"

inline int DeviceLengthX(const TLDrawScale* scale, int twips) {
    return MulDiv(twips, scale->m_nZoom * scale->m_nDpiX, 144000);
}

inline int DeviceLengthY(const TLDrawScale* scale, int twips) {
    return MulDiv(twips, scale->m_nZoom * scale->m_nDpiY, 144000);
}
