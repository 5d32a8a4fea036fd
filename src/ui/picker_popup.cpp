/*
 * Runs the shared part of a drop-down grid panel: it places the window by its button, follows the
 * pointer over the cells and hands the picked cell back. Popup opens the window and takes the
 * mouse capture, so that moves and clicks outside the panel arrive here too. OnMouseMove moves the
 * highlight through HitTest and SetCurrent, and OnLButtonUp stores the cell in m_nChosen and calls
 * Select, which closes the panel before telling the owner. Layout, painting and hit testing rest
 * on GetColumnCount, GetCellSize and m_nCount, so these must agree while the panel is open.
 */
#include "ui/picker_popup.h"

#include "platform/afx/dc_window.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "ui/arrow_popup.h"
#include "ui/color_popup.h"
#include "ui/pattern_popup.h"
#include "ui/picker_button.h"
#include "ui/shadow_popup.h"
#include "ui/strip_popup.h"

namespace {

// The gap between the button and the panel.
constexpr int kPanelGap = 2;

}  // namespace

// Null or empty text returns before the device context is touched; otherwise font, colour and
// background mode are put back, so the caller's context is unchanged.
void DrawPickerText(CDC* pDC, const RECT& rect, LPCWSTR pszText, HFONT hFont, COLORREF crText, UINT nFormat) {
    if (!pszText || !*pszText) return;
    HDC hdc = pDC->m_hDC;
    HGDIOBJ hOldFont = ::SelectObject(hdc, hFont ? hFont : ::GetStockObject(SYSTEM_FONT));
    COLORREF crOld = ::SetTextColor(hdc, crText);
    int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    // DrawTextW may write to its rectangle, for example with DT_CALCRECT, so it gets a copy.
    RECT r = rect;
    ::DrawTextW(hdc, pszText, -1, &r, nFormat);
    ::SetBkMode(hdc, nOldMode);
    ::SetTextColor(hdc, crOld);
    ::SelectObject(hdc, hOldFont);
}

BEGIN_MESSAGE_MAP(CTalPickerPopup, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_SETCURSOR()
ON_WM_MOUSEACTIVATE()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CTalPickerPopup::GetExtent() {
    return 50;
}

BOOL CTalPickerPopup::Popup(CTalPickerButton* pButton, int nValue, int nMode) {
    (void)nMode;
    // An open panel refuses a second Popup, since the object holds one window at a time.
    if (!pButton || m_hWnd) return FALSE;
    const DWORD size = CalcSize();
    const int cx = LOWORD(size), cy = HIWORD(size);

    RECT rcButton;
    pButton->GetWindowRect(&rcButton);
    const int centre = (rcButton.left + rcButton.right) / 2;
    RECT r{centre - cx / 2, rcButton.bottom + kPanelGap, centre + cx / 2, rcButton.bottom + kPanelGap + cy};
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // The side is picked by the panel's middle, not its edge. On a screen 1080 high, a button
    // ending at 500 with a panel 100 high gives 502 to 602; the middle, 552, is past 540, so the
    // panel goes above the button.
    if ((r.top + r.bottom) / 2 > cyScreen / 2) {
        r.bottom = rcButton.top - kPanelGap;
        r.top = r.bottom - cy;
    }
    // Kept on the screen: moved in by the overhang.
    if (r.left < 0)
        ::OffsetRect(&r, -r.left, 0);
    else if (r.right > cxScreen)
        ::OffsetRect(&r, cxScreen - r.right, 0);
    if (r.top < 0)
        ::OffsetRect(&r, 0, -r.top);
    else if (r.bottom > cyScreen)
        ::OffsetRect(&r, 0, cyScreen - r.bottom);

    m_nChosen = nValue;
    // The arrow kind keeps the m_nCurrent it had; the other kinds open with the highlight on the
    // given value.
    if (m_nKind != TALPICK_ARROW) m_nCurrent = nValue;

    LPCWSTR pszClass =
        AfxRegisterWndClass(CS_SAVEBITS, nullptr, static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)), nullptr);
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW, pszClass, nullptr, WS_POPUP | WS_BORDER, r.left,
                  r.top, r.right - r.left, r.bottom - r.top, pButton->m_hWnd, nullptr))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Without the capture, a press outside the panel would go to another window and OnLButtonDown
    // could not close the panel.
    SetCapture();
    return TRUE;
}

