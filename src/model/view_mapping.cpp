// Mapping between the view's device pixels and document twips, clamps to a page, client tests,
// scrolling by arrow keys and snapping to guides and the grid.
#include <cstdlib>

#include "files/tal_doc.h"
#include "model/frame.h"
#include "model/mem_helpers.h"
#include "model/page.h"
#include "model/paper_size.h"
#include "model/selection_set.h"
#include "model/tal_op.h"
#include "model/vector_array.h"
#include "objedit/track_state.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

namespace {
// 1440 twips per inch times 100 percent. With a scale of 9600 (96 dpi at 100 percent), 1440 twips
// become 1440 * 9600 / 144000 = 96 pixels.
const int kTwipsPerInchPercent = 144000;
}

// Gives 1 for no move, 2 for a horizontal, 4 for a vertical and 3 for a slanting one. The end
// point is first cut to the maxima: from x0 = 100 with xMax = 100, an end at x1 = 130 counts as
// 100 and so as no horizontal move.
int ClassifyMove(const void*, int x0, int y0, int x1, int y1, int xMax, int yMax) {
    if (x1 > xMax) x1 = xMax;
    if (y1 > yMax) y1 = yMax;
    if (x0 == x1 && y0 == y1) return 1;
    if (x0 == x1) return 4;
    if (y0 == y1) return 2;
    return 3;
}

// Converts a length only; scroll position and page origin play no part. MulDiv keeps a 64-bit
// product and rounds to the nearest integer, so a trip to pixels and back need not return the same
// twips.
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

// The scroll offset is in twips, so it is added after the conversion.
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

// Reverses ClientXToDoc, which means taking the scroll offset off before scaling.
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

// Origin and scroll are applied in twips and the sum is scaled once, so there is a single
// rounding. With scale 9600, x = 1440, scroll 720 and origin 2880 the result is 3600 * 9600 /
// 144000 = 240. A page without an origin is treated as lying at 0.
int TLTalOp::DocXToScreen(const TLPage* page, int x) const {
    const TLVector* o = GetPageOrigin(page);
    return MulDiv(x - m_ptScroll.x + (o ? o->x : 0), ScaleX(), kTwipsPerInchPercent);
}

int TLTalOp::DocYToScreen(const TLPage* page, int y) const {
    const TLVector* o = GetPageOrigin(page);
    return MulDiv(y - m_ptScroll.y + (o ? o->y : 0), ScaleY(), kTwipsPerInchPercent);
}

// Each edge is rounded by itself, so the pixel width of the same rectangle can vary by one with
// its position.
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

// Undoes DocXToScreen in the opposite order: pixel 240 scales to 3600, and adding scroll 720 and
// taking off origin 2880 gives 1440 again.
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

// Both the page and its m_pPaper must be set. The right and bottom edges of the paper count as
// allowed positions.
void TLTalOp::ClampScreenPointToPage(const TLPage* page, int* x, int* y) const {
    RECT r = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
    DocRectToScreen(page, &r);
    if (*x < r.left) *x = r.left;
    if (*x > r.right) *x = r.right;
    if (*y < r.top) *y = r.top;
    if (*y > r.bottom) *y = r.bottom;
}

// Frame coordinates start at the corner of m_rect, which is itself relative to the page, so the
// corner is added before the page conversion.
void TLTalOp::FrameToScreen(const TLFrame* frame, int* x, int* y) const {
    *x += frame->m_rect.left;
    *y += frame->m_rect.top;
    DocToScreen(frame->m_pPage, x, y);
}

