/*
 * The constructor keeps each object or setting it replaces so that the destructor can put it back;
 * the device context must outlive the scope.
 */
#include "drawing/solid_pen_scope.h"

#include "platform/win/gdi.h"

TLSolidPenScope::TLSolidPenScope(HDC dc, int width, COLORREF colour)
    : m_dc(dc), m_hPen(CreatePen(PS_SOLID, width, colour)), m_bThin(width < 2) {
    m_hOldPen = SelectObject(m_dc, m_hPen);
    if (m_bThin) {
        m_crOldBk = SetBkColor(m_dc, colour);
        m_nOldBkMode = SetBkMode(m_dc, OPAQUE);
    }
    m_hOldBrush = SelectObject(m_dc, GetStockObject(NULL_BRUSH));
}

TLSolidPenScope::~TLSolidPenScope() {
    if (m_bThin) {
        SetBkMode(m_dc, m_nOldBkMode);
        SetBkColor(m_dc, m_crOldBk);
    }
    SelectObject(m_dc, m_hOldBrush);
    SelectObject(m_dc, m_hOldPen);
    // The pen is out of the context by now, as its deletion requires.
    DeleteObject(m_hPen);
}
