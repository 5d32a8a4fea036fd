/*
 * Lays bars out along the edges of a window. RepositionBars sends WM_SIZEPARENT to the bars one
 * after another; OnSizeParent cuts each bar's strip off the shared rectangle, so child order
 * decides which bar lies outermost, and the left-over window gets what remains. With a null hDWP
 * the same pass only measures. CControlBar also draws its borders, hands its children's messages
 * to its owner and updates item states at idle time.
 */
#include "platform/afx/control_bar.h"

#include <algorithm>

#include "platform/afx/dc_window.h"
#include "platform/afx/frame_wnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// A non-null marker: the layout moves windows (there is no deferred positioning to collect them).
HDWP const kMoving = reinterpret_cast<HDWP>(1);

}  // namespace

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
    // A null hDWP marks a measuring pass, in which no window may move.
    if (!lpLayout || !lpLayout->hDWP || !lpRect) return;
    CRect rcOld;
    ::GetWindowRect(hWnd, &rcOld);
    HWND hParent = ::GetParent(hWnd);
    // GetWindowRect answers in screen coordinates, but a child is placed relative to its parent's
    // client area; both corners are converted before comparing.
    if (hParent) ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rcOld), 2);
    // Skipping an unchanged rectangle spares the bar needless size and paint messages.
    if (::EqualRect(&rcOld, lpRect)) return;
    ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                   lpRect->bottom - lpRect->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    layout.hDWP = nFlag == reposQuery ? nullptr : kMoving;
    // A bar's handler may move or destroy windows: the children are collected first.
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) children.push_back(h);
    HWND hWndLeftOver = nullptr;
    for (HWND h : children) {
        // The handler of a bar earlier in the list may have destroyed this one.
        if (!::IsWindow(h)) continue;
        UINT nIDC = UINT(::GetDlgCtrlID(h));
        // Tested before the range, so the left-over window waits until the end even if its ID lies
        // among the bars'. A bar also needs a permanent C++ object to be asked.
        if (nIDC == nIDLeftOver)
            hWndLeftOver = h;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && CWnd::FromHandlePermanent(h))
            ::SendMessageW(h, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (nFlag == reposQuery) {
        // A stretched query returns the rectangle left inside the bars; otherwise the answer is
        // the bars' total size, placed at the origin.
        if (lpRectParam) {
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        }
        return;
    }
    // lpRectParam holds four margins here, not a rectangle: 2, 2, 2, 2 moves each side inwards by
    // 2.
    if (nFlag == reposExtra && lpRectParam) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (nIDLeftOver && hWndLeftOver && ::IsWindow(hWndLeftOver)) {
        CRect rc(layout.rect);
        // Margins wider than the remaining room would turn the rectangle inside out; it becomes
        // empty instead.
        if (rc.right < rc.left) rc.right = rc.left;
        if (rc.bottom < rc.top) rc.bottom = rc.top;
        AfxRepositionWindow(&layout, hWndLeftOver, &rc);
    }
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs) {
    // The bar remembers the frame it is made in; it may later live inside a band container.
    if (!m_hWndOwner) m_hWndOwner = cs.hwndParent;
    return CWnd::PreCreateWindow(cs);
}

// Only repaints: a changed alignment takes effect at the owner's next RepositionBars.
void CControlBar::SetBarStyle(DWORD dwStyle) {
    if (m_dwStyle == dwStyle) return;
    m_dwStyle = dwStyle;
    if (m_hWnd) Invalidate();
}

// The remembered owner may be gone by now, in which case the parent stands in.
CWnd* CControlBar::GetOwner() const {
    if (m_hWndOwner && ::IsWindow(m_hWndOwner)) return CWnd::FromHandle(m_hWndOwner);
    return GetParent();
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL) const {
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // Only the borders; a stretched bar covers its side of the frame.
    CSize size;
    size.cx = m_cxLeftBorder + m_cxRightBorder;
    size.cy = m_cyTopBorder + m_cyBottomBorder;
    // Deliberately larger than a usual frame: OnSizeParent cuts it to the room left, so a bar in
    // an 800 wide rectangle becomes 800 wide.
    if (bStretch && bHorz) size.cx = 32767;
    if (bStretch && !bHorz) size.cy = 32767;
    return size;
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
    HDC hdc = pDC->m_hDC;
    // Flat look: an etched line on each side the style names.
    static const struct {
        DWORD style;
        UINT edge;
    } kSides[] = {{CBRS_BORDER_LEFT, BF_LEFT},
                  {CBRS_BORDER_TOP, BF_TOP},
                  {CBRS_BORDER_RIGHT, BF_RIGHT},
                  {CBRS_BORDER_BOTTOM, BF_BOTTOM}};
    for (const auto& side : kSides)
        if (m_dwStyle & side.style) {
            CRect r = rect;
            ::DrawEdge(hdc, &r, EDGE_ETCHED, side.edge);
        }
}

void CControlBar::DoPaint(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    DrawBorders(pDC, rect);
}

void CControlBar::OnPaint() {
    // The constructor begins painting and so validates the area; without it WM_PAINT would keep
    // coming.
    CPaintDC dc(this);
    DoPaint(&dc);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Commands and notifications of the bar's own children go on to its owner when the bar has no
    // handler for them.
    if (message == WM_COMMAND || message == WM_NOTIFY) {
        LRESULT lResult = 0;
        if (OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
        CWnd* pOwner = GetOwner();
        // The handle comparison keeps a bar that is its own owner from sending itself the message
        // without end.
        if (pOwner && pOwner->m_hWnd != m_hWnd) return pOwner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    DWORD dwStyle = m_dwStyle;
    // A hidden or unaligned bar leaves the layout untouched, so the next bar gets its room.
    if (!lpLayout || !(GetStyle() & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY)) return 0;
    CRect rect(lpLayout->rect);
    CSize sizeAvail(rect.Width(), rect.Height());
    BOOL bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(lpLayout->bStretch, bHorz);
    // Cuts the wish to the room left and never below 0: 32767 x 26 in 300 x 10 becomes 300 x 10.
    size.cx = std::max<LONG>(0, std::min(size.cx, sizeAvail.cx));
    size.cy = std::max<LONG>(0, std::min(size.cy, sizeAvail.cy));
    // Thickness adds up across bars, while length keeps the largest. With 0, 0, 300, 200 left, a
    // top bar of 300 x 26 takes 0, 0, 300, 26 and moves the layout's top to 26; a bottom bar takes
    // 0, 174, 300, 200 and moves its bottom to 174.
    if (bHorz) {
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
        if (dwStyle & CBRS_ALIGN_TOP) {
            lpLayout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else {
        // The same with the axes exchanged; the height is what earlier horizontal bars have left.
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
        if (dwStyle & CBRS_ALIGN_LEFT) {
            lpLayout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // The layout is already updated here, so measuring and moving passes count alike.
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    CWnd* pOwner = GetOwner();
    // An owner that is not a frame, such as a container, is passed over for the nearest parent
    // frame; without one the items keep their state.
    CFrameWnd* pTarget = pOwner && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                             ? static_cast<CFrameWnd*>(pOwner)
                             : GetParentFrame();
    if (pTarget) OnUpdateCmdUI(pTarget, BOOL(wParam));
    return 0;
}
