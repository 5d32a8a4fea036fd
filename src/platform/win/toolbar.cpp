// The toolbar control: a row of picture buttons (and, in a command bar, the menu band's text buttons)
// that send WM_COMMAND to the window that made them.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"
#include "platform/win/res_loaders.h"
#include "platform/win/toolbar_internal.h"
#include "platform/win/user.h"

namespace {

// Implements the toolbar window class: WM_NCCREATE creates a Toolbar record in a map keyed by
// window, ToolbarProc looks it up for later messages, and WM_NCDESTROY frees it with its bitmap
// and menu. Messages that add, remove or resize buttons edit the record, and ToolbarLayout then
// turns it into button rectangles, which painting, hit testing and invalidation read. A mouse
// press captures the pointer, and a release over the same enabled button goes through SendClick to
// the notify window, while menu band buttons open their popup on the press. The image size must be
// set before pictures come.
constexpr int kSeparatorWidth = 8;
constexpr int kTextPadding = 6;
// As a button's iBitmap, this makes ToolbarLayout size the button by its text; ToolbarPaint draws
// no picture for it, as for an index outside the strip.
constexpr int kNoImage = -2;

// The map owns the records. ToolbarProc works on a reference into it, which stays good while other
// toolbars come and go, until WM_NCDESTROY erases the entry.
std::map<HWND, std::unique_ptr<Toolbar>>& Toolbars() {
    static std::map<HWND, std::unique_ptr<Toolbar>> map;
    return map;
}

// Measures on a throwaway memory DC, because layout also runs when nothing is being painted. The
// font must be the one ToolbarPaint selects, or labels would not fit their buttons.
int ToolbarTextWidth(const std::u16string& text) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &sz);
    DeleteDC(hdc);
    return sz.cx;
}

// Menu band buttons and separators are passed over, so an id they happen to carry cannot hide a
// real button. With duplicate ids the first in the list wins.
int IndexOfCommand(const Toolbar& tb, WPARAM id) {
    for (size_t i = 0; i < tb.m_buttons.size(); ++i) {
        const ToolbarButton& b = tb.m_buttons[i];
        if (b.m_nMenuItem < 0 && !(b.m_button.fsStyle & TBSTYLE_SEP) &&
            b.m_button.idCommand == static_cast<int>(id))
            return static_cast<int>(i);
    }
    return -1;
}

bool IsEnabled(const ToolbarButton& b) {
    return (b.m_button.fsState & TBSTATE_ENABLED) && !(b.m_button.fsState & TBSTATE_HIDDEN);
}

// Separators are passed over, so a press on one does nothing; TB_HITTEST does count them. A hidden
// button has an empty rectangle, which contains no point.
int HitButton(const Toolbar& tb, POINT pt) {
    for (size_t i = 0; i < tb.m_buttons.size(); ++i) {
        const ToolbarButton& b = tb.m_buttons[i];
        if (!(b.m_button.fsStyle & TBSTYLE_SEP) && PtInRect(&b.m_rc, pt)) return static_cast<int>(i);
    }
    return -1;
}

