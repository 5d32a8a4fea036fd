#include "ui/preview_paint.h"

#include "layout/gdi_helpers.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"

HBITMAP CreatePreviewBitmap(HWND hButton) {
    if (!hButton) return nullptr;
    RECT rc;
    ::GetClientRect(hButton, &rc);
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap =
        CreateCompatibleBitmap(screen, rc.right > 0 ? rc.right : 1, rc.bottom > 0 ? rc.bottom : 1);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

void PaintPreviewItem(const DRAWITEMSTRUCT* dis, HBITMAP bitmap,
                      const std::function<void(HDC, const RECT&)>& draw) {
    if (!dis || !(dis->itemAction & ODA_DRAWENTIRE) || !bitmap) return;
    HDC mem = CreateCompatibleDC(dis->hDC);
    if (!mem) return;
    HGDIOBJ old = SelectObject(mem, bitmap);
    const RECT& item = dis->rcItem;
    draw(mem, item);
    BitBlt(dis->hDC, item.left, item.top, item.right - item.left, item.bottom - item.top, mem, item.left,
           item.top, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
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
