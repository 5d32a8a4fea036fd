// What the operation context and its frames do through the view window: device contexts, the
// edit-mode lock, repainting, scrolling towards a point and centring a frame.
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

HDC TLTalOp::GetDC() {
    return m_pView ? m_pView->GetViewDC() : nullptr;
}

void TLTalOp::ReleaseDC(HDC hdc) {
    if (m_pView) m_pView->ReleaseViewDC(hdc);
}

TLTalOp* TLTalOp::GetViewContext() const {
    return m_pView ? m_pView->GetTalOp() : nullptr;
}

BOOL TLTalOp::IsModeLocked() const {
    return m_pView && m_pView->m_nModeLock != 0;
}

void TLTalOp::InvalidateView(const RECT* rc) const {
    if (m_pView && m_pView->GetSafeHwnd()) ::InvalidateRect(m_pView->GetSafeHwnd(), rc, TRUE);
}

void TLTalOp::ScrollToPoint(HDC, const POINT* ptClient, int step, int stepY) {
    if (!m_pView || !ptClient) return;
    RECT rc = {0, 0, 0, 0};
    if (HWND hwnd = m_pView->GetSafeHwnd()) ::GetClientRect(hwnd, &rc);
    // -1 (and 0, which the text callers pass) takes the horizontal step for both axes.
    if (stepY <= 0) stepY = step;
    // The work area's edges in client pixels: the view never scrolls past them.
    const int workLeft = DocXToClient(0);
    const int workTop = DocYToClient(0);
    const int workRight = DocXToClient(m_szWork.cx);
    const int workBottom = DocYToClient(m_szWork.cy);
    SIZE by = {0, 0};
    if (ptClient->x >= rc.right && workRight > rc.right) by.cx = step;
    if (ptClient->y >= rc.bottom && workBottom > rc.bottom) by.cy = stepY;
    if (ptClient->x <= rc.left && workLeft < rc.left) by.cx = -step;
    if (ptClient->y <= rc.top && workTop < rc.top) by.cy = -stepY;
    if (by.cx || by.cy) m_pView->OnScrollBy(CSize(by), TRUE);
}

int TLFrame::CenterInView(CTalView* view) {
    TLTalOp* op = view ? view->GetTalOp() : nullptr;
    if (!op || !m_pPage) return 0;
    RECT client{};
    ::GetClientRect(view->GetSafeHwnd(), &client);
    view->DPtoLPRect(&client);
    op->ScreenRectToDoc(m_pPage, &client);
    const int width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
    RECT r;
    r.left = client.left + ((client.right - client.left) - width) / 2;
    r.top = client.top + ((client.bottom - client.top) - height) / 2;
    r.right = r.left + width;
    r.bottom = r.top + height;
    SetRect(&r, TRUE);
    MoveInsidePaper();
    return 1;
}
