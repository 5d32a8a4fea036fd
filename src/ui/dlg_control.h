// The object that a custom control's class procedure attached to a dialog item: dialogs reach
// their numeric edits and pickers through the item's window.
#pragma once

#include "platform/afx/wnd.h"

// The item's window class must be the control's (the template says so); nullptr when the item is
// missing or no object is attached to it.
template <class T>
T* GetDlgControl(const CWnd* pDlg, int nID) {
    HWND hItem = ::GetDlgItem(pDlg->m_hWnd, nID);
    return hItem ? static_cast<T*>(CWnd::FromHandlePermanent(hItem)) : nullptr;
}
