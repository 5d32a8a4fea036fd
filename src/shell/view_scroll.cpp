// Scrolling the view and fitting its zoom: the scroll bars in twips, scrolling by pixels, the scroll
// bar messages, the fit modes, setting the zoom and keeping the caret or the centre in view.
#include <algorithm>

#include "model/document.h"
#include "model/mem_helpers.h"
#include "model/page.h"
#include "model/page_array.h"
#include "model/paper_size.h"
#include "model/tal_op.h"
#include "model/vector_array.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

namespace {

// 1 mm in twips.
const int kMm = 57;
const int kMinZoom = 10;
const int kMaxZoom = 1440;

// A scroll amount in whole steps of 8 pixels, rounded down; a positive amount below 8 is 8.
int SnapScrollAmount(int v) {
    if (v == 0) return 0;
    if (v > 0 && v < 8) return 8;
    return v >= 0 ? v / 8 * 8 : -((-v + 7) / 8 * 8);
}

// The client size of the view in twips at the context's zoom.
SIZE ClientTwips(CTalView* view, const TLTalOp* op) {
    RECT rc;
    view->GetClientRect(&rc);
    return {op->ScreenToDocX(rc.right - rc.left), op->ScreenToDocY(rc.bottom - rc.top)};
}

// The largest scroll origin of one axis: the work area less the window, never negative.
int ScrollLimit(int work, int client) {
    return std::max(0, work - client);
}

}  // namespace

void CTalView::UpdateScrollInfo(int nBar) {
    CTalDoc* doc = GetDocument();
    if (!m_pTalOp && doc) {
        m_pTalOp = std::make_unique<TLTalOp>();
        if (doc->m_pTalOp) m_pTalOp->CopyState(*doc->m_pTalOp);
        m_pTalOp->Attach(doc);
        m_pTalOp->m_pView = this;
    }
    if (!m_pTalOp || !m_hWnd) return;
    RECT rc;
    GetClientRect(&rc);
    if (::IsRectEmpty(&rc) || !m_pTalOp->m_pCaret) return;
    const SIZE client = ClientTwips(this, m_pTalOp.get());
    const BOOL bFitBody = m_pTalOp->m_ViewOption.Get(VO_FIT_MODE) == 1;
    if (nBar == SB_HORZ || nBar == SB_BOTH) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMax = m_pTalOp->m_szWork.cx;
        si.nPage = UINT(bFitBody ? m_pTalOp->m_szWork.cx : client.cx);
        si.nPos = m_pTalOp->m_ptScroll.x;
        SetScrollInfo(SB_HORZ, &si, TRUE);
    }
    if (nBar == SB_VERT || nBar == SB_BOTH) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMax = m_pTalOp->m_szWork.cy;
        si.nPage = UINT(client.cy);
        si.nPos = m_pTalOp->m_ptScroll.y;
        SetScrollInfo(SB_VERT, &si, TRUE);
    }
    m_nCentreX = m_nCentreY = 0;
    m_pTalOp->UpdateVisiblePages();
}

BOOL CTalView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return FALSE;
    int dx = op->m_ViewOption.Get(VO_FIT_MODE) == 1 ? 0 : sizeScroll.cx;
    int dy = sizeScroll.cy;
    if (!bDoScroll) return TRUE;
    if (dx == 0 && dy == 0) {
        UpdateWindow();
        return TRUE;
    }
    dx = SnapScrollAmount(dx);
    dy = SnapScrollAmount(dy);
    const SIZE client = ClientTwips(this, op);
    if (dx) {
        const int x =
            std::clamp(op->m_ptScroll.x + op->ScreenToDocX(dx), 0, ScrollLimit(op->m_szWork.cx, client.cx));
        dx = op->DocToScreenX(x - op->m_ptScroll.x);
        op->m_ptScroll.x = x;
        SetScrollPos(SB_HORZ, x, TRUE);
    }
    if (dy) {
        const int y =
            std::clamp(op->m_ptScroll.y + op->ScreenToDocY(dy), 0, ScrollLimit(op->m_szWork.cy, client.cy));
        dy = op->DocToScreenY(y - op->m_ptScroll.y);
        op->m_ptScroll.y = y;
        SetScrollPos(SB_VERT, y, TRUE);
    }
    op->UpdateVisiblePages();
    if (dx || dy) ScrollWindow(-dx, -dy);
    UpdateWindow();
    return TRUE;
}

