/*
 * Turns a standard button into a picker: a face showing the current value, a drop zone that opens
 * a panel, and for arrows a second zone on the left. Creating a window of a registered class makes
 * the object, and SetKind gives it the panel that also paints its face. A press records the zone
 * in m_nState, the release opens the panel, and Choose stores the picked cell and tells the parent
 * by WM_NOTIFY. The zone bits stay set while the panel is open, since both Choose and the next
 * press depend on them.
 */
#include "ui/picker_button.h"

#include <algorithm>

#include "platform/afx/dc_window.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "res/bitmap_ids.h"
#include "ui/color_popup.h"
#include "ui/disabled_image.h"
#include "ui/pattern_popup.h"

namespace {

// The system "button" procedure the picker classes pass every message on to.
WNDPROC g_pfnButtonProc = nullptr;

// The face leaves room at the sides; the value sits inside the face's frame.
constexpr int kFaceLeft = 6;
constexpr int kFaceRight = 4;
constexpr int kValueInset = 2;
constexpr int kSecondaryInset = 5;

// On WM_CREATE the object takes over the window procedure, so later messages reach its message map
// first and come through here when they are passed on. WM_CREATE itself still goes to the button
// procedure below, which sets up the control.
LRESULT PickerClassProc(int nKind, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // The object lives until the window's last message (PostNcDestroy).
        auto* pButton = new CTalPickerButton;
        pButton->SubclassWindow(hWnd);
        // Comes after the subclassing, so the panel is created for a button that already has its
        // window.
        pButton->SetKind(nKind);
    }
    return ::CallWindowProcW(g_pfnButtonProc, hWnd, message, wParam, lParam);
}

// A window procedure has no parameter for the kind, so each class gets its own instance with the
// kind compiled in.
template <int Kind>
LRESULT KindProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PickerClassProc(Kind, hWnd, message, wParam, lParam);
}

struct TLPickerClass {
    LPCWSTR m_pszName;
    WNDPROC m_pfnProc;
};

constexpr TLPickerClass kPickerClasses[] = {
    {u"talcolor", KindProc<TALPICK_COLOR>},         {u"talpattern", KindProc<TALPICK_PATTERN>},
    {u"talarrow", KindProc<TALPICK_ARROW>},         {u"tallinewidth", KindProc<TALPICK_LINEWIDTH>},
    {u"tallinestyle", KindProc<TALPICK_LINESTYLE>}, {u"talshadow", KindProc<TALPICK_SHADOW>},
};

// The left or right half of r, split at its middle.
RECT HalfOf(const RECT& r, BOOL bRight) {
    // With an odd width the right half gets the extra pixel: 0 to 101 splits into 50 and 51.
    const int mid = (r.left + r.right) / 2;
    return bRight ? RECT{mid, r.top, r.right, r.bottom} : RECT{r.left, r.top, mid, r.bottom};
}

}  // namespace

// Must run before a picker window is created, as it also fetches the button procedure that
// PickerClassProc calls. If the button class cannot be read, no picker class is registered.
void RegisterPickerButtonClasses(HINSTANCE hInstance) {
    WNDCLASSW wc{};
    if (!::GetClassInfoW(nullptr, WC_BUTTONW, &wc)) return;
    g_pfnButtonProc = wc.lpfnWndProc;
    for (const TLPickerClass& picker : kPickerClasses) {
        WNDCLASSW cls = wc;
        // Replaces the button class's own style bits; the global flag lets windows created by
        // other modules find the class.
        cls.style = CS_GLOBALCLASS;
        cls.hInstance = hInstance;
        cls.lpfnWndProc = picker.m_pfnProc;
        cls.lpszClassName = picker.m_pszName;
        cls.lpszMenuName = nullptr;
        AfxRegisterClass(&cls);
    }
}

BEGIN_MESSAGE_MAP(CTalPickerButton, CButton)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_ENABLE()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTalPickerButton::~CTalPickerButton() {
    DeletePopup();
}

// The object is allocated with new in PickerClassProc and owns itself, so nothing may use it after
// its window is gone.
void CTalPickerButton::PostNcDestroy() {
    delete this;
}

void CTalPickerButton::DeletePopup() {
    if (!m_pPopup) return;
    // The panel window is closed while its object still exists; the pointer is cleared afterwards
    // so that later calls see no panel.
    m_pPopup->Close();
    delete m_pPopup;
    m_pPopup = nullptr;
}

