// The "combobox" class: a drop-down (an edit over the list) or a drop-down list (a field showing the
// selection), either possibly owner-drawn. The list is a popup list box ("ComboLBox") shown under
// the combo; while it is open, CB_GETCURSEL is the item it highlights.
#include <algorithm>
#include <vector>

#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"

namespace {

constexpr int kEditId = 1001;

struct ComboData : CtlData {
    // Null for a drop-down list. Most handlers test this handle, not the style, to tell the two
    // kinds apart.
    HWND m_hEdit = nullptr;
    // Null until Create and again after WM_DESTROY; ToList answers CB_ERR in those times.
    HWND m_hList = nullptr;
    bool m_bDropped = false;
    bool m_bExtendedUI = false;
    // Focus of the combo as a whole, whether the edit or the box itself holds it.
    bool m_bFocus = false;
    // A minimum only: a list is never narrower than its combo, so 0 means the combo's width.
    int m_nDroppedWidth = 0;
    int m_nListHeight = 0;  // the height the list may take, from the combo's created height
    // The inner height; the window is 4 pixels higher, 2 above and 2 below.
    int m_nFieldHeight = 0;
    int m_nSelBefore = -1;      // the selection when the list opened
    bool m_bQuietEdit = false;  // the combo itself sets the edit's text: no CBN_EDIT* for that
};

LONG_PTR ComboboxStyleOf(HWND h) {
    return GetWindowLongPtrW(h, GWL_STYLE);
}

// The kind is a number from 1 to 3 in the two lowest style bits, not a pair of flags.
UINT KindOf(HWND h) {
    return static_cast<UINT>(ComboboxStyleOf(h) & 3);
}

bool OwnerDrawn(HWND h) {
    return (ComboboxStyleOf(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

int ButtonWidth() {
    return GetSystemMetrics(SM_CXVSCROLL) + 2;
}

RECT ButtonRect(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    r.left = std::max(r.left, r.right - ButtonWidth());
    return r;
}

// CB_ERR and LB_ERR are both -1, so list results can be returned unchanged as combo results, and a
// missing list looks like a failed request.
LRESULT ToList(ComboData* d, UINT msg, WPARAM wParam, LPARAM lParam) {
    return d->m_hList ? SendMessageW(d->m_hList, msg, wParam, lParam) : CB_ERR;
}

int CurSel(ComboData* d) {
    return static_cast<int>(ToList(d, LB_GETCURSEL, 0, 0));
}

// A bad index gives an empty string, as its length comes back negative.
std::u16string ComboboxItemText(ComboData* d, int i) {
    LRESULT n = ToList(d, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (n < 0) return u"";
    // The spare room holds the terminator that LB_GETTEXT writes, or the ULONG_PTR item data that
    // a list box without strings copies out instead of text. On a 64-bit build a 3-character item
    // gets 11 units and is then cut back to 3.
    std::u16string s(static_cast<size_t>(n) + sizeof(ULONG_PTR), u'\0');
    ToList(d, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    return s;
}

// Only an owner-drawn combo can lack strings, and then only without CBS_HASSTRINGS; its items are
// bare data and must not be shown as text.
bool ComboboxHasStrings(HWND h) {
    return (ComboboxStyleOf(h) & CBS_HASSTRINGS) || !OwnerDrawn(h);
}

// The edit (or the field) shows the selected item.
void ShowSelection(HWND h, ComboData* d) {
    if (d->m_hEdit) {
        int i = CurSel(d);
        std::u16string text = i >= 0 && ComboboxHasStrings(h) ? ComboboxItemText(d, i) : u"";
        // The edit reports its change while SetWindowTextW is still running, so the flag needs to
        // cover just this call; later typing is reported again.
        d->m_bQuietEdit = true;
        SetWindowTextW(d->m_hEdit, text.c_str());
        d->m_bQuietEdit = false;
        // Selects the whole text, so that the next typed character replaces it.
        if (CtlHasFocus(d->m_hEdit)) SendMessageW(d->m_hEdit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(h, nullptr, FALSE);
}

void PaintField(HWND h, ComboData* d, HDC hdc, const RECT& field) {
    int i = CurSel(d);
    // While the list is open the highlight belongs to the list, not to the field.
    bool focused = d->m_bFocus && !d->m_bDropped;
    if (OwnerDrawn(h)) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
        // With no selection the parent gets -1 converted to UINT, and itemData 0, and still has to
        // draw the empty field.
        dis.itemID = static_cast<UINT>(i);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0) |
                        (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
        dis.hwndItem = h;
        dis.hDC = hdc;
        dis.rcItem = field;
        dis.itemData =
            i >= 0 ? static_cast<ULONG_PTR>(ToList(d, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) : 0;
        if (HWND parent = GetParent(h))
            SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    RECT r = field;
    if (focused) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!IsWindowEnabled(h)) {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    // Leaves after the background, so an empty field can still show the focus highlight.
    if (i < 0) return;
    std::u16string text = ComboboxItemText(d, i);
    InflateRect(&r, -2, 0);
    SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Paints from back to front: background and frame, then the button over the frame, then the arrow.
// The field comes last and only without an edit, which otherwise covers that area and paints
// itself.
void ComboboxPaint(HWND h, ComboData* d, HDC hdc) {
    RECT client;
    GetClientRect(h, &client);
    HGDIOBJ oldFont = SelectObject(hdc, CtlFont(d));
    HBRUSH brush = CtlColors(h, hdc, d->m_hEdit ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
    FillRect(hdc, &client, brush);
    FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT button = ButtonRect(h);
    InflateRect(&button, 0, -1);
    button.right -= 1;
    RECT face = button;
    DrawFrameControl(hdc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (d->m_bDropped ? DFCS_PUSHED : 0));
    // The arrow: a small triangle pointing down.
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
    // For a centre of (50, 10) the corners are (47, 9), (54, 9) and (50, 13). The null pen leaves
    // just the filled inside.
    POINT tri[3] = {{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
    HBRUSH arrow = GetSysColorBrush(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    HGDIOBJ oldBrush = SelectObject(hdc, arrow);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, tri, 3);
    // The DC gets its old objects back; the system brush and the stock pen are shared and are not
    // deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    if (!d->m_hEdit) {
        RECT field{client.left + 2, client.top + 2, button.left - 1, client.bottom - 2};
        PaintField(h, d, hdc, field);
    }
    SelectObject(hdc, oldFont);
}

void ComboboxLayout(HWND h, ComboData* d) {
    if (!d->m_hEdit) return;
    RECT r;
    GetClientRect(h, &r);
    // Keeps the edit inside the frame and clear of the button. With a client of 100 by 20 and a
    // button 19 wide, it is 100 - 19 - 3 = 78 wide and 16 high. A tiny combo gives 0 and not a
    // negative size.
    MoveWindow(d->m_hEdit, 2, 2, std::max<LONG>(0, r.right - ButtonWidth() - 3),
               std::max<LONG>(0, r.bottom - 4), TRUE);
}

// Fits the list to its items, with 2 pixels for the border, up to m_nListHeight but at least one
// row. With rows of 16 and a limit of 100, 3 items give 50 and 10 items give 100; with a limit of
// 0 the result is 18. The loop stops once the limit is reached, so a long list is not measured to
// its end.
int ListHeightFor(HWND, ComboData* d) {
    int count = static_cast<int>(ToList(d, LB_GETCOUNT, 0, 0));
    int total = 2;
    for (int i = 0; i < count && total < d->m_nListHeight; ++i)
        total += static_cast<int>(ToList(d, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0));
    int one = static_cast<int>(ToList(d, LB_GETITEMHEIGHT, 0, 0)) + 2;
    return std::max(one, std::min(total, std::max(d->m_nListHeight, one)));
}

void Drop(HWND h, ComboData* d) {
    if (d->m_bDropped || !d->m_hList || !IsWindowEnabled(h)) return;
    // Sent before anything is measured, so that the parent can fill the list in its handler and
    // the height then counts the new items.
    CtlNotify(h, CBN_DROPDOWN);
    // The handler may have destroyed the combo or opened the list itself.
    if (!IsWindow(h) || d->m_bDropped) return;
    RECT r;
    GetWindowRect(h, &r);
    int width = std::max<int>(r.right - r.left, d->m_nDroppedWidth);
    int height = ListHeightFor(h, d);
    int y = r.bottom;
    // Opens upwards only if the list does not fit below and does fit above. On a screen 600 high,
    // a combo from 560 to 580 with a list of 100 would end at 680, so the list starts at 460.
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && r.top - height >= 0) y = r.top - height;
    // Taken after the notification, since the handler may change the selection. CloseUp restores
    // this item on cancel and compares with it on accept.
    d->m_nSelBefore = CurSel(d);
    d->m_bDropped = true;
    // Shown without activation, so the keyboard focus stays with the combo or its edit.
    SetWindowPos(d->m_hList, HWND_TOPMOST, r.left, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (d->m_nSelBefore >= 0) ToList(d, LB_SETTOPINDEX, static_cast<WPARAM>(d->m_nSelBefore), 0);
    // With the capture, the list also gets the clicks made outside it.
    SetCapture(d->m_hList);
    InvalidateRect(h, nullptr, FALSE);
}

// Ends an open list in one of two ways: accept keeps the highlighted item, cancel puts back the
// one from before.
void CloseUp(HWND h, ComboData* d, bool accept) {
    if (!d->m_bDropped) return;
    // Cleared before anything else, so that a nested call, from losing the capture or from a
    // handler, returns at once.
    d->m_bDropped = false;
    ShowWindow(d->m_hList, SW_HIDE);
    if (GetCapture() == d->m_hList) ReleaseCapture();
    // A local copy, because a handler below may open the list again and overwrite the member.
    int before = d->m_nSelBefore;
    // A saved -1 clears the selection again.
    if (!accept) ToList(d, LB_SETCURSEL, static_cast<WPARAM>(before), 0);
    ShowSelection(h, d);
    if (accept) {
        CtlNotify(h, CBN_SELENDOK);
        if (!IsWindow(h)) return;
        CtlNotify(h, CBN_CLOSEUP);
        // Sent last and only if the item differs from the one at opening, so moving through
        // several items while the list is open is reported once. The window is checked first
        // because d goes with it.
        if (IsWindow(h) && CurSel(d) != before) CtlNotify(h, CBN_SELCHANGE);
    } else {
        CtlNotify(h, CBN_SELENDCANCEL);
        if (IsWindow(h)) CtlNotify(h, CBN_CLOSEUP);
    }
}

// A key for the list while it is open, or for the selection while it is closed.
void ComboboxMoveSelection(HWND h, ComboData* d, UINT vk) {
    int before = CurSel(d);
    // With nothing selected, either arrow picks the first item instead of leaving the list to move
    // from -1.
    if (before < 0 && (vk == VK_UP || vk == VK_DOWN) && ToList(d, LB_GETCOUNT, 0, 0) > 0) {
        ToList(d, LB_SETCURSEL, 0, 0);
    } else {
        // The list box applies its own key handling, so page steps and the stops at both ends come
        // from there.
        ToList(d, WM_KEYDOWN, vk, 0);
    }
    // A key at the end of the list changes nothing and so notifies nobody.
    if (CurSel(d) == before) return;
    ShowSelection(h, d);
    // While the list is open the report waits for CloseUp.
    if (!d->m_bDropped) CtlNotify(h, CBN_SELCHANGE);
}

// Returns true if the key was used; the caller passes an unused one on to default handling.
bool ComboboxKeyDown(HWND h, ComboData* d, UINT vk) {
    bool alt = GetKeyState(VK_MENU) < 0;
    // Alt with an arrow toggles the list in both modes, F4 only without the extended interface.
    // Closing it this way accepts the highlighted item.
    if ((vk == VK_F4 && !d->m_bExtendedUI) || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (d->m_bDropped)
            CloseUp(h, d, true);
        else
            Drop(h, d);
        return true;
    }
    if (d->m_bDropped) {
        if (vk == VK_RETURN) {
            CloseUp(h, d, true);
            return true;
        }
        if (vk == VK_ESCAPE) {
            CloseUp(h, d, false);
            return true;
        }
    }
    // Has to come before the general arrow handling, which would move the selection instead of
    // opening the list.
    if (vk == VK_DOWN && d->m_bExtendedUI && !d->m_bDropped) {
        Drop(h, d);
        return true;
    }
    // In a combo with an edit, Home and End are left alone, as they move the caret in the text.
    if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT ||
        (!d->m_hEdit && (vk == VK_HOME || vk == VK_END))) {
        ComboboxMoveSelection(h, d, vk);
        return true;
    }
    return false;
}

// Reached both from the combo's own focus messages and from ComboEditFocus. The early return keeps
// the parent from hearing the same change twice.
void SetFocusState(HWND h, ComboData* d, bool focus) {
    if (d->m_bFocus == focus) return;
    d->m_bFocus = focus;
    InvalidateRect(h, nullptr, FALSE);
    // Leaving the combo cancels an open list. Its notifications may destroy the window, hence the
    // check that follows.
    if (!focus) CloseUp(h, d, false);
    if (IsWindow(h)) CtlNotify(h, focus ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// A null window counts as outside, so focus that goes nowhere is a real loss of focus.
bool Within(HWND combo, HWND other) {
    return other && (other == combo || IsChild(combo, other));
}

// Builds the parts in a fixed order: field height, list, edit, fonts, then the final size, because
// the later steps use the earlier results.
void Create(HWND h, ComboData* d, const CREATESTRUCTW* cs) {
    // A class over this one may pass WM_CREATE on more than once; the parts are made once.
    if (d->m_hList) return;
    LONG_PTR style = ComboboxStyleOf(h);
    HFONT font = CtlFont(d);
    d->m_nFieldHeight = CtlFontHeight(font) + 2;
    if (OwnerDrawn(h)) {
        // Asks the parent for the height of the field, which item -1 stands for. The font-based
        // height is the preset, so a parent that does not answer keeps it.
        MEASUREITEMSTRUCT mis{ODT_COMBOBOX,
                              static_cast<UINT>(GetDlgCtrlID(h)),
                              static_cast<UINT>(-1),
                              0,
                              static_cast<UINT>(d->m_nFieldHeight),
                              0};
        if (HWND parent = GetParent(h))
            SendMessageW(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        d->m_nFieldHeight = std::max(1, static_cast<int>(mis.itemHeight));
    }
    int height = d->m_nFieldHeight + 4;
    // The created height covers the box and its open list. With a field of 18 the box takes 22, so
    // a height of 122 leaves 100 for the list. A smaller height gives 0, and the list then opens
    // one row high.
    d->m_nListHeight = std::max(0, cs->cy - height);
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL;
    if (style & CBS_SORT) listStyle |= LBS_SORT;
    if (style & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
    if (style & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
    // As a popup the list is owned by the combo, not its child, so it can reach beyond the
    // parent's client area. GetParent still returns the combo for it, which ComboOfPart relies on.
    d->m_hList =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClassName, u"", listStyle, 0, 0,
                        std::max(1, cs->cx), std::max(1, d->m_nListHeight), h, nullptr, cs->hInstance, h);
    // The box's scroll styles are its list's: the closed box shows no bar of its own.
    ShowScrollBar(h, SB_BOTH, FALSE);
    // Any other kind, CBS_SIMPLE included, gets an edit.
    if (KindOf(h) != CBS_DROPDOWNLIST) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        if (style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
        // The combo's window text becomes the edit's first text, unless the name is a resource
        // number and not a pointer. The size of 1 by 1 lasts only until ComboboxLayout.
        d->m_hEdit = CreateWindowExW(
            0, WC_EDITW, cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : u"", editStyle, 0, 0,
            1, 1, h, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), cs->hInstance, nullptr);
    }
    for (HWND part : {d->m_hList, d->m_hEdit})
        if (part) SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT r;
    GetWindowRect(h, &r);
    // Shrinks the window to the closed box. The layout call after it is still needed, as a window
    // whose size does not change gets no WM_SIZE.
    SetWindowPos(h, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ComboboxLayout(h, d);
}

}  // namespace

// Returns null for a window that is not a part of a combo: the parent must carry ComboData and
// also name this very window as its edit or list.
HWND ComboOfPart(HWND part) {
    HWND parent = GetParent(part);
    ComboData* d = WndCtlOf<ComboData>(parent);
    return d && (d->m_hEdit == part || d->m_hList == part) ? parent : nullptr;
}

// Here other is the window on the far side of the focus change. A move between the edit and its
// own combo is ignored, so it neither closes the list nor notifies.
void ComboEditFocus(HWND combo, bool gained, HWND other) {
    ComboData* d = WndCtlOf<ComboData>(combo);
    if (!d || Within(combo, other)) return;
    SetFocusState(combo, d, gained);
}

void ComboCloseUp(HWND combo, bool accept) {
    if (ComboData* d = WndCtlOf<ComboData>(combo)) CloseUp(combo, d, accept);
}

LRESULT ComboBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboData* d = CtlDataFor<ComboData>(h, msg);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    LRESULT result = 0;
    // The shared font handling runs first; a new font is then passed on, so that the list and the
    // edit match the box.
    if (CtlFontMessage(d, h, msg, wParam, lParam, &result)) {
        if (msg == WM_SETFONT)
            for (HWND part : {d->m_hList, d->m_hEdit})
                if (part) SendMessageW(part, WM_SETFONT, wParam, lParam);
        return result;
    }
    switch (msg) {
        case WM_CREATE:
            Create(h, d, reinterpret_cast<const CREATESTRUCTW*>(lParam));
            // Answering -1 makes the window creation fail, as a combo without its list cannot
            // work.
            return d->m_hList ? 0 : -1;
        case WM_DESTROY:
            // The list is not a child window, so it is destroyed here by hand; the edit goes with
            // the combo as its child. The cleared handle makes later list requests return CB_ERR.
            if (d->m_hList) DestroyWindow(d->m_hList);
            d->m_hList = nullptr;
            return 0;
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) { ComboboxPaint(h, d, hdc); });
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            ComboboxLayout(h, d);
            return 0;
        case WM_ENABLE:
            if (d->m_hEdit) EnableWindow(d->m_hEdit, static_cast<BOOL>(wParam));
            // A disabled combo cannot keep its list open; the highlighted item is not taken.
            if (!wParam) CloseUp(h, d, false);
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC: {
            // The parts' colours come from the combo's parent.
            HWND parent = GetParent(h);
            LRESULT brush = parent ? SendMessageW(parent, msg, wParam, lParam) : 0;
            return brush ? brush : DefWindowProcW(h, msg, wParam, lParam);
        }
        case WM_COMMAND:
            // Only messages from the combo's own edit are turned into combo notifications.
            if (d->m_hEdit && reinterpret_cast<HWND>(lParam) == d->m_hEdit && !d->m_bQuietEdit) {
                if (HIWORD(wParam) == EN_CHANGE) CtlNotify(h, CBN_EDITCHANGE);
                if (HIWORD(wParam) == EN_UPDATE) CtlNotify(h, CBN_EDITUPDATE);
            }
            return 0;
        case WM_GETDLGCODE: {
            UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
            auto m = reinterpret_cast<const MSG*>(lParam);
            // Enter and Escape are claimed only while the list is open. Otherwise the dialog keeps
            // them for its default and cancel buttons. The message pointer may be null when only
            // the general code is asked for.
            if (d->m_bDropped && m && m->message == WM_KEYDOWN &&
                (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_SETFOCUS:
            // The edit takes the focus in place of the combo, and the focus state is then left to
            // ComboEditFocus.
            if (d->m_hEdit) {
                SetFocus(d->m_hEdit);
                SendMessageW(d->m_hEdit, EM_SETSEL, 0, -1);
                return 0;
            }
            SetFocusState(h, d, true);
            return 0;
        case WM_KILLFOCUS:
            // For this message wParam is the window that gains the focus.
            if (!Within(h, reinterpret_cast<HWND>(wParam))) SetFocusState(h, d, false);
            return 0;
        case WM_KEYDOWN:
            if (ComboboxKeyDown(h, d, static_cast<UINT>(wParam))) return 0;
            break;
        case WM_SYSKEYDOWN:
            // Arrows pressed with Alt arrive as system keys. Other system keys, Alt+F4 among them,
            // go on to default handling.
            if ((wParam == VK_DOWN || wParam == VK_UP) && ComboboxKeyDown(h, d, static_cast<UINT>(wParam)))
                return 0;
            break;
        case WM_CHAR:
            if (!d->m_hEdit && wParam >= u' ' && ComboboxHasStrings(h)) {
                WCHAR key[2] = {static_cast<WCHAR>(wParam), 0};
                int before = CurSel(d);
                // The search starts after the current item and wraps around, so repeating a letter
                // steps through its matches: with Ann, Bob and Art, the key A goes from Ann to Art
                // and then back to Ann.
                int i = static_cast<int>(
                    ToList(d, LB_FINDSTRING, static_cast<WPARAM>(before), reinterpret_cast<LPARAM>(key)));
                if (i >= 0 && i != before) {
                    ToList(d, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
                    ShowSelection(h, d);
                    if (!d->m_bDropped) CtlNotify(h, CBN_SELCHANGE);
                }
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            HWND target = d->m_hEdit ? d->m_hEdit : h;
            // Focus already inside the combo stays where it is, so the edit keeps its caret.
            if (!Within(h, GetFocus())) SetFocus(target);
            if (!IsWindow(h)) return 0;
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT button = ButtonRect(h);
            if (d->m_bDropped)
                CloseUp(h, d, false);
            else if (!d->m_hEdit || PtInRect(&button, pt))
                Drop(h, d);
            return 0;
        }
        case WM_CANCELMODE:
            CloseUp(h, d, false);
            return 0;
        case WM_SETTEXT: {
            auto text = reinterpret_cast<LPCWSTR>(lParam);
            if (d->m_hEdit) return SendMessageW(d->m_hEdit, WM_SETTEXT, 0, lParam);
            // Without an edit, setting the text means choosing the item with exactly that text.
            // Null or unknown text clears the selection and returns CB_ERR.
            int i =
                text ? static_cast<int>(ToList(d, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam)) : -1;
            ToList(d, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            InvalidateRect(h, nullptr, FALSE);
            return i >= 0 ? TRUE : CB_ERR;
        }
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            if (d->m_hEdit) return SendMessageW(d->m_hEdit, msg, wParam, lParam);
            int i = CurSel(d);
            std::u16string text = i >= 0 && ComboboxHasStrings(h) ? ComboboxItemText(d, i) : u"";
            if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
            auto buf = reinterpret_cast<LPWSTR>(lParam);
            if (!buf || wParam == 0) return 0;
            // The caller's size includes the terminator: room for 4 takes "Hel" from "Hello" and
            // returns 3.
            size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
            std::copy_n(text.begin(), n, buf);
            buf[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case CB_ADDSTRING:
            return ToList(d, LB_ADDSTRING, 0, lParam);
        case CB_INSERTSTRING:
            return ToList(d, LB_INSERTSTRING, wParam, lParam);
        case CB_DELETESTRING:
            result = ToList(d, LB_DELETESTRING, wParam, 0);
            InvalidateRect(h, nullptr, FALSE);
            return result;
        case CB_RESETCONTENT:
            ToList(d, LB_RESETCONTENT, 0, 0);
            if (d->m_hEdit) SetWindowTextW(d->m_hEdit, u"");
            InvalidateRect(h, nullptr, FALSE);
            return CB_OKAY;
        case CB_INITSTORAGE:
            return ToList(d, LB_INITSTORAGE, wParam, lParam);
        case CB_GETCOUNT:
            return ToList(d, LB_GETCOUNT, 0, 0);
        case CB_GETCURSEL:
            return ToList(d, LB_GETCURSEL, 0, 0);
        case CB_SETCURSEL: {
            result = ToList(d, LB_SETCURSEL, wParam, 0);
            // Chosen while the list is open, the item stays when the list closes.
            if (d->m_bDropped) d->m_nSelBefore = CurSel(d);
            ShowSelection(h, d);
            return result;
        }
        case CB_GETLBTEXT:
            return ToList(d, LB_GETTEXT, wParam, lParam);
        case CB_GETLBTEXTLEN:
            return ToList(d, LB_GETTEXTLEN, wParam, 0);
        case CB_GETITEMDATA:
            return ToList(d, LB_GETITEMDATA, wParam, 0);
        case CB_SETITEMDATA:
            return ToList(d, LB_SETITEMDATA, wParam, lParam);
        case CB_FINDSTRING:
            return ToList(d, LB_FINDSTRING, wParam, lParam);
        case CB_FINDSTRINGEXACT:
            return ToList(d, LB_FINDSTRINGEXACT, wParam, lParam);
        case CB_SELECTSTRING: {
            int i = static_cast<int>(ToList(d, LB_FINDSTRING, wParam, lParam));
            // No match leaves the current selection and the edit untouched.
            if (i < 0) return CB_ERR;
            ToList(d, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            ShowSelection(h, d);
            return i;
        }
        case CB_GETTOPINDEX:
            return ToList(d, LB_GETTOPINDEX, 0, 0);
        case CB_SETTOPINDEX:
            return ToList(d, LB_SETTOPINDEX, wParam, 0);
        case CB_SETITEMHEIGHT:
            // Index -1 addresses the field; other indexes are items in the list. The box is
            // resized at once to the new height plus 4.
            if (static_cast<int>(wParam) == -1) {
                d->m_nFieldHeight = std::max(1, static_cast<int>(lParam));
                RECT r;
                GetWindowRect(h, &r);
                SetWindowPos(h, nullptr, 0, 0, r.right - r.left, d->m_nFieldHeight + 4,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                return 0;
            }
            return ToList(d, LB_SETITEMHEIGHT, wParam, lParam);
        case CB_GETITEMHEIGHT:
            if (static_cast<int>(wParam) == -1) return d->m_nFieldHeight;
            return ToList(d, LB_GETITEMHEIGHT, wParam, 0);
        case CB_LIMITTEXT:
            if (!d->m_hEdit) return CB_ERR;
            SendMessageW(d->m_hEdit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_GETEDITSEL:
            if (!d->m_hEdit) return CB_ERR;
            return SendMessageW(d->m_hEdit, EM_GETSEL, wParam, lParam);
        case CB_SETEDITSEL:
            if (!d->m_hEdit) return CB_ERR;
            // The casts through short keep the sign, so a high word of 0xFFFF arrives as -1 and
            // extends the selection to the end of the text.
            SendMessageW(d->m_hEdit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                         static_cast<short>(HIWORD(lParam)));
            return TRUE;
        case CB_SHOWDROPDOWN:
            if (wParam)
                Drop(h, d);
            else
                CloseUp(h, d, false);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return d->m_bDropped;
        case CB_SETEXTENDEDUI:
            d->m_bExtendedUI = wParam != 0;
            return CB_OKAY;
        case CB_GETEXTENDEDUI:
            return d->m_bExtendedUI;
        case CB_SETDROPPEDWIDTH:
            // Takes effect at the next Drop; an open list keeps its width.
            d->m_nDroppedWidth = static_cast<int>(wParam);
            return d->m_nDroppedWidth;
        case CB_GETDROPPEDWIDTH: {
            RECT r;
            GetWindowRect(h, &r);
            return std::max<LRESULT>(r.right - r.left, d->m_nDroppedWidth);
        }
        case CB_GETDROPPEDCONTROLRECT: {
            auto out = reinterpret_cast<RECT*>(lParam);
            if (!out) return CB_ERR;
            GetWindowRect(h, out);
            // Adds the full height allowed for the list, whatever the item count: a box 22 high
            // with a limit of 100 reports 122.
            out->bottom += d->m_nListHeight;
            return TRUE;
        }
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
