// The window procedure and registration shared by the program's control classes: each class is a
// global copy of a system class whose windows get their own object from WM_CREATE to WM_DESTROY.
#pragma once

#include <type_traits>

#include "platform/afx/wnd.h"
#include "platform/afx/wnd_class.h"

// Copies the system class lpszBase as lpszName (CS_GLOBALCLASS) with pfnProc; *ppfnBase keeps the
// system class's procedure. FALSE when the system class is unknown or the class cannot be made.
inline BOOL RegisterControlClass(HINSTANCE hInstance, LPCWSTR lpszBase, LPCWSTR lpszName, WNDPROC pfnProc,
                                 WNDPROC* ppfnBase) {
    WNDCLASSW wc{};
    if (!::GetClassInfoW(nullptr, lpszBase, &wc)) return FALSE;
    *ppfnBase = wc.lpfnWndProc;
    wc.style |= CS_GLOBALCLASS;
    wc.hInstance = hInstance;
    wc.lpfnWndProc = pfnProc;
    wc.lpszClassName = lpszName;
    wc.lpszMenuName = nullptr;
    return AfxRegisterClass(&wc);
}

// The body of a control class's procedure. WM_CREATE makes a TControl, attaches it and runs its
// OnCreateControl, which passes WM_CREATE on itself (it comes back here with the object made and goes
// to pfnBase); WM_DESTROY detaches and deletes the object. Everything else goes to pfnBase.
template <class TControl>
LRESULT ControlClassProc(WNDPROC pfnBase, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE && !CWnd::FromHandlePermanent(hWnd)) {
        auto* pControl = new TControl;
        if constexpr (requires { pControl->SetCreatedByClass(TRUE); }) pControl->SetCreatedByClass(TRUE);
        pControl->SubclassWindow(hWnd);
        return pControl->OnCreateControl(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    if (message == WM_DESTROY) {
        if (auto* pControl = dynamic_cast<TControl*>(CWnd::FromHandlePermanent(hWnd))) {
            pControl->UnsubclassWindow();
            delete pControl;
        }
    }
    return ::CallWindowProcW(pfnBase, hWnd, message, wParam, lParam);
}
