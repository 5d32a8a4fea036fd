/*
 * Offers palette colours, a transparent cell, a cell for the colour dialog and an optional command
 * row, beside a slider that lightens the palette. Cells and colours are separate numberings:
 * CellToColor and ColorToCell translate between them, and a flag bit marks a value that is itself
 * a colour. Moving the slider changes the tint, and PaintCells then redraws with m_bScrolling set,
 * so that only what depends on the tint is painted. A click ends in Select, which closes the
 * panel, runs the dialog if asked and reports the choice to the owning button.
 */
#include "ui/color_popup.h"

#include "model/base/mem_helpers.h"
#include "platform/afx/common_dialogs.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dc_window.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_palette.h"
#include "platform/win/user.h"
#include "platform/win/wsprintf.h"
#include "res/string_ids.h"
#include "ui/pattern_popup.h"
#include "ui/picker_button.h"

namespace {

constexpr int kColorPopupCell = 20;
constexpr int kColorPopupColumns = 5;
constexpr int kColorCells = 30;
// The rows of colour cells, the row of "투명" and ">", and the command row.
constexpr int kColorRows = kColorCells / kColorPopupColumns;
// The transparent cell and the ">" cell share one row: 80 and 20 make the 100 pixels of five
// colour columns.
constexpr int kTransparentWidth = 80;
// The slider begins this far right of the cells; the percent label under it is this high.
constexpr int kSliderGap = 6;
constexpr int kLabelHeight = 20;
constexpr int kSliderId = 1;
constexpr int kSliderWidthExtra = 45;
// The tint stops short of 100, at which every colour would turn white and the cells could not be
// told apart.
constexpr int kTintMax = 99;
constexpr UINT kColorPopupTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// The fixed colours after the 20 of the default palette.
constexpr COLORREF kFixedColors[] = {0x00CCFFFF, 0x0033FFCC, 0x0033CC33, 0x0000CCFF, 0x00006CFF, 0x00006699,
                                     0x008E00D6, 0x00FF3399, 0x00FFCC00, 0x00FF6600, 0x00FF0080, 0x00C080FF};
// The fixed colours start at this index of the palette. With 20 system colours, the first ten of
// the twelve fixed ones fall in the 30 visible cells.
constexpr int kSystemColors = 20;

BOOL IsTextCell(int nCell) {
    return nCell == TALCOLOR_CELL_TRANSPARENT || nCell == TALCOLOR_CELL_MORE ||
           nCell == TALCOLOR_CELL_COMMAND;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTalColorPopup, CTalPickerPopup)
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTalColorPopup::CTalColorPopup() {
    // The command cell has the highest index, so the count can leave it out by being one less.
    m_nCount = TALCOLOR_CELL_COMMAND + 1;
    PALETTEENTRY entries[kSystemColors] = {};
    UINT n = ::GetPaletteEntries(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), 0, kSystemColors,
                                 entries);
    for (UINT i = 0; i < n; ++i) m_aPalette[i] = RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    for (size_t i = 0; i < sizeof(kFixedColors) / sizeof(kFixedColors[0]); ++i)
        m_aPalette[kSystemColors + i] = kFixedColors[i];
}

// The picture made by GetSecondaryBitmap belongs to the panel and is freed here, so users of the
// handle must not delete it.
CTalColorPopup::~CTalColorPopup() {
    if (m_hSecondaryBitmap) ::DeleteObject(m_hSecondaryBitmap);
}

// The two named cells are tested first, then the custom flag, whose remaining bits are the colour
// itself. Only palette cells are tinted. What is left, the command cell included, becomes
// TALCOLOR_COMMAND.
int CTalColorPopup::CellToColor(int nCell) const {
    if (nCell == TALCOLOR_CELL_MORE) return TALCOLOR_MORE;
    if (nCell == TALCOLOR_CELL_TRANSPARENT) return TALCOLOR_TRANSPARENT;
    if (static_cast<UINT>(nCell) & TALCOLOR_CUSTOM)
        return static_cast<int>(static_cast<UINT>(nCell) & ~TALCOLOR_CUSTOM);
    if (nCell >= 0 && nCell < kColorCells) return static_cast<int>(GetTintedColor(nCell));
    return TALCOLOR_COMMAND;
}

