// The view's creation, update and drawing: rulers, the initial update, activation, update hints,
// painting, prepared device contexts outside the paint cycle, focus and size.
#include <algorithm>

#include "layout/view_flags.h"
#include "model/caret.h"
#include "model/document.h"
#include "model/error_reporter.h"
#include "model/page.h"
#include "model/page_array.h"
#include "model/paper_size.h"
#include "model/screen_info.h"
#include "model/tal_op.h"
#include "model/vector_array.h"
#include "platform/afx/dc.h"
#include "platform/afx/frame_wnd.h"
#include "shell/tal_view.h"
#include "ui/ruler.h"

namespace {

const DWORD kRulerStyle = 0x40002808;
const UINT kRulerId = 4715;
// The zoom of the screen drawing stays within what the 16-bit context zoom and the device
// coordinates can carry.
const int kMinZoom = 10;
const int kMaxZoom = 1440;

}  // namespace

int CTalView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    CWnd* pParent = GetParentFrame();
    if (!pParent) pParent = GetParent();
    m_pHorzRuler = new CTalRuler;
    if (!m_pHorzRuler->Create(this, pParent, kRulerStyle, kRulerId, CTalRuler::kHorizontal)) {
        g_ErrorReporter.ShowUnexpectedError(1010);
        return -1;
    }
    m_pVertRuler = new CTalRuler;
    if (!m_pVertRuler->Create(this, pParent, kRulerStyle, kRulerId, CTalRuler::kVertical)) {
        g_ErrorReporter.ShowUnexpectedError(1011);
        return -1;
    }
    return 0;
}

void CTalView::OnDestroy() {
    CView::OnDestroy();
}

void CTalView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    CTalDoc* doc = GetDocument();
    if (!doc) return;
    if (!m_pTalOp) m_pTalOp = std::make_unique<TLTalOp>();
    doc->m_nViewState = 1;
    if (doc->m_pTalOp) m_pTalOp->CopyState(*doc->m_pTalOp);
    m_pTalOp->Attach(doc);
    m_pTalOp->m_pView = this;
    TLPageArray* pages = doc->GetCurPageArray();
    if (pages && m_pTalOp->m_pPageOrigins && pages->GetSize() != m_pTalOp->m_pPageOrigins->GetSize())
        pages->Renumber(1);
    m_nZoomX = m_nZoomY = m_nScaleX = m_nScaleY = m_pTalOp->m_nZoom;
    if (g_ScreenInfo.m_nPendingPage != 0) g_ScreenInfo.m_nPendingPage = 0;
    m_nModeLock = 0;
    ApplyFitZoom();
}

void CTalView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!m_pTalOp) return;
    CTalDoc* doc = GetDocument();
    if (!doc) {
        g_ScreenInfo.m_nActiveDocNo = 0;
        return;
    }
    if (bActivate) {
        g_ScreenInfo.m_nActiveDocNo = doc->m_nSerialNo;
        g_pActiveView = this;
    } else {
        m_pTalOp->m_nCellMode = 0;
    }
}

void CTalView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    if (!m_pTalOp || !GetDocument()) return;
    if (pHint && pHint->IsKindOf(RUNTIME_CLASS(TLPage))) {
        auto* page = static_cast<TLPage*>(pHint);
        RECT rc = {0, 0, 0, 0};
        if (lHint)
            rc = *reinterpret_cast<const RECT*>(lHint);
        else if (page->m_pPaper)
            rc = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
        m_pTalOp->DocRectToScreen(page, &rc);
        InvalidateDocRect(&rc, TRUE);
        return;
    }
    if (!pHint && lHint) {
        InvalidateDocRect(reinterpret_cast<const RECT*>(lHint), TRUE);
        return;
    }
    CView::OnUpdate(pSender, lHint, pHint);
}

