// The view's coordinate conversions, and its rulers' places and its own in the pane they share. The
// view's device contexts keep the default mapping, so logical and device coordinates are the same;
// preparing a context still refreshes the operation context's resolution, zoom and the page centring
// offsets.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "model/context/tal_op.h"
#include "platform/afx/dc.h"
#include "platform/afx/frame_wnd.h"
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
    // In a frame window the rulers and the view share what the frame's bars leave: the pane is taken
    // from the frame, never from where the view happens to be, so placing the rulers again does not
    // drift.
    HWND hParent = ::GetParent(m_hWnd);
    CWnd* parent = CWnd::FromHandlePermanent(hParent);
    RECT pane;
    if (parent && parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        parent->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &pane);
        return pane;
    }
    // Elsewhere the view and its shown rulers together make the pane.
    GetWindowRect(&pane);
    for (CTalRuler* ruler : {m_pHorzRuler, m_pVertRuler}) {
        if (!ruler->m_hWnd || !(ruler->GetStyle() & WS_VISIBLE)) continue;
        RECT rc;
        ruler->GetWindowRect(&rc);
        ::UnionRect(&pane, &pane, &rc);
    }
    if (hParent) ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&pane), 2);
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
    const RECT pane = RulerPane();
    // What the rulers leave is the view's.
    RECT room = pane;
    if (m_pTalOp->m_ViewOption.Get(VO_RULERS)) {
        const int h = m_pHorzRuler->CalcFixedLayout(FALSE, TRUE).cy;
        const int w = m_pVertRuler->CalcFixedLayout(FALSE, FALSE).cx;
        m_pHorzRuler->SetWindowPos(nullptr, pane.left, pane.top, pane.right - pane.left, h,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        m_pVertRuler->SetWindowPos(nullptr, pane.left, pane.top + h - 1, w, pane.bottom - (pane.top + h - 1),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        m_pHorzRuler->ShowBar();
        m_pVertRuler->ShowBar();
        room.left = std::min(pane.left + w, pane.right);
        room.top = std::min(pane.top + h, pane.bottom);
    } else {
        m_pHorzRuler->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pVertRuler->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pHorzRuler->HideBar();
        m_pVertRuler->HideBar();
    }
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(m_pHorzRuler->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, flags);
    ::SetWindowPos(m_pVertRuler->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, flags);

    RECT now;
    GetWindowRect(&now);
    if (HWND hParent = ::GetParent(m_hWnd))
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&now), 2);
    if (!::EqualRect(&now, &room))
        SetWindowPos(nullptr, room.left, room.top, room.right - room.left, room.bottom - room.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}
