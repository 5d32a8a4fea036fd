/*
 * Starts a scale at 300 dpi and zoom 100, so 1440 twips become 300 device units.
 */
#include "model/settings/draw_scale.h"

TLDrawScale::TLDrawScale()
    : m_nDpiX(300), m_nDpiY(300), m_nZoom(100), m_nOriginX(0), m_nOriginY(0), m_pDoc(nullptr) {
    for (BYTE& b : m_ViewOption.m_byte) b = 0;
}
