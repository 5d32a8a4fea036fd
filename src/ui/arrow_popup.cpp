/*
 * Shows line-end heads cut from one bitmap strip, in which the heads lie one above the other.
 * Popup stores the mode before the base class opens the panel, because drawing depends on it: the
 * start zone takes its heads from a mirrored copy of the strip and other modes take the strip
 * itself. Cell sizes come from the strip's measurements, so the strip must be loaded before they
 * mean anything.
 */
#include "ui/arrow_popup.h"

#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "ui/picker_button.h"

namespace {

constexpr int kArrowPopupHeads = 18;
constexpr int kArrowPopupColumns = 3;
constexpr int kArrowPopupCellMargin = 10;

}  // namespace

CTalArrowPopup::CTalArrowPopup() : CTalStripPopup(TALPICK_ARROW) {}

BOOL CTalArrowPopup::Popup(CTalPickerButton* pButton, int nValue, int nMode) {
    m_nMode = nMode;
    m_nCount = kArrowPopupHeads;
    return CTalStripPopup::Popup(pButton, nValue, nMode);
}

int CTalArrowPopup::GetExtent() {
    return 2 * CTalStripPopup::GetExtent();
}

int CTalArrowPopup::GetColumnCount() {
    return kArrowPopupColumns;
}

// One head is an eighteenth of the strip's height. A strip 360 pixels high gives heads of 20 and
// cells 30 high with the margin.
DWORD CTalArrowPopup::GetCellSize(int) {
    return MAKELONG(m_bm.bmWidth + kArrowPopupCellMargin,
                    m_bm.bmHeight / kArrowPopupHeads + kArrowPopupCellMargin);
}

// The copy is kept in m_bmMirrored, so the slow pixel loop runs once. In a strip 30 wide, column 0
// goes to column 29.
HBITMAP CTalArrowPopup::GetMirrored() {
    if (m_bmMirrored.m_hObject || !HasStrip()) return static_cast<HBITMAP>(m_bmMirrored.m_hObject);
    const int cx = m_bm.bmWidth, cy = m_bm.bmHeight;
    if (!m_bmMirrored.CreateBitmap(cx, cy, 1, m_bm.bmBitsPixel == 1 ? 1 : 32, nullptr)) return nullptr;
    HDC hSrc = ::CreateCompatibleDC(nullptr), hDst = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSrc = ::SelectObject(hSrc, m_bmStrip.m_hObject);
    HGDIOBJ hOldDst = ::SelectObject(hDst, m_bmMirrored.m_hObject);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) ::SetPixel(hDst, cx - 1 - x, y, ::GetPixel(hSrc, x, y));
    ::SelectObject(hSrc, hOldSrc);
    ::SelectObject(hDst, hOldDst);
    ::DeleteDC(hSrc);
    ::DeleteDC(hDst);
    return static_cast<HBITMAP>(m_bmMirrored.m_hObject);
}

void CTalArrowPopup::DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) {
    if (!HasStrip()) return;
    const int cx = m_bm.bmWidth, cy = m_bm.bmHeight / kArrowPopupHeads;
    const int y = rect.top + (rect.bottom - rect.top - cy) / 2;
    if (nFlags == TALPICK_DRAW_FACE) {
        // Both heads of the value as a pair: the start pointing left, the end pointing right.
        const int nStart = static_cast<int>(static_cast<UINT>(nIndex) >> 16), nEnd = nIndex & 0xFFFF;
        const int x = rect.left + (rect.right - rect.left - 2 * cx) / 2;
        // The start head is in the upper 16 bits of the value and the end head in the lower:
        // 0x00020005 means heads 2 and 5. A half of 18 or more draws nothing.
        if (nStart < kArrowPopupHeads) DrawPiece(pDC, GetMirrored(), x, y, cx, cy, 0, nStart * cy, bEnabled);
        if (nEnd < kArrowPopupHeads) DrawPiece(pDC, m_bmStrip, x + cx, y, cx, cy, 0, nEnd * cy, bEnabled);
        return;
    }
    if (nIndex < 0 || nIndex >= kArrowPopupHeads) return;
    const int x = rect.left + (rect.right - rect.left - cx) / 2;
    HBITMAP hStrip =
        m_nMode == TALPICKBTN_ZONE_START ? GetMirrored() : static_cast<HBITMAP>(m_bmStrip.m_hObject);
    DrawPiece(pDC, hStrip, x, y, cx, cy, 0, nIndex * cy, bEnabled);
}
