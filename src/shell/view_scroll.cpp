// Scrolling the view and fitting its zoom: the scroll bars in twips, scrolling by pixels, the scroll
// bar messages, the fit modes, setting the zoom and keeping the caret or the centre in view.
#include <algorithm>
#include <cstdlib>

#include "editing/page_setup.h"
#include "layout/typesetter.h"
#include "layout/view_flags.h"
#include "model/base/mem_helpers.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/records/vector_array.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

namespace {

// 1 mm in twips.
const int kViewScrollMm = 57;
// Percent limits, applied before a zoom is narrowed to the short in the context. FitZoom, SetZoom
// and LayoutMultiPageView share them.
const int kViewScrollMinZoom = 10;
const int kViewScrollMaxZoom = 1440;
// Device coordinates beyond this do not survive the drawing calls.
const int kCoordLimit = 32767;
// How many page extents, with the window, must stay within the coordinate limit for the window's
// pixels to be scrolled rather than redrawn.
const int kGuardPages = 5;

// Set by the first scroll that could have been drawn fast; every later one is.
BOOL s_bFastScrollSeen = FALSE;

// A scroll amount in whole steps of 8 pixels, rounded down; a positive amount below 8 is 8.
int SnapScrollAmount(int v) {
    // Rounding down means towards minus infinity, so an amount other than 0 never becomes 0: 20
    // gives 16, 3 gives 8, -3 gives -8 and -20 gives -24.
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

// The largest position of a scroll bar of the view, 0 when it has none.
int ScrollBarLimit(CTalView* view, int bar) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    if (!view->GetScrollInfo(bar, &si)) return 0;
    // Windows lets a bar travel to nMax - (nPage - 1). With a range of 20000 and a page of 12000
    // the limit is 8001.
    return std::max(si.nMin, si.nMax - std::max(int(si.nPage) - 1, 0));
}

// Whether the message being handled is a scroll bar's or the key down of a paging or arrow key.
BOOL IsFastScrollMessage() {
    const MSG* msg = CWnd::GetCurrentMessage();
    if (!msg) return FALSE;
    if (msg->message == WM_HSCROLL || msg->message == WM_VSCROLL) return TRUE;
    // The virtual key codes from VK_PRIOR to VK_DOWN are contiguous and take in End and Home
    // besides the paging and arrow keys.
    return msg->message == WM_KEYDOWN && msg->wParam >= VK_PRIOR && msg->wParam <= VK_DOWN;
}

LONG PaperExtent(const TLPage* page, BOOL bHorz) {
    if (!page || !page->m_pPaper) return 0;
    return bHorz ? page->m_pPaper->m_nWidth : page->m_pPaper->m_nHeight;
}

// The page under a vertical thumb position: the first whose bottom lies below it, else page 1.
int PageUnderThumb(const TLTalOp* op, TLPageArray* pages, int pos) {
    const int n = pages ? int(pages->GetSize()) : 0;
    // Pages and origins count from 1. The gap below a page belongs to the next one: with page 1 at
    // 171 and 16838 high its bottom is 17009, so position 17100 already gives page 2. Pages
    // without an origin are passed over.
    for (int i = 1; i <= n; ++i) {
        const TLVector* v = op->m_pPageOrigins ? op->m_pPageOrigins->GetAt(i) : nullptr;
        if (v && v->y + PaperExtent(pages->GetPage(i), FALSE) > pos) return i;
    }
    return 1;
}

}  // namespace

// Both flags are shared by all views, so a reset from one view affects the others as well.
void CTalView::ResetDrawState() {
    s_bFastScrollSeen = FALSE;
    g_bFastDraw = FALSE;
}

