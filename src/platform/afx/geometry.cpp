/*
 * Implements the point and rectangle arithmetic on top of a few in-place methods. The + and -
 * operators change a copy and return it, so their operands stay as they were. In those of CRect
 * the type of the right operand decides the meaning: a point or size moves the rectangle, while a
 * rectangle pointer grows or shrinks it.
 */
#include "platform/afx/geometry.h"

#include <utility>

// A null rectangle counts as empty, as in CRect's constructor.
CRect CPoint::operator+(const RECT* lpRect) const {
    CRect r(lpRect);
    r.OffsetRect(x, y);
    return r;
}

CRect CPoint::operator-(const RECT* lpRect) const {
    CRect r(lpRect);
    r.OffsetRect(-x, -y);
    return r;
}

// The fields of lpRect are amounts for the four edges, not coordinates: (10, 10, 20, 20) inflated
// by (1, 2, 3, 4) becomes (9, 8, 23, 24). Null changes nothing.
void CRect::InflateRect(LPCRECT lpRect) {
    if (!lpRect) return;
    InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::DeflateRect(LPCRECT lpRect) {
    if (!lpRect) return;
    DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::DeflateRect(int l, int t, int r, int b) {
    left += l;
    top += t;
    right -= r;
    bottom -= b;
}

// Each axis is handled by itself: (30, 5, 10, 20) becomes (10, 5, 30, 20).
void CRect::NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

CRect CRect::operator+(POINT point) const {
    CRect r(*this);
    r.OffsetRect(point);
    return r;
}

CRect CRect::operator+(SIZE size) const {
    CRect r(*this);
    r.OffsetRect(size);
    return r;
}

CRect CRect::operator+(LPCRECT lpRect) const {
    CRect r(*this);
    r.InflateRect(lpRect);
    return r;
}

CRect CRect::operator-(POINT point) const {
    CRect r(*this);
    r.OffsetRect(-point.x, -point.y);
    return r;
}

CRect CRect::operator-(SIZE size) const {
    CRect r(*this);
    r.OffsetRect(-size.cx, -size.cy);
    return r;
}

CRect CRect::operator-(LPCRECT lpRect) const {
    CRect r(*this);
    r.DeflateRect(lpRect);
    return r;
}

// Without an overlap the result is all zeros.
CRect CRect::operator&(const RECT& rect) const {
    CRect r;
    ::IntersectRect(&r, this, &rect);
    return r;
}

CRect CRect::operator|(const RECT& rect) const {
    CRect r;
    ::UnionRect(&r, this, &rect);
    return r;
}
