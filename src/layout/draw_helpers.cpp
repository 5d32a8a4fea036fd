/*
 * Draws packed polygons through a CDC and dotted rectangles on a caller's raw HDC.
 */
#include "layout/draw_helpers.h"

#include "platform/afx/dc.h"

int DrawPolygons(CDC* pDC, const POINT* points, const int* counts, int n) {
    for (int i = 0; i < n; ++i) {
        if (!pDC->Polygon(points, counts[i])) return 0;
        // With counts {3, 4} the second polygon starts at points[3].
        points += counts[i];
    }
    return 1;
}

void DrawDottedRect(HDC hdc, const RECT* r) {
    CDC dc;
    dc.Attach(hdc);
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(r->left, r->top);
    dc.LineTo(r->right, r->top);
    dc.LineTo(r->right, r->bottom);
    dc.LineTo(r->left, r->bottom);
    dc.LineTo(r->left, r->top);
    // Deselects pen before its destructor deletes it; Detach then keeps the CDC destructor from
    // deleting the caller's HDC.
    dc.SelectObject(pOld);
    dc.Detach();
}