// Brings the bars in line with the context: range from the work area, page from the window and
// position from the scroll origin, all in twips. It creates the context on first use and restarts
// the pixel count ScrollAxis keeps, so code that moves the origin directly calls it afterwards.
void CTalView::UpdateScrollInfo(int nBar) {
    CTalDoc* doc = GetDocument();
    // A view whose document's contents are gone waits for them (DetachContents).
    if (!m_pTalOp && !m_pDetachedOp && doc) {
        m_pTalOp = std::make_unique<TLTalOp>();
        if (doc->m_pTalOp) m_pTalOp->CopyState(*doc->m_pTalOp);
        m_pTalOp->Attach(doc);
        m_pTalOp->m_pView = this;
        // A new context starts with its caret off, which keeps the last step of this method from
        // showing it.
        if (m_pTalOp->m_pCaret) m_pTalOp->m_pCaret->m_nState = CARET_OFF;
    }
    TLTalOp* op = m_pTalOp.get();
    if (!op || !m_hWnd) return;
    RECT rc;
    GetClientRect(&rc);
    // An empty client area, as in a minimized window, leaves the bars and the remembered position
    // untouched.
    if (::IsRectEmpty(&rc) || !op->m_pCaret) return;
    const SIZE client = ClientTwips(this, op);
    op->m_pCaret->Hide();
    // ScrollAxis takes a remembered 0 to mean that there is nothing to come back from, so negative
    // origins are stored as 0.
    m_ptRemembered = {std::max(LONG(0), op->m_ptScroll.x), std::max(LONG(0), op->m_ptScroll.y)};
    if (!g_bImporting) {
        const BOOL bFitBody = op->m_ViewOption.Get(VO_FIT_MODE) == 1;
        if (nBar == SB_HORZ || nBar == SB_BOTH) {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            // SIF_DISABLENOSCROLL greys out a bar that is not needed instead of removing it.
            // Removing it would change the client size from which the page was just computed.
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
            si.nMax = op->m_szWork.cx;
            // With the body width fitted, the page is as large as the range, which leaves the bar
            // one twip of travel at most. OnScrollBy drops sideways amounts in the same mode.
            si.nPage = UINT(std::max(LONG(0), bFitBody ? op->m_szWork.cx : client.cx));
            si.nPos = op->m_ptScroll.x;
            SetScrollInfo(SB_HORZ, &si, TRUE);
        }
        if (nBar == SB_VERT || nBar == SB_BOTH) {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
            si.nMax = op->m_szWork.cy;
            si.nPage = UINT(std::max(LONG(0), client.cy));
            si.nPos = op->m_ptScroll.y;
            SetScrollInfo(SB_VERT, &si, TRUE);
        }
    }
    m_nCentreX = m_nCentreY = 0;
    op->UpdateVisiblePages();
    if (op->m_pCaret->m_nState == CARET_SHOWN) op->m_pCaret->Show();
}