// The comparison is with the untinted palette. Black picked at tint 20 is 0x00333333, which equals
// no palette entry, so it comes back as a custom colour and not as the black cell.
int CTalColorPopup::ColorToCell(int nColor) const {
    if (nColor == TALCOLOR_TRANSPARENT) return TALCOLOR_CELL_TRANSPARENT;
    const UINT color = static_cast<UINT>(nColor) & ~TALCOLOR_CUSTOM;
    for (int i = 0; i < kColorCells; ++i)
        if (m_aPalette[i] == color) return i;
    return static_cast<int>(color | TALCOLOR_CUSTOM);
}

// Moves each channel towards 255 by the tint in percent. At tint 40 a channel of 100 gains 62,
// which is 40 percent of the remaining 155, and becomes 162.
COLORREF CTalColorPopup::GetTintedColor(int nEntry) const {
    if (nEntry < 0 || nEntry >= kPaletteSize) return 0;
    const COLORREF c = m_aPalette[nEntry];
    auto tint = [this](int v) { return v + MulDiv(255 - v, m_nTint, 100); };
    return RGB(tint(GetRValue(c)), tint(GetGValue(c)), tint(GetBValue(c)));
}

void CTalColorPopup::SetTint(int nTint) {
    m_nTint = nTint < 0 ? 0 : (nTint > kTintMax ? kTintMax : nTint);
}

void CTalColorPopup::EnableExtraCell(BOOL bOn) {
    // Brought to TRUE or FALSE first, so that the comparison does not take another nonzero value
    // for a change.
    bOn = bOn ? TRUE : FALSE;
    if (bOn == m_bExtraCell) return;
    m_bExtraCell = bOn;
    m_nCount = m_bExtraCell ? TALCOLOR_CELL_COMMAND + 1 : TALCOLOR_CELL_COMMAND;
}

// The size counts only on the first successful call. Later calls return the same bitmap whatever
// size they ask for.
HBITMAP CTalColorPopup::GetSecondaryBitmap(int cx, int cy) {
    if (!m_hSecondaryBitmap && cx > 0 && cy > 0) {
        HDC hScreen = ::GetDC(nullptr);
        m_hSecondaryBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        ::ReleaseDC(nullptr, hScreen);
    }
    return m_hSecondaryBitmap;
}

BOOL CTalColorPopup::SetFacePattern(int nPattern, COLORREF crBack) {
    if (nPattern == m_nFacePattern) return FALSE;
    m_nFacePattern = nPattern;
    // An all-ones crBack is no colour and keeps the background already stored.
    if (crBack != static_cast<COLORREF>(-1)) m_crFaceBack = crBack;
    return TRUE;
}

BOOL CTalColorPopup::Popup(CTalPickerButton* pButton, int nValue, int nMode) {
    // Remembered before the panel opens, so that Select has a value to go back to after a disabled
    // cell or the command.
    m_nRemembered = nValue;
    if (!CTalPickerPopup::Popup(pButton, nValue, nMode)) return FALSE;
    RECT rc;
    GetClientRect(&rc);
    RECT rs{kColorPopupColumns * kColorPopupCell + kSliderGap, 0, rc.right, rc.bottom - kLabelHeight};
    // The slider is a child of the panel, so it can be made only after the base class has created
    // the window. If it fails the panel still opens, which is why the other methods test the
    // slider's handle before using it.
    if (m_wndSlider.Create(WS_CHILD | TBS_VERT | TBS_BOTH | TBS_AUTOTICKS, rs, this, kSliderId)) {
        m_wndSlider.SetRange(0, kTintMax);
        m_wndSlider.SetLineSize(1);
        m_wndSlider.SetPageSize(10);
        m_wndSlider.SetTicFreq(10);
        m_wndSlider.SetPos(m_nTint);
        m_wndSlider.EnableWindow(m_bEnabled);
        m_wndSlider.ShowWindow(SW_SHOW);
    }
    return TRUE;
}

// Six colour rows and the text row make 140 pixels, and the command row raises that to 160, before
// the borders are added. The width is 100 for the cells plus the room for the slider and the
// frame.
DWORD CTalColorPopup::CalcSize() {
    const int cx =
        kColorPopupCell * kColorPopupColumns + 2 * ::GetSystemMetrics(SM_CXDLGFRAME) + kSliderWidthExtra;
    int cy = (kColorRows + 1) * kColorPopupCell + 2 * ::GetSystemMetrics(SM_CYBORDER);
    if (m_bExtraCell) cy += kColorPopupCell;
    return MAKELONG(cx, cy);
}

