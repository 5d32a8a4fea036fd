// The object that a custom control's class procedure attached to a dialog item: dialogs reach
// their numeric edits and pickers through the item's window.
#pragma once

#include "platform/afx/wnd.h"

// The item's window class should be the control's (the template says so); nullptr when the item
// is missing, no object is attached to it or the object is not a T.
template <class T>
T* GetDlgControl(const CWnd* pDlg, int nID) {
    HWND hItem = ::GetDlgItem(pDlg->m_hWnd, nID);
    return hItem ? dynamic_cast<T*>(CWnd::FromHandlePermanent(hItem)) : nullptr;
}
