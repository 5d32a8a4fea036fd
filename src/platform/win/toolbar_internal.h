// The state of a toolbar window, shared by the toolbar and the command bar functions. Internal.
#pragma once

#include <string>
#include <vector>

#include "platform/win/bars.h"

struct ToolbarButton {
    TBBUTTON m_button{};
    std::u16string m_strText;  // menu band items only
    int m_nMenuItem = -1;      // the top-level menu item this button opens, or -1
    RECT m_rc{};               // client coordinates; empty while hidden
};

struct Toolbar {
    HWND m_hWnd = nullptr;
    HWND m_hNotify = nullptr;  // receives WM_COMMAND; the parent at creation
    std::vector<ToolbarButton> m_buttons;
    SIZE m_sizeImage{16, 15};
    SIZE m_sizeButton{23, 22};
    HBITMAP m_hImages = nullptr;  // the images side by side, owned
    int m_nImages = 0;
    HMENU m_hMenu = nullptr;  // the menu band's menu, owned
    int m_nPressed = -1;      // the button held down by the pointer
    bool m_bPressedInside = false;
    int m_nMenuOpen = -1;  // the menu band button whose popup is open
};

// The toolbar of a window of the toolbar class, or null.
Toolbar* ToolbarFromHandle(HWND hWnd);
// Lays the buttons out again and repaints.
void ToolbarLayout(Toolbar& tb);
// Opens the popup of a menu band button and tracks the menu until it closes.
void ToolbarTrackMenu(HWND hWnd, int index);
void ToolbarRegisterClass();
