/*
 * Lays out and draws a picker on a grid of 26-pixel cells: a text row, sixteen pictures in fours
 * and a second text row. The base class loads the strip and handles the press, while the code here
 * places the cells and reads the strip four pictures to a row. The bottom cell is a command and
 * not a style, so Select puts the former style back once the owner has received it. For that,
 * m_nRemembered must hold the style before the base class handles the popup or the press.
 */
#include "ui/shadow_popup.h"

#include "platform/afx/cstring.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "res/string_ids.h"
#include "ui/picker_button.h"

namespace {

// A cell holds a 20-pixel picture and the 3-pixel inset on both sides: 20 + 2 * 3 = 26. The three
// constants have to change together.
constexpr int kShadowPopupCell = 26;
constexpr int kShadowPopupColumns = 4;
constexpr int kPicture = 20;
// The no-shadow row, four rows of styles and the command row.
constexpr int kRows = 6;
constexpr int kShadowPopupContentInset = 3;
constexpr UINT kShadowPopupTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

}  // namespace

BEGIN_MESSAGE_MAP(CTalShadowPopup, CTalStripPopup)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTalShadowPopup::CTalShadowPopup() : CTalStripPopup(TALPICK_SHADOW) {}

BOOL CTalShadowPopup::Popup(CTalPickerButton* pButton, int nValue, int nMode) {
    m_nRemembered = nValue;
    return CTalStripPopup::Popup(pButton, nValue, nMode);
}

// Packs the width in the low word and the height in the high one: 4 * 26 = 104 by 6 * 26 = 156,
// plus a border on each side.
DWORD CTalShadowPopup::CalcSize() {
    // Six rows, so that the command cell in the last one can be seen and chosen.
    return MAKELONG(kShadowPopupCell * kShadowPopupColumns + 2 * ::GetSystemMetrics(SM_CXBORDER),
                    kShadowPopupCell * kRows + 2 * ::GetSystemMetrics(SM_CYBORDER));
}

// The base class runs first, so that the owner receives the command value. The former style is
// restored only if both the panel and its button then hold that value; an ordinary style stays
// chosen.
void CTalShadowPopup::Select() {
    CTalStripPopup::Select();
    if (m_nChosen != TALSHADOW_COMMAND_CELL || !m_pOwner || m_pOwner->GetValue() != TALSHADOW_COMMAND_CELL)
        return;
    // The dialog has heard of the command; the button keeps the style it had.
    m_nChosen = m_nRemembered;
    m_nCurrent = m_nRemembered;
    m_pOwner->PutBack(m_nRemembered);
}

int CTalShadowPopup::GetColumnCount() {
    return kShadowPopupColumns;
}

DWORD CTalShadowPopup::GetCellSize(int) {
    return MAKELONG(kShadowPopupCell, kShadowPopupCell);
}

// Cell 0 fills the top row, cells 1 to 16 the grid and cell 17 the bottom row. An index outside
// the count returns FALSE and leaves the rectangle untouched.
BOOL CTalShadowPopup::GetCellRect(RECT* pRect, int nIndex) {
    if (nIndex < 0 || nIndex >= m_nCount) return FALSE;
    if (nIndex == 0) {
        ::SetRect(pRect, 0, 0, kShadowPopupCell * kShadowPopupColumns, kShadowPopupCell);
    } else if (nIndex == TALSHADOW_COMMAND_CELL) {
        ::SetRect(pRect, 0, (kRows - 1) * kShadowPopupCell, kShadowPopupCell * kShadowPopupColumns,
                  kRows * kShadowPopupCell);
    } else {
        // The grid starts at index 1 and one row down: cell 6 gives 5 % 4 = 1 and 5 / 4 + 1 = 2,
        // so it lies at (26, 52).
        const int x = ((nIndex - 1) % kShadowPopupColumns) * kShadowPopupCell,
                  y = ((nIndex - 1) / kShadowPopupColumns + 1) * kShadowPopupCell;
        ::SetRect(pRect, x, y, x + kShadowPopupCell, y + kShadowPopupCell);
    }
    return TRUE;
}

void CTalShadowPopup::DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT, BOOL bEnabled) {
    if (nIndex == 0 || nIndex == TALSHADOW_COMMAND_CELL) {
        WCHAR text[80] = {};
        // The buffer starts zeroed, so cell 0, or an owner without text, leaves the string empty
        // and the resource text is used instead.
        if (nIndex == TALSHADOW_COMMAND_CELL) GetOwnerText(text, 80);
        CString str(text);
        if (str.IsEmpty()) str.LoadString(nIndex == 0 ? IDS_NO_SHADOW : IDS_EXTENDED_ATTRIBUTES);
        DrawPickerText(pDC, rect, str, GetOwnerFont(),
                       ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), kShadowPopupTextFormat);
        return;
    }
    if (nIndex < 1 || nIndex > 16 || !HasStrip()) return;
    RECT r = rect;
    ::InflateRect(&r, -kShadowPopupContentInset, -kShadowPopupContentInset);
    const int x = r.left + (r.right - r.left - kPicture) / 2, y = r.top + (r.bottom - r.top - kPicture) / 2;
    // Cell 6 shows picture 5, cut from the strip at (20, 20): column 1, row 1.
    const int nPicture = nIndex - 1;
    DrawPiece(pDC, m_bmStrip, x, y, kPicture, kPicture, (nPicture % kShadowPopupColumns) * kPicture,
              (nPicture / kShadowPopupColumns) * kPicture, bEnabled);
}

void CTalShadowPopup::OnLButtonDown(UINT nFlags, CPoint point) {
    // Saved before the base class handles the press, which can change m_nChosen. The command cell
    // isn't saved, or the restore would lead back to it.
    if (m_nChosen != TALSHADOW_COMMAND_CELL) m_nRemembered = m_nChosen;
    CTalStripPopup::OnLButtonDown(nFlags, point);
}