// Appends n images of the toolbar's image size from a bitmap to the toolbar's own strip.
int AddImages(Toolbar& tb, HBITMAP src, int n) {
    BITMAP bm{};
    // Failing here, before anything is allocated, leaves the old strip and count as they were. A
    // null source is possible because TB_ADDBITMAP passes on the result of a failed load.
    if (!src || !GetObjectW(src, sizeof(bm), &bm) || n <= 0 || n > 4096) return -1;
    int cx = tb.m_sizeImage.cx, cy = tb.m_sizeImage.cy;
    // A bitmap cannot grow, so a wider strip is made and the old one copied in. With 3 images of
    // 16 by 15 and 2 more, the strip is 80 by 15, the new pictures start at x = 48 and the caller
    // gets 3 as the index of the first.
    HBITMAP strip = CreateBitmap((tb.m_nImages + n) * cx, cy, 1, 32, nullptr);
    if (!strip) return -1;
    HDC dst = CreateCompatibleDC(nullptr);
    HDC from = CreateCompatibleDC(nullptr);
    HGDIOBJ oldDst = SelectObject(dst, strip);
    RECT all{0, 0, (tb.m_nImages + n) * cx, cy};
    // Columns that a too narrow source does not reach keep this colour, so they look like
    // background and DrawDisabledImage skips them.
    FillRect(dst, &all, GetSysColorBrush(COLOR_BTNFACE));
    if (tb.m_hImages) {
        HGDIOBJ old = SelectObject(from, tb.m_hImages);
        BitBlt(dst, 0, 0, tb.m_nImages * cx, cy, from, 0, 0, SRCCOPY);
        SelectObject(from, old);
    }
    HGDIOBJ old = SelectObject(from, src);
    BitBlt(dst, tb.m_nImages * cx, 0, std::min(n * cx, static_cast<int>(bm.bmWidth)), cy, from, 0, 0,
           SRCCOPY);
    // Both bitmaps must leave their DCs: one can be selected into only one DC at a time, and
    // ToolbarPaint selects the strip again later.
    SelectObject(from, old);
    SelectObject(dst, oldDst);
    DeleteDC(from);
    DeleteDC(dst);
    if (tb.m_hImages) DeleteObject(tb.m_hImages);
    tb.m_hImages = strip;
    int first = tb.m_nImages;
    tb.m_nImages += n;
    return first;
}

// A disabled picture is computed from the normal one: its dark pixels embossed, a highlight one
// pixel down and right under a shadow.
void DrawDisabledImage(HDC hdc, HDC images, int index, int x, int y, SIZE size) {
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // The highlight is drawn first so that the shadow of the second pass covers it where the two
    // overlap.
    for (int pass = 0; pass < 2; ++pass)
        for (int j = 0; j < size.cy; ++j)
            for (int i = 0; i < size.cx; ++i) {
                COLORREF c = GetPixel(images, index * size.cx + i, j);
                if (c == face) continue;
                // Brightness from 0 to 255, with weights that add up to 100. Pure red gives 76 and
                // is drawn; yellow gives 226 and a gray of 192 gives exactly 192, so both are left
                // out as light parts.
                int luma = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
                if (luma >= 192) continue;
                if (pass == 0)
                    SetPixel(hdc, x + i + 1, y + j + 1, light);
                else
                    SetPixel(hdc, x + i, y + j, shadow);
            }
}

void ToolbarPaint(Toolbar& tb, HDC hdc) {
    RECT client;
    GetClientRect(tb.m_hWnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HDC images = CreateCompatibleDC(hdc);
    // Stays null when there is no strip, and then nothing is selected back at the end.
    HGDIOBJ oldImages = tb.m_hImages ? SelectObject(images, tb.m_hImages) : nullptr;
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < tb.m_buttons.size(); ++i) {
        const ToolbarButton& b = tb.m_buttons[i];
        RECT r = b.m_rc;
        if (IsRectEmpty(&r)) continue;
        if (b.m_button.fsStyle & TBSTYLE_SEP) {
            // A line two pixels wide in the middle: a separator from 23 to 31 gets it from 26 to
            // 28.
            RECT line{r.left + (r.right - r.left) / 2 - 1, r.top + 2, r.left + (r.right - r.left) / 2 + 1,
                      r.bottom - 2};
            DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
            continue;
        }
        bool enabled = IsEnabled(b);
        // A button looks sunken through its own state bits, while the pointer holds it and is over
        // it, or while its popup is open. Dragging off it raises it again without ending the
        // press.
        bool down = (b.m_button.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) ||
                    (static_cast<int>(i) == tb.m_nPressed && tb.m_bPressedInside) ||
                    static_cast<int>(i) == tb.m_nMenuOpen;
        if (down) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT);
        int shift = down ? 1 : 0;
        if (b.m_nMenuItem >= 0) {
            SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            RECT t = r;
            OffsetRect(&t, shift, shift);
            DrawTextW(hdc, b.m_strText.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
            continue;
        }
        int image = b.m_button.iBitmap;
        if (image < 0 || image >= tb.m_nImages || !tb.m_hImages) continue;
        // Centred, then moved along with the sunken look: a 16 by 15 picture in a 23 by 22 button
        // starts 3 pixels in and 3 down, or 4 and 4 while the button is down.
        int x = r.left + (r.right - r.left - tb.m_sizeImage.cx) / 2 + shift;
        int y = r.top + (r.bottom - r.top - tb.m_sizeImage.cy) / 2 + shift;
        if (enabled)
            BitBlt(hdc, x, y, tb.m_sizeImage.cx, tb.m_sizeImage.cy, images, image * tb.m_sizeImage.cx, 0,
                   SRCCOPY);
        else
            DrawDisabledImage(hdc, images, image, x, y, tb.m_sizeImage);
    }
    SelectObject(hdc, oldFont);
    if (oldImages) SelectObject(images, oldImages);
    DeleteDC(images);
}

