// CCommandBar: the toolbar that carries a frame's menu as its menu band, and may carry buttons too.
#pragma once

#include "platform/afx/toolbar.h"

class CCommandBar : public CToolBar {
    DECLARE_DYNAMIC(CCommandBar)
  public:
    CCommandBar() = default;

    // Shows menu nMenuID as the menu band, before button iButton (past the last: at the end); the
    // popups open under their items and their commands go to the frame. The band replaces the
    // frame's own menu bar. FALSE, adding nothing, when there is no such menu.
    BOOL InsertMenuBar(UINT nMenuID, int iButton = 0);
    // The menu band's menu (a temporary object), or null.
    CMenu* GetMenu() const;
    // A handheld's close, help and OK buttons: a desktop frame has its own, so nothing is added.
    BOOL AddAdornments(DWORD dwFlags = 0, UINT nID = 0);
};