// Moves the origin along one axis. On entry amount is the wish in pixels; on return it is what
// OnScrollBy still has to shift the window by, cut at the ends of the range. TRUE means that
// shifting will not do and the window must be redrawn. The context must exist, as it is not
// checked here.
BOOL CTalView::ScrollAxis(BOOL bHorz, int& amount) {
    TLTalOp* op = m_pTalOp.get();
    const int bar = bHorz ? SB_HORZ : SB_VERT;
    LONG& origin = bHorz ? op->m_ptScroll.x : op->m_ptScroll.y;
    LONG& remembered = bHorz ? m_ptRemembered.x : m_ptRemembered.y;
    int& centre = bHorz ? m_nCentreX : m_nCentreY;
    auto toPixels = [&](int v) { return bHorz ? op->DocToScreenX(v) : op->DocToScreenY(v); };
    auto toTwips = [&](int v) { return bHorz ? op->ScreenToDocX(v) : op->ScreenToDocY(v); };
    RECT rc;
    GetClientRect(&rc);
    const int clientPx = bHorz ? rc.right - rc.left : rc.bottom - rc.top;
    const LONG work = bHorz ? op->m_szWork.cx : op->m_szWork.cy;
    const int limit = ScrollBarLimit(this, bar);

    int pos = origin + toTwips(amount);
    if (pos < 0) {
        pos = 0;
        if (remembered != 0) {
            // This branch shifts the window itself and sets amount to 0, so that OnScrollBy does
            // not shift this axis a second time. With centre at 0 and 1440 twips remembered at 96
            // dpi and 100 %, the contents move by 96 pixels.
            const int by = toPixels(remembered) - centre;
            ScrollWindow(bHorz ? by : 0, bHorz ? 0 : by);
            centre = 0;
            amount = 0;
        } else {
            amount = centre;
        }
        remembered = 0;
    } else if (pos > limit) {
        pos = limit;
        // Scrolls just the rest of the work area, measured from the old origin, so it has to run
        // before origin is set. With centre 0, work 20000, origin 7000 and a window of 12000
        // twips, 1000 twips remain, or 67 pixels at 96 dpi and 100 %.
        amount = centre + toPixels(work - (origin + toTwips(clientPx)));
    }
    SetScrollPos(bar, pos, TRUE);
    origin = pos;
    // Scrolls that no bar update follows (arrow keys, dragging) keep the position to come back to.
    if (pos > 0) remembered = pos;
    // Running count of the pixels shifted since the last UpdateScrollInfo or full redraw, with the
    // sign reversed. It feeds the two end cases above and the reach below.
    centre -= amount;

    // Past a few pages' worth of pixels the drawing calls would wrap: redraw instead of scrolling.
    TLPageArray* pages = GetDocument() ? GetDocument()->GetCurPageArray() : nullptr;
    LONG extent = 0;
    if (pages) {
        extent = std::max(PaperExtent(pages->GetPage(op->m_nFirstPage), bHorz),
                          PaperExtent(pages->GetPage(op->m_nLastPage), bHorz));
    }
    // The product is formed in 64 bits so that it cannot overflow before the comparison. A paper
    // 16838 high at 96 dpi and 100 % gives 5 x 1130 plus a 600 pixel window, 6250, and is shifted;
    // at 600 % it is 5 x 6781 + 600 = 34505 and is redrawn.
    const long long reach =
        kGuardPages * (long long)toPixels(extent + 2 * kViewScrollMm) + clientPx + std::abs(centre);
    if (reach <= kCoordLimit) return FALSE;
    // After a full redraw nothing shifted remains on screen, so counting restarts from the new
    // origin.
    remembered = origin;
    centre = 0;
    return TRUE;
}

// Lays out up to the last visible page when the pending page is at or before it. It relies on
// UpdateVisiblePages having run for the current origin, and runs it again because layout can
// change the pages.
void CTalView::LayOutShownPages() {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc || doc->m_nPendingPage < 1 || doc->m_nPendingPage > op->m_nLastPage ||
        (doc->m_dwFlags & DOC_EDIT_MASTER))
        return;
    TE::FormatToPage(op, op->m_nLastPage);
    op->UpdateVisiblePages();
}

// Goes one page beyond the last visible one and reports whether the number of body pages changed,
// which tells OnScrollBar to read its limit again.
BOOL CTalView::LayOutNextPages() {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc || doc->m_nPendingPage < 1 || (doc->m_dwFlags & DOC_EDIT_MASTER)) return FALSE;
    const int before = doc->GetBodyPageCount();
    TE::FormatToPage(op, op->m_nLastPage + 1);
    return doc->GetBodyPageCount() != before;
}