void CTalView::OnDraw(CDC* pDC) {
    CTalDoc* doc = GetDocument();
    if (!pDC || !doc || !m_pTalOp) return;
    if ((doc->m_dwFlags & DOC_NO_DRAW) && !pDC->IsPrinting()) return;
    const int nSaved = pDC->SaveDC();
    const BOOL bWasPrinting = g_bPrinting;
    g_bPrinting = pDC->IsPrinting();
    if (doc->m_pTalOp) doc->m_pTalOp->CopyState(*m_pTalOp);
    doc->DrawPages(pDC);
    g_bPrinting = bWasPrinting;
    pDC->RestoreDC(nSaved);
}

void CTalView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnPrepareDC(pDC, pInfo);
    if (!pDC) return;
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    if (!m_pTalOp) return;
    m_pTalOp->m_nDpiX = UINT(pDC->GetDeviceCaps(LOGPIXELSX));
    m_pTalOp->m_nDpiY = UINT(pDC->GetDeviceCaps(LOGPIXELSY));
    if (pDC->IsPrinting()) return;
    m_pTalOp->m_nZoom = short(std::clamp(m_nZoomX, kMinZoom, kMaxZoom));
}

HDC CTalView::GetViewDC() {
    CTalDoc* doc = GetDocument();
    if (doc && (doc->m_dwFlags & DOC_NO_DRAW)) return ::CreateCompatibleDC(nullptr);
    if (!m_hWnd) return nullptr;
    HDC hdc = ::GetDC(m_hWnd);
    if (hdc) OnPrepareDC(CDC::FromHandle(hdc));
    return hdc;
}

BOOL CTalView::ReleaseViewDC(HDC hdc) {
    if (!hdc) return FALSE;
    CTalDoc* doc = GetDocument();
    if (doc && (doc->m_dwFlags & DOC_NO_DRAW)) {
        ::DeleteDC(hdc);
        return TRUE;
    }
    ::ReleaseDC(m_hWnd, hdc);
    return FALSE;
}

void CTalView::InvalidateDocRect(const RECT* rc, BOOL bErase) {
    if (!m_hWnd) return;
    if (!rc) {
        Invalidate(bErase);
        return;
    }
    RECT r = *rc;
    NormalizeRect(&r);
    ::InflateRect(&r, 1, 1);
    InvalidateRect(&r, bErase);
}

void CTalView::DirectDraw(TLPage* page, const RECT* rcPage) {
    if (!GetDocument() || !m_pTalOp || !page || !rcPage) return;
    RECT rc = *rcPage;
    m_pTalOp->DocRectToScreen(page, &rc);
    HDC hdc = GetViewDC();
    if (!hdc) return;
    HRGN hRgn = ::CreateRectRgnIndirect(&rc);
    ::SelectClipRgn(hdc, hRgn);
    TLPage* pOld = g_pSinglePage;
    g_pSinglePage = page;
    OnDraw(CDC::FromHandle(hdc));
    g_pSinglePage = pOld;
    ::SelectClipRgn(hdc, nullptr);
    ReleaseViewDC(hdc);
    ::DeleteObject(hRgn);
}

void CTalView::DragSelectedFrames(int, int, void*) {
    // The drop of dragged frames comes with the frame-tracking loops.
}

void CTalView::EraseTrackRect() {
    m_bDragFeedbackShown = FALSE;
}

BOOL CTalView::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CView::OnCommand(wParam, lParam);
}

void CTalView::OnSetFocus(CWnd* pOldWnd) {
    CView::OnSetFocus(pOldWnd);
}

void CTalView::OnKillFocus(CWnd* pNewWnd) {
    CView::OnKillFocus(pNewWnd);
}

void CTalView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (cy != 0 && m_pTalOp) ApplyFitZoom();
}

BOOL CTalView::OnEraseBkgnd(CDC* pDC) {
    return CView::OnEraseBkgnd(pDC);
}

BOOL CTalView::OnSetCursor(CWnd*, UINT, UINT) {
    // The cursor the program set stays.
    return FALSE;
}
