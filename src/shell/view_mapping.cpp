// Mapping between the view's device pixels and document twips, clamps to a page, client tests and
// scrolling by arrow keys.
#include <algorithm>

#include "model/base/mem_helpers.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/records/vector_array.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

namespace {
// 1440 twips per inch times 100 for a percent zoom, the counterpart of a scale of dpi times
// percent. At 96 dpi and 100 % the scale is 9600, so 96 pixels give 96 x 144000 / 9600 = 1440
// twips.
const int kTwipsPerInchPercent = 144000;
}

// Converts a length, not a position: neither the scroll origin nor a page origin enters. MulDiv
// rounds to the nearest twip through a 64-bit product and returns -1 when the scale is 0.
int TLTalOp::ScreenToDocX(int v) const {
    return MulDiv(v, kTwipsPerInchPercent, ScaleX());
}

int TLTalOp::ScreenToDocY(int v) const {
    return MulDiv(v, kTwipsPerInchPercent, ScaleY());
}

void TLTalOp::ScreenToDocSize(POINT* pt) const {
    pt->x = ScreenToDocX(pt->x);
    pt->y = ScreenToDocY(pt->y);
}

void TLTalOp::ScreenToDocXY(int* x, int* y) const {
    *x = ScreenToDocX(*x);
    *y = ScreenToDocY(*y);
}

// Several twips share one pixel (15 of them at 96 dpi and 100 %), so twips taken to pixels and
// back can differ from the start by up to half a pixel's worth.
int TLTalOp::DocToScreenX(int v) const {
    return MulDiv(v, ScaleX(), kTwipsPerInchPercent);
}

int TLTalOp::DocToScreenY(int v) const {
    return MulDiv(v, ScaleY(), kTwipsPerInchPercent);
}

void TLTalOp::DocToScreenSize(POINT* pt) const {
    pt->x = DocToScreenX(pt->x);
    pt->y = DocToScreenY(pt->y);
}

void TLTalOp::DocToScreenXY(int* x, int* y) const {
    *x = DocToScreenX(*x);
    *y = DocToScreenY(*y);
}

// The scroll origin is in twips, so it is added after the pixels are converted; DocXToClient
// undoes this in the reverse order. Page origins play no part here.
int TLTalOp::ClientXToDoc(int x) const {
    return m_ptScroll.x + ScreenToDocX(x);
}

int TLTalOp::ClientYToDoc(int y) const {
    return m_ptScroll.y + ScreenToDocY(y);
}

void TLTalOp::ClientToDoc(int* x, int* y) const {
    *x = ClientXToDoc(*x);
    *y = ClientYToDoc(*y);
}

int TLTalOp::DocXToClient(int x) const {
    return DocToScreenX(x - m_ptScroll.x);
}

int TLTalOp::DocYToClient(int y) const {
    return DocToScreenY(y - m_ptScroll.y);
}

void TLTalOp::SubtractScroll(int* x, int* y) const {
    *x -= m_ptScroll.x;
    *y -= m_ptScroll.y;
}

// Moves a rectangle from document twips to twips relative to the window's corner. Nothing is
// scaled, so AddScrollRect restores it exactly.
void TLTalOp::SubtractScrollRect(RECT* r) const {
    r->left -= m_ptScroll.x;
    r->right -= m_ptScroll.x;
    r->top -= m_ptScroll.y;
    r->bottom -= m_ptScroll.y;
}

void TLTalOp::SubtractScrollPoint(POINT* pt) const {
    pt->x -= m_ptScroll.x;
    pt->y -= m_ptScroll.y;
}

void TLTalOp::AddScroll(int* x, int* y) const {
    *x += m_ptScroll.x;
    *y += m_ptScroll.y;
}

void TLTalOp::AddScrollRect(RECT* r) const {
    r->left += m_ptScroll.x;
    r->right += m_ptScroll.x;
    r->top += m_ptScroll.y;
    r->bottom += m_ptScroll.y;
}

