#include "shell/tal_view.h"

#include <cstdlib>

#include "model/document.h"
#include "model/tal_op.h"
#include "platform/win/user.h"

CTalView::CTalView(HWND hWnd) : m_hWnd(hWnd) {}

CTalView::~CTalView() {
    if (m_pDocument && m_pDocument->m_pTalOp && m_pDocument->m_pTalOp->m_pView == this)
        m_pDocument->m_pTalOp->m_pView = nullptr;
}

void CTalView::AttachDocument(CTalDoc* doc) {
    m_pDocument = doc;
    if (!m_pTalOp) m_pTalOp = std::make_unique<TLTalOp>();
    if (doc && doc->m_pTalOp) m_pTalOp->CopyState(*doc->m_pTalOp);
    m_pTalOp->Attach(doc);
    m_pTalOp->m_pView = this;
}

HDC CTalView::GetViewDC() {
    return m_hWnd ? ::GetDC(m_hWnd) : nullptr;
}

void CTalView::ReleaseViewDC(HDC hdc) {
    if (hdc) ::ReleaseDC(m_hWnd, hdc);
}

void CTalView::DPtoLPSize(SIZE* size) const {
    size->cx = std::abs(size->cx);
    size->cy = std::abs(size->cy);
}

void CTalView::OnScrollBy(SIZE size, BOOL bDoScroll) {
    if (!bDoScroll) return;
    POINT to = {m_ptScrollPos.x + size.cx, m_ptScrollPos.y + size.cy};
    if (to.x > m_szScrollLimit.cx) to.x = m_szScrollLimit.cx;
    if (to.y > m_szScrollLimit.cy) to.y = m_szScrollLimit.cy;
    if (to.x < 0) to.x = 0;
    if (to.y < 0) to.y = 0;
    if (m_pTalOp) {
        m_pTalOp->m_ptScroll.x += m_pTalOp->ScreenToDocX(to.x - m_ptScrollPos.x);
        m_pTalOp->m_ptScroll.y += m_pTalOp->ScreenToDocY(to.y - m_ptScrollPos.y);
    }
    m_ptScrollPos = to;
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CTalView::LayoutMultiPageView(short) {
    // Pages side by side are laid out by the view's multi-page command; nothing is placed here.
}

BOOL CTalDoc::GetShownPageRange(int& first, int& last) const {
    // One view per document: the pages its own context shows.
    const CTalView* view = m_pTalOp ? m_pTalOp->m_pView : nullptr;
    const TLTalOp* op = view ? view->GetTalOp() : nullptr;
    if (!op) return FALSE;
    first = op->m_nFirstPage;
    last = op->m_nLastPage;
    return TRUE;
}