// Cell 0 gives the size for all cells, and a partly filled row counts as a full one: 10 cells in 4
// columns make (10 + 3) / 4 = 3 rows. No columns gives no rows instead of a division by zero.
DWORD CTalPickerPopup::CalcSize() {
    const int nColumns = GetColumnCount();
    const int nRows = nColumns > 0 ? (m_nCount + nColumns - 1) / nColumns : 0;
    const DWORD cell = GetCellSize(0);
    const int cx = LOWORD(cell) * nColumns + 2 * ::GetSystemMetrics(SM_CXBORDER);
    const int cy = HIWORD(cell) * nRows + 2 * ::GetSystemMetrics(SM_CYBORDER);
    return MAKELONG(cx, cy);
}

void CTalPickerPopup::Close() {
    if (m_hWnd) DestroyWindow();
}

// The current cell is tested first, so a cell that is both current and chosen is drawn pushed.
void CTalPickerPopup::DrawCell(CDC* pDC, const RECT& rect, int nIndex, BOOL) {
    if (nIndex == -1) return;
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    RECT r = rect;
    if (nIndex == m_nCurrent)
        ::DrawFrameControl(pDC->m_hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    else if (nIndex == m_nChosen)
        ::DrawFrameControl(pDC->m_hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    else
        ::FillRect(pDC->m_hDC, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    pDC->SetBkMode(nOldMode);
}

void CTalPickerPopup::Select() {
    // The dialog gets the focus back once the panel is gone.
    HWND hTop = m_pOwner ? m_pOwner->m_hWnd : nullptr;
    while (hTop && (::GetWindowLongW(hTop, GWL_STYLE) & WS_CHILD)) hTop = ::GetParent(hTop);
    // The lines below still read m_pOwner and m_nChosen, so destroying the window must not delete
    // this object.
    Close();
    if (m_pOwner) m_pOwner->Choose(m_nChosen);
    // Choose notifies the parent, whose handler may close the dialog, hence the check. Focus that
    // is already inside the dialog stays where it is.
    if (hTop && ::IsWindow(hTop)) {
        HWND hFocus = ::GetFocus();
        if (hFocus != hTop && !::IsChild(hTop, hFocus)) ::SetFocus(hTop);
    }
}

void CTalPickerPopup::PaintCells(CDC* pDC, const RECT* pClip) {
    RECT clip;
    if (pClip)
        clip = *pClip;
    else
        GetClientRect(&clip);
    const int nColumns = GetColumnCount();
    const int nRows = nColumns > 0 ? (m_nCount + nColumns - 1) / nColumns : 0;
    for (int i = 0; i < nRows * nColumns; ++i) {
        RECT r, meet;
        // The loop counts whole rows, so the last one can run past m_nCount: with 10 cells in 4
        // columns, slot 10 of 12 has no rectangle and ends it.
        if (!GetCellRect(&r, i)) break;
        if (::IntersectRect(&meet, &r, &clip)) DrawCell(pDC, r, i, m_bEnabled);
    }
}

// Cells run left to right, then down. With 4 columns of 20 x 16 cells, index 6 is row 1, column 2,
// so its rectangle is 40, 16, 60, 32. Below two columns the cells form one vertical list, which
// also avoids dividing by zero.
BOOL CTalPickerPopup::GetCellRect(RECT* pRect, int nIndex) {
    if (nIndex < 0 || nIndex >= m_nCount) return FALSE;
    const int nColumns = GetColumnCount();
    const DWORD cell = GetCellSize(nIndex);
    const int cx = LOWORD(cell), cy = HIWORD(cell);
    const int nRow = nColumns >= 2 ? nIndex / nColumns : nIndex;
    const int nCol = nColumns >= 2 ? nIndex % nColumns : 0;
    ::SetRect(pRect, nCol * cx, nRow * cy, nCol * cx + cx, nRow * cy + cy);
    return TRUE;
}

void CTalPickerPopup::SetEnabled(BOOL bEnabled) {
    m_bEnabled = bEnabled;
    if (m_hWnd) Invalidate();
}

int CTalPickerPopup::GetOwnerText(LPWSTR pszText, int nMax) const {
    // Emptied before the checks, so the caller has a terminated string even when there is no owner
    // window.
    if (nMax > 0) pszText[0] = 0;
    if (!m_pOwner || !m_pOwner->m_hWnd || nMax <= 0) return 0;
    return ::GetWindowTextW(m_pOwner->m_hWnd, pszText, nMax);
}

// A nullptr result is usable: DrawPickerText then takes the stock system font.
HFONT CTalPickerPopup::GetOwnerFont() const {
    if (!m_pOwner || !m_pOwner->m_hWnd) return nullptr;
    return reinterpret_cast<HFONT>(::SendMessageW(m_pOwner->m_hWnd, WM_GETFONT, 0, 0));
}

int CTalPickerPopup::HitTest(CPoint point) {
    for (int i = 0; i < m_nCount; ++i) {
        RECT r;
        if (!GetCellRect(&r, i)) break;
        // PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs to
        // the next cell.
        if (::PtInRect(&r, point)) return i;
    }
    return -1;
}

void CTalPickerPopup::SetCurrent(int nIndex) {
    if (nIndex == m_nCurrent) return;
    int nOld = m_nCurrent < 0 ? 0 : m_nCurrent;
    // Changed before drawing, because DrawCell compares with m_nCurrent: the old cell must no
    // longer match when it is redrawn. An old value of -1 is taken as cell 0, and an index without
    // a rectangle draws nothing.
    m_nCurrent = nIndex;
    if (!m_hWnd) return;
    CClientDC dc(this);
    RECT r;
    if (GetCellRect(&r, nOld)) DrawCell(&dc, r, nOld, TRUE);
    if (GetCellRect(&r, nIndex)) DrawCell(&dc, r, nIndex, TRUE);
}

void CTalPickerPopup::OnPaint() {
    CPaintDC dc(this);
    PaintCells(&dc, &dc.m_ps.rcPaint);
}

void CTalPickerPopup::OnLButtonDown(UINT, CPoint point) {
    RECT rc;
    GetClientRect(&rc);
    if (!::PtInRect(&rc, point)) Close();
}

void CTalPickerPopup::OnMouseMove(UINT, CPoint point) {
    // Takes the capture back if it was lost while the panel stayed open.
    if (::GetCapture() != m_hWnd) SetCapture();
    RECT rc;
    GetClientRect(&rc);
    if (!::PtInRect(&rc, point)) return;
    int nCell = HitTest(point);
    if (nCell >= 0) SetCurrent(nCell);
}

// A release outside the panel closes it without a choice, and one inside but on no cell leaves it
// open. Releasing on the cell already chosen still goes through Select, so the owner is told
// again.
void CTalPickerPopup::OnLButtonUp(UINT, CPoint point) {
    RECT rc;
    GetClientRect(&rc);
    if (!::PtInRect(&rc, point)) {
        Close();
        return;
    }
    int nCell = HitTest(point);
    if (nCell < 0) return;
    if (nCell != m_nChosen) {
        m_nChosen = nCell;
        m_nCurrent = nCell;
    }
    Select();
}

void CTalPickerPopup::OnKillFocus(CWnd*) {
    Close();
}

UINT CTalPickerPopup::OnGetDlgCode() {
    return DLGC_WANTALLKEYS;
}

int CTalPickerPopup::OnMouseActivate(CWnd*, UINT, UINT) {
    // Shown without activation, the panel stays so when clicked: the dialog keeps the focus.
    return MA_NOACTIVATE;
}

BOOL CTalPickerPopup::OnSetCursor(CWnd*, UINT, UINT) {
    // TRUE ends the cursor handling here; the window class has no cursor, so the present one
    // stays.
    return TRUE;
}

// The caller receives a new object to delete. Line styles and widths share one class, which is
// told the kind when it is made.
CTalPickerPopup* CreatePickerPopup(CTalPickerButton* pButton, int nKind) {
    CTalPickerPopup* pPopup = nullptr;
    switch (nKind) {
        case TALPICK_PATTERN:
            pPopup = new CTalPatternPopup;
            break;
        case TALPICK_LINESTYLE:
        case TALPICK_LINEWIDTH:
            pPopup = new CTalStripPopup(nKind);
            break;
        case TALPICK_ARROW:
            pPopup = new CTalArrowPopup;
            break;
        case TALPICK_COLOR:
            pPopup = new CTalColorPopup;
            break;
        case TALPICK_SHADOW:
            pPopup = new CTalShadowPopup;
            break;
        default:
            return nullptr;
    }
    pPopup->m_pOwner = pButton;
    pPopup->m_nKind = nKind;
    return pPopup;
}
