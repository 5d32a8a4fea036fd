// The "button" class: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
#include <algorithm>

#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/dialog_internal.h"
#include "platform/win/rect.h"

namespace {

constexpr int kBoxSize = 13;

// Per-button state. The mouse, the space bar and BM_SETSTATE all drive the same m_bPushed, while
// m_bTracking and m_bSpace record which input is holding the button down and so which release may
// click it.
struct ButtonData : CtlData {
    UINT m_nCheck = BST_UNCHECKED;
    bool m_bPushed = false;
    bool m_bTracking = false;  // the pointer was pressed on the button and is captured
    bool m_bSpace = false;     // the space bar is held
    // Stored but not owned: BM_SETIMAGE hands the previous handle back to its caller.
    HANDLE m_hImage = nullptr;
    UINT m_nImageType = IMAGE_BITMAP;
};

// The type is a number in the low style bits, not a set of flags, so it is masked out and compared
// for equality. It is read afresh each time because BM_SETSTYLE can change it.
UINT ButtonTypeOf(HWND h) {
    return static_cast<UINT>(GetWindowLongPtrW(h, GWL_STYLE) & BS_TYPEMASK);
}

bool IsPush(UINT type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON;
}

bool IsCheck(UINT type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool ButtonIsRadio(UINT type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// BS_DEFPUSHBUTTON has to be tested first, since IsPush matches it too and would report it as a
// non-default button.
UINT DlgCodeOf(HWND h) {
    UINT type = ButtonTypeOf(h);
    if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPush(type) || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (ButtonIsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_GROUPBOX) return DLGC_STATIC;
    return DLGC_BUTTON;
}

// The parent does the drawing. SendMessageW returns only when the parent is done, so the structure
// can live on this stack frame.
void DrawOwner(HWND h, ButtonData* d, HDC hdc, UINT action) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    dis.itemAction = action;
    if (d->m_bPushed) dis.itemState |= ODS_SELECTED;
    if (CtlHasFocus(h)) dis.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(h)) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = h;
    dis.hDC = hdc;
    GetClientRect(h, &dis.rcItem);
    HWND parent = GetParent(h);
    if (parent) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void DrawImage(HDC hdc, HANDLE image, const RECT& r, bool pushed) {
    BITMAP bm{};
    // GetObjectW yields 0 for a handle it cannot describe, and then nothing is drawn.
    if (!GetObjectW(image, sizeof bm, &bm)) return;
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, image);
    // Centres the bitmap: 20 pixels wide in a rectangle from 0 to 80 starts at (0 + 80 - 20) / 2 =
    // 30, or 31 when pushed.
    int x = (r.left + r.right - bm.bmWidth) / 2 + (pushed ? 1 : 0);
    int y = (r.top + r.bottom - bm.bmHeight) / 2 + (pushed ? 1 : 0);
    BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before the DC is deleted, or it would still be selected
    // there.
    SelectObject(mem, old);
    DeleteDC(mem);
}

void DrawLabel(HWND h, HDC hdc, RECT r, UINT format) {
    SetBkMode(hdc, TRANSPARENT);
    // Only the disabled state sets a colour here; otherwise the text keeps the one the caller left
    // in the DC.
    if (!IsWindowEnabled(h)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const std::u16string& text = CtlText(h);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// Works inward with one shrinking rectangle. For a client from 0 to 80 a plain button has one
// frame and leaves 1 to 79; the default button has two and leaves 2 to 78.
void PaintPush(HWND h, ButtonData* d, HDC hdc, const RECT& client) {
    CtlColors(h, hdc, WM_CTLCOLORBTN);
    RECT r = client;
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
    FrameRect(hdc, &r, frame);
    if (ButtonTypeOf(h) == BS_DEFPUSHBUTTON) {
        InflateRect(&r, -1, -1);
        FrameRect(hdc, &r, frame);
    }
    InflateRect(&r, -1, -1);
    if (d->m_bPushed) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT);
    // A copy, so that the pushed offset moves the content but not the focus rectangle, which is
    // taken from r below.
    RECT content = r;
    if (d->m_bPushed) OffsetRect(&content, 1, 1);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    if (d->m_hImage && d->m_nImageType == IMAGE_BITMAP)
        DrawImage(hdc, d->m_hImage, content, d->m_bPushed);
    else
        DrawLabel(h, hdc, content, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (CtlHasFocus(h)) {
        InflateRect(&r, -2, -2);
        DrawFocusRect(hdc, &r);
    }
}

void PaintCheck(HWND h, ButtonData* d, HDC hdc, const RECT& client, bool radio) {
    HBRUSH brush = CtlColors(h, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, brush);
    bool leftText = (GetWindowLongPtrW(h, GWL_STYLE) & BS_LEFTTEXT) != 0;
    // In a client 20 high the box gets top (20 - 13) / 2 = 3 and bottom 16.
    int top = (client.top + client.bottom - kBoxSize) / 2;
    RECT box{client.left, top, client.left + kBoxSize, top + kBoxSize};
    if (leftText) OffsetRect(&box, client.right - kBoxSize, 0);
    UINT state = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (d->m_nCheck) state |= DFCS_CHECKED;
    // The third state has no look of its own: as m_nCheck is not zero it is drawn as checked and
    // inactive together.
    if (d->m_nCheck == BST_INDETERMINATE || d->m_bPushed || !IsWindowEnabled(h)) state |= DFCS_INACTIVE;
    DrawFrameControl(hdc, &box, DFC_BUTTON, state);
    RECT text = client;
    if (leftText)
        text.right = box.left - 4;
    else
        text.left = box.right + 4;
    DrawLabel(h, hdc, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (CtlHasFocus(h) && !CtlText(h).empty()) {
        // DT_CALCRECT only measures, so the focus rectangle can hug the text instead of the whole
        // client. With a client 20 high and text 16 high it runs from 1 to 19; its right side is
        // capped at the text area for a long label.
        RECT calc = text;
        const std::u16string& s = CtlText(h);
        DrawTextW(hdc, s.c_str(), static_cast<int>(s.size()), &calc, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        int height = calc.bottom - calc.top;
        RECT focus{text.left - 1, (client.top + client.bottom - height) / 2 - 1,
                   std::min(text.right, calc.right) + 1, (client.top + client.bottom + height) / 2 + 1};
        DrawFocusRect(hdc, &focus);
    }
}

void PaintGroup(HWND h, HDC hdc, const RECT& client) {
    HBRUSH brush = CtlColors(h, hdc, WM_CTLCOLORSTATIC);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    RECT frame = client;
    // The top edge starts half a text line down, so that it meets the caption at mid-height: 8
    // pixels for a 16-pixel font.
    frame.top += tm.tmHeight / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    const std::u16string& text = CtlText(h);
    if (text.empty()) return;
    RECT label{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
    RECT calc = label;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &calc, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    label.right = std::min(label.right, calc.right + 2);
    label.left -= 2;
    // Wipes the etched line behind the caption, with 2 pixels to spare on each side, before the
    // text goes on top. Drawn in the other order, the fill would cover the caption.
    FillRect(hdc, &label, brush);
    label.left += 2;
    DrawLabel(h, hdc, label, DT_LEFT | DT_SINGLELINE);
}

// Common to WM_PAINT and Refresh. The action matters only to an owner-drawn button, whose parent
// receives it. A check box or radio button with BS_PUSHLIKE falls through to the push button look.
void ButtonPaint(HWND h, ButtonData* d, HDC hdc, UINT action) {
    RECT client;
    GetClientRect(h, &client);
    HGDIOBJ oldFont = SelectObject(hdc, CtlFont(d));
    UINT type = ButtonTypeOf(h);
    bool pushLike = (GetWindowLongPtrW(h, GWL_STYLE) & BS_PUSHLIKE) != 0;
    if (type == BS_OWNERDRAW)
        DrawOwner(h, d, hdc, action);
    else if (type == BS_GROUPBOX)
        PaintGroup(h, hdc, client);
    else if ((IsCheck(type) || ButtonIsRadio(type)) && !pushLike)
        PaintCheck(h, d, hdc, client, ButtonIsRadio(type));
    else
        PaintPush(h, d, hdc, client);
    SelectObject(hdc, oldFont);
}

// Draws the button at once, as it is after a change of its state.
void Refresh(HWND h, ButtonData* d, UINT action) {
    // A hidden button keeps its new state and shows it when it is next painted.
    if (!IsWindowVisible(h)) return;
    // Owner-drawn buttons bypass WM_PAINT, which could only report ODA_DRAWENTIRE; this way the
    // parent learns whether the selection or the focus changed.
    if (ButtonTypeOf(h) == BS_OWNERDRAW) {
        HDC hdc = GetDC(h);
        ButtonPaint(h, d, hdc, action);
        ReleaseDC(h, hdc);
        return;
    }
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
}

// Redraws only on a real change, so repeated WM_MOUSEMOVE or auto-repeated WM_KEYDOWN messages
// cost nothing.
void SetPushed(HWND h, ButtonData* d, bool pushed) {
    if (d->m_bPushed == pushed) return;
    d->m_bPushed = pushed;
    Refresh(h, d, ODA_SELECT);
}

// Walks back to the nearest sibling with WS_GROUP, or to the first sibling, then forward to the
// next WS_GROUP. With siblings A (group), B, C, D (group) and h = C, it visits A, B and C,
// unchecks A and B, and stops at D.
void UncheckGroup(HWND h) {
    auto groupStart = [](HWND x) { return (GetWindowLongPtrW(x, GWL_STYLE) & WS_GROUP) != 0; };
    HWND first = h;
    while (!groupStart(first)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND x = first; x; x = GetWindow(x, GW_HWNDNEXT)) {
        if (x != first && groupStart(x)) break;
        // The low style bits mean something else in other window classes, so the ButtonData check
        // is needed to know that the sibling really is a button.
        if (x != h && ButtonTypeOf(x) == BS_AUTORADIOBUTTON && WndCtlOf<ButtonData>(x))
            SendMessageW(x, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The auto types change their own mark before BN_CLICKED goes out, so a parent that asks for
// BM_GETCHECK in its handler sees the new state. For the other types the mark is left to the
// parent.
void Click(HWND h, ButtonData* d) {
    switch (ButtonTypeOf(h)) {
        case BS_AUTOCHECKBOX:
            SendMessageW(h, BM_SETCHECK, d->m_nCheck ? BST_UNCHECKED : BST_CHECKED, 0);
            break;
        case BS_AUTO3STATE:
            // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
            SendMessageW(h, BM_SETCHECK, (d->m_nCheck + 1) % 3, 0);
            break;
        case BS_AUTORADIOBUTTON:
            UncheckGroup(h);
            SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
            break;
    }
    // Must stay last: the parent may destroy the button in its handler, and the callers return
    // without touching d again.
    CtlNotify(h, BN_CLICKED);
}

}  // namespace

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ButtonData* d = CtlDataFor<ButtonData>(h, msg);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    LRESULT result = 0;
    if (CtlFontMessage(d, h, msg, wParam, lParam, &result)) return result;
    switch (msg) {
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) { ButtonPaint(h, d, hdc, ODA_DRAWENTIRE); });
        // Claims the background as done, so that no separate erase flickers before the paint.
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT:
            result = DefWindowProcW(h, msg, wParam, lParam);
            InvalidateRect(h, nullptr, TRUE);
            return result;
        case WM_ENABLE:
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            return DlgCodeOf(h);
        case WM_NCHITTEST:
            // A group box only frames its controls: a tap inside it reaches the control under it.
            if (ButtonTypeOf(h) == BS_GROUPBOX) return HTTRANSPARENT;
            break;
        case WM_SETFOCUS:
            if (IsPush(ButtonTypeOf(h))) DlgOnButtonFocus(h);
            Refresh(h, d, ODA_FOCUS);
            if (GetWindowLongPtrW(h, GWL_STYLE) & BS_NOTIFY) CtlNotify(h, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // The key release will go to another window, so the press ends here without a click.
            // The flag is cleared directly because Refresh below redraws anyway.
            if (d->m_bSpace) {
                d->m_bSpace = false;
                d->m_bPushed = false;
            }
            // Releasing the capture sends WM_CAPTURECHANGED, whose handler ends the mouse press.
            if (d->m_bTracking && GetCapture() == h) ReleaseCapture();
            Refresh(h, d, ODA_FOCUS);
            if (GetWindowLongPtrW(h, GWL_STYLE) & BS_NOTIFY) CtlNotify(h, BN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDBLCLK:
            // Without BS_NOTIFY, and for the other types, the second press of a double click
            // counts as an ordinary press, so fast clicking loses none.
            if ((ButtonIsRadio(ButtonTypeOf(h)) || ButtonTypeOf(h) == BS_OWNERDRAW) &&
                (GetWindowLongPtrW(h, GWL_STYLE) & BS_NOTIFY)) {
                CtlNotify(h, BN_DOUBLECLICKED);
                return 0;
            }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            if (ButtonTypeOf(h) == BS_GROUPBOX) return 0;
            SetFocus(h);
            // Focus handlers run inside SetFocus and may destroy the button; d must not be used
            // after that.
            if (!IsWindow(h)) return 0;
            SetCapture(h);
            d->m_bTracking = true;
            SetPushed(h, d, true);
            return 0;
        case WM_MOUSEMOVE:
            if (d->m_bTracking) {
                RECT r;
                GetClientRect(h, &r);
                POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                // Dragging out of the button lifts it and dragging back pushes it again, so
                // m_bPushed also tells whether a release would count as a click.
                SetPushed(h, d, PtInRect(&r, pt) != FALSE);
            }
            return 0;
        case WM_LBUTTONUP:
            if (d->m_bTracking) {
                // Cleared before ReleaseCapture, so that the WM_CAPTURECHANGED it causes is
                // ignored. The pushed state is saved before SetPushed resets it, because it
                // decides on the click.
                d->m_bTracking = false;
                bool inside = d->m_bPushed;
                if (GetCapture() == h) ReleaseCapture();
                SetPushed(h, d, false);
                if (inside) Click(h, d);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the capture: the press is dropped without a click.
            if (d->m_bTracking && reinterpret_cast<HWND>(lParam) != h) {
                d->m_bTracking = false;
                SetPushed(h, d, false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && !d->m_bTracking && ButtonTypeOf(h) != BS_GROUPBOX) {
                d->m_bSpace = true;
                SetPushed(h, d, true);
                return 0;
            }
            break;
        case WM_KEYUP:
            // Needs a press seen by this button; a space released after the focus arrived here
            // does not click.
            if (wParam == VK_SPACE && d->m_bSpace) {
                d->m_bSpace = false;
                SetPushed(h, d, false);
                Click(h, d);
                return 0;
            }
            break;
        case WM_CHAR:
            return 0;
        case BM_CLICK:
            if (!IsWindowEnabled(h) || ButtonTypeOf(h) == BS_GROUPBOX) return 0;
            SetPushed(h, d, true);
            SetPushed(h, d, false);
            Click(h, d);
            return 0;
        case BM_GETCHECK:
            return d->m_nCheck;
        case BM_SETCHECK: {
            UINT type = ButtonTypeOf(h);
            UINT check = static_cast<UINT>(wParam);
            // Forces the value into what the type can hold: indeterminate becomes checked on a
            // two-state button, and a value such as 5 becomes checked on any.
            if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) check = BST_CHECKED;
            if (check > BST_INDETERMINATE) check = BST_CHECKED;
            if (!IsCheck(type) && !ButtonIsRadio(type) && type != BS_OWNERDRAW) return 0;
            if (d->m_nCheck != check) {
                d->m_nCheck = check;
                InvalidateRect(h, nullptr, FALSE);
            }
            // A checked radio button is the one the keyboard reaches in its group.
            if (ButtonIsRadio(type)) {
                LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
                SetWindowLongPtrW(h, GWL_STYLE, check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
            }
            return 0;
        }
        case BM_GETSTATE:
            return d->m_nCheck | (d->m_bPushed ? BST_PUSHED : 0) | (CtlHasFocus(h) ? BST_FOCUS : 0);
        case BM_SETSTATE:
            SetPushed(h, d, wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
            // Replaces only the low 16 bits, the button's own styles; window styles such as
            // WS_VISIBLE and WS_TABSTOP sit above them and survive.
            SetWindowLongPtrW(h, GWL_STYLE, (style & ~0xFFFF) | (wParam & 0xFFFF));
            if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        case BM_GETIMAGE:
            return wParam == d->m_nImageType ? reinterpret_cast<LRESULT>(d->m_hImage) : 0;
        case BM_SETIMAGE: {
            HANDLE old = d->m_hImage;
            d->m_hImage = reinterpret_cast<HANDLE>(lParam);
            d->m_nImageType = static_cast<UINT>(wParam);
            InvalidateRect(h, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(old);
        }
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