// Changing the kind throws away the old panel with its settings and resets value and state, so
// colours, extra cells and the value must be set after this call.
void CTalPickerButton::SetKind(int nKind) {
    DeletePopup();
    m_nKind = nKind;
    m_pPopup = CreatePickerPopup(this, nKind);
    m_nState = 0;
    m_nValue = 0;
    if (m_hWnd) Invalidate();
}

// The cast relies on SetKind changing m_nKind and m_pPopup together; for other kinds the null
// result makes the colour-only setters do nothing.
CTalColorPopup* CTalPickerButton::GetColorPopup() const {
    return m_nKind == TALPICK_COLOR ? static_cast<CTalColorPopup*>(m_pPopup) : nullptr;
}

CTalPatternPopup* CTalPickerButton::GetPatternPopup() const {
    return m_nKind == TALPICK_PATTERN ? static_cast<CTalPatternPopup*>(m_pPopup) : nullptr;
}

BOOL CTalPickerButton::IsPopupOpen() const {
    return m_pPopup && m_pPopup->m_hWnd;
}

// Takes a colour for a colour button and the plain value for the others. Inside, m_nValue holds a
// cell index for colours, so the colour is converted here and GetValue converts it back. The
// parent is not notified.
void CTalPickerButton::SetValue(int nValue) {
    if (m_nKind == TALPICK_NONE) return;
    if (CTalColorPopup* pColor = GetColorPopup()) {
        // A colour button always repaints: the colour may look different with the same cell.
        m_nValue = pColor->ColorToCell(nValue);
        if (m_hWnd) Invalidate();
        return;
    }
    if (nValue == m_nValue) return;
    m_nValue = nValue;
    if (m_hWnd) Invalidate();
}

int CTalPickerButton::GetValue() const {
    if (m_nKind == TALPICK_NONE) return 0;
    if (CTalColorPopup* pColor = GetColorPopup()) return pColor->CellToColor(m_nValue);
    return m_nValue;
}

// Takes the value in its inner form, without the colour conversion of SetValue, and does not
// notify: the pattern panel calls it to undo the choice of its command cell.
void CTalPickerButton::PutBack(int nValue) {
    m_nValue = nValue;
    if (m_hWnd) Invalidate();
}

void CTalPickerButton::SetExtraCell(UINT nMask, BOOL bOn) {
    CTalColorPopup* pColor = GetColorPopup();
    if (!pColor) return;
    pColor->SetDisabledMask(nMask);
    pColor->EnableExtraCell(bOn);
}

void CTalPickerButton::EnableExtraCell(BOOL bOn) {
    if (CTalColorPopup* pColor = GetColorPopup())
        pColor->EnableExtraCell(bOn);
    else if (CTalPatternPopup* pPattern = GetPatternPopup())
        pPattern->EnableExtraCell(bOn);
}

void CTalPickerButton::SetPatternColors(COLORREF crFore, COLORREF crBack) {
    CTalPatternPopup* pPattern = GetPatternPopup();
    if (!pPattern) return;
    pPattern->SetColors(crFore, crBack);
    if (m_hWnd) Invalidate();
}

// The argument is a switch, not an index: when set, the face shows the button's window text in
// place of the pattern.
void CTalPickerButton::SetPatternIndex(BOOL bTextFace) {
    CTalPatternPopup* pPattern = GetPatternPopup();
    if (!pPattern) return;
    pPattern->SetTextFace(bTextFace);
    if (m_hWnd) Invalidate();
}

void CTalPickerButton::EnableColorSecondary(BOOL bOn) {
    if (CTalColorPopup* pColor = GetColorPopup()) pColor->EnableSecondary(bOn);
}

void CTalPickerButton::SetColorSecondaryIndex(int nIndex) {
    CTalColorPopup* pColor = GetColorPopup();
    if (!pColor || !pColor->IsSecondary()) return;
    pColor->SetSecondaryIndex(nIndex);
    if (m_hWnd) Invalidate();
}

HBITMAP CTalPickerButton::GetColorSecondaryBitmap() {
    CTalColorPopup* pColor = GetColorPopup();
    if (!pColor || !pColor->IsSecondary()) return nullptr;
    RECT r;
    // The bitmap is sized to the face less the inset on each side: a client area of 100 by 30 has
    // a face 90 wide and gives 80 by 20.
    GetFaceRect(&r);
    ::InflateRect(&r, -kSecondaryInset, -kSecondaryInset);
    return pColor->GetSecondaryBitmap(r.right - r.left, r.bottom - r.top);
}

