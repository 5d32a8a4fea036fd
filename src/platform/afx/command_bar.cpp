/*
 * Puts a menu into the toolbar window as a band through the CommandBar_ calls, and takes away the
 * owning frame's own menu bar only once that has succeeded.
 */
#include "platform/afx/command_bar.h"

#include "platform/afx/frame_wnd.h"
#include "platform/afx/win_app.h"

IMPLEMENT_DYNAMIC(CCommandBar, CToolBar)

BOOL CCommandBar::InsertMenuBar(UINT nMenuID, int iButton) {
    if (!m_hWnd || nMenuID > 0xFFFF) return FALSE;
    // A bare cast would wrap, 0x10000 becoming 0; an index outside 0 to 0xFFFF is sent as 0xFFFF
    // instead.
    WORD wButton = iButton < 0 || iButton > 0xFFFF ? WORD(0xFFFF) : WORD(iButton);
    if (!::CommandBar_InsertMenubar(m_hWnd, AfxGetResourceHandle(), WORD(nMenuID), wButton)) return FALSE;
    // One menu on the screen: the frame's menu bar gives way to the band.
    CWnd* pOwner = GetOwner();
    // A child window keeps its control ID where others keep a menu, so only a non-child owner is
    // asked.
    if (pOwner && !(pOwner->GetStyle() & WS_CHILD) && ::GetMenu(pOwner->m_hWnd))
        ::SetMenu(pOwner->m_hWnd, nullptr);
    return TRUE;
}

CMenu* CCommandBar::GetMenu() const {
    return CMenu::FromHandle(::CommandBar_GetMenu(m_hWnd, 0));
}

BOOL CCommandBar::AddAdornments(DWORD dwFlags, UINT) {
    return ::CommandBar_AddAdornments(m_hWnd, dwFlags, 0);
}