// Takes pixels, positive to the right and down. The order matters: ScrollAxis moves the origin,
// the visible pages follow from it, missing pages are laid out, and only then is the window
// shifted or invalidated, so that painting finds the new state.
BOOL CTalView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return FALSE;
    int dx = op->m_ViewOption.Get(VO_FIT_MODE) == 1 ? 0 : sizeScroll.cx;
    int dy = sizeScroll.cy;
    // A call with bDoScroll FALSE moves nothing and still answers TRUE.
    if (!bDoScroll) return TRUE;
    if (dx == 0 && dy == 0) {
        UpdateWindow();
        return TRUE;
    }
    dx = SnapScrollAmount(dx);
    dy = SnapScrollAmount(dy);
    BOOL bRedraw = FALSE;
    // ScrollAxis rewrites dx and dy, so the shift further down uses the cut amounts and not the
    // requested ones.
    if (dx) bRedraw |= ScrollAxis(TRUE, dx);
    if (dy) bRedraw |= ScrollAxis(FALSE, dy);
    op->UpdateVisiblePages();
    LayOutShownPages();
    if (bRedraw) {
        // Drawn after the shown pages were recomputed, so that the new ones are drawn.
        Invalidate(TRUE);
    } else {
        // The contents move against the scroll direction, hence the signs. ScrollWindow
        // invalidates the strip it uncovers, and UpdateWindow then paints it.
        if (dx || dy) ScrollWindow(-dx, -dy);
        if (g_AppEnv.GetByte(ENV_SCROLL_OPTION) && IsFastScrollMessage()) {
            if (s_bFastScrollSeen) {
                // UpdateWindow paints at once, so it must be called inside this block while the
                // flag is set. The call at the end of the method then usually finds nothing left
                // to paint.
                const ScopedOverride fast(g_bFastDraw, TRUE);
                UpdateWindow();
            } else {
                s_bFastScrollSeen = TRUE;
            }
        }
    }
    UpdateWindow();
    return TRUE;
}

void CTalView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // FALSE means no more work: there is no context, the bar is already at its end, or a thumb
    // move has dealt with the bars itself.
    if (!OnScrollBar(TRUE, nSBCode)) return;
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
    UpdateScrollInfo(SB_BOTH);
}

void CTalView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!OnScrollBar(FALSE, nSBCode)) return;
    CView::OnVScroll(nSBCode, nPos, pScrollBar);
    UpdateScrollInfo(SB_BOTH);
}

// One switch serves both bars, since the left and right codes have the same values as the up and
// down ones.
BOOL CTalView::OnScrollBar(BOOL bHorz, UINT nSBCode) {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return FALSE;
    const int bar = bHorz ? SB_HORZ : SB_VERT;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_ALL also fetches the 32-bit thumb position. The one in the message has 16 bits, and a
    // column of papers 16838 high passes 65535 twips by the fifth page.
    si.fMask = SIF_ALL;
    GetScrollInfo(bar, &si);
    int limit = ScrollBarLimit(this, bar);
    RECT rc;
    GetClientRect(&rc);
    const int clientPx = bHorz ? rc.right - rc.left : rc.bottom - rc.top;
    const int dpi = int(bHorz ? op->m_nDpiX : op->m_nDpiY);
    // Half an inch across, a whole inch down; a page is the window less a tenth of an inch.
    int step = 0;
    if (nSBCode == SB_LINEUP || nSBCode == SB_LINEDOWN) step = bHorz ? dpi / 2 : dpi;
    // At 96 dpi the part taken off is 9600 / 720 = 13 pixels. A 600 pixel window asks for 587,
    // which OnScrollBy snaps to 584 going down and 592 going up.
    if (nSBCode == SB_PAGEUP || nSBCode == SB_PAGEDOWN) step = clientPx - dpi * 100 / 720;
    auto scrollBy = [&](int px) { OnScrollBy(bHorz ? CSize(px, 0) : CSize(0, px)); };
    LONG& origin = bHorz ? op->m_ptScroll.x : op->m_ptScroll.y;
    TLPageArray* pages = GetDocument() ? GetDocument()->GetCurPageArray() : nullptr;

    switch (nSBCode) {
        case SB_LINEUP:
        case SB_PAGEUP:
        case SB_TOP:
            if (si.nPos == 0) return FALSE;
            scrollBy(-step);
            break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN:
        case SB_BOTTOM:
            // At the end of the pages laid out the rest of the text makes the next pages first.
            if (si.nPos >= limit && !bHorz && LayOutNextPages()) limit = ScrollBarLimit(this, bar);
            // Tested again because LayOutNextPages may just have raised the limit.
            if (si.nPos >= limit) return FALSE;
            scrollBy(step);
            break;
        case SB_THUMBPOSITION: {
            int target = si.nTrackPos;
            // The thumb at the bottom goes to the end of the text: what the early stop left is laid
            // out to the end first.
            if (!bHorz && target >= limit && GetDocument() && GetDocument()->m_nPendingPage > 0) {
                TE::FormatToEnd(GetDocument());
                // The layout can move the end of the text, so both the target and the limit are
                // taken from the new range.
                target = limit = ScrollBarLimit(this, bar);
            }
            const int page = bHorz ? 0 : PageUnderThumb(op, pages, target);
            if (target == origin) {
                if (!bHorz) SetScrollPos(bar, target, TRUE);
                return FALSE;
            }
            const int distance =
                bHorz ? op->DocToScreenX(target - origin) : op->DocToScreenY(target - origin);
            // A move shorter than the window goes through OnScrollBy and keeps the pixels that
            // stay visible. Its 8 pixel steps apply, so 100 pixels end up as 96. Longer moves jump
            // and redraw.
            if (std::abs(distance) < clientPx) {
                scrollBy(distance);
                break;
            }
            if (!bHorz) {
                const int clientTwips = op->ScreenToDocY(clientPx);
                const TLVector* v = op->m_pPageOrigins ? op->m_pPageOrigins->GetAt(page) : nullptr;
                // A jump to another page lines up 1 mm above its top: with page 2 at 17351, a
                // target of 25000 becomes 17294. This is skipped when less than a window remains
                // below the target, otherwise the end of the document could not be reached with
                // the thumb.
                if (v && page != op->m_nFirstPage && target + clientTwips <= op->m_szWork.cy)
                    target = v->y - kViewScrollMm;
            }
            // The origin is set directly, so UpdateScrollInfo must come next: it recomputes the
            // visible pages, and the layout call after it needs the new last page.
            origin = target;
            UpdateScrollInfo(SB_BOTH);
            if (!bHorz) TE::FormatToPage(op, op->m_nLastPage);
            Invalidate(TRUE);
            UpdateWindow();
            return FALSE;
        }
        case SB_THUMBTRACK:
            // Dragging only records the page under the thumb; the view moves when SB_THUMBPOSITION
            // arrives.
            if (!bHorz) m_nThumbPage = PageUnderThumb(op, pages, si.nTrackPos);
            break;
        default:
            break;
    }
    return TRUE;
}

