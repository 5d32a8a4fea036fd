// Command bars: toolbars whose menu band shows a menu's top-level items as text buttons and opens
// their popups with the window layer's own popup tracking.
#include "platform/win/menu.h"
#include "platform/win/toolbar_internal.h"
#include "platform/win/user.h"

// Builds toolbars that serve as command bars and shows a menu's top-level items on them as
// buttons. CommandBar_InsertMenubar ties each new button to its item through m_nMenuItem.
// ToolbarTrackMenu uses those ties to give MenuRowTrack the buttons' screen rectangles, and its
// callback notes the open button in m_nMenuOpen and repaints the bar.
HWND CommandBar_Create(HINSTANCE hInst, HWND hwndParent, int idCmdBar) {
    RegisterBarClasses();
    // Across the top of the parent, one button high.
    RECT rc{};
    GetClientRect(hwndParent, &rc);
    HWND hWnd =
        CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE, 0, 0,
                        rc.right - rc.left, 0, hwndParent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(idCmdBar)), hInst, nullptr);
    // The bar is created with height 0 and sized here, since the button height is read from the
    // toolbar that creation sets up.
    if (Toolbar* tb = ToolbarFromHandle(hWnd))
        SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, tb->m_sizeButton.cy, SWP_NOMOVE | SWP_NOZORDER);
    return hWnd;
}

BOOL CommandBar_InsertMenubar(HWND hwndCB, HINSTANCE hInst, WORD idMenu, WORD iButton) {
    Toolbar* tb = ToolbarFromHandle(hwndCB);
    // A bar takes one menu; a second call fails and leaves the first in place.
    if (!tb || tb->m_hMenu) return FALSE;
    HMENU menu = LoadMenuW(hInst, MAKEINTRESOURCEW(idMenu));
    MenuObj* m = MenuFromHandle(menu);
    if (!m) return FALSE;
    tb->m_hMenu = menu;
    // A position past the end appends. Item i goes in at at + i, which keeps the menu's order:
    // three items inserted at 2 become buttons 2, 3 and 4.
    size_t at = std::min<size_t>(iButton, tb->m_buttons.size());
    for (size_t i = 0; i < m->m_items.size(); ++i) {
        const MenuItem& item = m->m_items[i];
        ToolbarButton b;
        b.m_button.iBitmap = -2;
        b.m_button.fsStyle = TBSTYLE_AUTOSIZE | TBSTYLE_DROPDOWN;
        b.m_button.fsState = (item.m_nFlags & (MF_GRAYED | MF_DISABLED)) ? 0 : TBSTATE_ENABLED;
        b.m_strText = MenuItemLabel(item.m_strText, nullptr, nullptr);
        b.m_nMenuItem = static_cast<int>(i);
        tb->m_buttons.insert(tb->m_buttons.begin() + static_cast<std::ptrdiff_t>(at + i), b);
    }
    ToolbarLayout(*tb);
    return TRUE;
}

HMENU CommandBar_GetMenu(HWND hwndCB, WORD) {
    Toolbar* tb = ToolbarFromHandle(hwndCB);
    return tb ? tb->m_hMenu : nullptr;
}

BOOL CommandBar_AddAdornments(HWND hwndCB, DWORD, DWORD) {
    return ToolbarFromHandle(hwndCB) != nullptr;
}

BOOL CommandBands_AddAdornments(HWND hwndCmdBands, HINSTANCE, DWORD, LPREBARBANDINFOW) {
    return IsWindow(hwndCmdBands);
}

void ToolbarTrackMenu(HWND hWnd, int index) {
    Toolbar* tb = ToolbarFromHandle(hWnd);
    if (!tb || !tb->m_hMenu) return;
    // The row: the menu band's buttons on the screen, in the menu's order.
    std::vector<RECT> items;
    // Stays -1 when index names no menu button.
    int item = -1;
    for (size_t i = 0; i < tb->m_buttons.size(); ++i) {
        const ToolbarButton& b = tb->m_buttons[i];
        if (b.m_nMenuItem < 0) continue;
        RECT r = b.m_rc;
        MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        // Rectangles are filed by menu item, not by button position, since other buttons may stand
        // before or between them.
        if (static_cast<size_t>(b.m_nMenuItem) >= items.size())
            items.resize(static_cast<size_t>(b.m_nMenuItem) + 1);
        items[static_cast<size_t>(b.m_nMenuItem)] = r;
        if (static_cast<int>(i) == index) item = b.m_nMenuItem;
    }
    HMENU menu = tb->m_hMenu;
    HWND owner = tb->m_hNotify;
    // Captures the handle and looks the toolbar up on each call, so a bar destroyed while its menu
    // is open is not touched.
    auto onOpen = [hWnd](int open) {
        Toolbar* t = ToolbarFromHandle(hWnd);
        if (!t) return;
        // Cleared first, so a negative open leaves no button marked.
        t->m_nMenuOpen = -1;
        for (size_t i = 0; i < t->m_buttons.size(); ++i)
            if (open >= 0 && t->m_buttons[i].m_nMenuItem == open) t->m_nMenuOpen = static_cast<int>(i);
        InvalidateRect(hWnd, nullptr, TRUE);
        UpdateWindow(hWnd);
    };
    MenuRowTrack(owner, menu, items, item, onOpen);
}
