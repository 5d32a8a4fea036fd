// The menu objects behind HMENUs. Internal to the platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/user_defs.h"

struct MenuItem {
    UINT m_nFlags = 0;  // MF_* state and kind bits, never MF_BYPOSITION or MF_END
    UINT_PTR m_nId = 0;
    std::u16string m_strText;
    HMENU m_hSub = nullptr;
};

struct MenuObj {
    bool m_bPopup = false;
    std::vector<MenuItem> m_items;
};

// The live menu of a handle, or null.
MenuObj* MenuFromHandle(HMENU menu);

// Text of an item as drawn: the mnemonic marks taken out; the part after a tab apart.
std::u16string MenuItemLabel(const std::u16string& text, std::u16string* accel, WCHAR* mnemonic);

// Tracks the popups of a row of top-level menu items shown on the screen (a window's menu bar, a
// command bar's menu band), starting with the popup of item; items holds their screen rectangles.
// The owner gets the menu-loop messages, WM_INITMENUPOPUP and the chosen WM_COMMAND (posted).
// onOpen, when given, hears the index of each item whose popup opens, and -1 at the end.
void MenuRowTrack(HWND hOwner, HMENU menu, const std::vector<RECT>& items, int item,
                  const std::function<void(int)>& onOpen);