void CTalView::ApplyFitZoom() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !GetDocument() || !m_hWnd) return;
    const int mode = op->m_ViewOption.Get(VO_FIT_MODE);
    if (mode != 0) {
        const int zoom = FitZoom(mode);
        // A zoom of 0 from FitZoom means that none could be worked out, and the current one stays.
        // Otherwise SetZoom also recentres the view if the zoom changed.
        if (zoom > 0) SetZoom(zoom, zoom, 100, 100);
    }
    // The origin comes first because the visible pages and the bars are both derived from it.
    op->AdjustScrollOrigin();
    op->UpdateVisiblePages();
    UpdateScrollInfo(SB_BOTH);
}

// Measures the window as it would be at 100 %, so the result does not depend on the current zoom.
// Mode 1 fits the body width, 2 the width of the work area and 3 the height of page 1. For mode 3,
// 600 pixels at 96 dpi are 9000 twips; a paper of 16838 plus 114 gives 53 %.
int CTalView::FitZoom(int mode) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc || !m_hWnd) return 0;
    RECT rc;
    GetClientRect(&rc);
    if (::IsRectEmpty(&rc) || op->m_nDpiX == 0 || op->m_nDpiY == 0) return 0;
    // The window at 100 %: pixels x 144000 / (dpi x 100).
    const int w = ::MulDiv(rc.right - rc.left, 144000, int(op->m_nDpiX) * 100);
    const int h = ::MulDiv(rc.bottom - rc.top, 144000, int(op->m_nDpiY) * 100);
    TLPageArray* pages = doc->GetCurPageArray();
    int divisor = 0;
    int numerator = w;
    if (mode == 2) {
        divisor = op->m_szWork.cx;
    } else if (mode == 3) {
        numerator = h;
        divisor =
            pages && pages->GetSize() > 0 ? PaperExtent(pages->GetPage(1), FALSE) + 2 * kViewScrollMm : 0;
    } else if (mode == 1) {
        divisor = BodyWidth(pages);
    }
    // No pages, no columns or an empty work area end here, which also keeps a zero divisor away
    // from MulDiv.
    if (divisor <= 0) return 0;
    // The zoom is a 16-bit percent and zoom x dpi must not overflow the conversions.
    return std::clamp(::MulDiv(numerator, 100, divisor), kViewScrollMinZoom, kViewScrollMaxZoom);
}

