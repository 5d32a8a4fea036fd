/*
 * Paints owner-drawn buttons through an off-screen bitmap, so that a half-drawn preview does not
 * show, and supplies small GDI drawing helpers. Create must run once the dialog's button exists;
 * until then Paint has no bitmap and does nothing. OnDrawItem picks out the button's own
 * WM_DRAWITEM and passes it to Paint, which has the callback draw and then copies the result.
 */
#include "ui/preview_paint.h"

#include "layout/gdi_helpers.h"
#include "platform/afx/dc.h"
#include "platform/afx/wnd.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"

TLPreviewButton::~TLPreviewButton() {
    if (m_hBitmap) DeleteObject(m_hBitmap);
}

void TLPreviewButton::Create() {
    HWND hButton = ::GetDlgItem(m_pDialog->m_hWnd, m_nID);
    if (!hButton) return;
    RECT rc;
    ::GetClientRect(hButton, &rc);
    if (m_hBitmap) DeleteObject(m_hBitmap);
    HDC screen = ::GetDC(nullptr);
    // An empty client area still gets a bitmap of 1 x 1. The screen's context is used because a
    // fresh memory context would give a monochrome bitmap.
    m_hBitmap = CreateCompatibleBitmap(screen, rc.right > 0 ? rc.right : 1, rc.bottom > 0 ? rc.bottom : 1);
    ::ReleaseDC(nullptr, screen);
}

BOOL TLPreviewButton::OnDrawItem(UINT message, WPARAM wParam, LPARAM lParam,
                                 const TLPreviewDraw& draw) const {
    if (message != WM_DRAWITEM || wParam != WPARAM(m_nID)) return FALSE;
    Paint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), draw);
    return TRUE;
}

void TLPreviewButton::Paint(const DRAWITEMSTRUCT* dis, const TLPreviewDraw& draw) const {
    // Requests for only a focus or selection change are dropped, so the preview looks the same in
    // those states.
    if (!dis || !(dis->itemAction & ODA_DRAWENTIRE) || !m_hBitmap) return;
    HDC mem = CreateCompatibleDC(dis->hDC);
    if (!mem) return;
    HGDIOBJ old = SelectObject(mem, m_hBitmap);
    const RECT& item = dis->rcItem;
    draw(mem, item);
    BitBlt(dis->hDC, item.left, item.top, item.right - item.left, item.bottom - item.top, mem, item.left,
           item.top, SRCCOPY);
    // The bitmap must leave the context here: while selected it could not be selected into the
    // next paint's context or deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
}

void TLPreviewButton::Redraw() const {
    if (HWND hButton = ::GetDlgItem(m_pDialog->m_hWnd, m_nID)) ::InvalidateRect(hButton, nullptr, FALSE);
}

void FillPreviewBackground(HDC dc, const RECT& item) {
    RECT back = item;
    InflateRect(&back, 1, 1);
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &back, brush);
    DeleteObject(brush);
}

void DrawPreviewPaper(HDC dc, const RECT& paper) {
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &paper, white);
    DeleteObject(white);
    DrawRectOutline(dc, &paper, RGB(0, 0, 0), 1, PS_SOLID);
}

void ScreenToClientRect(CWnd* wnd, RECT* rect) {
    if (wnd && rect) wnd->ScreenToClient(rect);
}

void FillColorRect(CDC* dc, int left, int top, int right, int bottom, COLORREF color) {
    if (!dc || !dc->m_hDC) return;
    const RECT rc = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc->m_hDC, &rc, brush);
    DeleteObject(brush);
    DrawRectOutline(dc->m_hDC, &rc, color, 1, PS_SOLID);
}

void DrawGridPreview(CDC* dc, int rows, int cols, int left, int top, int right, int bottom) {
    if (!dc || !dc->m_hDC || rows < 1 || cols < 1) return;
    HDC hdc = dc->m_hDC;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(hdc, pen);
    // Each line is worked out from the fractional pitch, so rounding does not add up: 3 rows over
    // 100 pixels give 0, 33, 66 and 100, where a whole pitch of 33 would end at 99.
    const double rowPitch = double(bottom - top) / rows;
    const double colPitch = double(right - left) / cols;
    for (int r = 0; r <= rows; ++r) {
        const int y = top + int(r * rowPitch);
        MoveToEx(hdc, left, y, nullptr);
        LineTo(hdc, right, y);
    }
    for (int c = 0; c <= cols; ++c) {
        const int x = left + int(c * colPitch);
        MoveToEx(hdc, x, top, nullptr);
        LineTo(hdc, x, bottom);
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
}
