// The dialog manager's keyboard: tab order, groups, the default button, Enter, Escape and mnemonics.
#include <algorithm>
#include <cwctype>

#include "platform/win/dialog_internal.h"

namespace {

// A container is never listed itself: its children take its place, or are all left out while it is
// hidden or disabled. Other controls are listed whatever their state, so callers test Reachable.
void Collect(HWND parent, std::vector<HWND>& out) {
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            if (IsWindowVisible(h) && IsWindowEnabled(h)) Collect(h, out);
            continue;
        }
        out.push_back(h);
    }
}

// A disabled parent blocks the controls inside it. The climb ends at the first window without
// WS_CHILD, whose own enabled state is not tested unless it is h itself.
bool Reachable(HWND h) {
    if (!IsWindowVisible(h)) return false;
    for (HWND p = h; p && (GetWindowLongPtrW(p, GWL_STYLE) & WS_CHILD); p = GetParent(p))
        if (!IsWindowEnabled(p)) return false;
    return IsWindowEnabled(h) != FALSE;
}

LONG_PTR KeysStyleOf(HWND h) {
    return GetWindowLongPtrW(h, GWL_STYLE);
}

// With a message, the control can answer for that particular key; without one it gives its general
// code.
UINT KeysDlgCode(HWND h, const MSG* msg = nullptr) {
    return static_cast<UINT>(
        SendMessageW(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButton(UINT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void SendCommand(HWND to, int id, HWND ctl) {
    SendMessageW(to, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

// The control anywhere in the dialog with that id.
HWND KeysFindItem(HWND hDlg, int id) {
    // Direct children come first, so they win over a control with the same id inside a nested
    // page.
    if (HWND h = GetDlgItem(hDlg, id)) return h;
    for (HWND h : DlgItems(hDlg))
        if (GetDlgCtrlID(h) == id) return h;
    return nullptr;
}

// A focused push button takes Enter ahead of the default one. Commands go to the button's parent,
// which may be a nested page instead of hDlg.
void PressEnter(HWND hDlg, HWND item) {
    if (item && IsPushButton(KeysDlgCode(item)) && Reachable(item)) {
        SendCommand(GetParent(item), GetDlgCtrlID(item), item);
        return;
    }
    LRESULT def = SendMessageW(hDlg, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND button = KeysFindItem(hDlg, id);
    // A disabled default button swallows Enter with a beep, whereas an id with no button at all is
    // still sent as a command.
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendCommand(button ? GetParent(button) : hDlg, id, button);
}

void PressEscape(HWND hDlg) {
    HWND button = KeysFindItem(hDlg, IDCANCEL);
    if (button && !IsWindowEnabled(button)) return;
    SendCommand(button ? GetParent(button) : hDlg, IDCANCEL, button);
}

WCHAR KeysFold(WCHAR c) {
    return static_cast<WCHAR>(std::towupper(static_cast<wint_t>(c)));
}

// Only the first single ampersand counts, and a doubled one is a literal character: "Save &&
// E&xit" answers to X. An ampersand at the very end names nothing.
bool HasMnemonic(HWND h, WCHAR key) {
    const std::u16string& text = CtlText(h);
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'&') {
            if (text[i + 1] == u'&') {
                ++i;
                continue;
            }
            return KeysFold(text[i + 1]) == key;
        }
    return false;
}

// The control named by the mnemonic, searching on from the focus so that a repeated key goes round.
bool Mnemonic(HWND hDlg, HWND item, WCHAR ch) {
    WCHAR key = KeysFold(ch);
    std::vector<HWND> items = DlgItems(hDlg);
    if (items.empty()) return false;
    size_t start = 0;
    auto at = std::find(items.begin(), items.end(), item);
    // Starts just after the focused item and reaches that item last: with 5 items and the focus on
    // 3, the order is 4, 0, 1, 2, 3. Without a focused item it starts at 0.
    if (at != items.end()) start = static_cast<size_t>(at - items.begin()) + 1;
    for (size_t k = 0; k < items.size(); ++k) {
        HWND h = items[(start + k) % items.size()];
        if (!Reachable(h) || !HasMnemonic(h, key)) continue;
        UINT code = KeysDlgCode(h);
        if (code & DLGC_STATIC) {
            // With SS_NOPREFIX the ampersand is plain text, so the search goes on.
            if (KeysStyleOf(h) & SS_NOPREFIX) continue;
            // A label gives the focus to the control after it.
            HWND next = GetNextDlgTabItem(hDlg, h, FALSE);
            if (next) DlgSetFocus(hDlg, next);
            return true;
        }
        // A push button is activated without moving the focus. Check boxes and radio buttons,
        // further down, get the focus first and are then clicked.
        if (IsPushButton(code)) {
            SendCommand(GetParent(h), GetDlgCtrlID(h), h);
            return true;
        }
        DlgSetFocus(hDlg, h);
        if (code & DLGC_BUTTON) SendMessageW(h, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

bool IsAutoRadio(HWND h) {
    return (KeysDlgCode(h) & DLGC_RADIOBUTTON) && (KeysStyleOf(h) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

}  // namespace

std::vector<HWND> DlgItems(HWND hDlg) {
    std::vector<HWND> out;
    Collect(hDlg, out);
    return out;
}

// Climbs from a window inside a composite control, such as the edit of a combo box, to the listed
// control that holds it.
HWND DlgItemOf(HWND hDlg, HWND hWnd) {
    if (!hWnd || hWnd == hDlg) return nullptr;
    std::vector<HWND> items = DlgItems(hDlg);
    for (HWND h = hWnd; h && h != hDlg; h = GetParent(h))
        if (std::find(items.begin(), items.end(), h) != items.end()) return h;
    return nullptr;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL previous) {
    std::vector<HWND> items = DlgItems(hDlg);
    int n = static_cast<int>(items.size());
    if (n == 0) return nullptr;
    HWND cur = DlgItemOf(hDlg, hCtl);
    int at = -1;
    if (cur) at = static_cast<int>(std::find(items.begin(), items.end(), cur) - items.begin());
    int step = previous ? -1 : 1;
    // Without a current item, the first step lands on item 0 going forward or on n - 1 going back.
    int i = at < 0 ? (previous ? n : -1) : at;
    for (int k = 0; k < n; ++k) {
        // Adding n keeps the index from going negative: stepping back from 0 among 4 items gives
        // 3. After n steps the current item itself has been tried.
        i = ((i + step) % n + n) % n;
        HWND h = items[static_cast<size_t>(i)];
        if ((KeysStyleOf(h) & WS_TABSTOP) && Reachable(h)) return h;
    }
    return cur;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL previous) {
    std::vector<HWND> items = DlgItems(hDlg);
    HWND cur = DlgItemOf(hDlg, hCtl);
    auto it = std::find(items.begin(), items.end(), cur);
    if (it == items.end()) return nullptr;
    int at = static_cast<int>(it - items.begin());
    // The group runs from the nearest WS_GROUP item at or before this one up to the item before
    // the next WS_GROUP. With the style on items 1 and 4, item 2 belongs to 1 through 3, and going
    // forward from 3 wraps to 1.
    int first = at, last = at;
    while (first > 0 && !(KeysStyleOf(items[static_cast<size_t>(first)]) & WS_GROUP)) --first;
    while (last + 1 < static_cast<int>(items.size()) &&
           !(KeysStyleOf(items[static_cast<size_t>(last + 1)]) & WS_GROUP))
        ++last;
    int n = last - first + 1;
    int i = at - first;
    for (int k = 1; k < n; ++k) {
        int j = ((i + (previous ? -k : k)) % n + n) % n;
        HWND h = items[static_cast<size_t>(first + j)];
        if (Reachable(h)) return h;
    }
    return cur;
}

// Changes only the buttons' look; m_nDefId stays, so the default button gets its look back once
// the focus leaves the other push buttons.
void DlgShowDefault(HWND hDlg, HWND focusItem) {
    DlgData* d = DlgDataOf(hDlg);
    if (!d) return;
    HWND def = nullptr;
    if (focusItem && IsPushButton(KeysDlgCode(focusItem))) def = focusItem;
    if (!def) def = KeysFindItem(hDlg, d->m_nDefId);
    for (HWND h : DlgItems(hDlg)) {
        UINT code = KeysDlgCode(h);
        if (!IsPushButton(code)) continue;
        bool want = h == def;
        bool has = (code & DLGC_DEFPUSHBUTTON) != 0;
        // Sent only when the look differs, which avoids needless redrawing.
        if (want != has) SendMessageW(h, BM_SETSTYLE, want ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// An edit's text is selected before it gets the focus. The control is then remembered for the next
// activation, and the default look is worked out last from its listed item.
void DlgSetFocus(HWND hDlg, HWND hCtl) {
    if (!hCtl || !IsWindow(hCtl)) return;
    UINT code = KeysDlgCode(hCtl);
    if (code & DLGC_HASSETSEL) SendMessageW(hCtl, EM_SETSEL, 0, -1);
    SetFocus(hCtl);
    if (DlgData* d = DlgDataOf(hDlg)) d->m_hSavedFocus = hCtl;
    DlgShowDefault(hDlg, DlgItemOf(hDlg, hCtl));
}

void DlgOnButtonFocus(HWND hButton) {
    HWND hDlg = DlgTopOf(GetParent(hButton));
    if (hDlg) DlgShowDefault(hDlg, DlgItemOf(hDlg, hButton));
}

BOOL IsDialogMessageW(HWND hDlg, LPMSG msg) {
    if (!msg || !IsWindow(hDlg) || !msg->hwnd) return FALSE;
    if (msg->hwnd != hDlg && !IsChild(hDlg, msg->hwnd)) return FALSE;
    HWND item = DlgItemOf(hDlg, msg->hwnd);
    switch (msg->message) {
        case WM_KEYDOWN: {
            UINT code = KeysDlgCode(msg->hwnd, msg);
            // Leaving the switch sends the message through normal translation and dispatch below,
            // so a control that claims the key receives it.
            if (code & DLGC_WANTMESSAGE) break;
            switch (msg->wParam) {
                case VK_TAB:
                    if (code & DLGC_WANTTAB) break;
                    DlgSetFocus(hDlg, GetNextDlgTabItem(hDlg, item, GetKeyState(VK_SHIFT) < 0));
                    return TRUE;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if ((code & DLGC_WANTARROWS) || !item) break;
                    bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    HWND next = GetNextDlgGroupItem(hDlg, item, back);
                    // When the group has no other reachable item the key is still used up, and
                    // nothing changes.
                    if (next && next != item) {
                        DlgSetFocus(hDlg, next);
                        // The click makes the selection follow the arrow keys.
                        if (IsAutoRadio(next)) SendMessageW(next, BM_CLICK, 0, 0);
                    }
                    return TRUE;
                }
                case VK_RETURN:
                    PressEnter(hDlg, item);
                    return TRUE;
                case VK_ESCAPE:
                    PressEscape(hDlg);
                    return TRUE;
            }
            break;
        }
        case WM_CHAR: {
            UINT code = KeysDlgCode(msg->hwnd, msg);
            if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
            // Tab, Enter and Escape were taken as keys already.
            if (msg->wParam < u' ') return TRUE;
            if (!Mnemonic(hDlg, item, static_cast<WCHAR>(msg->wParam))) MessageBeep(0);
            return TRUE;
        }
        case WM_SYSCHAR:
            // Unlike WM_CHAR, an unmatched Alt key makes no beep here and is dispatched, so that
            // default processing such as menus can still use it.
            if (Mnemonic(hDlg, item, static_cast<WCHAR>(msg->wParam))) return TRUE;
            break;
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