// Width between the outer margins of what is shown, starting from the first visible page. A paper
// of 11906 with margins of 1134 gives 11906 - 2268 + 114 = 9752. The caller must have checked the
// context and document.
int CTalView::BodyWidth(TLPageArray* pages) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    const int n = pages ? int(pages->GetSize()) : 0;
    const int p = op->m_nFirstPage;
    TLPage* page = n > 0 && p >= 1 && p <= n ? pages->GetPage(p) : nullptr;
    if (!page || !page->m_pColumn) return 0;
    auto left = [](TLPage* pg) { return pg && pg->m_pColumn ? pg->m_pColumn->GetMargin(0) : 0; };
    auto right = [](TLPage* pg) { return pg && pg->m_pColumn ? pg->m_pColumn->GetMargin(1) : 0; };
    const BYTE sided = doc->m_pPagination ? doc->m_pPagination->m_byDoubleSided : 0;
    const BOOL facing = sided != 0 && g_AppEnv.GetByte(ENV_FACING_PAGES) && n > 1;
    // Facing pages pair an odd page on the left with the next even one. An odd last page has no
    // partner and is measured alone, which also ensures that page p + 1 below exists.
    if (!facing || (p % 2 == 1 && p == n))
        return PaperExtent(page, TRUE) - left(page) - right(page) + 2 * kViewScrollMm;
    if (p % 2 == 0) return op->m_szWork.cx - right(page) - left(pages->GetPage(p - 1));
    return op->m_szWork.cx - left(page) - right(pages->GetPage(p + 1));
}

// Returns 0 without touching the view when none of the four values changes, else 1. The context
// gets its zoom before RecenterOnCaret runs, because the conversions there use it.
int CTalView::SetZoom(int zoomX, int zoomY, int scaleX, int scaleY) {
    if (zoomX == m_nZoomX && zoomY == m_nZoomY && scaleX == m_nScaleX && scaleY == m_nScaleY) return 0;
    m_nZoomX = zoomX;
    m_nZoomY = zoomY;
    m_nScaleX = scaleX;
    m_nScaleY = scaleY;
    if (m_pTalOp) m_pTalOp->m_nZoom = short(std::clamp(zoomX, kViewScrollMinZoom, kViewScrollMaxZoom));
    RecenterOnCaret();
    return 1;
}

// Picks the point to centre on: the corner of the selection, else the caret, else the middle of
// the window when there is no usable caret. The first two are relative to a page and get its
// origin added below.
void CTalView::RecenterOnCaret() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !GetDocument() || !m_hWnd) return;
    POINT pt = {0, 0};
    TLPage* page = nullptr;
    TLFrame* selected = op->m_pSelection ? op->m_pSelection->GetFirstFrame() : nullptr;
    TLCaret* caret = op->m_pCaret;
    if (selected) {
        RECT rc;
        op->m_pSelection->GetBoundRect(&rc, 2);
        if (!::IsRectEmpty(&rc)) pt = {rc.left, rc.top};
        page = selected->m_pPage;
    } else if (!caret || caret->m_nState == CARET_OFF || !caret->m_pLine) {
        const SIZE client = ClientTwips(this, op);
        // This point already includes the scroll origin, so page stays null and no page origin is
        // added. ScrollToCentre takes half a window off again, which leads back to about the same
        // origin.
        pt = {op->m_ptScroll.x + client.cx / 2, op->m_ptScroll.y + client.cy / 2};
    } else {
        TLLine* line = caret->m_pLine;
        TLFrame* frame = line->GetFrame();
        int x = TLLine::GetCharX(GetDocument(), line, caret->m_nIndex);
        int y = line->m_nY - line->m_nAscent;
        // Text in a vertical frame is turned: the distance along the line runs downwards and lines
        // stack from the right edge. In a frame 5000 wide, x = 1200 and y = 300 become 4700 and
        // 1200. The new x needs the old y, hence the temporary.
        if (frame && frame->m_bVertical) {
            const int w = frame->m_rect.right - frame->m_rect.left;
            const int turnedX = w - y;
            y = x;
            x = turnedX;
        }
        if (frame) {
            x += frame->m_rect.left;
            y += frame->m_rect.top;
            page = frame->m_pPage;
        }
        pt = {x, y};
    }
    if (page) {
        if (const TLVector* v = op->GetPageOrigin(page)) {
            pt.x += v->x;
            pt.y += v->y;
        }
    }
    ScrollToCentre(pt.x, pt.y);
    op->UpdateVisiblePages();
    UpdateScrollInfo(SB_BOTH);
    Invalidate(TRUE);
}