void CTalPickerButton::SetColorSecondary(int nPattern, COLORREF crBack) {
    CTalColorPopup* pColor = GetColorPopup();
    if (!pColor || !pColor->IsSecondary()) return;
    pColor->SetFacePattern(nPattern, crBack);
    if (m_hWnd) Invalidate();
}

// Called with the picked cell. An arrow value packs two heads, the start in the high word and the
// other in the low word, and the zone bits tell which one to replace. With 0x00020003 and a pick
// of 5, the start zone gives 0x00050003 and the drop zone 0x00020005; with neither bit set the
// whole value is replaced.
void CTalPickerButton::Choose(int nValue) {
    if (m_nKind == TALPICK_ARROW) {
        const UINT value = static_cast<UINT>(m_nValue), head = static_cast<UINT>(nValue) & 0xFFFF;
        if (m_nState & TALPICKBTN_ZONE_START)
            m_nValue = static_cast<int>((head << 16) | (value & 0xFFFF));
        else if (m_nState & TALPICKBTN_ZONE_DROP)
            m_nValue = static_cast<int>((value & 0xFFFF0000u) | head);
        else
            m_nValue = nValue;
    } else {
        m_nValue = nValue;
    }
    if (m_hWnd) Invalidate();
    // Has to come last, because it clears state bits that the zone tests above read.
    NotifyParent();
}