BOOL CTalColorPopup::IsCellDisabled(int nCell) const {
    return (nCell == TALCOLOR_CELL_TRANSPARENT && (m_nDisabledMask & TALCOLOR_DISABLE_TRANSPARENT)) ||
           (nCell == TALCOLOR_CELL_MORE && (m_nDisabledMask & TALCOLOR_DISABLE_MORE));
}

void CTalColorPopup::DrawCell(CDC* pDC, const RECT& rect, int nIndex, BOOL bEnabled) {
    // During a slider move the cell background is left as it is and only the content is drawn
    // again. A disabled cell gets the plain button face in place of the base class drawing.
    if (!m_bScrolling) {
        if (IsCellDisabled(nIndex))
            ::FillRect(pDC->m_hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
        else
            CTalPickerPopup::DrawCell(pDC, rect, nIndex, bEnabled);
    }
    m_bInPanel = TRUE;
    DrawCellContent(pDC, rect, nIndex, 0, bEnabled);
    m_bInPanel = FALSE;
}

void CTalColorPopup::Select() {
    if (IsCellDisabled(m_nChosen)) {
        // Not a choice: the panel stays open with the cell it had.
        m_nChosen = m_nRemembered;
        if (m_hWnd) Invalidate();
        return;
    }
    // The first ancestor that is not a child window is found before the panel closes, and gets the
    // focus back at the end.
    HWND hTop = m_pOwner ? m_pOwner->m_hWnd : nullptr;
    while (hTop && (::GetWindowLongW(hTop, GWL_STYLE) & WS_CHILD)) hTop = ::GetParent(hTop);
    Close();
    if (m_nChosen == TALCOLOR_CELL_MORE) {
        CColorDialog dlg(0, 0, m_pOwner);
        // The colour dialog works on 16 custom colours through this pointer, so the palette array
        // must have at least 36 entries. What the user changes there also changes the cells from
        // 20 on.
        dlg.m_cc.lpCustColors = m_aPalette + kSystemColors;
        if (dlg.DoModal() != IDOK) return;
        // The flag keeps the colour from being read as a cell number: black is 0, which would
        // otherwise mean the first cell.
        m_nChosen = static_cast<int>(dlg.GetColor() | TALCOLOR_CUSTOM);
    }
    // Choosing a colour ends the use of the dialog's own picture on the face, while the command
    // leaves it in place.
    if (m_bSecondary && m_nSecondaryIndex && m_nChosen != TALCOLOR_CELL_COMMAND) m_nSecondaryIndex = 0;
    if (!m_pOwner) return;
    m_pOwner->Choose(m_nChosen);
    if (m_nChosen == TALCOLOR_CELL_COMMAND) {
        // The dialog has heard of the command; the button keeps the colour it had.
        m_nChosen = m_nRemembered;
        m_nCurrent = m_nRemembered;
        m_pOwner->PutBack(m_nRemembered);
    }
    // The owner's reaction to the choice may have destroyed the window, so it is tested again.
    // Focus already inside it is left where it is.
    if (hTop && ::IsWindow(hTop)) {
        HWND hFocus = ::GetFocus();
        if (hFocus != hTop && !::IsChild(hTop, hFocus)) ::SetFocus(hTop);
    }
}

void CTalColorPopup::PaintCells(CDC* pDC, const RECT* pClip) {
    CTalPickerPopup::PaintCells(pDC, pClip);
    if (!m_hWnd) return;
    RECT rc;
    GetClientRect(&rc);
    const int xCells = kColorPopupColumns * kColorPopupCell;
    // The planned place of the slider serves when there is none. Otherwise its real rectangle is
    // taken, so that the strip and the label line up with the control.
    RECT rs{xCells + kSliderGap, 0, rc.right, rc.bottom - kLabelHeight};
    if (m_wndSlider.m_hWnd) {
        m_wndSlider.GetWindowRect(&rs);
        ScreenToClient(&rs);
    }
    HDC hdc = pDC->m_hDC;
    if (!m_bScrolling) {
        // The etched strip between the cells and the slider.
        RECT strip{xCells, rc.top, rs.left, rc.bottom};
        ::FillRect(hdc, &strip, ::GetSysColorBrush(COLOR_BTNFACE));
        // With the cells ending at 100 and the slider starting at 106, the dark line is drawn at
        // 103 and the light one at 104.
        const int x = (strip.left + strip.right) / 2;
        RECT dark{x, strip.top + 5, x + 1, strip.bottom - 5},
            light{x + 1, strip.top + 5, x + 2, strip.bottom - 5};
        ::FillRect(hdc, &dark, ::GetSysColorBrush(COLOR_BTNSHADOW));
        ::FillRect(hdc, &light, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    }
    // The strength of the colours under the slider: 100 % untinted.
    RECT label{xCells, rs.bottom, rc.right, rc.bottom};
    ::FillRect(hdc, &label, ::GetSysColorBrush(COLOR_BTNFACE));
    // The live slider position is preferred to the stored tint. A position of 30 is shown as 70 %.
    const int nPos = m_wndSlider.m_hWnd ? m_wndSlider.GetPos() : m_nTint;
    WCHAR text[16];
    wsprintfW(text, u"%i %%", 100 - nPos);
    DrawPickerText(pDC, label, text, nullptr, ::GetSysColor(COLOR_BTNTEXT), kLabelFormat);
}

int CTalColorPopup::GetColumnCount() {
    return kColorPopupColumns;
}

DWORD CTalColorPopup::GetCellSize(int) {
    return MAKELONG(kColorPopupCell, kColorPopupCell);
}

// Draws either the button face or a panel cell, as nFlags tells. On the face nIndex can also be a
// custom colour, so it goes through CellToColor, whereas in the panel anything that is neither a
// text cell nor below 30 is ignored.
void CTalColorPopup::DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) {
    HDC hdc = pDC->m_hDC;
    if (nFlags == TALPICK_DRAW_FACE) {
        if (m_bSecondary && m_nSecondaryIndex && m_hSecondaryBitmap) {
            // The dialog's own picture at the top left of the face less 5 pixels.
            BITMAP bm{};
            ::GetObjectW(m_hSecondaryBitmap, sizeof(bm), &bm);
            HDC hMem = ::CreateCompatibleDC(hdc);
            HGDIOBJ hOld = ::SelectObject(hMem, m_hSecondaryBitmap);
            ::BitBlt(hdc, rect.left + 3, rect.top + 3, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
            ::SelectObject(hMem, hOld);
            ::DeleteDC(hMem);
            return;
        }
        RECT r = rect;
        ::InflateRect(&r, -2, -2);
        // These cells have no colour to show, so the face gets only a black outline.
        if (IsTextCell(nIndex)) {
            ::FrameRect(hdc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            return;
        }
        DrawPatternSwatch(pDC, r, m_nFacePattern, static_cast<COLORREF>(CellToColor(nIndex)), m_crFaceBack,
                          bEnabled);
        return;
    }
    if (IsTextCell(nIndex)) {
        // The texts do not depend on the tint, and their background was not cleared, so they are
        // left alone during a slider move.
        if (m_bScrolling) return;
        CString text;
        if (nIndex == TALCOLOR_CELL_COMMAND) {
            WCHAR owner[80];
            // The command row carries the owner's text, and the standard one from the resources
            // when that is empty.
            GetOwnerText(owner, 80);
            text = owner;
            if (text.IsEmpty()) text.LoadString(IDS_FILL_EFFECTS);
        } else {
            text.LoadString(nIndex == TALCOLOR_CELL_MORE ? IDS_MORE_COLORS : IDS_TRANSPARENT);
        }
        const BOOL bGrey = IsCellDisabled(nIndex) || !bEnabled;
        DrawPickerText(pDC, rect, text, nullptr, ::GetSysColor(bGrey ? COLOR_GRAYTEXT : COLOR_BTNTEXT),
                       kColorPopupTextFormat);
        return;
    }
    if (nIndex < 0 || nIndex >= kColorCells) return;
    RECT r = rect;
    ::InflateRect(&r, -2, -2);
    // A disabled panel shows every colour cell in the same shadow colour.
    COLORREF c = bEnabled ? GetTintedColor(nIndex) : ::GetSysColor(COLOR_BTNSHADOW);
    HBRUSH hBrush = ::CreateSolidBrush(c);
    ::FillRect(hdc, &r, hBrush);
    ::DeleteObject(hBrush);
}

// Colour cells fill the rows from left to right: cell 13 is column 3 of row 2, at 60, 40. The text
// row starts at 120 and the command row at 140. When the command cell is switched off, its index
// equals m_nCount and the call returns FALSE.
BOOL CTalColorPopup::GetCellRect(RECT* pRect, int nIndex) {
    if (nIndex < 0 || nIndex >= m_nCount) return FALSE;
    const int yText = kColorRows * kColorPopupCell;
    if (nIndex < kColorCells) {
        const int x = (nIndex % kColorPopupColumns) * kColorPopupCell,
                  y = (nIndex / kColorPopupColumns) * kColorPopupCell;
        ::SetRect(pRect, x, y, x + kColorPopupCell, y + kColorPopupCell);
    } else if (nIndex == TALCOLOR_CELL_TRANSPARENT) {
        ::SetRect(pRect, 0, yText, kTransparentWidth, yText + kColorPopupCell);
    } else if (nIndex == TALCOLOR_CELL_MORE) {
        ::SetRect(pRect, kTransparentWidth, yText, kTransparentWidth + kColorPopupCell,
                  yText + kColorPopupCell);
    } else {
        ::SetRect(pRect, 0, yText + kColorPopupCell, kColorPopupColumns * kColorPopupCell,
                  yText + 2 * kColorPopupCell);
    }
    return TRUE;
}

void CTalColorPopup::SetEnabled(BOOL bEnabled) {
    CTalPickerPopup::SetEnabled(bEnabled);
    if (m_wndSlider.m_hWnd) m_wndSlider.EnableWindow(bEnabled);
}

void CTalColorPopup::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    m_bScrolling = TRUE;
    int nTint = m_nTint;
    switch (nSBCode) {
        // Only the two thumb codes carry the position in nPos. For the others the slider is asked.
        case TB_THUMBPOSITION:
        case TB_THUMBTRACK:
            nTint = static_cast<int>(nPos);
            break;
        case TB_LINEUP:
        case TB_LINEDOWN:
        case TB_PAGEUP:
        case TB_PAGEDOWN:
        case TB_TOP:
        case TB_BOTTOM:
        case TB_ENDTRACK:
            if (m_wndSlider.m_hWnd) nTint = m_wndSlider.GetPos();
            break;
        default:
            break;
    }
    if (nTint != m_nTint) {
        SetTint(nTint);
        // Painted at once through a client DC while m_bScrolling is still set. An ordinary
        // invalidation would be handled after the flag is cleared and would redraw the whole
        // panel.
        CClientDC dc(this);
        PaintCells(&dc, nullptr);
    }
    m_bScrolling = FALSE;
    CTalPickerPopup::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTalColorPopup::OnLButtonDown(UINT nFlags, CPoint point) {
    // While the panel holds the mouse capture, a click over the slider arrives here. It is passed
    // on in the slider's own coordinates: x 110 in the panel is 4 in a slider that starts at 106.
    if (m_wndSlider.m_hWnd) {
        RECT rs;
        m_wndSlider.GetWindowRect(&rs);
        ScreenToClient(&rs);
        if (::PtInRect(&rs, point)) {
            m_wndSlider.SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x - rs.left, point.y - rs.top));
            return;
        }
    }
    // Saved before the base class handles the click, so that Select can restore it if the new cell
    // turns out to be disabled.
    m_nRemembered = m_nChosen;
    CTalPickerPopup::OnLButtonDown(nFlags, point);
}

void CTalColorPopup::OnMouseMove(UINT nFlags, CPoint point) {
    CTalPickerPopup::OnMouseMove(nFlags, point);
    if (!m_wndSlider.m_hWnd) return;
    RECT rs;
    m_wndSlider.GetWindowRect(&rs);
    ScreenToClient(&rs);
    // Over the slider the slider follows the pointer itself.
    if (::PtInRect(&rs, point) && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// Focus going to the panel's own slider does not count as leaving the panel, so the base class is
// not told of it.
void CTalColorPopup::OnKillFocus(CWnd* pNewWnd) {
    if (pNewWnd && m_wndSlider.m_hWnd && pNewWnd->m_hWnd == m_wndSlider.m_hWnd) return;
    CTalPickerPopup::OnKillFocus(pNewWnd);
}
