// Snapping page points to guides (the master page's first) and to the grid while the pointer drags.
#include <cstdlib>

#include "model/base/mem_helpers.h"
#include "model/context/tal_op.h"
#include "model/document/page.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"

// Moves a dragged page point onto a guide or the grid, each axis on its own. The master page's
// guides come first, then the page's, then the grid, and only an axis that has not snapped yet is
// passed on. With bMoveRect the helpers fit the edges of the dragged frame instead of the pointer,
// measuring from g_TrackRects.rcFrame and g_ptTrack, which must still hold the start of the drag.
BOOL TLTalOp::SnapToGuides(const TLPage* page, POINT* pt, BOOL bMoveRect) {
    if (m_ViewOption.Get(VO_GRID_STEP) == 0) m_ViewOption.Set(VO_GRID_STEP, 2);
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
        if (master) {
            sx = SnapXToGuide(master, &x, tol, bMoveRect);
            sy = SnapYToGuide(master, &y, tol, bMoveRect);
        }
        if (!sx) sx = SnapXToGuide(page, &x, tol, bMoveRect);
        if (!sy) sy = SnapYToGuide(page, &y, tol, bMoveRect);
    }
    if (grid && !(sx && sy)) {
        // 1440 twips over 25.4 mm, both times ten: a step of 2 gives 28800 / 254, rounded to 113.
        const int step = MulDiv(m_ViewOption.Get(VO_GRID_STEP), 14400, 254);
        if (!sx) sx = SnapXToGrid(page, &x, step, bMoveRect);
        if (!sy) sy = SnapYToGrid(page, &y, step, bMoveRect);
    }
    if (!sx && !sy) return FALSE;
    *pt = {x, y};
    return TRUE;
}

namespace {

BOOL SnapToGuideList(const LONG* guides, int count, int* v, int tol, BOOL bMoveRect, int lo, int hi,
                     int start) {
    if (tol < 1 || count < 1 || count > MAX_GUIDES) return FALSE;
    if (!bMoveRect) {
        // The first guide within tol wins, not the nearest: with tol 10 and guides 100 and 108,
        // 107 becomes 100.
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
        // With lo 200, start 250 and *v 347 the edge is at 297; a guide at 300 and tol 10 turn *v
        // into 350, which puts the edge on 300.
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

int RoundToStep(int v, int step) {
    const int q = v / step;
    const int r = v % step;
    // A remainder of exactly half goes down: with step 100, 150 gives 100 and 151 gives 200.
    return r > step - r ? (q + 1) * step : q * step;
}

}  // namespace

BOOL TLTalOp::SnapXToGuide(const TLPage* page, int* x, int tol, BOOL bMoveRect) const {
    const int lo = ScreenXToDoc(page, g_TrackRects.rcFrame.left);
    const int hi = ScreenXToDoc(page, g_TrackRects.rcFrame.right);
    const int start = ScreenXToDoc(page, g_ptTrack.x);
    return SnapToGuideList(page->m_nVGuide, page->m_nVGuides, x, tol, bMoveRect, lo, hi, start);
}

BOOL TLTalOp::SnapYToGuide(const TLPage* page, int* y, int tol, BOOL bMoveRect) const {
    const int lo = ScreenYToDoc(page, g_TrackRects.rcFrame.top);
    const int hi = ScreenYToDoc(page, g_TrackRects.rcFrame.bottom);
    const int start = ScreenYToDoc(page, g_ptTrack.y);
    return SnapToGuideList(page->m_nHGuide, page->m_nHGuides, y, tol, bMoveRect, lo, hi, start);
}

BOOL TLTalOp::SnapXToGrid(const TLPage* page, int* x, int step, BOOL bMoveRect) const {
    // A step of 0 would divide by zero in RoundToStep.
    if (step < 1 || *x < 1) return FALSE;
    if (!bMoveRect) {
        *x = RoundToStep(*x, step);
        return TRUE;
    }
    // The frame's left edge is rounded, not the pointer. With o 50, step 100 and *x 347 the edge
    // goes from 297 to 300 and *x becomes 350.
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
    // Measured from the top edge, so the top lands on the grid line.
    const int o = ScreenYToDoc(page, g_ptTrack.y) - ScreenYToDoc(page, g_TrackRects.rcFrame.top);
    *y = o + RoundToStep(*y - o, step);
    return TRUE;
}