// The check state changes before the command goes out, so the receiver already reads the new state
// through TB_ISBUTTONCHECKED.
void SendClick(Toolbar& tb, int index) {
    ToolbarButton& b = tb.m_buttons[static_cast<size_t>(index)];
    if (b.m_button.fsStyle & TBSTYLE_CHECK) {
        if ((b.m_button.fsStyle & TBSTYLE_GROUP) == TBSTYLE_GROUP) {
            // A check group: the others of the group let go.
            for (ToolbarButton& o : tb.m_buttons)
                if ((o.m_button.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
                    o.m_button.fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
            b.m_button.fsState |= TBSTATE_CHECKED;
        } else {
            b.m_button.fsState ^= TBSTATE_CHECKED;
        }
    }
    // Handle and id are copied and the send comes last, because the receiver may change the
    // buttons or destroy this toolbar; tb and b are not touched afterwards.
    HWND hWnd = tb.m_hWnd;
    int id = b.m_button.idCommand;
    InvalidateRect(hWnd, nullptr, TRUE);
    // BN_CLICKED (0) from the toolbar window: a command like a menu's, from a control.
    if (IsWindow(tb.m_hNotify))
        SendMessageW(tb.m_hNotify, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0),
                     reinterpret_cast<LPARAM>(hWnd));
}

// Serves the messages that name a button by command id. Queries return from inside the switch,
// while setters break out to the shared check at the end, so setting a bit to the value it already
// has repaints nothing.
LRESULT OnButtonMessage(Toolbar& tb, UINT msg, WPARAM wParam, LPARAM lParam) {
    int index = IndexOfCommand(tb, wParam);
    // TB_GETSTATE answers -1 because 0 is a valid state, with no bits set.
    if (index < 0) return msg == TB_GETSTATE ? -1 : FALSE;
    BYTE& state = tb.m_buttons[static_cast<size_t>(index)].m_button.fsState;
    BYTE before = state;
    auto set = [&](BYTE bit, bool on) { state = on ? (state | bit) : (state & static_cast<BYTE>(~bit)); };
    bool on = LOWORD(lParam) != 0;
    switch (msg) {
        case TB_ENABLEBUTTON:
            set(TBSTATE_ENABLED, on);
            break;
        case TB_CHECKBUTTON:
            set(TBSTATE_CHECKED, on);
            break;
        case TB_PRESSBUTTON:
            set(TBSTATE_PRESSED, on);
            break;
        case TB_HIDEBUTTON:
            set(TBSTATE_HIDDEN, on);
            break;
        case TB_INDETERMINATE:
            set(TBSTATE_INDETERMINATE, on);
            break;
        case TB_SETSTATE:
            state = static_cast<BYTE>(LOWORD(lParam));
            break;
        case TB_ISBUTTONENABLED:
            return (state & TBSTATE_ENABLED) != 0;
        case TB_ISBUTTONCHECKED:
            return (state & TBSTATE_CHECKED) != 0;
        case TB_ISBUTTONPRESSED:
            return (state & TBSTATE_PRESSED) != 0;
        case TB_ISBUTTONHIDDEN:
            return (state & TBSTATE_HIDDEN) != 0;
        case TB_GETSTATE:
            return state;
    }
    if (state != before) {
        // Hiding or showing a button moves the ones after it, so the row is laid out again; other
        // bits change only this button's look.
        if ((state ^ before) & TBSTATE_HIDDEN)
            ToolbarLayout(tb);
        else
            InvalidateRect(tb.m_hWnd, &tb.m_buttons[static_cast<size_t>(index)].m_rc, TRUE);
    }
    return TRUE;
}

// A position past the end appends. The new button has an empty rectangle until the caller runs
// ToolbarLayout, which lets many be added for one layout.
bool InsertButton(Toolbar& tb, size_t at, const TBBUTTON& button) {
    if (at > tb.m_buttons.size()) at = tb.m_buttons.size();
    ToolbarButton b;
    b.m_button = button;
    tb.m_buttons.insert(tb.m_buttons.begin() + static_cast<std::ptrdiff_t>(at), b);
    return true;
}

LRESULT ToolbarProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto tb = std::make_unique<Toolbar>();
        tb->m_hWnd = hWnd;
        tb->m_hNotify = GetParent(hWnd);
        Toolbars()[hWnd] = std::move(tb);
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no record and get the
    // default handling.
    Toolbar* p = ToolbarFromHandle(hWnd);
    if (!p) return DefWindowProcW(hWnd, msg, wParam, lParam);
    Toolbar& tb = *p;
    switch (msg) {
        case WM_NCDESTROY: {
            if (tb.m_hImages) DeleteObject(tb.m_hImages);
            if (tb.m_hMenu) DestroyMenu(tb.m_hMenu);
            // This frees the record, so tb dangles from here on and only hWnd may be used.
            Toolbars().erase(hWnd);
            return DefWindowProcW(hWnd, msg, wParam, lParam);
        }
        case WM_ERASEBKGND:
            // Reports the background as erased, since ToolbarPaint fills the whole client area
            // itself.
            return 1;
        case WM_PAINT:
            return CtlPaint(hWnd, [&](HDC hdc) { ToolbarPaint(tb, hdc); });
        case WM_LBUTTONDOWN:
        // With CS_DBLCLKS the second of two quick presses arrives as this message; handling it as
        // a press keeps that click from being lost.
        case WM_LBUTTONDBLCLK: {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int index = HitButton(tb, pt);
            if (index < 0 || !IsEnabled(tb.m_buttons[static_cast<size_t>(index)])) return 0;
            if (tb.m_buttons[static_cast<size_t>(index)].m_nMenuItem >= 0) {
                ToolbarTrackMenu(hWnd, index);
                return 0;
            }
            tb.m_nPressed = index;
            tb.m_bPressedInside = true;
            // Capture keeps the moves and the release coming when the pointer leaves the window;
            // without it the button could stay pressed.
            SetCapture(hWnd);
            InvalidateRect(hWnd, &tb.m_buttons[static_cast<size_t>(index)].m_rc, TRUE);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (tb.m_nPressed >= 0) {
                POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                bool inside = PtInRect(&tb.m_buttons[static_cast<size_t>(tb.m_nPressed)].m_rc, pt);
                if (inside != tb.m_bPressedInside) {
                    tb.m_bPressedInside = inside;
                    InvalidateRect(hWnd, &tb.m_buttons[static_cast<size_t>(tb.m_nPressed)].m_rc, TRUE);
                }
            }
            return 0;
        case WM_LBUTTONUP: {
            int index = tb.m_nPressed;
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            bool inside = index >= 0 && static_cast<size_t>(index) < tb.m_buttons.size() &&
                          PtInRect(&tb.m_buttons[static_cast<size_t>(index)].m_rc, pt);
            // Cleared before the capture is released, so that a WM_CAPTURECHANGED raised by the
            // release finds no press to cancel. The local index still serves the click.
            tb.m_nPressed = -1;
            tb.m_bPressedInside = false;
            if (GetCapture() == hWnd) ReleaseCapture();
            // The button may have been disabled while it was held.
            if (index >= 0 && static_cast<size_t>(index) < tb.m_buttons.size()) {
                InvalidateRect(hWnd, &tb.m_buttons[static_cast<size_t>(index)].m_rc, TRUE);
                if (inside && IsEnabled(tb.m_buttons[static_cast<size_t>(index)])) SendClick(tb, index);
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Another window took the capture, so the press ends without a command.
            if (tb.m_nPressed >= 0 && reinterpret_cast<HWND>(lParam) != hWnd) {
                tb.m_nPressed = -1;
                tb.m_bPressedInside = false;
                InvalidateRect(hWnd, nullptr, TRUE);
            }
            return 0;
        case TB_BUTTONSTRUCTSIZE:
            return 0;
        case TB_ADDBITMAP: {
            auto* add = reinterpret_cast<const TBADDBITMAP*>(lParam);
            if (!add) return -1;
            int n = static_cast<int>(wParam);
            // Without an instance, nID is itself a bitmap handle and stays the caller's. A bitmap
            // loaded here is deleted once AddImages has copied from it.
            if (!add->hInst) return AddImages(tb, reinterpret_cast<HBITMAP>(add->nID), n);
            HBITMAP bmp = LoadBitmapW(add->hInst, MAKEINTRESOURCEW(add->nID));
            int first = AddImages(tb, bmp, n);
            if (bmp) DeleteObject(bmp);
            return first;
        }
        case TB_ADDBUTTONSW:
        case TB_INSERTBUTTONW: {
            auto* buttons = reinterpret_cast<const TBBUTTON*>(lParam);
            if (!buttons) return FALSE;
            if (msg == TB_ADDBUTTONSW) {
                for (WPARAM i = 0; i < wParam && i < 4096; ++i)
                    InsertButton(tb, tb.m_buttons.size(), buttons[i]);
            } else {
                // wParam is unsigned, so a negative position shows only after the cast to int; it
                // becomes 0.
                InsertButton(tb, static_cast<size_t>(static_cast<int>(wParam) < 0 ? 0 : wParam), *buttons);
            }
            ToolbarLayout(tb);
            return TRUE;
        }
        case TB_DELETEBUTTON: {
            if (wParam >= tb.m_buttons.size() || tb.m_buttons[wParam].m_nMenuItem >= 0) return FALSE;
            tb.m_buttons.erase(tb.m_buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
            // The held index could now mean another button, so the press is dropped; the later
            // release finds -1 and only gives up the capture.
            tb.m_nPressed = -1;
            ToolbarLayout(tb);
            return TRUE;
        }
        case TB_BUTTONCOUNT:
            return static_cast<LRESULT>(tb.m_buttons.size());
        case TB_GETBUTTON: {
            auto* out = reinterpret_cast<TBBUTTON*>(lParam);
            if (!out || wParam >= tb.m_buttons.size()) return FALSE;
            *out = tb.m_buttons[wParam].m_button;
            return TRUE;
        }
        case TB_COMMANDTOINDEX:
            return IndexOfCommand(tb, wParam);
        case TB_SETCMDID:
            if (wParam >= tb.m_buttons.size()) return FALSE;
            tb.m_buttons[wParam].m_button.idCommand = static_cast<int>(lParam);
            return TRUE;
        case TB_GETITEMRECT: {
            auto* out = reinterpret_cast<RECT*>(lParam);
            if (!out || wParam >= tb.m_buttons.size()) return FALSE;
            *out = tb.m_buttons[wParam].m_rc;
            return !IsRectEmpty(out);
        }
        case TB_HITTEST: {
            auto* pt = reinterpret_cast<const POINT*>(lParam);
            if (!pt) return -1;
            for (size_t i = 0; i < tb.m_buttons.size(); ++i)
                if (PtInRect(&tb.m_buttons[i].m_rc, *pt)) return static_cast<LRESULT>(i);
            return -1;
        }
        case TB_SETBUTTONSIZE:
        case TB_SETBITMAPSIZE: {
            // The lower bound of 1 keeps visible buttons from getting an empty rectangle, which
            // painting takes to mean hidden.
            int cx = std::clamp<int>(LOWORD(lParam), 1, 256), cy = std::clamp<int>(HIWORD(lParam), 1, 256);
            // The strip is cut at the old size: the size is set before images come.
            if (msg == TB_SETBITMAPSIZE && tb.m_nImages) return FALSE;
            (msg == TB_SETBUTTONSIZE ? tb.m_sizeButton : tb.m_sizeImage) = SIZE{cx, cy};
            ToolbarLayout(tb);
            return TRUE;
        }
        case TB_GETBUTTONSIZE:
            return MAKELONG(tb.m_sizeButton.cx, tb.m_sizeButton.cy);
        case TB_GETMAXSIZE: {
            auto* out = reinterpret_cast<SIZE*>(lParam);
            if (!out) return FALSE;
            *out = SIZE{0, 0};
            // The row starts at 0, 0, so the largest right and bottom edges are its size; hidden
            // buttons add nothing.
            for (const ToolbarButton& b : tb.m_buttons) {
                out->cx = std::max(out->cx, b.m_rc.right);
                out->cy = std::max(out->cy, b.m_rc.bottom);
            }
            return TRUE;
        }
        case TB_AUTOSIZE:
            return 0;
        case TB_SETPARENT: {
            HWND old = tb.m_hNotify;
            // Only the target of commands changes; the window keeps its parent.
            tb.m_hNotify = reinterpret_cast<HWND>(wParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case TB_ENABLEBUTTON:
        case TB_CHECKBUTTON:
        case TB_PRESSBUTTON:
        case TB_HIDEBUTTON:
        case TB_INDETERMINATE:
        case TB_SETSTATE:
        case TB_ISBUTTONENABLED:
        case TB_ISBUTTONCHECKED:
        case TB_ISBUTTONPRESSED:
        case TB_ISBUTTONHIDDEN:
        case TB_GETSTATE:
            return OnButtonMessage(tb, msg, wParam, lParam);
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

}  // namespace

// The pointer is borrowed from the map and dies when the window gets WM_NCDESTROY.
Toolbar* ToolbarFromHandle(HWND hWnd) {
    auto it = Toolbars().find(hWnd);
    return it == Toolbars().end() ? nullptr : it->second.get();
}

void ToolbarLayout(Toolbar& tb) {
    int x = 0;
    for (ToolbarButton& b : tb.m_buttons) {
        if (b.m_button.fsState & TBSTATE_HIDDEN) {
            b.m_rc = RECT{};
            continue;
        }
        int w = tb.m_sizeButton.cx;
        // A separator reuses iBitmap as its width, with 8 when that is not positive. With default
        // sizes, a picture button, such a separator and another picture button take 0 to 23, 23 to
        // 31 and 31 to 54.
        if (b.m_button.fsStyle & TBSTYLE_SEP)
            w = b.m_button.iBitmap > 0 ? b.m_button.iBitmap : kSeparatorWidth;
        else if (b.m_nMenuItem >= 0 || b.m_button.iBitmap == kNoImage)
            w = ToolbarTextWidth(b.m_strText) + 2 * kTextPadding;
        b.m_rc = RECT{x, 0, x + w, tb.m_sizeButton.cy};
        x += w;
    }
    InvalidateRect(tb.m_hWnd, nullptr, TRUE);
}

void ToolbarRegisterClass() {
    WNDCLASSW wc{};
    // Finding the class already registered makes repeated calls harmless.
    if (GetClassInfoW(nullptr, TOOLBARCLASSNAMEW, &wc)) return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ToolbarProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = TOOLBARCLASSNAMEW;
    RegisterClassW(&wc);
}