// Takes x in the page's own twips. The page origin and scroll origin are applied before the one
// MulDiv, so the result is rounded once. A page without an origin counts as lying at 0. With
// origin 171 and scroll 1611, x = 1440 lands on pixel 0.
int TLTalOp::DocXToScreen(const TLPage* page, int x) const {
    const TLVector* o = GetPageOrigin(page);
    return MulDiv(x - m_ptScroll.x + (o ? o->x : 0), ScaleX(), kTwipsPerInchPercent);
}

int TLTalOp::DocYToScreen(const TLPage* page, int y) const {
    const TLVector* o = GetPageOrigin(page);
    return MulDiv(y - m_ptScroll.y + (o ? o->y : 0), ScaleY(), kTwipsPerInchPercent);
}

// The edges are converted one by one, so rectangles that share an edge in twips share it in pixels
// too, while the pixel width of a given extent can vary by one with its position.
void TLTalOp::DocRectToScreen(const TLPage* page, RECT* r) const {
    r->left = DocXToScreen(page, r->left);
    r->right = DocXToScreen(page, r->right);
    r->top = DocYToScreen(page, r->top);
    r->bottom = DocYToScreen(page, r->bottom);
}

void TLTalOp::DocToScreen(const TLPage* page, int* x, int* y) const {
    *x = DocXToScreen(page, *x);
    *y = DocYToScreen(page, *y);
}

void TLTalOp::DocPointToScreen(const TLPage* page, POINT* pt) const {
    pt->x = DocXToScreen(page, pt->x);
    pt->y = DocYToScreen(page, pt->y);
}

// Inverse of DocXToScreen. Just the pixel part is rounded; the scroll and page origins are whole
// twips and go in unscaled.
int TLTalOp::ScreenXToDoc(const TLPage* page, int x) const {
    const TLVector* o = GetPageOrigin(page);
    return MulDiv(x, kTwipsPerInchPercent, ScaleX()) + m_ptScroll.x - (o ? o->x : 0);
}

int TLTalOp::ScreenYToDoc(const TLPage* page, int y) const {
    const TLVector* o = GetPageOrigin(page);
    return MulDiv(y, kTwipsPerInchPercent, ScaleY()) + m_ptScroll.y - (o ? o->y : 0);
}

void TLTalOp::ScreenRectToDoc(const TLPage* page, RECT* r) const {
    r->left = ScreenXToDoc(page, r->left);
    r->right = ScreenXToDoc(page, r->right);
    r->top = ScreenYToDoc(page, r->top);
    r->bottom = ScreenYToDoc(page, r->bottom);
}

void TLTalOp::ScreenToDoc(const TLPage* page, int* x, int* y) const {
    *x = ScreenXToDoc(page, *x);
    *y = ScreenYToDoc(page, *y);
}

void TLTalOp::ScreenPointToDoc(const TLPage* page, POINT* pt) const {
    pt->x = ScreenXToDoc(page, pt->x);
    pt->y = ScreenYToDoc(page, pt->y);
}

// Works in pixels: the paper's corners are converted first and the point is then held between
// them. The right and bottom edges themselves are allowed, unlike in PtInRect. The page and its
// paper must exist.
void TLTalOp::ClampScreenPointToPage(const TLPage* page, int* x, int* y) const {
    RECT r = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
    DocRectToScreen(page, &r);
    if (*x < r.left) *x = r.left;
    if (*x > r.right) *x = r.right;
    if (*y < r.top) *y = r.top;
    if (*y > r.bottom) *y = r.bottom;
}

// The frame's offset is in page twips, so it has to be added before the conversion; afterwards x
// and y hold pixels. Only the offset is applied, not the axis swap RecenterOnCaret makes for a
// vertical frame.
void TLTalOp::FrameToScreen(const TLFrame* frame, int* x, int* y) const {
    *x += frame->m_rect.left;
    *y += frame->m_rect.top;
    DocToScreen(frame->m_pPage, x, y);
}

// Goes back to page twips first and then takes off the frame's corner, the reverse order of
// FrameToScreen.
void TLTalOp::ScreenToFrame(const TLFrame* frame, int* x, int* y) const {
    ScreenToDoc(frame->m_pPage, x, y);
    *x -= frame->m_rect.left;
    *y -= frame->m_rect.top;
}