void CTalView::ScrollToCentre(int x, int y) {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !m_hWnd) return;
    RECT rc;
    GetClientRect(&rc);
    DPtoLPRect(&rc);
    POINT size = {rc.right - rc.left, rc.bottom - rc.top};
    op->ScreenToDocSize(&size);
    // The origin can come out negative near the top or left: y = 3000 in a window 9000 twips high
    // gives -1500. AdjustScrollOrigin therefore has to follow.
    op->m_ptScroll.x = op->m_ViewOption.Get(VO_FIT_MODE) == 1 ? 0 : x - size.x / 2;
    op->m_ptScroll.y = y - size.y / 2;
    op->AdjustScrollOrigin();
}

// Sets the zoom from the width of page 1 and then places the pages in rows, left to right.
// Positions are in twips and do not depend on the zoom, so they are set even when the window is
// empty.
void CTalView::LayoutMultiPageView(short pagesAcross) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    const int count = pages ? int(pages->GetSize()) : 0;
    if (!op || count < 1) return;
    const int n = std::clamp<int>(pagesAcross, 1, 15);
    // 3 mm around the pages, twice that between them.
    const int g = 3 * kViewScrollMm;
    RECT rc = {0, 0, 0, 0};
    if (m_hWnd) GetClientRect(&rc);
    if (!::IsRectEmpty(&rc) && op->m_nDpiX != 0) {
        // n papers and their gaps across the window at 100 %.
        const int w = ::MulDiv(rc.right - rc.left, 144000, int(op->m_nDpiX) * 100);
        // n papers have n - 1 gaps of 2g and a border of g on both sides, together 2ng. Two papers
        // of 11906 need 23812 + 684 = 24496; a window of 18000 twips then gives 73 %. The sum is
        // above 0 even for a paper without width.
        const double across = n * double(PaperExtent(pages->GetPage(1), TRUE)) + 2.0 * n * g;
        const int zoom = std::clamp(int(w / across * 100 + 0.5), kViewScrollMinZoom, kViewScrollMaxZoom);
        op->m_nZoom = short(zoom);
        // The view's own zoom is set as well, so that SetZoom compares against the value in use.
        // Going around SetZoom avoids recentring on origins that are about to change.
        m_nZoomX = m_nZoomY = zoom;
    }
    LONG x = g, y = g, rowHeight = 0;
    int column = 0;
    for (int i = 1; i <= count; ++i) {
        const TLPage* page = pages->GetPage(i);
        if (op->m_pPageOrigins) op->m_pPageOrigins->SetVector(i, x, y);
        // The tallest paper in a row decides where the next row starts: after a first row of 16838
        // that is 171 + 16838 + 342 = 17351.
        rowHeight = std::max(rowHeight, PaperExtent(page, FALSE));
        if (++column < n) {
            x += PaperExtent(page, TRUE) + 6 * kViewScrollMm;
        } else {
            y += rowHeight + 6 * kViewScrollMm;
            x = g;
            rowHeight = 0;
            column = 0;
        }
    }
    // Runs after the loop, when the pages have their new positions.
    op->UpdateWorkArea();
}
