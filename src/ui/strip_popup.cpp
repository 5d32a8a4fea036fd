/*
 * Shows the equal bands of one bitmap as the cells of a picker. The constructor finds the strip
 * for its kind and works out the item count and band height, from which the cell size and the
 * source position of each item follow. For drawing, DrawCell runs the base class first and then
 * DrawCellContent, which picks the band and leaves the copying to DrawPiece. Subclasses replace
 * the layout and content but share the strip and DrawPiece.
 */
#include "ui/strip_popup.h"

#include "platform/afx/dc.h"
#include "platform/afx/msgbox.h"
#include "platform/win/gdi.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"
#include "ui/disabled_image.h"

namespace {

struct TLStripInfo {
    int m_nKind;
    UINT m_nBitmap;
    int m_nItems;
};

constexpr TLStripInfo kStrips[] = {
    {TALPICK_LINESTYLE, IDB_LINE_STYLES, 9},
    {TALPICK_LINEWIDTH, IDB_LINE_WIDTHS, 11},
    {TALPICK_ARROW, IDB_ARROW_HEADS, 18},
    {TALPICK_SHADOW, IDB_SHADOWS, 18},
};

// Room around an item in its cell, and between a cell's edge and what it shows.
constexpr int kStripPopupCellMargin = 10;
constexpr int kStripPopupContentInset = 3;

}  // namespace

CTalStripPopup::CTalStripPopup(int nKind) {
    m_nKind = nKind;
    // A kind without a table row leaves m_nItems at 0 and no strip loaded, so DrawCellContent
    // draws nothing.
    for (const TLStripInfo& info : kStrips) {
        if (info.m_nKind != nKind) continue;
        m_nItems = info.m_nItems;
        m_nCount = info.m_nItems;
        // The counts are set before the load, so after a failure the cells still exist but stay
        // empty: HasStrip is false and m_bm remains zero.
        if (m_bmStrip.LoadBitmap(info.m_nBitmap)) {
            m_bmStrip.GetBitmap(&m_bm);
            // The bands must be of equal height: a strip 180 pixels high with 9 items gives 20
            // each. A remainder would be cut off by the whole-number division.
            m_nItemHeight = m_bm.bmHeight / m_nItems;
        } else {
            AfxMessageBox(IDS_RESOURCE_CONFLICT);
        }
        break;
    }
}

int CTalStripPopup::GetExtent() {
    return m_bm.bmWidth + 20;
}

void CTalStripPopup::DrawCell(CDC* pDC, const RECT& rect, int nIndex, BOOL bEnabled) {
    // An index past the count skips the base drawing but still reaches DrawCellContent, which
    // therefore checks the range itself.
    if (nIndex < m_nCount) CTalPickerPopup::DrawCell(pDC, rect, nIndex, bEnabled);
    DrawCellContent(pDC, rect, nIndex, 0, bEnabled);
}

int CTalStripPopup::GetColumnCount() {
    return 1;
}

DWORD CTalStripPopup::GetCellSize(int) {
    // Width in the low word, height in the high one: a band of 100 by 20 gives a cell of 110 by
    // 30.
    return MAKELONG(m_bm.bmWidth + kStripPopupCellMargin, m_nItemHeight + kStripPopupCellMargin);
}

void CTalStripPopup::DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT, BOOL bEnabled) {
    if (!HasStrip() || nIndex < 0 || nIndex >= m_nItems) return;
    RECT r = rect;
    ::InflateRect(&r, -kStripPopupContentInset, -kStripPopupContentInset);
    // Centres the band in the inset cell. In a cell 30 pixels high, the inset leaves 24, so a
    // 20-pixel band starts at 3 + 2 = 5.
    const int x = r.left + (r.right - r.left - m_bm.bmWidth) / 2;
    const int y = r.top + (r.bottom - r.top - m_nItemHeight) / 2;
    // The source row is the index times the band height: item 2 with 20-pixel bands starts at row
    // 40.
    DrawPiece(pDC, m_bmStrip, x, y, m_bm.bmWidth, m_nItemHeight, 0, nIndex * m_nItemHeight, bEnabled);
}

void CTalStripPopup::DrawPiece(CDC* pDC, HBITMAP hBitmap, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               BOOL bEnabled) {
    if (!hBitmap) return;
    BITMAP bm{};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC)) return;
    HGDIOBJ hOld = ::SelectObject(dcMem.m_hDC, hBitmap);
    if (!bEnabled) {
        DrawDisabledImage(pDC, x, y, cx, cy, &dcMem, xSrc, ySrc);
    } else {
        // A one-bit strip: black lines ANDed onto what is there, white leaving it.
        COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
        // BitBlt turns the 0 bits of a one-bit bitmap into the target's text colour and the 1 bits
        // into its background colour, so both must be set for the AND to work. They are put back
        // afterwards, as the caller goes on using the context.
        COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
        ::BitBlt(pDC->m_hDC, x, y, cx, cy, dcMem.m_hDC, xSrc, ySrc, bm.bmBitsPixel == 1 ? SRCAND : SRCCOPY);
        pDC->SetTextColor(crOldText);
        pDC->SetBkColor(crOldBk);
    }
    ::SelectObject(dcMem.m_hDC, hOld);
}
