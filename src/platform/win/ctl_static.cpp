// The "static" class: text (wrapped or on one line), icons, bitmaps, frames and owner-drawn statics.
#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/res_loaders.h"

namespace {

// Paints a static according to the type bits of its window style, which are read afresh at each
// use, and keeps the image for the icon and bitmap types. WM_CREATE may load that image from a
// resource; later ones come through SetImage. StaticPaint goes through the types in turn and
// returns at the first that fits, leaving text for the rest. m_bOwnImage decides who frees the
// image: a bitmap loaded at creation belongs to the control, while a handle passed in by message
// stays the caller's.
struct StaticData : CtlData {
    HANDLE m_hImage = nullptr;
    bool m_bOwnImage = false;  // loaded from the template: deleted with the control
    ~StaticData() override {
        if (m_bOwnImage && m_hImage) DeleteObject(m_hImage);
    }
};

// The type is one number, not a set of flags, so callers compare it whole: SS_ICON is 3, which as
// bits would also match SS_CENTER (1) and SS_RIGHT (2).
UINT StaticTypeOf(HWND h) {
    return static_cast<UINT>(GetWindowLongPtrW(h, GWL_STYLE) & SS_TYPEMASK);
}

// Expects the font to be selected in hdc already. For an enabled control the text colour of hdc is
// kept; a disabled one gets the grey system colour.
void DrawText(HWND h, HDC hdc, RECT r, UINT type) {
    LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    UINT format = 0;
    switch (type) {
        case SS_CENTER:
            format = DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format = DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            format = DT_LEFT | DT_SINGLELINE;
            break;
        default:
            format = DT_LEFT | DT_WORDBREAK;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text stays at the top.
    if ((style & SS_CENTERIMAGE) && (format & DT_SINGLELINE)) format |= DT_VCENTER;
    SetBkMode(hdc, TRANSPARENT);
    if (!IsWindowEnabled(h)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const std::u16string& text = CtlText(h);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// Draws the bitmap at its own size, without scaling, and nothing for a null handle or one
// GetObjectW cannot describe. Centred in 0..100, a width of 40 starts at 30; a width of 120 starts
// at -10 and is cut equally on both sides.
void DrawBitmap(HDC hdc, HANDLE image, const RECT& r, bool center) {
    BITMAP bm{};
    if (!image || !GetObjectW(image, sizeof bm, &bm)) return;
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, image);
    int x = center ? (r.left + r.right - bm.bmWidth) / 2 : r.left;
    int y = center ? (r.top + r.bottom - bm.bmHeight) / 2 : r.top;
    BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    // The image must leave the memory DC before that is deleted: a bitmap can be selected into
    // only one DC at a time.
    SelectObject(mem, old);
    DeleteDC(mem);
}

void StaticPaint(HWND h, StaticData* d, HDC hdc) {
    RECT r;
    GetClientRect(h, &r);
    UINT type = StaticTypeOf(h);
    LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    // The parent draws the whole item, with no background filled beforehand. SendMessageW returns
    // after it has finished, so dis can live on the stack and hdc is still valid.
    if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = IsWindowEnabled(h) ? 0 : ODS_DISABLED;
        dis.hwndItem = h;
        dis.hDC = hdc;
        dis.rcItem = r;
        if (HWND parent = GetParent(h))
            SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // Plain rectangles and frames need nothing but a system colour, so a match here ends the
    // painting before the parent is asked for colours.
    static const struct {
        UINT type;
        int color;
        bool fill;
    } kRects[] = {{SS_BLACKRECT, COLOR_WINDOWFRAME, true}, {SS_GRAYRECT, COLOR_BTNSHADOW, true},
                  {SS_WHITERECT, COLOR_WINDOW, true},      {SS_BLACKFRAME, COLOR_WINDOWFRAME, false},
                  {SS_GRAYFRAME, COLOR_BTNSHADOW, false},  {SS_WHITEFRAME, COLOR_WINDOW, false}};
    for (const auto& k : kRects)
        if (k.type == type) {
            if (k.fill)
                FillRect(hdc, &r, GetSysColorBrush(k.color));
            else
                FrameRect(hdc, &r, GetSysColorBrush(k.color));
            return;
        }
    HBRUSH brush = CtlColors(h, hdc, WM_CTLCOLORSTATIC);
    if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME) {
        // A horizontal line is just the top edge of the rectangle, a vertical one the left edge.
        UINT sides = type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT;
        DrawEdge(hdc, &r, EDGE_ETCHED, sides);
        return;
    }
    FillRect(hdc, &r, brush);
    // BF_ADJUST shrinks r to the inside of the edge, so the icon, bitmap or text below does not
    // cover it.
    if (style & SS_SUNKEN) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (type == SS_ICON) {
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
        if (d->m_hImage)
            DrawIconEx(hdc, r.left, r.top, static_cast<HICON>(d->m_hImage), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    if (type == SS_BITMAP) {
        DrawBitmap(hdc, d->m_hImage, r, (style & SS_CENTERIMAGE) != 0);
        return;
    }
    HGDIOBJ oldFont = SelectObject(hdc, CtlFont(d));
    DrawText(h, hdc, r, type);
    SelectObject(hdc, oldFont);
}

// Returns the image it replaces, for the caller to free. An image the control owned is deleted
// here instead, and null is returned, so that nobody receives a dead handle.
HANDLE SetImage(HWND h, StaticData* d, HANDLE image) {
    HANDLE old = d->m_hImage;
    if (d->m_bOwnImage && old) {
        DeleteObject(old);
        old = nullptr;
    }
    d->m_hImage = image;
    d->m_bOwnImage = false;
    InvalidateRect(h, nullptr, TRUE);
    return old;
}

}  // namespace

LRESULT StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    StaticData* d = CtlDataFor<StaticData>(h, msg);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    LRESULT result = 0;
    // Font messages are answered first; when CtlFontMessage returns true, result is the reply.
    if (CtlFontMessage(d, h, msg, wParam, lParam, &result)) return result;
    switch (msg) {
        case WM_CREATE: {
            auto cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            UINT type = StaticTypeOf(h);
            LPCWSTR name = cs->lpszName;
            // The name may be a resource number in place of a pointer, so IS_INTRESOURCE has to
            // come before *name: number 101 would otherwise be read as an address.
            bool named = name && (IS_INTRESOURCE(name) || *name);
            // An image static names its image by the template's text.
            if (named && type == SS_ICON) d->m_hImage = LoadIconW(cs->hInstance, name);
            if (named && type == SS_BITMAP) {
                d->m_hImage = LoadBitmapW(cs->hInstance, name);
                // Only the bitmap is marked as owned. LoadIconW returns a shared icon, which must
                // not be destroyed.
                d->m_bOwnImage = d->m_hImage != nullptr;
            }
            // The text was just the name of a resource; cleared, it is not reported as the
            // control's text.
            if (type == SS_ICON || type == SS_BITMAP) SetWindowTextW(h, u"");
            return 0;
        }
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) { StaticPaint(h, d, hdc); });
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT:
            // The default handling stores the new text first, then the repaint is requested.
            result = DefWindowProcW(h, msg, wParam, lParam);
            InvalidateRect(h, nullptr, TRUE);
            return result;
        case WM_ENABLE:
            InvalidateRect(h, nullptr, TRUE);
            if (GetWindowLongPtrW(h, GWL_STYLE) & SS_NOTIFY) CtlNotify(h, wParam ? STN_ENABLE : STN_DISABLE);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetWindowLongPtrW(h, GWL_STYLE) & SS_NOTIFY)
                CtlNotify(h, msg == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
            return 0;
        case STM_GETICON:
            return StaticTypeOf(h) == SS_ICON ? reinterpret_cast<LRESULT>(d->m_hImage) : 0;
        case STM_SETICON:
            // STM_SETICON carries its handle in wParam, STM_SETIMAGE in lParam.
            return reinterpret_cast<LRESULT>(SetImage(h, d, reinterpret_cast<HANDLE>(wParam)));
        case STM_GETIMAGE:
            return reinterpret_cast<LRESULT>(d->m_hImage);
        case STM_SETIMAGE:
            return reinterpret_cast<LRESULT>(SetImage(h, d, reinterpret_cast<HANDLE>(lParam)));
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
