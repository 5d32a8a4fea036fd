#include "ui/ruler.h"

#include "platform/afx/wnd_class.h"

IMPLEMENT_DYNAMIC(CTalRuler, CControlBar)

BOOL CTalRuler::Create(CWnd* pOwnerView, CWnd* pParent, DWORD dwStyle, UINT nID, int nOrientation) {
    m_nOrientation = nOrientation;
    // The view places its rulers itself: the frame's bar layout must leave them alone, so no
    // alignment is kept in the bar style.
    SetBarStyle(dwStyle & CBRS_ALL & ~CBRS_ALIGN_ANY);
    SetOwner(pOwnerView);
    LPCWSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    return CWnd::Create(lpszClass, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParent, nID);
}

CSize CTalRuler::CalcFixedLayout(BOOL, BOOL) {
    return m_nOrientation == kHorizontal ? CSize(32767, kThickness) : CSize(kThickness, 32767);
}

void CTalRuler::ShowBar() {
    if (m_hWnd) ShowWindow(SW_SHOWNA);
}

void CTalRuler::HideBar() {
    if (m_hWnd) ShowWindow(SW_HIDE);
}

void CTalRuler::MoveCaretMark(int x, int y) {
    if (!m_hWnd || !IsWindowVisible()) return;
    m_ptCaretMark = {x, y};
}

void CTalRuler::HideCaretMark() {
    m_ptCaretMark = {-1, -1};
    if (m_hWnd && IsWindowVisible()) Invalidate();
}
