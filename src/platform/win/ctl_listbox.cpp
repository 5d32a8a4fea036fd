// The "listbox" class, and the drop-down list of a combo box ("ComboLBox"), which is the same list
// in a popup window that tracks the pointer for its combo.
#include <algorithm>
#include <cstring>
#include <cwctype>
#include <vector>

#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"

namespace {

// One row of the list. A height of 0 means the row has none of its own and HeightOf falls back to
// the list's m_nHeight. The selected flag counts only in multiple-selection lists; a
// single-selection list goes by m_nCur alone.
struct Item {
    std::u16string text;
    ULONG_PTR data = 0;
    int height = 0;
    bool selected = false;
};

// The state of one list window, attached at WM_NCCREATE. m_nCur and m_nTop are indexes into
// m_items, so code that adds or removes items has to keep them in step. An m_nCur of -1 means no
// item.
struct ListData : CtlData {
    std::vector<Item> m_items;
    int m_nCur = -1;    // the selection (single) or the focus item (multiple)
    int m_nTop = 0;     // first item shown
    int m_nHeight = 0;  // of every item unless owner-drawn variable
    // Null for an ordinary list box. When set, measuring and drawing requests go out in the
    // combo's name, list box notifications are held back, and mouse input takes the ComboListMouse
    // route.
    HWND m_hCombo = nullptr;
    // True from a button press to its release in a single-selection list, while the window holds
    // the mouse capture. Losing the capture clears it too.
    bool m_bTracking = false;
    // Made with a vertical bar: the bar shows whenever the items do not fit. Hiding it takes
    // WS_VSCROLL off the style, so the style cannot tell.
    bool m_bVScroll = false;
};

LONG_PTR ListboxStyleOf(HWND h) {
    return GetWindowLongPtrW(h, GWL_STYLE);
}

// A list that is not owner-drawn holds strings even without LBS_HASSTRINGS. Only an owner-drawn
// list without that style keeps bare caller values, in Item::data, and leaves the text empty.
bool ListboxHasStrings(HWND h) {
    LONG_PTR s = ListboxStyleOf(h);
    return (s & LBS_HASSTRINGS) || !(s & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
}

bool Multi(HWND h) {
    return (ListboxStyleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int ListboxCount(const ListData* d) {
    return static_cast<int>(d->m_items.size());
}

bool ListboxValid(const ListData* d, int i) {
    return i >= 0 && i < ListboxCount(d);
}

// Who hears of the list: the combo's parent for a combo list, else the parent.
HWND Owner(HWND h, const ListData* d) {
    return d->m_hCombo ? GetParent(d->m_hCombo) : GetParent(h);
}

// The owner knows the combo, not its popup, so a combo's list reports the combo's control id.
UINT OwnerId(HWND h, const ListData* d) {
    return static_cast<UINT>(GetDlgCtrlID(d->m_hCombo ? d->m_hCombo : h));
}

UINT OwnerType(const ListData* d) {
    return d->m_hCombo ? ODT_COMBOBOX : ODT_LISTBOX;
}

// Orders text without regard to case, one UTF-16 unit at a time, not by locale collation. When one
// string runs out first, the shorter sorts first: "Ab" against "abc" is equal over two units, then
// 2 < 3 gives -1. Sorted insertion and searching share this function, so they agree on what counts
// as equal.
int Compare(const std::u16string& a, const std::u16string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto x = std::towlower(static_cast<wint_t>(a[i])), y = std::towlower(static_cast<wint_t>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The length test comes first so that a string shorter than the prefix cannot match. An empty
// prefix matches every string.
bool StartsWith(const std::u16string& s, const std::u16string& prefix) {
    return s.size() >= prefix.size() && Compare(s.substr(0, prefix.size()), prefix) == 0;
}

// Asks the owner for a row height through WM_MEASUREITEM. The structure goes out already holding
// m_nHeight, so an owner that leaves it alone gets the default. The answer is raised to at least
// 1, because a stored 0 would read as "no height of its own" in HeightOf.
int Measure(HWND h, ListData* d, int index, ULONG_PTR data) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = OwnerType(d);
    mis.CtlID = OwnerId(h, d);
    mis.itemID = static_cast<UINT>(index);
    mis.itemHeight = static_cast<UINT>(d->m_nHeight);
    mis.itemData = data;
    HWND owner = Owner(h, d);
    if (owner) SendMessageW(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return std::max(1, static_cast<int>(mis.itemHeight));
}

// Does no range check, so the index must be valid.
int HeightOf(const ListData* d, int i) {
    return d->m_items[static_cast<size_t>(i)].height ? d->m_items[static_cast<size_t>(i)].height
                                                     : d->m_nHeight;
}

int ClientHeight(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return r.bottom - r.top;
}

// Items that fit from the top item on.
int PageCount(HWND h, const ListData* d) {
    // Counts whole rows only. With a client height of 100 and rows of 30, the room left goes 70,
    // 40, 10, -20, so the count is 3. The result is at least 1 even when the top row is taller
    // than the window or the list is empty, so paging with the bar asks for a move of at least one
    // row.
    int room = ClientHeight(h), n = 0;
    for (int i = d->m_nTop; i < ListboxCount(d); ++i) {
        room -= HeightOf(d, i);
        if (room < 0) break;
        ++n;
    }
    return std::max(1, n);
}

// Has to run after each change to the item count, a row height, the top item or the client height,
// since the bar's range, page and position come from these.
void UpdateScroll(HWND h, ListData* d) {
    if (!d->m_bVScroll) return;
    // Items of different heights: one page is what fits at the top.
    int page = 0, room = ClientHeight(h);
    // Counts from item 0 rather than from m_nTop, so the thumb keeps its size while a list with
    // mixed row heights scrolls.
    for (int i = 0; i < ListboxCount(d) && room >= 0; ++i) {
        room -= HeightOf(d, i);
        if (room >= 0) ++page;
    }
    // The range is inclusive, hence count - 1. Windows limits the position to max - page + 1: ten
    // items with a page of 4 give a range of 0 to 9 and a last position of 6. It hides the bar
    // when the page covers the whole range.
    SCROLLINFO si{sizeof si,
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, ListboxCount(d) - 1),
                  static_cast<UINT>(std::max(1, page)),
                  d->m_nTop,
                  0};
    // With this flag Windows greys the bar instead of hiding it when everything fits.
    if (ListboxStyleOf(h) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(h, SB_VERT, &si, IsWindowVisible(h));
}

// Scrolls so that the given item comes first, as far as the limits allow. Apart from
// LB_RESETCONTENT, m_nTop is changed only here, so callers may pass any number, negative or past
// the end.
void SetTop(HWND h, ListData* d, int top) {
    int last = ListboxCount(d) - 1;
    // The last page is full when it can be.
    int room = ClientHeight(h), lowest = ListboxCount(d);
    while (lowest > 0 && room - HeightOf(d, lowest - 1) >= 0) room -= HeightOf(d, --lowest);
    // The loop above walks back from the end to the first item of a full last page. Ten rows of 30
    // in a height of 100 leave room for three, so lowest is 7 and top stays within 0 to 7. If even
    // the last row does not fit, lowest equals the count and last takes over as the limit. An
    // empty list gives 0.
    top = std::clamp(top, 0, std::max(0, std::min(last, lowest)));
    // An unchanged top leaves the scroll bar untouched, so a caller that changed the item count
    // must still call UpdateScroll itself.
    if (top == d->m_nTop) return;
    d->m_nTop = top;
    UpdateScroll(h, d);
    InvalidateRect(h, nullptr, TRUE);
}

void EnsureVisible(HWND h, ListData* d, int i) {
    if (!ListboxValid(d, i)) return;
    // An item above the view becomes the top item. For one below, the top moves down a row at a
    // time, because with mixed heights the page count differs from one top to the next; it stops
    // once the item fits whole or is itself the top.
    if (i < d->m_nTop) {
        SetTop(h, d, i);
        return;
    }
    while (i >= d->m_nTop + PageCount(h, d) && d->m_nTop < i) SetTop(h, d, d->m_nTop + 1);
}

// Gives the row's place in client coordinates relative to the top item, whether or not it is in
// view. With rows of 20 and top item 5, item 7 starts at 40 and item 3 at -40. The index must be
// valid.
RECT ItemRect(HWND h, const ListData* d, int i) {
    RECT client;
    GetClientRect(h, &client);
    int y = 0;
    if (i >= d->m_nTop)
        for (int k = d->m_nTop; k < i; ++k) y += HeightOf(d, k);
    else
        for (int k = i; k < d->m_nTop; ++k) y -= HeightOf(d, k);
    return RECT{client.left, y, client.right, y + HeightOf(d, i)};
}

// Adds up row heights from the top item until they pass y: with rows of 20 and top item 5, y = 45
// passes 20 and 40 and falls in item 7. Returns -1 above the client area or below the last item.
// It does not look at the bottom of the client area, so a y beyond it can still name a hidden
// item.
int ItemAt(const ListData* d, int y) {
    if (y < 0) return -1;
    int top = 0;
    for (int i = d->m_nTop; i < ListboxCount(d); ++i) {
        top += HeightOf(d, i);
        if (y < top) return i;
    }
    return -1;
}

void DrawItem(HWND h, ListData* d, HDC hdc, int i, COLORREF text, COLORREF back) {
    RECT r = ItemRect(h, d, i);
    const Item& item = d->m_items[static_cast<size_t>(i)];
    bool selected = Multi(h) ? item.selected : i == d->m_nCur;
    // A combo's list never has the focus, so it gets no focus mark.
    bool focus = !d->m_hCombo && CtlHasFocus(h) && i == d->m_nCur;
    LONG_PTR style = ListboxStyleOf(h);
    // For owner-drawn lists the owner paints the whole row, selection and focus included, and
    // nothing below runs.
    if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = OwnerType(d);
        dis.CtlID = OwnerId(h, d);
        dis.itemID = static_cast<UINT>(i);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState =
            (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
        dis.hwndItem = d->m_hCombo ? d->m_hCombo : h;
        dis.hDC = hdc;
        dis.rcItem = r;
        dis.itemData = item.data;
        if (HWND owner = Owner(h, d))
            SendMessageW(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // Only a selected row needs its own background; ListboxPaint has already filled the client
    // area for the others.
    if (selected) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetTextColor(hdc, IsWindowEnabled(h) ? text : GetSysColor(COLOR_GRAYTEXT));
    }
    // The text gets a margin of 2 pixels on each side through a copy, so that r still spans the
    // full row for the focus rectangle.
    RECT tr = r;
    InflateRect(&tr, -2, 0);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_RIGHT) format |= DT_RIGHT;
    DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &tr, format);
    if (focus) DrawFocusRect(hdc, &r);
    (void)back;
}

void ListboxPaint(HWND h, ListData* d, HDC hdc) {
    RECT client;
    GetClientRect(h, &client);
    HBRUSH brush = CtlColors(h, hdc, WM_CTLCOLORLISTBOX, d->m_hCombo);
    FillRect(hdc, &client, brush);
    HGDIOBJ oldFont = SelectObject(hdc, CtlFont(d));
    SetBkMode(hdc, TRANSPARENT);
    // Read once before the loop, because DrawItem changes the text colour for a selected row and
    // the next row needs the original back.
    COLORREF text = GetTextColor(hdc), back = GetBkColor(hdc);
    for (int i = d->m_nTop; i < ListboxCount(d); ++i) {
        RECT r = ItemRect(h, d, i);
        // A row cut off by the bottom edge is still drawn; the loop ends at the first row wholly
        // below it.
        if (r.top >= client.bottom) break;
        DrawItem(h, d, hdc, i, text, back);
    }
    SelectObject(hdc, oldFont);
}

// Silent for a combo's list, which reports through ComboCloseUp instead, and for a list box made
// without LBS_NOTIFY.
void ListboxNotify(HWND h, const ListData* d, UINT code) {
    if (d->m_hCombo || !(ListboxStyleOf(h) & LBS_NOTIFY)) return;
    CtlNotify(h, code);
}

// Moves m_nCur, scrolls it into view and repaints; an invalid index clears it to -1. It sends no
// notification, so LB_SETCURSEL stays silent and the paths driven by the user send LBN_SELCHANGE
// themselves. The selected flags of a multiple-selection list are not touched.
void ListboxSelect(HWND h, ListData* d, int i) {
    if (!ListboxValid(d, i)) i = -1;
    if (d->m_nCur == i) return;
    d->m_nCur = i;
    EnsureVisible(h, d, i);
    InvalidateRect(h, nullptr, TRUE);
}

int Insert(HWND h, ListData* d, int at, LPARAM lParam) {
    Item item;
    if (ListboxHasStrings(h)) {
        auto s = reinterpret_cast<LPCWSTR>(lParam);
        item.text = s ? s : u"";
    } else {
        item.data = static_cast<ULONG_PTR>(lParam);
    }
    // A negative position, as LB_ADDSTRING passes, leaves the place to the list: sorted if the
    // style asks for it and there are strings to compare, otherwise at the end.
    if (at < 0) {
        at = ListboxCount(d);
        if ((ListboxStyleOf(h) & LBS_SORT) && ListboxHasStrings(h)) {
            // upper_bound puts the new item after its equals, so duplicates keep the order they
            // were added in: adding "pear" to "apple", "Pear" gives index 2. The search relies on
            // the items already being in Compare order.
            auto pos =
                std::upper_bound(d->m_items.begin(), d->m_items.end(), item,
                                 [](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
            at = static_cast<int>(pos - d->m_items.begin());
        }
    }
    // A position equal to the count is allowed and appends.
    if (at > ListboxCount(d)) return LB_ERR;
    d->m_items.insert(d->m_items.begin() + at, item);
    // Keeps m_nCur on the same item when the new one goes in at or before it: 2 becomes 3 for an
    // insertion at 2. With no current item, -1 is below any position and stays.
    if (d->m_nCur >= at) ++d->m_nCur;
    if (ListboxStyleOf(h) & LBS_OWNERDRAWVARIABLE)
        d->m_items[static_cast<size_t>(at)].height = Measure(h, d, at, item.data);
    UpdateScroll(h, d);
    if (!(ListboxStyleOf(h) & LBS_NOREDRAW)) InvalidateRect(h, nullptr, TRUE);
    return at;
}

int ListboxFind(const ListData* d, int after, LPCWSTR text, bool exact, bool strings) {
    int n = ListboxCount(d);
    if (n == 0 || !text) return LB_ERR;
    std::u16string key = text;
    // The search begins after the given item, wraps round and tries that item last. With five
    // items and after = 3 the order is 4, 0, 1, 2, 3. An index out of range starts at 0.
    int start = after < 0 || after >= n ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        const Item& item = d->m_items[static_cast<size_t>(i)];
        if (!strings) {
            if (item.data == reinterpret_cast<ULONG_PTR>(text)) return i;
            continue;
        }
        if (exact ? Compare(item.text, key) == 0 : StartsWith(item.text, key)) return i;
    }
    return LB_ERR;
}

// The clamp lets the key handlers pass positions beyond either end. LBN_SELCHANGE goes out only
// when the item really changes, so pressing Up on the first item is silent.
void MoveCaret(HWND h, ListData* d, int to) {
    if (ListboxCount(d) == 0) return;
    to = std::clamp(to, 0, ListboxCount(d) - 1);
    if (to == d->m_nCur) return;
    ListboxSelect(h, d, to);
    ListboxNotify(h, d, LBN_SELCHANGE);
}

// Returns true for each key it handles, even if nothing moved; on false the caller passes the key
// on to DefWindowProcW.
bool ListboxKeyDown(HWND h, ListData* d, UINT vk) {
    int page = PageCount(h, d);
    switch (vk) {
        case VK_UP:
            MoveCaret(h, d, d->m_nCur < 0 ? 0 : d->m_nCur - 1);
            return true;
        case VK_DOWN:
            MoveCaret(h, d, d->m_nCur + 1);
            return true;
        case VK_PRIOR:
            // Moves one row less than a page, so a row of the old page stays in view: with a page
            // of 5, item 10 goes to 6, and Page Down takes it to 14.
            MoveCaret(h, d, d->m_nCur - page + 1);
            return true;
        case VK_NEXT:
            // With no current item the step counts from 0, so a page of 5 leads to item 4.
            MoveCaret(h, d, std::max(0, d->m_nCur) + page - 1);
            return true;
        case VK_HOME:
            MoveCaret(h, d, 0);
            return true;
        case VK_END:
            MoveCaret(h, d, ListboxCount(d) - 1);
            return true;
        case VK_SPACE:
            // Space toggles the item under the caret in a multiple-selection list. Elsewhere the
            // key is swallowed without effect.
            if (Multi(h) && ListboxValid(d, d->m_nCur)) {
                Item& item = d->m_items[static_cast<size_t>(d->m_nCur)];
                item.selected = !item.selected;
                InvalidateRect(h, nullptr, TRUE);
                ListboxNotify(h, d, LBN_SELCHANGE);
            }
            return true;
    }
    return false;
}

void Track(HWND h, ListData* d, POINT pt) {
    int i = ItemAt(d, pt.y);
    RECT client;
    GetClientRect(h, &client);
    // Dragging above the window picks the item just before the top, and dragging below picks the
    // first one past the page; selecting it then scrolls it into view. With top 5 and a page of 4
    // the lower case picks item 9.
    if (pt.y < 0 && d->m_nTop > 0) i = d->m_nTop - 1;
    if (pt.y >= client.bottom) i = std::min(ListboxCount(d) - 1, d->m_nTop + PageCount(h, d));
    // Over blank space below the last item the index is -1, and the current item stays as it is.
    if (!ListboxValid(d, i) || i == d->m_nCur) return;
    ListboxSelect(h, d, i);
    if (!d->m_hCombo && !Multi(h)) ListboxNotify(h, d, LBN_SELCHANGE);
}

// The list of a combo box: the pointer highlights, a release on an item chooses it, a press outside
// closes the list.
bool ComboListMouse(HWND h, ListData* d, UINT msg, LPARAM lParam) {
    // The signed macros matter here: with the mouse captured, a point left of or above the list
    // has negative coordinates.
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client;
    GetClientRect(h, &client);
    bool inside = PtInRect(&client, pt) != FALSE;
    switch (msg) {
        case WM_MOUSEMOVE:
            if (inside) Track(h, d, pt);
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (inside)
                Track(h, d, pt);
            else
                ComboCloseUp(d->m_hCombo, false);
            return true;
        case WM_LBUTTONUP:
            // A release outside (on the combo that was pressed to open the list) keeps it open.
            if (inside) {
                // Tracks once more so that the choice matches the point of release, even if no
                // move message came before it.
                Track(h, d, pt);
                ComboCloseUp(d->m_hCombo, true);
            }
            return true;
    }
    return false;
}

}  // namespace

// Handles the messages of both classes. The state is attached at WM_NCCREATE; a message that finds
// none goes to DefWindowProcW. Font messages are taken first, and a case that breaks out of the
// switch ends in the default handling.
LRESULT ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        ListData* nd = CtlAttach<ListData>(h);
        auto cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (nd && cs) nd->m_bVScroll = (cs->style & WS_VSCROLL) != 0;
        // A combo's list is made with the combo as its creation parameter.
        if (nd && cs && cs->lpszClass && !IS_INTRESOURCE(cs->lpszClass) &&
            std::u16string_view(cs->lpszClass) == kComboListClassName)
            nd->m_hCombo = reinterpret_cast<HWND>(cs->lpCreateParams);
    }
    ListData* d = WndCtlOf<ListData>(h);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    LRESULT result = 0;
    if (CtlFontMessage(d, h, msg, wParam, lParam, &result)) {
        if (msg == WM_SETFONT) {
            // The default row height follows the font, and the number of rows on a page follows
            // the height, so the bar is worked out again.
            d->m_nHeight = CtlFontHeight(CtlFont(d)) + 2;
            UpdateScroll(h, d);
        }
        return result;
    }
    switch (msg) {
        case WM_CREATE:
            d->m_nHeight = CtlFontHeight(CtlFont(d)) + 2;
            // Rows of a fixed owner-drawn list are measured once, at creation. The font height
            // must be set first, because Measure offers it to the owner as the default.
            if (ListboxStyleOf(h) & LBS_OWNERDRAWFIXED) d->m_nHeight = Measure(h, d, 0, 0);
            UpdateScroll(h, d);
            return 0;
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) { ListboxPaint(h, d, hdc); });
        case WM_ERASEBKGND:
            // Painting fills the whole client area, so a separate erase would only add flicker.
            return 1;
        case WM_SIZE:
            UpdateScroll(h, d);
            return 0;
        case WM_ENABLE:
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            // Without this a dialog would keep the arrow keys and characters for its own
            // navigation.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_MOUSEACTIVATE:
            // A combo's list never takes the activation (and with it the focus) from the dialog.
            if (d->m_hCombo) return MA_NOACTIVATE;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(h, nullptr, TRUE);
            ListboxNotify(h, d, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_VSCROLL: {
            int top = d->m_nTop;
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    --top;
                    break;
                case SB_LINEDOWN:
                    ++top;
                    break;
                case SB_PAGEUP:
                    top -= PageCount(h, d);
                    break;
                case SB_PAGEDOWN:
                    top += PageCount(h, d);
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    top = HIWORD(wParam);
                    break;
                case SB_TOP:
                    top = 0;
                    break;
                case SB_BOTTOM:
                    top = ListboxCount(d);
                    break;
            }
            // SetTop limits the result, so the cases above may overshoot, such as -1 for a line up
            // at the top or the full count for SB_BOTTOM.
            SetTop(h, d, top);
            return 0;
        }
        case WM_MOUSEWHEEL:
            // One wheel notch is 120, which makes three rows: turning it forward takes top item 10
            // to 7, turning it back takes it to 13.
            SetTop(h, d, d->m_nTop - static_cast<short>(HIWORD(wParam)) / 40);
            return 0;
        case WM_KEYDOWN:
            if (ListboxKeyDown(h, d, static_cast<UINT>(wParam))) return 0;
            break;
        case WM_CHAR: {
            WCHAR key[2] = {static_cast<WCHAR>(wParam), 0};
            if (key[0] < u' ' || !ListboxHasStrings(h)) return 0;
            // Searching on from the current item makes a repeated letter step through its matches.
            // In "Anna", "Bob", "Adam" with item 0 current, "a" goes to 2 and the next "a" wraps
            // back to 0.
            int i = ListboxFind(d, d->m_nCur, key, false, true);
            if (i >= 0) MoveCaret(h, d, i);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            if (d->m_hCombo) {
                ComboListMouse(h, d, msg, lParam);
                return 0;
            }
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
                if (GetFocus() != h) SetFocus(h);
                // SetFocus runs other windows' handlers before it returns, and one of them may
                // destroy this list; d must not be used after that.
                if (!IsWindow(h)) return 0;
                int i = ItemAt(d, pt.y);
                if (Multi(h) && ListboxValid(d, i)) {
                    Item& item = d->m_items[static_cast<size_t>(i)];
                    item.selected = !item.selected;
                    d->m_nCur = i;
                    // Needed even when m_nCur did not change, since the toggled flag alters how
                    // the row looks.
                    InvalidateRect(h, nullptr, TRUE);
                    ListboxNotify(h, d, LBN_SELCHANGE);
                } else if (ListboxValid(d, i) && i != d->m_nCur) {
                    ListboxSelect(h, d, i);
                    ListboxNotify(h, d, LBN_SELCHANGE);
                }
                if (msg == WM_LBUTTONDBLCLK) {
                    ListboxNotify(h, d, LBN_DBLCLK);
                    return 0;
                }
                // Only single selection follows a drag. The capture keeps move messages coming
                // once the pointer leaves the window, which Track needs to scroll past the edges.
                d->m_bTracking = !Multi(h);
                if (d->m_bTracking) SetCapture(h);
                return 0;
            }
            if (msg == WM_MOUSEMOVE && d->m_bTracking) Track(h, d, pt);
            if (msg == WM_LBUTTONUP && d->m_bTracking) {
                d->m_bTracking = false;
                if (GetCapture() == h) ReleaseCapture();
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            d->m_bTracking = false;
            // lParam is the window that takes the capture. If a combo's list loses it while still
            // on screen, the list closes without a choice; one that is already hidden has nothing
            // left to close.
            if (d->m_hCombo && reinterpret_cast<HWND>(lParam) != h && IsWindowVisible(h))
                ComboCloseUp(d->m_hCombo, false);
            return 0;
        case LB_ADDSTRING:
            return Insert(h, d, -1, lParam);
        case LB_INSERTSTRING:
            return Insert(h, d, static_cast<int>(wParam), lParam);
        case LB_DELETESTRING: {
            int i = static_cast<int>(wParam);
            if (!ListboxValid(d, i)) return LB_ERR;
            d->m_items.erase(d->m_items.begin() + i);
            // Deleting the current item leaves none. Deleting one before it shifts the index down,
            // so 5 becomes 4 when item 2 goes.
            if (d->m_nCur == i)
                d->m_nCur = -1;
            else if (d->m_nCur > i)
                --d->m_nCur;
            // Passing the same top applies the limits again to the shorter list. If the top does
            // not move, SetTop returns early, so UpdateScroll is still needed for the new count.
            SetTop(h, d, d->m_nTop);
            UpdateScroll(h, d);
            InvalidateRect(h, nullptr, TRUE);
            return ListboxCount(d);
        }
        case LB_RESETCONTENT:
            d->m_items.clear();
            d->m_nCur = -1;
            d->m_nTop = 0;
            UpdateScroll(h, d);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case LB_INITSTORAGE:
            d->m_items.reserve(d->m_items.size() + wParam);
            return static_cast<LRESULT>(d->m_items.capacity());
        case LB_GETCOUNT:
            return ListboxCount(d);
        case LB_GETCURSEL:
            return ListboxValid(d, d->m_nCur) ? d->m_nCur : LB_ERR;
        case LB_SETCURSEL: {
            int i = static_cast<int>(wParam);
            ListboxSelect(h, d, i);
            // Passing -1 clears the selection and still returns LB_ERR, as Win32 does.
            return ListboxValid(d, i) ? i : LB_ERR;
        }
        case LB_GETCARETINDEX:
            return ListboxValid(d, d->m_nCur) ? d->m_nCur : 0;
        case LB_SETCARETINDEX:
            if (!ListboxValid(d, static_cast<int>(wParam))) return LB_ERR;
            d->m_nCur = static_cast<int>(wParam);
            EnsureVisible(h, d, d->m_nCur);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case LB_GETSEL: {
            int i = static_cast<int>(wParam);
            if (!ListboxValid(d, i)) return LB_ERR;
            return Multi(h) ? d->m_items[static_cast<size_t>(i)].selected : i == d->m_nCur;
        }
        case LB_SETSEL: {
            if (!Multi(h)) return LB_ERR;
            // Unlike most messages here, this one carries the index in lParam and the new state in
            // wParam. An index of -1 applies to all items.
            int i = static_cast<int>(lParam);
            if (i == -1) {
                for (Item& item : d->m_items) item.selected = wParam != 0;
            } else if (ListboxValid(d, i)) {
                d->m_items[static_cast<size_t>(i)].selected = wParam != 0;
            } else {
                return LB_ERR;
            }
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        case LB_GETSELCOUNT: {
            if (!Multi(h)) return LB_ERR;
            return std::count_if(d->m_items.begin(), d->m_items.end(),
                                 [](const Item& i) { return i.selected; });
        }
        case LB_GETSELITEMS: {
            if (!Multi(h)) return LB_ERR;
            auto out = reinterpret_cast<int*>(lParam);
            int n = 0;
            // Writes indexes in ascending order and stops after wParam of them, the room in the
            // caller's array.
            for (int i = 0; i < ListboxCount(d) && n < static_cast<int>(wParam); ++i)
                if (d->m_items[static_cast<size_t>(i)].selected) {
                    if (out) out[n] = i;
                    ++n;
                }
            return n;
        }
        case LB_GETTEXT: {
            // The buffer holds LB_GETTEXTLEN + 1 characters (or a pointer's worth, without strings).
            int i = static_cast<int>(wParam);
            if (!ListboxValid(d, i) || !lParam) return LB_ERR;
            const Item& item = d->m_items[static_cast<size_t>(i)];
            if (!ListboxHasStrings(h)) {
                std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
                return sizeof item.data;
            }
            auto buf = reinterpret_cast<LPWSTR>(lParam);
            std::copy(item.text.begin(), item.text.end(), buf);
            buf[item.text.size()] = 0;
            return static_cast<LRESULT>(item.text.size());
        }
        case LB_GETTEXTLEN: {
            int i = static_cast<int>(wParam);
            if (!ListboxValid(d, i)) return LB_ERR;
            return ListboxHasStrings(h) ? static_cast<LRESULT>(d->m_items[static_cast<size_t>(i)].text.size())
                                        : static_cast<LRESULT>(sizeof(ULONG_PTR));
        }
        case LB_GETITEMDATA: {
            int i = static_cast<int>(wParam);
            return ListboxValid(d, i) ? static_cast<LRESULT>(d->m_items[static_cast<size_t>(i)].data)
                                      : LB_ERR;
        }
        case LB_SETITEMDATA: {
            int i = static_cast<int>(wParam);
            if (!ListboxValid(d, i)) return LB_ERR;
            d->m_items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(lParam);
            return 0;
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return ListboxFind(d, static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam),
                               msg == LB_FINDSTRINGEXACT, ListboxHasStrings(h));
        case LB_SELECTSTRING: {
            int i = ListboxFind(d, static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam), false,
                                ListboxHasStrings(h));
            // A failed search leaves the selection alone and returns LB_ERR. Success sends no
            // notification.
            if (i >= 0) ListboxSelect(h, d, i);
            return i;
        }
        case LB_GETTOPINDEX:
            return d->m_nTop;
        case LB_SETTOPINDEX:
            // Index 0 is accepted even in an empty list. A valid index may still end up as a lower
            // top, because SetTop keeps the last page full.
            if (!ListboxValid(d, static_cast<int>(wParam)) && wParam != 0) return LB_ERR;
            SetTop(h, d, static_cast<int>(wParam));
            return 0;
        case LB_GETITEMRECT: {
            int i = static_cast<int>(wParam);
            auto r = reinterpret_cast<RECT*>(lParam);
            // An empty list still answers for item 0, with a rectangle of the default row height
            // and no width.
            if (!r || (!ListboxValid(d, i) && !(i == 0 && ListboxCount(d) == 0))) return LB_ERR;
            *r = ListboxCount(d) ? ItemRect(h, d, i) : RECT{0, 0, 0, d->m_nHeight};
            return 1;
        }
        case LB_ITEMFROMPOINT: {
            int i = ItemAt(d, GET_Y_LPARAM(lParam));
            // The high word tells whether the point missed the items. On a miss the low word is
            // the last index, so ten items give 9 with a high word of 1; an empty list gives 0.
            return i < 0 ? MAKELONG(std::max(0, ListboxCount(d) - 1), 1) : MAKELONG(i, 0);
        }
        case LB_SETITEMHEIGHT: {
            // The lower bound also keeps a stored height from becoming 0, which HeightOf takes as
            // unset.
            int height = std::clamp(static_cast<int>(LOWORD(lParam)), 1, 255);
            // Only a list with variable heights uses the index in wParam. In the others the height
            // applies to the whole list.
            if (ListboxStyleOf(h) & LBS_OWNERDRAWVARIABLE) {
                int i = static_cast<int>(wParam);
                if (!ListboxValid(d, i)) return LB_ERR;
                d->m_items[static_cast<size_t>(i)].height = height;
            } else {
                d->m_nHeight = height;
            }
            UpdateScroll(h, d);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        case LB_GETITEMHEIGHT: {
            int i = static_cast<int>(wParam);
            if ((ListboxStyleOf(h) & LBS_OWNERDRAWVARIABLE) && ListboxValid(d, i)) return HeightOf(d, i);
            return d->m_nHeight;
        }
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
