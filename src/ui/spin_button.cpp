/*
 * Runs a press from capture to release and tells the parent which half the pointer is on. The
 * button-down handler captures the mouse and starts a timer; moves then follow the pointer in and
 * out, the timer and the release notify, and a lost capture ends the press. The handlers share
 * m_dwState, whose kFlat bit also lets OnPaint redraw the edge as it was last drawn.
 */
#include "ui/spin_button.h"

#include "platform/afx/dc.h"
#include "platform/afx/dc_window.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/ctl_defs.h"
#include "ui/disabled_image.h"

BEGIN_MESSAGE_MAP(CTalSpinButton, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_ENABLE()
END_MESSAGE_MAP()

CTalSpinButton::~CTalSpinButton() {
    // The window is destroyed while the object is still a whole CTalSpinButton, with its handlers
    // and bitmap in place.
    if (m_hWnd) DestroyWindow();
}

BOOL CTalSpinButton::Create(CWnd* pParent, UINT nID, const RECT& rect, DWORD dwStyle) {
    LPCWSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
    return CWnd::Create(lpszClass, nullptr, dwStyle | WS_CHILD, rect, pParent, nID);
}

void CTalSpinButton::SetBitmap(HBITMAP hBitmap) {
    // The old bitmap goes first, because the member can own only one handle. A null handle leaves
    // the face empty.
    m_bitmap.DeleteObject();
    if (hBitmap) m_bitmap.Attach(hBitmap);
    if (m_hWnd) Invalidate();
}

bool CTalSpinButton::IsInside(CPoint point) const {
    CRect rc;
    GetClientRect(&rc);
    return rc.PtInRect(point) != FALSE;
}

int CTalSpinButton::HalfAt(CPoint point) const {
    CRect rc;
    GetClientRect(&rc);
    // In a client area 20 pixels high, y from 0 to 9 gives 1 and y from 10 gives 0.
    return point.y < (rc.top + rc.bottom) / 2 ? 1 : 0;
}

void CTalSpinButton::Notify(int nValue) {
    CWnd* pParent = GetParent();
    if (!pParent) return;
    NMVALUE nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = NM_CLICK;
    nm.lValue = nValue;
    // SendMessage returns only after the parent has handled the notification, so the structure may
    // live on the stack. The handler may destroy this button meanwhile.
    pParent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void CTalSpinButton::DrawEdgeOn(CDC* pDC, bool bRaised) {
    CRect rc;
    GetClientRect(&rc);
    // The flat edge is a one-pixel frame in the face colour, which covers the raised line.
    if (bRaised) {
        pDC->DrawEdge(&rc, BDR_RAISEDINNER, BF_RECT);
    } else {
        ::FrameRect(pDC->m_hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    }
}

void CTalSpinButton::DrawEdgeNow(bool bRaised) {
    if (bRaised)
        m_dwState &= ~DWORD(kFlat);
    else
        m_dwState |= kFlat;
    // Draws at once instead of waiting for WM_PAINT; the bit set above makes a later repaint
    // agree.
    CClientDC dc(this);
    DrawEdgeOn(&dc, bRaised);
}

// Leaves kFlat alone, so callers raise the edge themselves with DrawEdgeNow.
void CTalSpinButton::EndPress() {
    KillTimer(kRepeatTimer);
    m_dwState &= ~DWORD(kPressed | kInside);
}

// Nothing is sent yet: a click shorter than 200 ms gives a single notification, from the release.
void CTalSpinButton::OnLButtonDown(UINT, CPoint) {
    SetCapture();
    m_dwState |= kPressed | kInside;
    DrawEdgeNow(false);
    SetTimer(kRepeatTimer, kRepeatMs);
}

void CTalSpinButton::OnMouseMove(UINT, CPoint point) {
    if (!(m_dwState & kPressed) || GetCapture() != this) return;
    const bool bInside = IsInside(point);
    // Only crossing the border changes the bit and redraws the edge; other moves end here.
    if (bInside == ((m_dwState & kInside) != 0)) return;
    if (bInside)
        m_dwState |= kInside;
    else
        m_dwState &= ~DWORD(kInside);
    DrawEdgeNow(bInside);
}

void CTalSpinButton::OnLButtonUp(UINT, CPoint point) {
    if (!(m_dwState & kPressed)) return;
    // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED straight away: with kPressed
    // cleared, OnCaptureChanged does nothing.
    EndPress();
    if (GetCapture() == this) ReleaseCapture();
    if (IsInside(point)) Notify(HalfAt(point));
    // The parent may have destroyed the window while handling the notification.
    if (m_hWnd) DrawEdgeNow(true);
}

void CTalSpinButton::OnCaptureChanged(CWnd* pWnd) {
    // Losing the pointer to another window ends the press without a last notification.
    if (pWnd != this && (m_dwState & kPressed)) {
        EndPress();
        DrawEdgeNow(true);
    }
}

void CTalSpinButton::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kRepeatTimer) return;
    if (GetCapture() != this || !(m_dwState & kPressed)) {
        KillTimer(kRepeatTimer);
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The pointer is read afresh at each tick, as a still mouse sends no moves. Sliding from the
    // upper to the lower half while holding changes the value from 1 to 0.
    if ((m_dwState & kInside) && IsInside(point)) Notify(HalfAt(point));
}

BOOL CTalSpinButton::OnEraseBkgnd(CDC* pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// The disabled face is drawn differently, so a change of state needs a repaint.
void CTalSpinButton::OnEnable(BOOL) {
    Invalidate();
}

void CTalSpinButton::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    BITMAP bm{};
    if (m_bitmap.GetSafeHandle() && m_bitmap.GetBitmap(&bm)) {
        const int x = rc.left + (rc.Width() - bm.bmWidth) / 2;
        const int y = rc.top + (rc.Height() - bm.bmHeight) / 2;
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* pOld = mem.SelectObject(&m_bitmap);
        if (IsWindowEnabled())
            dc.BitBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
        else
            DrawDisabledImage(&dc, x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0);
        // A bitmap still selected into a device context can't be deleted, so the old one goes back
        // before mem is destroyed.
        mem.SelectObject(pOld);
    }
    // Drawn last, so that a bitmap as large as the button doesn't cover the edge.
    DrawEdgeOn(&dc, !(m_dwState & kFlat));
}
