/*
 * Lays out and paints the pattern panel, and paints the matching button face through the same
 * swatch routine. GetCellRect holds the layout, DrawCell paints a cell of the panel, and
 * DrawCellContent serves both panel and face. The command cell is an action and not a pattern:
 * Popup and OnLButtonDown remember the last real pattern, and Select puts it back in the panel and
 * in the button once the command has been chosen.
 */
#include "ui/pattern_popup.h"

#include "geometry/pattern_bits.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "res/string_ids.h"
#include "ui/picker_button.h"

namespace {

constexpr int kPatternPopupCell = 20;
constexpr int kPatternPopupColumns = 8;
// Cell 0 spans three cells; the text of a cell needs this width before it is written out in full.
constexpr int kFirstCellSpan = 3;
constexpr int kWideText = 49;
constexpr UINT kPatternPopupTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

}  // namespace

void DrawPatternSwatch(CDC* pDC, const RECT& rect, int nIndex, COLORREF crFore, COLORREF crBack,
                       BOOL bEnabled) {
    HDC hdc = pDC->m_hDC;
    if (!bEnabled) {
        crFore = ::GetSysColor(COLOR_BTNSHADOW);
        crBack = ::GetSysColor(COLOR_BTNFACE);
    }
    if (nIndex >= 0 && nIndex < TALPATTERN_COMMAND_CELL) {
        // The drawing patterns on the screen: cell 0 (which covers cells 1 and 2) and cell 1 show
        // pattern 0, every later cell n pattern n - 1.
        HBRUSH hBrush = CreatePatternIndexBrush(nIndex > 0 ? nIndex - 1 : 0, false);
        if (hBrush) {
            // A two-colour pattern brush takes its colours from the device context, so they are
            // set before the fill and restored after it. The mask drops the top byte, which would
            // otherwise change how GDI reads the colour.
            COLORREF crOldText = ::SetTextColor(hdc, crFore & 0xFFFFFF);
            COLORREF crOldBk = ::SetBkColor(hdc, crBack & 0xFFFFFF);
            ::FillRect(hdc, &rect, hBrush);
            ::SetTextColor(hdc, crOldText);
            ::SetBkColor(hdc, crOldBk);
            ::DeleteObject(hBrush);
        }
    }
    // Cell 0 has no text of its own to show.
    if (nIndex != TALPATTERN_COMMAND_CELL) return;
    // The full-width command cell is 160 pixels, 154 after the inset, and gets the long text; a
    // narrow face gets the short one.
    UINT nID = rect.right - rect.left >= kWideText ? IDS_FILL_EFFECTS : IDS_FILL_EFFECTS_SHORT;
    CString text;
    if (!text.LoadString(nID)) return;
    DrawPickerText(pDC, rect, text, nullptr, ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT),
                   kPatternPopupTextFormat);
}

BEGIN_MESSAGE_MAP(CTalPatternPopup, CTalPickerPopup)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTalPatternPopup::CTalPatternPopup() {
    m_nCount = TALPATTERN_COMMAND_CELL + 1;
}

void CTalPatternPopup::SetColors(COLORREF crFore, COLORREF crBack) {
    m_crFore = crFore;
    m_crBack = crBack;
    if (m_hWnd) Invalidate();
}

// Works through m_nCount alone: with 64 cells GetCellRect refuses index 64, so the command cell
// has no rectangle.
void CTalPatternPopup::EnableExtraCell(BOOL bOn) {
    m_bExtraCell = bOn ? TRUE : FALSE;
    m_nCount = m_bExtraCell ? TALPATTERN_COMMAND_CELL + 1 : TALPATTERN_COMMAND_CELL;
}

void CTalPatternPopup::DrawCell(CDC* pDC, const RECT& rect, int nIndex, BOOL bEnabled) {
    // Cells 1 and 2 have empty rectangles because cell 0 covers their place, so nothing is drawn
    // for them.
    if (::IsRectEmpty(&rect)) return;
    CTalPickerPopup::DrawCell(pDC, rect, nIndex, bEnabled);
    m_bInPanel = TRUE;
    DrawCellContent(pDC, rect, nIndex, 0, bEnabled);
    m_bInPanel = FALSE;
}

// The base class goes first, so that the choice is handled while m_nChosen still holds the command
// cell; only then is the remembered pattern restored.
void CTalPatternPopup::Select() {
    CTalPickerPopup::Select();
    if (m_nChosen != TALPATTERN_COMMAND_CELL) return;
    // The dialog has heard of the command; the button keeps the pattern it had.
    m_nChosen = m_nRemembered;
    m_nCurrent = m_nRemembered;
    if (m_pOwner) m_pOwner->PutBack(m_nRemembered);
}

int CTalPatternPopup::GetColumnCount() {
    return kPatternPopupColumns;
}

DWORD CTalPatternPopup::GetCellSize(int) {
    return MAKELONG(kPatternPopupCell, kPatternPopupCell);
}

void CTalPatternPopup::DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) {
    if (nFlags == TALPICK_DRAW_FACE && m_bTextFace) {
        WCHAR text[80];
        GetOwnerText(text, 80);
        DrawPickerText(pDC, rect, text, GetOwnerFont(),
                       ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), kPatternPopupTextFormat);
        return;
    }
    RECT r = rect;
    ::InflateRect(&r, -3, -3);
    DrawPatternSwatch(pDC, r, nIndex, m_crFore, m_crBack, bEnabled);
}

// Index 10 is column 2 of row 1, so its cell starts at 40, 20; the command cell, index 64, fills
// row 8 from y = 160. Cells 1 and 2 return TRUE with an empty rectangle, so a caller must test for
// that as well as for FALSE.
BOOL CTalPatternPopup::GetCellRect(RECT* pRect, int nIndex) {
    if (nIndex < 0 || nIndex >= m_nCount) return FALSE;
    if (nIndex == 0) {
        ::SetRect(pRect, 0, 0, kPatternPopupCell * kFirstCellSpan, kPatternPopupCell);
    } else if (nIndex < kFirstCellSpan) {
        ::SetRectEmpty(pRect);
    } else if (nIndex == TALPATTERN_COMMAND_CELL) {
        const int y = (TALPATTERN_COMMAND_CELL / kPatternPopupColumns) * kPatternPopupCell;
        ::SetRect(pRect, 0, y, kPatternPopupCell * kPatternPopupColumns, y + kPatternPopupCell);
    } else {
        const int x = (nIndex % kPatternPopupColumns) * kPatternPopupCell,
                  y = (nIndex / kPatternPopupColumns) * kPatternPopupCell;
        ::SetRect(pRect, x, y, x + kPatternPopupCell, y + kPatternPopupCell);
    }
    return TRUE;
}

BOOL CTalPatternPopup::Popup(CTalPickerButton* pButton, int nValue, int nMode) {
    m_nRemembered = nValue;
    return CTalPickerPopup::Popup(pButton, nValue, nMode);
}

// Saved before the base class sees the press, which may change m_nChosen. The command cell itself
// is never stored here, so there is a real choice to go back to.
void CTalPatternPopup::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_nChosen != TALPATTERN_COMMAND_CELL) m_nRemembered = m_nChosen;
    CTalPickerPopup::OnLButtonDown(nFlags, point);
}
