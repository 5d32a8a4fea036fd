/*
 * Holds an owned array of handle marks and draws them around client points as diamonds or squares.
 * SetPoints fills the array through SetSize, which discards the old entries first. Draw changes
 * nothing in it, so a second XOR drawing with the same offset takes the marks away again.
 */
#include "objedit/handle_array.h"

#include <new>

#include "platform/win/gdi.h"

void TLHandleArray::RemoveAll() {
    delete[] m_pEntries;
    m_pEntries = nullptr;
    m_nCount = 0;
}

// The count is set last: with a count of 0 or less, or a failed allocation, the array stays empty
// and the loops in SetPoints and Draw do nothing.
void TLHandleArray::SetSize(int count) {
    RemoveAll();
    if (count <= 0) return;
    m_pEntries = new (std::nothrow) TLHandleEntry[size_t(count)];
    if (!m_pEntries) return;
    for (int i = 0; i < count; ++i) m_pEntries[i] = {{0, 0}, {0, 0, 0, 0}, 0};
    m_nCount = count;
}

void TLHandleArray::SetPoints(const POINT* points, int count, int kind) {
    SetSize(count);
    for (int i = 0; i < m_nCount; ++i) {
        m_pEntries[i].point = points[i];
        m_pEntries[i].kind = kind;
    }
}

void TLHandleArray::Draw(HDC hdc, BOOL bXor, int dx, int dy) const {
    if (!hdc) return;
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(WHITE_PEN));
    const int oldRop = SetROP2(hdc, bXor ? R2_XORPEN : R2_COPYPEN);
    const bool diamonds = m_nStyle == STYLE_BLUE || m_nStyle == STYLE_CYAN;
    // COLORREF is 0x00BBGGRR: the style colours are blue and cyan.
    HBRUSH brush = CreateSolidBrush(m_nStyle == STYLE_BLUE   ? COLORREF(0xFF0000)
                                    : m_nStyle == STYLE_CYAN ? COLORREF(0xFFFF00)
                                                             : COLORREF(0));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    // With a half size of 3, diamonds reach 4 pixels from the point and squares 3.
    const int h = diamonds ? m_nHalfSize + 1 : m_nHalfSize;
    for (int i = 0; i < m_nCount; ++i) {
        const int x = m_pEntries[i].point.x + dx;
        const int y = m_pEntries[i].point.y + dy;
        if (diamonds) {
            const POINT diamond[4] = {{x - h, y}, {x, y - h}, {x + h, y}, {x, y + h}};
            Polygon(hdc, diamond, 4);
        } else {
            Rectangle(hdc, x - h, y - h, x + h, y + h);
        }
    }
    // The brush must be out of the DC before it is deleted.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    SetROP2(hdc, oldRop);
    DeleteObject(brush);
}
