// Menus as data: creation, loading from the program's menu tables, items and their states.
#include "platform/win/menu.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// Owns the menus; a handle is just a key into the map. A MenuObj stays at its address while other
// menus come and go, since the map holds pointers to them.
struct MenuTable {
    std::map<HMENU, std::unique_ptr<MenuObj>> m_menus;
    uintptr_t m_nNext = 0x20000;
};

MenuTable& Menus() {
    static MenuTable table;
    return table;
}

HMENU NewMenu(bool popup) {
    MenuTable& t = Menus();
    // Stepped before use, so the first menu gets 0x20004. Values are not handed out again, and the
    // handle of a destroyed menu stays unknown.
    t.m_nNext += 4;
    HMENU h = reinterpret_cast<HMENU>(t.m_nNext);
    auto m = std::make_unique<MenuObj>();
    m->m_bPopup = popup;
    t.m_menus.emplace(h, std::move(m));
    return h;
}

// The menu and index of an item by position, or by command anywhere in the tree.
bool MenuFindItem(HMENU menu, UINT item, UINT flags, MenuObj** owner, size_t* index, int depth = 0) {
    MenuObj* m = MenuFromHandle(menu);
    // The depth limit ends the search should submenus form a loop.
    if (!m || depth > 32) return false;
    if (flags & MF_BYPOSITION) {
        if (item >= m->m_items.size()) return false;
        *owner = m;
        *index = item;
        return true;
    }
    for (size_t i = 0; i < m->m_items.size(); ++i) {
        const MenuItem& it = m->m_items[i];
        // A popup item does not match by its own id, which is a handle value and not a command.
        // Its contents are searched before the items after it, and the first match wins.
        if (!(it.m_nFlags & MF_POPUP) && !(it.m_nFlags & MF_SEPARATOR) && it.m_nId == item) {
            *owner = m;
            *index = i;
            return true;
        }
        if (it.m_hSub && MenuFindItem(it.m_hSub, item, flags, owner, index, depth + 1)) return true;
    }
    return false;
}

// Builds the item apart from the menu and writes it out only on success, so a failed insert or
// change leaves the menu as it was. With MF_POPUP, idNew is the handle of a submenu that must be
// live.
bool MakeItem(UINT flags, UINT_PTR idNew, LPCWSTR text, MenuItem* out) {
    MenuItem item;
    item.m_nFlags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) {
        HMENU sub = reinterpret_cast<HMENU>(idNew);
        if (!MenuFromHandle(sub)) return false;
        item.m_hSub = sub;
        item.m_nId = idNew;
    } else {
        item.m_nId = idNew;
    }
    // With MF_BITMAP or MF_OWNERDRAW the argument carries a bitmap handle or application data,
    // which must not be read as a string.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) item.m_strText = text;
    *out = std::move(item);
    return true;
}

// Builds one level of a menu template; idx moves past what it used. False on a malformed table.
bool ParseLevel(const ResMenu& res, size_t& idx, HMENU menu, int depth) {
    if (depth > 16) return false;
    while (idx < res.count) {
        // The record is consumed first, so a popup's recursive call starts at the popup's first
        // item. For the records File (popup), Open, Exit (MF_END), Help (MF_END), that call takes
        // records 1 and 2 and returns with idx 3, where Help ends the top level.
        const ResMenuItem& r = res.items[idx++];
        UINT flags = r.flags & ~MF_END;
        MenuItem item;
        item.m_nFlags = flags;
        item.m_nId = r.id;
        if (r.text && !(flags & MF_SEPARATOR)) item.m_strText = r.text;
        if (flags & MF_POPUP) {
            item.m_hSub = NewMenu(true);
            item.m_nId = reinterpret_cast<UINT_PTR>(item.m_hSub);
            // Attached before its contents are parsed: when a deeper level fails, destroying the
            // top menu then reaches the submenus built so far.
            MenuFromHandle(menu)->m_items.push_back(item);
            if (!ParseLevel(res, idx, item.m_hSub, depth + 1)) return false;
        } else {
            MenuFromHandle(menu)->m_items.push_back(item);
        }
        if (r.flags & MF_END) return true;
    }
    // Only the top level may end with the table.
    return depth == 0;
}

}  // namespace

MenuObj* MenuFromHandle(HMENU menu) {
    if (!menu) return nullptr;
    auto& menus = Menus().m_menus;
    auto it = menus.find(menu);
    // The table keeps ownership. The pointer is dead once DestroyMenu drops the entry, so look the
    // handle up again after calls that may do that.
    return it == menus.end() ? nullptr : it->second.get();
}

