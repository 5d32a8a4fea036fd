// The view's coordinate conversions and the placement of its rulers. The view's device contexts keep
// the default mapping, so logical and device coordinates are the same; preparing a context still
// refreshes the operation context's resolution, zoom and the page centring offsets.
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "model/tal_op.h"
#include "platform/afx/dc.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"
#include "ui/ruler.h"

namespace {

// Prepares a client device context of the view and releases it again.
void PrepareClientDC(CTalView* view) {
    if (!view->m_hWnd) return;
    HDC hdc = ::GetDC(view->m_hWnd);
    if (!hdc) return;
    view->OnPrepareDC(CDC::FromHandle(hdc));
    ::ReleaseDC(view->m_hWnd, hdc);
}

}  // namespace

RECT CTalView::RulerPane() {
    // The frame gives the pane below its bands to the rulers and the view: while the rulers are
    // shown the view covers only what they leave, so the pane is the union of the three windows.
    RECT pane;
    GetWindowRect(&pane);
    for (CTalRuler* ruler : {m_pHorzRuler, m_pVertRuler}) {
        if (!ruler->m_hWnd || !(ruler->GetStyle() & WS_VISIBLE)) continue;
        RECT rc;
        ruler->GetWindowRect(&rc);
        ::UnionRect(&pane, &pane, &rc);
    }
    if (HWND hParent = ::GetParent(m_hWnd))
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&pane), 2);
    return pane;
}

void CTalView::DPtoLPRect(RECT*) {
    PrepareClientDC(this);
}

void CTalView::LPtoDPPoint(POINT*) {
    PrepareClientDC(this);
}

void CTalView::DPtoLPPoint(POINT*) {
    PrepareClientDC(this);
}

void CTalView::LPtoDPSize(SIZE* size) {
    PrepareClientDC(this);
    size->cx = std::abs(size->cx);
    size->cy = std::abs(size->cy);
}

void CTalView::DPtoLPSize(SIZE* size) {
    PrepareClientDC(this);
    size->cx = std::abs(size->cx);
    size->cy = std::abs(size->cy);
}

void CTalView::NormalizeRect(RECT* rc) {
    if (rc->left > rc->right) std::swap(rc->left, rc->right);
    if (rc->top > rc->bottom) std::swap(rc->top, rc->bottom);
}

void CTalView::LayoutRulers() {
    if (!m_pHorzRuler || !m_pVertRuler || !m_pTalOp) return;
    if (m_pTalOp->m_ViewOption.Get(VO_RULERS)) {
        const int h = m_pHorzRuler->CalcFixedLayout(FALSE, TRUE).cy;
        const int w = m_pVertRuler->CalcFixedLayout(FALSE, FALSE).cx;
        const RECT rc = RulerPane();
        m_pHorzRuler->SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, h,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        m_pVertRuler->SetWindowPos(nullptr, rc.left, rc.top + h - 1, w, rc.bottom - (rc.top + h - 1),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        m_pHorzRuler->ShowBar();
        m_pVertRuler->ShowBar();
    } else {
        m_pHorzRuler->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pVertRuler->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pHorzRuler->HideBar();
        m_pVertRuler->HideBar();
    }
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(m_pHorzRuler->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, flags);
    ::SetWindowPos(m_pVertRuler->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, flags);
}
