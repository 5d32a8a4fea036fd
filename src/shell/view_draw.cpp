// The view's creation, update and drawing: rulers, the initial update, activation, update hints,
// painting, prepared device contexts outside the paint cycle, focus and size.
#include <algorithm>

#include "model/settings/app_env.h"

#include "layout/page_draw.h"
#include "layout/view_flags.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/records/vector_array.h"
#include "model/settings/paper_size.h"
#include "platform/afx/dc.h"
#include "platform/afx/frame_wnd.h"
#include "platform/win/gdi.h"
#include "platform/win/ime.h"
#include "platform/win/rect.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"
#include "ui/ruler.h"

namespace {

const DWORD kRulerStyle = 0x40002808;
// Both rulers are created with this one id and style, so only the orientation passed to Create
// differs between them.
const UINT kRulerId = 4715;
// The zoom of the screen drawing stays within what the 16-bit context zoom and the device
// coordinates can carry.
const int kViewDrawMinZoom = 10;
const int kViewDrawMaxZoom = 1440;
}  // namespace

// Draws into this view at once, without waiting for a paint message, and hands the same rectangle
// to the other views as an update hint; this view goes along as the sender. rcPage travels as a
// pointer inside the LPARAM, so it has to stay valid until the call returns. With a null rcPage
// DirectDraw does nothing, while OnUpdate takes the page's whole paper.
void CTalView::DrawPageRectNow(TLPage* page, const RECT* rcPage) {
    // A document that draws nothing has its views drawn whole when it draws again.
    CTalDoc* doc = GetDocument();
    if (doc && (doc->m_dwFlags & DOC_NO_DRAW)) return;
    DirectDraw(page, rcPage);
    if (doc) doc->UpdateAllViews(this, LPARAM(rcPage), page);
}

int CTalView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    // The rulers belong to the frame around the view; a view outside a frame gives them its direct
    // parent.
    CWnd* pParent = GetParentFrame();
    if (!pParent) pParent = GetParent();
    m_pHorzRuler = new CTalRuler;
    if (!m_pHorzRuler->Create(this, pParent, kRulerStyle, kRulerId, CTalRuler::kHorizontal)) {
        g_ErrorReporter.ShowUnexpectedError(1010);
        // A result of -1 tells Windows to give up creating the view's window.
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
    // A context put by in DetachContents is taken back before a new one is made.
    if (!m_pTalOp) m_pTalOp = m_pDetachedOp ? std::move(m_pDetachedOp) : std::make_unique<TLTalOp>();
    doc->m_nViewState = 1;
    if (doc->m_pTalOp) m_pTalOp->CopyState(*doc->m_pTalOp);
    m_pTalOp->Attach(doc);
    m_pTalOp->m_pView = this;
    TLPageArray* pages = doc->GetCurPageArray();
    // A differing count means that the origins do not fit the document's present pages; with equal
    // counts the renumbering is skipped.
    if (pages && m_pTalOp->m_pPageOrigins && pages->GetSize() != m_pTalOp->m_pPageOrigins->GetSize())
        pages->Renumber(1);
    // The view keeps a zoom of its own, starting from the context's. OnPrepareDC later writes
    // m_nZoomX back into the context, so a zoom set only in the context does not last.
    m_nZoomX = m_nZoomY = m_nScaleX = m_nScaleY = m_pTalOp->m_nZoom;
    if (g_ScreenInfo.m_nPendingPage != 0) {
        m_pTalOp->GoToPage(g_ScreenInfo.m_nPendingPage);
        // The request is used up here, or the next view to be initialised would jump to the same
        // page.
        g_ScreenInfo.m_nPendingPage = 0;
    }
    m_nModeLock = 0;
    ApplyFitZoom();
}

// Parks the context instead of destroying it, until AttachContents or OnInitialUpdate takes it
// back. In between m_pTalOp is null, which is what makes the drawing and update handlers return
// early. A second call returns at once and leaves the parked context alone.
void CTalView::DetachContents() {
    if (!m_pTalOp) return;
    if (TLCaret* caret = GetCaret(); caret && caret->m_nState == CARET_SHOWN) caret->Hide();
    m_pTalOp->Attach(nullptr);
    m_pDetachedOp = std::move(m_pTalOp);
}

void CTalView::AttachContents() {
    CTalDoc* doc = GetDocument();
    if (!m_pDetachedOp || !doc) return;
    m_pTalOp = std::move(m_pDetachedOp);
    m_pTalOp->Attach(doc);
    m_pTalOp->m_pView = this;
    if (m_hWnd) Invalidate(TRUE);
}

// Activation records the document's number and this view. Deactivation only ends the cell mode and
// leaves both records standing until another activation replaces them.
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