// For "&Save && Close\tCtrl+S" the label is "Save & Close", the mnemonic S and the accelerator
// text "Ctrl+S". The first marked character becomes the mnemonic; accel and mnemonic may be null.
std::u16string MenuItemLabel(const std::u16string& text, std::u16string* accel, WCHAR* mnemonic) {
    std::u16string label;
    if (mnemonic) *mnemonic = 0;
    size_t tab = text.find(u'\t');
    // Without a tab, tab is npos, the largest size_t, and min falls back to the length of the
    // text.
    for (size_t i = 0; i < std::min(tab, text.size()); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && mnemonic && !*mnemonic) *mnemonic = text[i];
        }
        label += text[i];
    }
    if (accel) *accel = tab == std::u16string::npos ? u"" : text.substr(tab + 1);
    return label;
}

HMENU CreateMenu() {
    return NewMenu(false);
}
HMENU CreatePopupMenu() {
    return NewMenu(true);
}

HMENU LoadMenuW(HINSTANCE, LPCWSTR name) {
    // Menus are found by number only; a name given as a string fails here.
    if (!IS_INTRESOURCE(name)) return nullptr;
    const ResMenu* res = FindResourceMenu(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    if (!res || !res->items) return nullptr;
    HMENU menu = NewMenu(false);
    size_t idx = 0;
    if (!ParseLevel(*res, idx, menu, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

BOOL DestroyMenu(HMENU menu) {
    auto& menus = Menus().m_menus;
    auto it = menus.find(menu);
    if (it == menus.end()) return FALSE;
    std::unique_ptr<MenuObj> m = std::move(it->second);
    // The entry goes before the submenus do, so a tree that leads back to this menu finds the
    // handle gone and the recursion ends. The local pointer keeps the items alive for the loop.
    menus.erase(it);
    for (const MenuItem& item : m->m_items)
        if (item.m_hSub) DestroyMenu(item.m_hSub);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return MenuFromHandle(menu) ? TRUE : FALSE;
}

HMENU GetSubMenu(HMENU menu, int pos) {
    MenuObj* m = MenuFromHandle(menu);
    if (!m || pos < 0 || static_cast<size_t>(pos) >= m->m_items.size()) return nullptr;
    return m->m_items[static_cast<size_t>(pos)].m_hSub;
}

int GetMenuItemCount(HMENU menu) {
    MenuObj* m = MenuFromHandle(menu);
    return m ? static_cast<int>(m->m_items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
    MenuObj* m = MenuFromHandle(menu);
    if (!m || pos < 0 || static_cast<size_t>(pos) >= m->m_items.size()) return static_cast<UINT>(-1);
    const MenuItem& item = m->m_items[static_cast<size_t>(pos)];
    // An item with a submenu has a handle value as its id, so it reports -1, the same as a
    // position out of range.
    return item.m_hSub ? static_cast<UINT>(-1) : static_cast<UINT>(item.m_nId);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuObj* owner;
    size_t i;
    if (!MenuFindItem(menu, item, flags, &owner, &i)) return static_cast<UINT>(-1);
    const MenuItem& it = owner->m_items[i];
    UINT state = it.m_nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_HILITE);
    // The submenu's item count goes into the bits from 8 up: a plain popup item over three items
    // gives 0x310.
    if (it.m_hSub) state |= static_cast<UINT>(GetMenuItemCount(it.m_hSub)) << 8;
    return state;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buf, int cchMax, UINT flags) {
    MenuObj* owner;
    size_t i;
    if (!MenuFindItem(menu, item, flags, &owner, &i)) return 0;
    const std::u16string& text = owner->m_items[i].m_strText;
    // Without a buffer the result is the full length, to which a caller adds one for the
    // terminator.
    if (!buf || cchMax <= 0) return static_cast<int>(text.size());
    // One place is kept for the terminator: with cchMax 4, "Open" is copied as "Ope" and 3 is
    // returned.
    int n = std::min<int>(static_cast<int>(text.size()), cchMax - 1);
    std::copy_n(text.begin(), n, buf);
    buf[n] = 0;
    return n;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNew, LPCWSTR text) {
    MenuObj* m = MenuFromHandle(menu);
    if (!m) return FALSE;
    MenuItem item;
    if (!MakeItem(flags, idNew, text, &item)) return FALSE;
    MenuObj* owner = m;
    size_t index = m->m_items.size();
    if (position != static_cast<UINT>(-1)) {
        size_t found;
        // The new item goes before the one found, which for a command may lie in a submenu. A
        // position past the end leaves index at the end: position 5 in a menu of three items
        // appends. An unknown command fails.
        if (MenuFindItem(menu, position, flags, &owner, &found))
            index = found;
        else if (!(flags & MF_BYPOSITION))
            return FALSE;
    }
    owner->m_items.insert(owner->m_items.begin() + static_cast<ptrdiff_t>(index), std::move(item));
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNew, LPCWSTR text) {
    return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idNew, text);
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNew, LPCWSTR text) {
    MenuObj* owner;
    size_t i;
    if (!MenuFindItem(menu, position, flags, &owner, &i)) return FALSE;
    MenuItem item;
    if (!MakeItem(flags, idNew, text, &item)) return FALSE;
    // Read before the assignment overwrites it, for the comparison below; an item given the same
    // submenu again keeps it.
    HMENU oldSub = owner->m_items[i].m_hSub;
    owner->m_items[i] = std::move(item);
    // A submenu that the item no longer holds goes away with the old item.
    if (oldSub && oldSub != owner->m_items[i].m_hSub) DestroyMenu(oldSub);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    MenuObj* owner;
    size_t i;
    if (!MenuFindItem(menu, position, flags, &owner, &i)) return FALSE;
    // Only detaches: a submenu of the item stays in the table and its handle remains usable,
    // whereas DeleteMenu destroys it.
    owner->m_items.erase(owner->m_items.begin() + static_cast<ptrdiff_t>(i));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    MenuObj* owner;
    size_t i;
    if (!MenuFindItem(menu, position, flags, &owner, &i)) return FALSE;
    HMENU sub = owner->m_items[i].m_hSub;
    owner->m_items.erase(owner->m_items.begin() + static_cast<ptrdiff_t>(i));
    if (sub) DestroyMenu(sub);
    return TRUE;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    MenuObj* owner;
    size_t i;
    if (!MenuFindItem(menu, item, enable, &owner, &i)) return static_cast<UINT>(-1);
    UINT& f = owner->m_items[i].m_nFlags;
    UINT prev = f & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which has neither, clears them. The same
    // argument also told the search whether item is a position.
    f = (f & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return prev;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    MenuObj* owner;
    size_t i;
    if (!MenuFindItem(menu, item, check, &owner, &i)) return static_cast<DWORD>(-1);
    UINT& f = owner->m_items[i].m_nFlags;
    DWORD prev = f & MF_CHECKED;
    f = (f & ~MF_CHECKED) | (check & MF_CHECKED);
    return prev;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    MenuObj* m = MenuFromHandle(menu);
    if (!m) return FALSE;
    bool found = false;
    for (size_t i = 0; i < m->m_items.size(); ++i) {
        MenuItem& it = m->m_items[i];
        UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : static_cast<UINT>(it.m_nId);
        // Covers this menu alone, not its submenus. With the range 100 to 102 and check 101, items
        // 100 and 102 lose their mark and 101 gets it. A check outside the range clears the whole
        // range and returns FALSE.
        if (key < first || key > last || it.m_hSub) continue;
        if (key == check) {
            it.m_nFlags |= MF_CHECKED;
            found = true;
        } else {
            it.m_nFlags &= ~MF_CHECKED;
        }
    }
    return found ? TRUE : FALSE;
}

HMENU GetMenu(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    return w && !(w->m_dwStyle & WS_CHILD) ? w->m_hMenu : nullptr;
}

BOOL SetMenu(HWND hWnd, HMENU menu) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || (w->m_dwStyle & WS_CHILD) || (menu && !IsMenu(menu))) return FALSE;
    // Taken before the change so that the outer rectangle stays put while the client area gives or
    // gains the bar's height. The previous menu is not destroyed.
    RECT r = w->m_rcWindow;
    w->m_hMenu = menu;
    // The client area changes size: the frame is laid out again.
    SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT c;
    GetClientRect(hWnd, &c);
    SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    return TRUE;
}

BOOL DrawMenuBar(HWND hWnd) {
    if (!GetMenu(hWnd)) return FALSE;
    WndPaintNonClient(hWnd);
    return TRUE;
}

void MenuResetForTests() {
    // Menus belong to the program, not to windows: they survive, as on the device.
}
