/*
 * Builds, compares and combines rectangles as plain coordinate arithmetic, with no shared state.
 * The calls that change or combine return FALSE on a null pointer and then write nothing. The
 * combining calls judge their results with IsRectEmpty, and an empty result is stored as all zeros
 * and also reported as FALSE.
 */
#include "platform/win/rect.h"

#include <algorithm>

BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (!r) return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT r) {
    return SetRect(r, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* r) {
    // Null, zero-sized and inverted rectangles all count as empty.
    return !r || r->right <= r->left || r->bottom <= r->top;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    if (!a || !b) return FALSE;
    // Fields are compared as they are, so two empty rectangles with different coordinates are
    // unequal.
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* r, POINT pt) {
    if (!r) return FALSE;
    return pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}

// Negative amounts shrink and nothing is clamped: 0,0,10,10 inflated by -6 becomes 6,6,4,4, which
// IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    r->left -= dx;
    r->top -= dy;
    r->right += dx;
    r->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // Built in a local so that dst may be a or b. Rectangles that merely touch do not intersect:
    // spans 0-10 and 10-20 give left 10, right 10.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // An empty rectangle contributes nothing to the union.
    if (IsRectEmpty(a)) {
        if (IsRectEmpty(b)) {
            SetRectEmpty(dst);
            return FALSE;
        }
        *dst = *b;
        return TRUE;
    }
    if (IsRectEmpty(b)) {
        *dst = *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // The result is a only reduced when b covers a whole side of it.
    RECT r = *a;
    RECT inter;
    if (IntersectRect(&inter, a, b)) {
        // With a = 0,0,10,10 and b = 5,-1,20,11, inter is 5,0,10,10: full height on the right
        // side, so r.right becomes 5. A full-height strip through the middle leaves a whole.
        if (inter.top == a->top && inter.bottom == a->bottom) {
            if (inter.left == a->left)
                r.left = inter.right;
            else if (inter.right == a->right)
                r.right = inter.left;
        } else if (inter.left == a->left && inter.right == a->right) {
            if (inter.top == a->top)
                r.top = inter.bottom;
            else if (inter.bottom == a->bottom)
                r.bottom = inter.top;
        }
    }
    // When b covers all of a, r.left has moved to a's right edge, which makes r empty.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}