int TLTalOp::FrameXToScreen(const TLFrame* frame, int x) const {
    return DocXToScreen(frame->m_pPage, x + frame->m_rect.left);
}

int TLTalOp::FrameYToScreen(const TLFrame* frame, int y) const {
    return DocYToScreen(frame->m_pPage, y + frame->m_rect.top);
}

int TLTalOp::ScreenXToFrame(const TLFrame* frame, int x) const {
    return ScreenXToDoc(frame->m_pPage, x) - frame->m_rect.left;
}

int TLTalOp::ScreenYToFrame(const TLFrame* frame, int y) const {
    return ScreenYToDoc(frame->m_pPage, y) - frame->m_rect.top;
}

// The point must be in the logical units that DPtoLPRect yields. Positive dx and dy shrink the
// tested area from each side: 800 wide with dx = 10 accepts 10 to 789, as PtInRect leaves out the
// right and bottom edges. Without a window the rectangle starts empty.
BOOL TLTalOp::IsPointInClient(const POINT* pt, int dx, int dy) const {
    if (!m_pView) return FALSE;
    RECT rc = {0, 0, 0, 0};
    if (HWND hwnd = m_pView->GetSafeHwnd()) GetClientRect(hwnd, &rc);
    m_pView->DPtoLPRect(&rc);
    if (dx || dy) InflateRect(&rc, -dx, -dy);
    return PtInRect(&rc, *pt);
}

BOOL TLTalOp::IsPointInViewWindow(const POINT* pt, int dx, int dy) const {
    if (!m_pView) return FALSE;
    HWND hwnd = m_pView->GetSafeHwnd();
    RECT rc = {0, 0, 0, 0};
    if (hwnd) GetClientRect(hwnd, &rc);
    m_pView->DPtoLPRect(&rc);
    HWND top = hwnd;
    while (top && GetParent(top)) top = GetParent(top);
    // Widens the view's rectangle to the outermost window while keeping the view's corner as the
    // zero point. A view at screen x 210 inside a main window at 200 gets a left edge of -10.
    if (top && top != hwnd) {
        RECT rcView;
        RECT rcMain;
        GetWindowRect(hwnd, &rcView);
        GetWindowRect(top, &rcMain);
        rc.left -= rcView.left - rcMain.left;
        rc.top -= rcView.top - rcMain.top;
        rc.right += rcMain.right - rcView.right;
        rc.bottom += rcMain.bottom - rcView.bottom;
    }
    if (dx || dy) InflateRect(&rc, -dx, -dy);
    return PtInRect(&rc, *pt);
}

// Arrow keys scroll the view only while nothing is selected. The step is the dpi in pixels, one
// inch on the device whatever the zoom; OnScrollBy takes pixels, whereas the checks against the
// scroll origin are in twips.
void TLTalOp::ScrollByArrowKey(UINT vk) {
    if (!m_pView || (m_pSelection && m_pSelection->GetFirst())) return;
    // The scroll bars run in twips: the position is the scroll origin, the limit what is left of the
    // range once a window's worth is shown.
    auto limit = [this](int bar) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        // With no scroll information the limit is 0, so the right and down keys do nothing.
        if (!m_pView->GetScrollInfo(bar, &si)) return 0;
        return std::max(0, si.nMax - si.nMin - int(si.nPage) + 1);
    };
    const int dx = int(m_nDpiX);
    const int dy = int(m_nDpiY);
    switch (vk) {
        case VK_LEFT:
            if (m_ptScroll.x != 0) m_pView->OnScrollBy(CSize(-dx, 0), TRUE);
            break;
        case VK_UP:
            if (m_ptScroll.y != 0) m_pView->OnScrollBy(CSize(0, -dy), TRUE);
            break;
        case VK_RIGHT:
            if (m_ptScroll.x < limit(SB_HORZ)) m_pView->OnScrollBy(CSize(dx, 0), TRUE);
            break;
        case VK_DOWN:
            if (m_ptScroll.y < limit(SB_VERT)) m_pView->OnScrollBy(CSize(0, dy), TRUE);
            break;
        default:
            break;
    }
}