// Turns a change hint into an invalid area; nothing is drawn here. The class of pHint decides how
// lHint is read: ignored for a frame, bit flags for a page array, a pointer to a rectangle in page
// coordinates for a page, and otherwise a pointer to a rectangle already in client pixels.
void CTalView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc) return;
    // While the document draws nothing its view follows none of its changes: it lays its pages out
    // again and is drawn whole when the document draws again (CTalDoc::SetDrawingEnabled).
    if (doc->m_dwFlags & DOC_NO_DRAW) return;
    if (pHint && pHint->IsKindOf(RUNTIME_CLASS(TLFrame))) {
        auto* frame = static_cast<TLFrame*>(pHint);
        if (!frame->m_pPage) return;
        RECT rc;
        frame->GetBoundRect(&rc, 2);
        // Converted first, so that the margin added next is in pixels at any zoom. With the extra
        // pixel from InvalidateDocRect, a frame shown from 100 to 200 invalidates 96 to 204.
        op->DocRectToScreen(frame->m_pPage, &rc);
        ::InflateRect(&rc, 3, 3);
        InvalidateDocRect(&rc, TRUE);
        return;
    }
    if (pHint && pHint->IsKindOf(RUNTIME_CLASS(TLPageArray))) {
        auto* pages = static_cast<TLPageArray*>(pHint);
        // The two bits may come together, as 0x11. The page origins and work area are renewed
        // first because the scroll origin and visible pages depend on them.
        if (lHint & 0x01) {
            op->LayoutPageOrigins(pages, 1);
            op->UpdateWorkArea();
        }
        if (lHint & 0x10) {
            op->AdjustScrollOrigin();
            op->UpdateVisiblePages();
            UpdateScrollInfo(SB_BOTH);
        }
        InvalidateDocRect(nullptr, TRUE);
        return;
    }
    if (pHint && pHint->IsKindOf(RUNTIME_CLASS(TLPage))) {
        auto* page = static_cast<TLPage*>(pHint);
        RECT rc = {0, 0, 0, 0};
        if (lHint)
            rc = *reinterpret_cast<const RECT*>(lHint);
        else if (page->m_pPaper)
            rc = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
        op->DocRectToScreen(page, &rc);
        InvalidateDocRect(&rc, TRUE);
        return;
    }
    if (lHint) {
        InvalidateDocRect(reinterpret_cast<const RECT*>(lHint), TRUE);
        return;
    }
    CView::OnUpdate(pSender, lHint, pHint);
}

// Serves both the paint cycle and DirectDraw. A document with drawing switched off is still
// printed.
void CTalView::OnDraw(CDC* pDC) {
    CTalDoc* doc = GetDocument();
    if (!pDC || !doc || !m_pTalOp) return;
    if ((doc->m_dwFlags & DOC_NO_DRAW) && !pDC->IsPrinting()) return;
    const int nSaved = pDC->SaveDC();
    {
        const ScopedOverride printing(g_bPrinting, pDC->IsPrinting());
        // DrawPages is handed no view, so this view's zoom and scroll state goes into the
        // document's context first. Several views of one document take turns this way.
        if (doc->m_pTalOp) doc->m_pTalOp->CopyState(*m_pTalOp);
        doc->DrawPages(pDC);
        // Only the view whose context owns the caret shows the selection, and it never reaches the
        // printer.
        if (!g_bPrinting && doc->m_pCaret && doc->m_pCaret->m_pOp == m_pTalOp.get())
            m_pTalOp->DrawSelection(pDC->GetSafeHdc());
    }
    pDC->RestoreDC(nSaved);
}

void CTalView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnPrepareDC(pDC, pInfo);
    if (!pDC) return;
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    op->m_nDpiX = UINT(pDC->GetDeviceCaps(LOGPIXELSX));
    op->m_nDpiY = UINT(pDC->GetDeviceCaps(LOGPIXELSY));
    if (pDC->IsPrinting()) {
        op->m_nZoom =
            short(std::clamp(int(g_AppEnv.GetViewShort(ENV_PRINT_ZOOM)), kViewDrawMinZoom, kViewDrawMaxZoom));
        return;
    }
    // The context's zoom is set before the work area is converted below, since the conversion
    // depends on it. The view's own value stays unclamped: 2000 draws as 1440, 5 as 10.
    op->m_nZoom = short(std::clamp(m_nZoomX, kViewDrawMinZoom, kViewDrawMaxZoom));
    if (!m_hWnd) return;
    RECT rc;
    GetClientRect(&rc);
    const int workX = op->DocToScreenX(op->m_szWork.cx);
    const int workY = op->DocToScreenY(op->m_szWork.cy);
    // A work area smaller than the window is centred: 600 pixels in a client width of 1000 leave
    // 200 on each side.
    if (workX < rc.right - rc.left) m_nCentreX = (rc.right - rc.left - workX) / 2;
    if (workY < rc.bottom - rc.top) m_nCentreY = (rc.bottom - rc.top - workY) / 2;
}