// Ends the current press or opening by clearing the low five state bits, then reports the value,
// for a colour button as a colour and not as a cell. The record lives on the stack and the send is
// synchronous, so the parent must copy what it wants to keep.
void CTalPickerButton::NotifyParent() {
    m_nState &= ~0x1Fu;
    HWND hParent = ::GetParent(m_hWnd);
    if (!hParent) return;
    NMVALUE record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetWindowLongW(m_hWnd, GWL_ID));
    record.hdr.code = NM_CLICK;
    record.lValue = GetValue();
    ::SendMessageW(hParent, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

void CTalPickerButton::GetFaceRect(RECT* pRect) const {
    ::GetClientRect(m_hWnd, pRect);
    pRect->left += kFaceLeft;
    pRect->right -= kFaceRight;
}

// The area for the value ends short of the drop image. With a client width of 100 and an image 8
// wide, the image starts at 71, so the value runs from 8 to 69. The inner max keeps the right edge
// from passing the left one on a very narrow button.
void CTalPickerButton::GetValueRect(RECT* pRect) const {
    GetFaceRect(pRect);
    ::InflateRect(pRect, -kValueInset, -kValueInset);
    RECT image;
    if (m_nKind != TALPICK_ARROW && GetDropImageRect(&image, TRUE))
        pRect->right = std::max(pRect->left, std::min(pRect->right, image.left - kValueInset));
}

BOOL CTalPickerButton::GetDropImageRect(RECT* pRect, BOOL bRight) const {
    CBitmap bmDrop;
    if (!bmDrop.LoadBitmap(IDB_DROP_ARROW)) return FALSE;
    BITMAP bm{};
    bmDrop.GetBitmap(&bm);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // The image is centred in its half using the size read from the bitmap, so a bitmap of another
    // size needs no change here.
    const RECT r = HalfOf(rc, bRight);
    const int x = r.left + (r.right - r.left - bm.bmWidth) / 2,
              y = r.top + (r.bottom - r.top - bm.bmHeight) / 2;
    *pRect = {x, y, x + bm.bmWidth, y + bm.bmHeight};
    return TRUE;
}

BOOL CTalPickerButton::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
            case VK_TAB: {
                HWND hDlg = ::GetParent(m_hWnd);
                HWND hNext = hDlg ? ::GetNextDlgTabItem(hDlg, m_hWnd, FALSE) : nullptr;
                if (hNext) ::SetFocus(hNext);
                return TRUE;
            }
            case VK_RETURN:
                // Enter reports the present value again, even if it has not changed, and is
                // consumed, so it does not reach the dialog's default button.
                NotifyParent();
                return TRUE;
            case VK_ESCAPE:
                // Escape closes an open panel and nothing more (the next press opens it again);
                // without one it goes to the dialog.
                if (IsPopupOpen()) {
                    m_pPopup->Close();
                    // With zone bits left over, OnLButtonDown would take the next press as the end
                    // of this opening and ignore it.
                    m_nState &= ~TALPICKBTN_ZONES;
                    return TRUE;
                }
                break;
            default:
                break;
        }
    } else if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_PROCESSKEY && IsPopupOpen()) {
        // The input method took a key while the panel was open: a press outside the panel closes it.
        RECT r;
        m_pPopup->GetWindowRect(&r);
        // Both the message's point and the window rectangle are in screen coordinates, so they
        // compare without conversion.
        if (!::PtInRect(&r, pMsg->pt)) {
            m_pPopup->Close();
            return TRUE;
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}

void CTalPickerButton::PreSubclassWindow() {
    ::SetWindowLongW(m_hWnd, GWL_STYLE, ::GetWindowLongW(m_hWnd, GWL_STYLE) | WS_CLIPCHILDREN);
    CButton::PreSubclassWindow();
}

void CTalPickerButton::DrawFrame(CDC* pDC) {
    RECT r;
    GetFaceRect(&r);
    if (m_nKind == TALPICK_ARROW) r.left -= 2;
    constexpr UINT kFacePressed = TALPICKBTN_CAPTURED | TALPICKBTN_INSIDE | TALPICKBTN_ZONE_FACE;
    // The face looks sunken only while all three bits are set; dragging the pointer off the button
    // clears the inside bit and raises it again.
    if ((m_nState & kFacePressed) == kFacePressed)
        ::DrawEdge(pDC->m_hDC, &r, BDR_SUNKENOUTER, BF_RECT);
    else
        ::DrawFrameControl(pDC->m_hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
}

void CTalPickerButton::DrawZone(CDC* pDC, BOOL bRight) {
    CBitmap bmDrop;
    RECT image;
    if (!bmDrop.LoadBitmap(IDB_DROP_ARROW) || !GetDropImageRect(&image, bRight)) return;
    BITMAP bm{};
    bmDrop.GetBitmap(&bm);
    RECT rc;
    GetClientRect(&rc);
    RECT r = HalfOf(rc, bRight);
    constexpr UINT kPressed = TALPICKBTN_CAPTURED | TALPICKBTN_INSIDE;
    const BOOL bPressed = (m_nState & kPressed) == kPressed;
    if (bPressed)
        ::DrawEdge(pDC->m_hDC, &r, BDR_SUNKENOUTER, BF_RECT);
    else
        ::DrawFrameControl(pDC->m_hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    int x = image.left, y = image.top;
    // The image moves one pixel right and down with the pressed zone.
    if (bPressed) ++x, ++y;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC)) return;
    HGDIOBJ hOld = ::SelectObject(dcMem.m_hDC, bmDrop.m_hObject);
    if (IsWindowEnabled()) {
        // Under SRCAND white leaves the button face as it is and black blackens it; these colours
        // make a monochrome bitmap come out as exactly those two.
        COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
        COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
        ::BitBlt(pDC->m_hDC, x, y, bm.bmWidth, bm.bmHeight, dcMem.m_hDC, 0, 0, SRCAND);
        pDC->SetTextColor(crOldText);
        pDC->SetBkColor(crOldBk);
    } else {
        DrawDisabledImage(pDC, x, y, bm.bmWidth, bm.bmHeight, &dcMem, 0, 0);
    }
    ::SelectObject(dcMem.m_hDC, hOld);
}

// The panel object paints the face even while it has no window, so the button needs no drawing
// code for each kind. TALPICK_DRAW_FACE tells it that this is the face and not a cell.
void CTalPickerButton::DrawValue(CDC* pDC, BOOL bEnabled) {
    if (!m_pPopup) return;
    RECT r;
    GetValueRect(&r);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    m_pPopup->DrawCellContent(pDC, r, m_nValue, TALPICK_DRAW_FACE, bEnabled);
    pDC->SetBkMode(nOldMode);
}

// Paints at once instead of waiting for WM_PAINT, so a press shows without delay. The zone bits
// pick the part to draw, and the value follows because the frame or zone may have covered it.
void CTalPickerButton::RedrawNow() {
    CClientDC dc(this);
    if (m_nState & (TALPICKBTN_ZONE_START | TALPICKBTN_ZONE_DROP))
        DrawZone(&dc, (m_nState & TALPICKBTN_ZONE_DROP) != 0);
    else
        DrawFrame(&dc);
    DrawValue(&dc, TRUE);
}

void CTalPickerButton::OnPaint() {
    CPaintDC dc(this);
    DrawFrame(&dc);
    DrawZone(&dc, TRUE);
    if (m_nKind == TALPICK_ARROW) DrawZone(&dc, FALSE);
    DrawValue(&dc, IsWindowEnabled());
    // The focus rectangle is drawn by inverting, so it has to be the last step, over the finished
    // face.
    if (::GetFocus() == m_hWnd) {
        RECT r;
        GetValueRect(&r);
        ::DrawFocusRect(dc.m_hDC, &r);
    }
}

BOOL CTalPickerButton::OnEraseBkgnd(CDC* pDC) {
    RECT rc;
    GetClientRect(&rc);
    ::FillRect(pDC->m_hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

void CTalPickerButton::OnLButtonDown(UINT, CPoint point) {
    if (m_nState & TALPICKBTN_ZONES) {
        // The press that follows a panel closed from outside only ends that opening.
        m_nState &= ~TALPICKBTN_ZONES;
        return;
    }
    RECT rc;
    GetClientRect(&rc);
    // Splits at the same middle as HalfOf, so the zone hit is the zone drawn: in a width of 100, x
    // = 49 is left and x = 50 is right.
    const BOOL bRight = point.x >= (rc.left + rc.right) / 2;
    UINT nZone = bRight ? TALPICKBTN_ZONE_DROP
                        : (m_nKind == TALPICK_ARROW ? TALPICKBTN_ZONE_START : TALPICKBTN_ZONE_FACE);
    m_nState = TALPICKBTN_CAPTURED | TALPICKBTN_INSIDE | nZone;
    SetFocus();
    RedrawNow();
    if (IsPopupOpen()) {
        m_pPopup->Close();
        return;
    }
    // Capture brings the moves and the release here even when the pointer is outside the button,
    // which OnMouseMove and OnLButtonUp need.
    SetCapture();
}

void CTalPickerButton::OnMouseMove(UINT, CPoint point) {
    if (!(m_nState & TALPICKBTN_CAPTURED)) return;
    RECT rc;
    GetClientRect(&rc);
    const BOOL bInside = ::PtInRect(&rc, point);
    // Repaints only when the pointer crosses the edge, which avoids flicker during a drag.
    if (bInside == ((m_nState & TALPICKBTN_INSIDE) != 0)) return;
    if (bInside)
        m_nState |= TALPICKBTN_INSIDE;
    else
        m_nState &= ~TALPICKBTN_INSIDE;
    RedrawNow();
}

void CTalPickerButton::OnLButtonUp(UINT, CPoint) {
    if (!(m_nState & TALPICKBTN_CAPTURED)) return;
    // Kept because the bits are cleared before the zone and the inside test are read.
    const UINT nState = m_nState;
    ::ReleaseCapture();
    m_nState &= ~0x1Fu;
    // A release outside cancels the press; OnMouseMove has already redrawn the button as raised.
    if (!(nState & TALPICKBTN_INSIDE)) return;
    RedrawNow();
    {
        // DrawFrame spans both halves, so the drop zones are painted again on top of it.
        CClientDC dc(this);
        DrawZone(&dc, TRUE);
        if (m_nKind == TALPICK_ARROW) DrawZone(&dc, FALSE);
    }
    const UINT nZone = nState & TALPICKBTN_ZONES;
    int nValue = m_nValue;
    // The panel gets just the head that belongs to the pressed zone: 0x00020003 gives 2 for the
    // start zone and 3 for the drop zone.
    if (m_nKind == TALPICK_ARROW)
        nValue = nZone == TALPICKBTN_ZONE_START ? static_cast<int>(static_cast<UINT>(m_nValue) >> 16)
                                                : (m_nValue & 0xFFFF);
    // The zone is put back only if the panel opened. Choose uses it to tell the two arrow heads
    // apart, and OnLButtonDown to recognise the press that follows an opening.
    if (m_pPopup && m_pPopup->Popup(this, nValue, static_cast<int>(nZone))) m_nState |= nZone;
}

void CTalPickerButton::OnLButtonDblClk(UINT, CPoint) {}

void CTalPickerButton::OnCancelMode() {
    if (m_pPopup) m_pPopup->Close();
    Default();
}

void CTalPickerButton::OnEnable(BOOL) {
    Invalidate();
}

// Focus going to another window, or to none of this thread's windows (null), closes the panel and
// drops the whole state, so no press or zone is left half finished.
void CTalPickerButton::OnKillFocus(CWnd* pNewWnd) {
    Default();
    // The panel, or its slider, taking the focus keeps it open.
    HWND hNew = pNewWnd ? pNewWnd->m_hWnd : nullptr;
    if (IsPopupOpen() && hNew && (hNew == m_pPopup->m_hWnd || ::IsChild(m_pPopup->m_hWnd, hNew))) return;
    if (m_pPopup) m_pPopup->Close();
    m_nState = 0;
}
