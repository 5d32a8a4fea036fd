// CPoint, CSize and CRect: the structures with members. Rectangles follow win/rect.h: the left and
// top edges are inside, the right and bottom edges outside.
#pragma once

#include "platform/win/rect.h"
#include "platform/win/types.h"

// CPoint's operators return a CRect before the class is defined; a declaration is enough for that,
// as their bodies are in geometry.cpp.
class CRect;

// Adds no data to SIZE, so a CSize can be passed where a SIZE or a pointer to one is expected.
// Unlike a plain SIZE, it starts at zero by default.
class CSize : public SIZE {
  public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {}
    CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
    // The low word is cx, the high word cy, both signed.
    explicit CSize(DWORD dwSize) : SIZE{(SHORT)LOWORD(dwSize), (SHORT)HIWORD(dwSize)} {}

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
    // Returns void, so unlike the built-in operator it cannot be part of a larger expression.
    void operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
    }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

// Adds no data to POINT. The right operand's type decides what a subtraction yields: a point less
// a size is a moved point, a point less a point is a size.
class CPoint : public POINT {
  public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT initPt) : POINT(initPt) {}
    CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
    // The low word is x, the high word y, both signed (as in a mouse message's lParam).
    explicit CPoint(DWORD dwPoint) : POINT{(SHORT)LOWORD(dwPoint), (SHORT)HIWORD(dwPoint)} {}

    void Offset(int xOffset, int yOffset) {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }

    bool operator==(POINT point) const { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The distance between two points.
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    // Moves a copy of the rectangle by this point. With a null pointer, CPoint(3, 4) gives (3, 4,
    // 3, 4).
    CRect operator+(const RECT* lpRect) const;
    CRect operator-(const RECT* lpRect) const;
};

// Adds no data to RECT. The constructors do not put the edges in order, so Width and Height can be
// negative until NormalizeRect is called.
class CRect : public RECT {
  public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) : RECT(srcRect) {}
    CRect(LPCRECT lpSrcRect) : RECT(lpSrcRect ? *lpSrcRect : RECT{0, 0, 0, 0}) {}
    // The size is added to the corner: point (2, 3) and size (8, 5) give the edges (2, 3, 10, 8).
    // As the right edge lies outside, Width() returns 8 with no adjustment by one.
    CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Copies, not references into the rectangle: a point is not a part of a RECT object.
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division truncates toward zero: edges 0 and 5 give 2, edges -3 and 0 give -1.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // True for a zero or negative width or height. So (5, 5, 5, 9) is empty, while IsRectNull,
    // which wants four zeros, returns FALSE for it.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

    void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
    BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

    // Moves both edges of an axis outward, so x = 3 adds 6 to the width; negative values shrink
    // the rectangle.
    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    void InflateRect(LPCRECT lpRect);
    void InflateRect(int l, int t, int r, int b);
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(LPCRECT lpRect);
    void DeflateRect(int l, int t, int r, int b);

    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Swaps the edges where the rectangle is upside down or mirrored.
    void NormalizeRect();

    // Each returns FALSE when the result is empty, as the functions of win/rect.h do.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
    // Empty rectangles are ignored: (0, 0, 0, 0) united with (5, 5, 9, 9) gives (5, 5, 9, 9), not
    // (0, 0, 9, 9).
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
    // The result must itself be a rectangle, so a part is cut off only where lpRectSrc2 spans the
    // first one fully in one direction. From (0, 0, 10, 10), taking (5, 0, 10, 10) leaves (0, 0,
    // 5, 10), but taking (5, 5, 10, 10) leaves it whole.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    CRect& operator=(const RECT& srcRect) {
        // The base operator is named because *this = srcRect would call this function again.
        RECT::operator=(srcRect);
        return *this;
    }
    // Compares the four edges, so two empty rectangles at different places are unequal.
    bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect); }
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
    void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }

    CRect operator+(POINT point) const;
    CRect operator+(SIZE size) const;
    CRect operator+(LPCRECT lpRect) const;
    CRect operator-(POINT point) const;
    CRect operator-(SIZE size) const;
    CRect operator-(LPCRECT lpRect) const;
    // Without it, rect - &mutableRect would be as close to the difference of two pointers.
    CRect operator-(LPRECT lpRect) const { return *this - static_cast<LPCRECT>(lpRect); }
    CRect operator&(const RECT& rect) const;
    CRect operator|(const RECT& rect) const;
};