// Pair each call with ReleaseViewDC. While the document draws nothing the caller gets a memory
// context, so its drawing reaches no screen. ReleaseViewDC looks at the same flag to choose
// between deleting and releasing, so DOC_NO_DRAW must not change between the two calls.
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

// Takes client pixels, already converted by the caller; null means the whole window. Corners may
// come in any order: {50, 20, 10, 40} becomes {10, 20, 50, 40} and, widened by a pixel, {9, 19,
// 51, 41}.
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
    HDC hdc = GetViewDC();
    if (!hdc) return;
    // Converted after the context was prepared, so that the zoom and resolution are the present ones.
    RECT rc = *rcPage;
    m_pTalOp->DocRectToScreen(page, &rc);
    NormalizeRect(&rc);
    // A clip region counts in device units, hence the converted rectangle. Windows selects a copy
    // of it, so the handle remains ours to delete at the end.
    HRGN hRgn = ::CreateRectRgnIndirect(&rc);
    ::SelectClipRgn(hdc, hRgn);
    {
        const ScopedOverride single(g_pSinglePage, page);
        OnDraw(CDC::FromHandle(hdc));
    }
    ::SelectClipRgn(hdc, nullptr);
    ReleaseViewDC(hdc);
    ::DeleteObject(hRgn);
}

void CTalView::EraseTrackRect() {
    if (m_bDragFeedbackShown && m_pTalOp) {
        TLCaret* caret = m_pTalOp->m_pCaret;
        const BOOL bDropCaret = m_pTalOp->m_nMode == MODE_TEXT || (caret && caret->m_nState == 4);
        if (bDropCaret) {
            m_pTalOp->HideDropCaret();
        } else if (m_pTalOp->m_nMode == MODE_SELECT) {
            // Drawn once more, the dotted rectangle goes.
            if (HDC hdc = GetViewDC()) {
                const RECT& f = m_rcDragFeedback;
                // m_rcDragFeedback holds width and height in right and bottom: {10, 20, 30, 40}
                // stands for the rectangle {10, 20, 40, 60}.
                const RECT rc = {f.left, f.top, f.left + f.right, f.top + f.bottom};
                ::DrawFocusRect(hdc, &rc);
                ReleaseViewDC(hdc);
            }
        }
    }
    // Cleared in every case: the rectangle is drawn by inversion, and erasing it twice would bring
    // it back.
    m_bDragFeedbackShown = FALSE;
}

BOOL CTalView::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CView::OnCommand(wParam, lParam);
}

void CTalView::OnSetFocus(CWnd* pOldWnd) {
    CTalDoc* doc = GetDocument();
    TLCaret* caret = GetCaret();
    if (doc && m_pTalOp && caret) {
        // The caret is tied to this view's context before it is shown, so that it appears in the
        // view that has the focus.
        caret->SetOwner(m_pTalOp.get(), TRUE);
        if (caret->m_nState == CARET_SHOWN && m_pTalOp->m_nMode == MODE_TEXT) {
            // The IME may have switched while another window had the focus; the caret's height follows.
            caret->m_bImeHangul = TLCaret::GetImeMode();
            caret->Show();
        }
    }
    CView::OnSetFocus(pOldWnd);
}

void CTalView::OnKillFocus(CWnd* pNewWnd) {
    if (TLCaret* caret = GetCaret(); caret && caret->m_nState == CARET_SHOWN) caret->Hide();
    CView::OnKillFocus(pNewWnd);
}

void CTalView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // A height of zero, as when the window is minimised, would give no usable fit, so the zoom
    // stays.
    if (cy != 0 && m_pTalOp) ApplyFitZoom();
}

BOOL CTalView::OnEraseBkgnd(CDC* pDC) {
    // The paint that follows fills the shown pages' paper whole: the desk is laid only around it.
    CTalDoc* doc = GetDocument();
    if (!pDC || !doc || !m_pTalOp || !doc->m_pTalOp || pDC->IsPrinting() || (doc->m_dwFlags & DOC_NO_DRAW))
        return CView::OnEraseBkgnd(pDC);
    const int saved = pDC->SaveDC();
    OnPrepareDC(pDC);
    // Copied after OnPrepareDC has set zoom and resolution, because the paper rectangles are
    // worked out from the document's context.
    doc->m_pTalOp->CopyState(*m_pTalOp);
    for (const RECT& paper : PaperGroundRects(doc)) pDC->ExcludeClipRect(&paper);
    const BOOL erased = CView::OnEraseBkgnd(pDC);
    // Lifts the exclusion again; otherwise the paint that follows could not fill the paper.
    pDC->RestoreDC(saved);
    return erased;
}

BOOL CTalView::OnSetCursor(CWnd*, UINT, UINT) {
    // The cursor the program set stays.
    return FALSE;
}