void CTalView::OnHScroll(UINT nSBCode, UINT, CScrollBar*) {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    RECT rc;
    GetClientRect(&rc);
    const int line = int(op->m_nDpiX) / 2;
    const int page = (rc.right - rc.left) - int(op->m_nDpiX) * 100 / 720;
    switch (nSBCode) {
        case SB_LINELEFT:
            OnScrollBy(CSize(-line, 0));
            break;
        case SB_LINERIGHT:
            OnScrollBy(CSize(line, 0));
            break;
        case SB_PAGELEFT:
            OnScrollBy(CSize(-page, 0));
            break;
        case SB_PAGERIGHT:
            OnScrollBy(CSize(page, 0));
            break;
        default:
            break;
    }
    UpdateScrollInfo(SB_BOTH);
}

void CTalView::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    RECT rc;
    GetClientRect(&rc);
    const int line = int(op->m_nDpiY);
    const int page = (rc.bottom - rc.top) - int(op->m_nDpiY) * 100 / 720;
    switch (nSBCode) {
        case SB_LINEUP:
            OnScrollBy(CSize(0, -line));
            break;
        case SB_LINEDOWN:
            OnScrollBy(CSize(0, line));
            break;
        case SB_PAGEUP:
            OnScrollBy(CSize(0, -page));
            break;
        case SB_PAGEDOWN:
            OnScrollBy(CSize(0, page));
            break;
        default:
            break;
    }
    UpdateScrollInfo(SB_BOTH);
}

void CTalView::ApplyFitZoom() {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc || !m_hWnd) return;
    const int mode = op->m_ViewOption.Get(VO_FIT_MODE);
    RECT rc;
    GetClientRect(&rc);
    TLPageArray* pages = doc->GetCurPageArray();
    TLPage* first = pages ? pages->GetPage(1) : nullptr;
    int zoom = 0;
    // The client at 100 %: pixels x 144000 / (dpi x 100).
    const int w = ::MulDiv(rc.right - rc.left, 1440, int(op->m_nDpiX));
    const int h = ::MulDiv(rc.bottom - rc.top, 1440, int(op->m_nDpiY));
    if (mode == 2 && op->m_szWork.cx > 0) {
        zoom = ::MulDiv(w, 100, op->m_szWork.cx);
    } else if (mode == 3 && first && first->m_pPaper) {
        zoom = ::MulDiv(h, 100, first->m_pPaper->m_nHeight + 2 * kMm);
    } else if (mode == 1 && first && first->m_pPaper) {
        zoom = ::MulDiv(w, 100, first->m_pPaper->m_nWidth + 2 * kMm);
    }
    if (mode != 0 && zoom > 0 && !::IsRectEmpty(&rc)) {
        zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
        SetZoom(zoom, zoom, 100, 100);
    }
    op->AdjustScrollOrigin();
    op->UpdateVisiblePages();
    UpdateScrollInfo(SB_BOTH);
}

int CTalView::SetZoom(int zoomX, int zoomY, int scaleX, int scaleY) {
    if (zoomX == m_nZoomX && zoomY == m_nZoomY && scaleX == m_nScaleX && scaleY == m_nScaleY) return 0;
    m_nZoomX = zoomX;
    m_nZoomY = zoomY;
    m_nScaleX = scaleX;
    m_nScaleY = scaleY;
    if (m_pTalOp) m_pTalOp->m_nZoom = short(std::clamp(zoomX, kMinZoom, kMaxZoom));
    RecenterOnCaret();
    return 1;
}

void CTalView::RecenterOnCaret() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !GetDocument() || !m_hWnd) return;
    // The present centre of the window stays in the middle.
    const SIZE client = ClientTwips(this, op);
    ScrollToCentre(op->m_ptScroll.x + client.cx / 2, op->m_ptScroll.y + client.cy / 2);
    op->UpdateVisiblePages();
    UpdateScrollInfo(SB_BOTH);
    Invalidate(TRUE);
}

void CTalView::ScrollToCentre(int x, int y) {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !m_hWnd) return;
    const SIZE client = ClientTwips(this, op);
    op->m_ptScroll.x = op->m_ViewOption.Get(VO_FIT_MODE) == 1 ? 0 : x - client.cx / 2;
    op->m_ptScroll.y = y - client.cy / 2;
    op->AdjustScrollOrigin();
}

void CTalView::LayoutMultiPageView(short) {
    // Pages side by side are laid out by the view's multi-page command; nothing is placed here.
}
