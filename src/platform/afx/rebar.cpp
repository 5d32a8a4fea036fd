/*
 * Hosts a rebar control as one of a frame's control bars. Create makes the window, the public
 * AddBar overloads describe a band's look, and the protected one measures the child window and
 * inserts the band. The height then drives the layout: WindowProc lets the control handle a
 * message, compares the bands' height with m_cyLast and asks the parent frame to lay out again
 * when it differs. CalcFixedLayout reports that same height.
 */
#include "platform/afx/rebar.h"

#include "platform/afx/frame_wnd.h"

IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    if (!pParentWnd) return FALSE;
    RegisterBarClasses();
    // The CBRS bits are kept for the bar and masked out of the window style below, so the control
    // does not take them for styles of its own.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The frame sizes the container (CalcFixedLayout); the control does not size itself.
    DWORD dwWindowStyle =
        (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
    m_hWndOwner = pParentWnd->m_hWnd;
    if (!CWnd::CreateEx(0, REBARCLASSNAMEW, nullptr, dwWindowStyle, 0, 0, 0, 0, pParentWnd->m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    m_ctrl.m_hWnd = m_hWnd;
    return TRUE;
}

// Create gave m_ctrl the same handle, so it is cleared here too; otherwise m_ctrl would go on
// naming a window that is gone.
void CReBar::PostNcDestroy() {
    m_ctrl.m_hWnd = nullptr;
    CControlBar::PostNcDestroy();
}

CReBarCtrl& CReBar::GetReBarCtrl() const {
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

BOOL CReBar::AddBar(CWnd* pBar, LPCWSTR pszText, CBitmap* pbmp, DWORD dwStyle) {
    REBARBANDINFOW rbBand{};
    rbBand.fMask = RBBIM_STYLE;
    rbBand.fStyle = dwStyle;
    if (pszText) {
        rbBand.fMask |= RBBIM_TEXT;
        rbBand.lpText = const_cast<LPWSTR>(pszText);
    }
    if (pbmp) {
        rbBand.fMask |= RBBIM_BACKGROUND;
        rbBand.hbmBack = HBITMAP(pbmp->GetSafeHandle());
    }
    return AddBar(pBar, rbBand);
}

BOOL CReBar::AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCWSTR pszText, DWORD dwStyle) {
    REBARBANDINFOW rbBand{};
    rbBand.fMask = RBBIM_STYLE | RBBIM_COLORS;
    rbBand.fStyle = dwStyle;
    rbBand.clrFore = clrFore;
    rbBand.clrBack = clrBack;
    if (pszText) {
        rbBand.fMask |= RBBIM_TEXT;
        rbBand.lpText = const_cast<LPWSTR>(pszText);
    }
    return AddBar(pBar, rbBand);
}

// Completes the band the public overloads began. The mask is extended with |=, so their text,
// colour or bitmap flags survive.
BOOL CReBar::AddBar(CWnd* pBar, REBARBANDINFOW& rbBand) {
    if (!m_hWnd || !pBar || !pBar->m_hWnd) return FALSE;
    CSize size;
    if (pBar->IsKindOf(RUNTIME_CLASS(CControlBar))) {
        // Asks for the unstretched size: a stretched toolbar reports a width of 32767, which would
        // become the band's minimum.
        size = static_cast<CControlBar*>(pBar)->CalcFixedLayout(FALSE, TRUE);
    } else {
        CRect rc;
        pBar->GetWindowRect(&rc);
        size = CSize(rc.Width(), rc.Height());
    }
    rbBand.cbSize = sizeof(rbBand);
    rbBand.fMask |= RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_ID;
    rbBand.hwndChild = pBar->m_hWnd;
    rbBand.wID = UINT(pBar->GetDlgCtrlID());
    rbBand.cxMinChild = UINT(size.cx);
    rbBand.cyMinChild = UINT(size.cy);
    rbBand.cxIdeal = UINT(size.cx);
    // The index -1 appends the band after the last one.
    return GetReBarCtrl().InsertBand(UINT(-1), &rbBand);
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CRect rc;
    GetWindowRect(&rc);
    CSize size(rc.Width(), int(GetReBarCtrl().GetBarHeight()));
    if (bStretch && bHorz) size.cx = 32767;
    return size;
}

LRESULT CReBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The control goes first, so that the height read below already includes the change.
    LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
    switch (message) {
        case RB_INSERTBANDW:
        case RB_DELETEBAND:
        case RB_SETBANDINFOW:
        case RB_SHOWBAND:
        case WM_SIZE:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            if (m_hWnd && ::IsWindow(m_hWnd)) {
                int cy = int(GetReBarCtrl().GetBarHeight());
                // RecalcLayout may resize this window and bring WM_SIZE back here. m_cyLast is
                // stored before the call, so the nested pass sees an equal height and stops: going
                // from 28 to 56 causes one layout, not a loop.
                if (cy != m_cyLast) {
                    m_cyLast = cy;
                    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->RecalcLayout();
                }
            }
            break;
    }
    return lResult;
}