void TLTalOp::ScreenToFrame(const TLFrame* frame, int* x, int* y) const {
    // The conversion must come first: x and y arrive in pixels, while m_rect is in twips.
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

BOOL TLTalOp::IsPointInClient(const POINT* pt, int dx, int dy) const {
    if (!m_pView) return FALSE;
    RECT rc = {0, 0, 0, 0};
    if (HWND hwnd = m_pView->GetSafeHwnd()) GetClientRect(hwnd, &rc);
    m_pView->DPtoLPRect(&rc);
    // Positive dx and dy shrink the rectangle on both sides, negative ones widen it. PtInRect then
    // counts the left and top edges as inside but not the right and bottom ones.
    if (dx || dy) InflateRect(&rc, -dx, -dy);
    return PtInRect(&rc, *pt);
}

BOOL TLTalOp::IsPointInViewWindow(const POINT* pt, int dx, int dy) const {
    if (!m_pView) return FALSE;
    HWND hwnd = m_pView->GetSafeHwnd();
    RECT rc = {0, 0, 0, 0};
    if (hwnd) GetClientRect(hwnd, &rc);
    m_pView->DPtoLPRect(&rc);
    // GetParent also gives the owner of a popup window, so the climb ends at the first window that
    // has neither.
    HWND top = hwnd;
    while (top && GetParent(top)) top = GetParent(top);
    // Each side moves out by the gap between the view and the top window. With view left 210 and
    // main left 200 the left side drops by 10; with view right 980 and main right 1000 the right
    // side grows by 20.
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

void TLTalOp::ScrollByArrowKey(UINT vk) {
    // The arrow keys scroll only while nothing is selected.
    if (!m_pView || (m_pSelection && m_pSelection->GetFirst())) return;
    const POINT pos = m_pView->GetScrollPosition();
    const SIZE limit = m_pView->GetScrollLimit();
    const int dx = int(m_nDpiX);
    const int dy = int(m_nDpiY);
    switch (vk) {
        case VK_LEFT:
            // The test asks only whether the end is already reached. At position 30 with a step of
            // 96 the full -96 is still passed on.
            if (pos.x != 0) m_pView->OnScrollBy({-dx, 0}, TRUE);
            break;
        case VK_UP:
            if (pos.y != 0) m_pView->OnScrollBy({0, -dy}, TRUE);
            break;
        case VK_RIGHT:
            if (pos.x < limit.cx) m_pView->OnScrollBy({dx, 0}, TRUE);
            break;
        case VK_DOWN:
            if (pos.y < limit.cy) m_pView->OnScrollBy({0, dy}, TRUE);
            break;
        default:
            break;
    }
}

BOOL TLTalOp::SnapToGuides(const TLPage* page, POINT* pt, BOOL bMoveRect) {
    // A step of 0 is replaced in the options themselves, and this happens even when snapping turns
    // out to be off.
    if (m_ViewOption.Get(VO_GRID_STEP) == 0) m_ViewOption.Set(VO_GRID_STEP, 2);
    // A negative key state means the key is down: holding Alt suspends snapping.
    if (GetKeyState(VK_MENU) < 0) return FALSE;
    const BOOL guides = m_ViewOption.Get(VO_SNAP_GUIDES);
    const BOOL grid = m_ViewOption.Get(VO_SNAP_GRID);
    if (!guides && !grid) return FALSE;
    int x = pt->x;
    int y = pt->y;
    BOOL sx = FALSE;
    BOOL sy = FALSE;
    if (guides) {
        const int tol = 2 * g_nHitTolerance;
        const TLPage* master =
            (page->m_dwFlags & PF_MASTER_APPLIES) && m_pDoc ? page->GetMasterPage(m_pDoc) : nullptr;
        // The master page's guides take precedence; the page's own guides are tried only for an
        // axis that is still free.
        if (master) {
            sx = SnapXToGuide(master, &x, tol, bMoveRect);
            sy = SnapYToGuide(master, &y, tol, bMoveRect);
        }
        if (!sx) sx = SnapXToGuide(page, &x, tol, bMoveRect);
        if (!sy) sy = SnapYToGuide(page, &y, tol, bMoveRect);
    }
    // The grid serves the axes no guide has caught, so a point can lie on a guide in x and on the
    // grid in y.
    if (grid && !(sx && sy)) {
        // The option is in millimetres, as 14400 / 254 is the number of twips in one. The step of
        // 2 gives 113 twips.
        const int step = MulDiv(m_ViewOption.Get(VO_GRID_STEP), 14400, 254);
        if (!sx) sx = SnapXToGrid(page, &x, step, bMoveRect);
        if (!sy) sy = SnapYToGrid(page, &y, step, bMoveRect);
    }
    // The caller's point is left as it was unless at least one axis snapped.
    if (!sx && !sy) return FALSE;
    *pt = {x, y};
    return TRUE;
}

namespace {

// The first guide in list order that is close enough wins, not the nearest. The distance must be
// below tol: with tol 10, a distance of 9 snaps and 10 does not.
BOOL SnapToGuideList(const LONG* guides, int count, int* v, int tol, BOOL bMoveRect, int lo, int hi,
                     int start) {
    if (tol < 1 || count < 1 || count > MAX_GUIDES) return FALSE;
    if (!bMoveRect) {
        for (int i = 0; i < count; ++i) {
            if (std::abs(*v - guides[i]) < tol) {
                *v = guides[i];
                return TRUE;
            }
        }
        return FALSE;
    }
    // A dragged rectangle: its near edge (lo, then hi) lands on the guide.
    const int d = *v - start;
    for (int i = 0; i < count; ++i) {
        const int g = guides[i];
        if (std::abs(lo + d - g) < tol) {
            *v = start - lo + g;
            return TRUE;
        }
        if (std::abs(hi + d - g) < tol) {
            *v = start - hi + g;
            return TRUE;
        }
    }
    return FALSE;
}

// Rounds to the nearest multiple, with a tie going down: for step 100, 150 gives 100 and 151 gives
// 200. Division truncates, so negative values go towards zero and -170 gives -100. The callers
// rule out a step below 1, which would otherwise allow a division by zero.
int RoundToStep(int v, int step) {
    const int q = v / step;
    const int r = v % step;
    return r > step - r ? (q + 1) * step : q * step;
}

}  // namespace

BOOL TLTalOp::SnapXToGuide(const TLPage* page, int* x, int tol, BOOL bMoveRect) const {
    // The tracking globals are in screen pixels and are brought into the page's twips, the unit of
    // the guides. These three values matter only when a rectangle is moved.
    const int lo = ScreenXToDoc(page, g_TrackRects.rcFrame.left);
    const int hi = ScreenXToDoc(page, g_TrackRects.rcFrame.right);
    const int start = ScreenXToDoc(page, g_ptTrack.x);
    return SnapToGuideList(page->m_nVGuide, page->m_nVGuides, x, tol, bMoveRect, lo, hi, start);
}

BOOL TLTalOp::SnapYToGuide(const TLPage* page, int* y, int tol, BOOL bMoveRect) const {
    const int lo = ScreenYToDoc(page, g_TrackRects.rcFrame.top);
    const int hi = ScreenYToDoc(page, g_TrackRects.rcFrame.bottom);
    const int start = ScreenYToDoc(page, g_ptTrack.y);
    // Horizontal guides stop vertical movement, hence m_nHGuide for y.
    return SnapToGuideList(page->m_nHGuide, page->m_nHGuides, y, tol, bMoveRect, lo, hi, start);
}

BOOL TLTalOp::SnapXToGrid(const TLPage* page, int* x, int step, BOOL bMoveRect) const {
    // A position at or before the page's left edge does not snap.
    if (step < 1 || *x < 1) return FALSE;
    if (!bMoveRect) {
        *x = RoundToStep(*x, step);
        return TRUE;
    }
    // o is the distance from the frame's left edge to the point where it was grabbed. Rounding x -
    // o puts the edge on the grid instead of the pointer: with o = 40, step 113 and x = 300, 260
    // rounds to 226 and x becomes 266.
    const int o = ScreenXToDoc(page, g_ptTrack.x) - ScreenXToDoc(page, g_TrackRects.rcFrame.left);
    *x = o + RoundToStep(*x - o, step);
    return TRUE;
}

BOOL TLTalOp::SnapYToGrid(const TLPage* page, int* y, int step, BOOL bMoveRect) const {
    if (step < 1 || *y < 1) return FALSE;
    if (!bMoveRect) {
        *y = RoundToStep(*y, step);
        return TRUE;
    }
    // Here the top edge is what lands on the grid.
    const int o = ScreenYToDoc(page, g_ptTrack.y) - ScreenYToDoc(page, g_TrackRects.rcFrame.top);
    *y = o + RoundToStep(*y - o, step);
    return TRUE;
}
