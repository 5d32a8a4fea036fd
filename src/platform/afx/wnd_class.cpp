/*
 * Registers window classes on demand. One function derives the class name from the attributes, so
 * asking again for the same attributes finds the class already made; the other takes the caller's
 * structure and name as they are. Both query GetClassInfoW before registering.
 */
#include "platform/afx/wnd_class.h"

#include <set>
#include <string>

#include "platform/afx/cstring.h"
#include "platform/afx/win_app.h"

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // The names live as long as the program, like the classes.
    static std::set<std::u16string> names;
    CString strName;
    strName.Format(u"Afx:%x:%x:%x:%x:%x",
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(AfxGetInstanceHandle())), nClassStyle,
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(hCursor)),
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(hbrBackground)),
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(hIcon)));
    // Adding to a set does not move its elements, so the returned pointer stays valid as names are
    // added; a repeated name yields the stored one.
    LPCWSTR lpszName = names.insert(std::u16string(LPCWSTR(strName))).first->c_str();
    WNDCLASSW wc{};
    if (::GetClassInfoW(AfxGetInstanceHandle(), lpszName, &wc)) return lpszName;
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = lpszName;
    ::RegisterClassW(&wc);
    return lpszName;
}

BOOL AfxRegisterClass(WNDCLASSW* lpWndClass) {
    if (!lpWndClass || !lpWndClass->lpszClassName) return FALSE;
    WNDCLASSW wc{};
    // Only the name is compared: an existing class counts as success even if its other attributes
    // differ.
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &wc)) return TRUE;
    return ::RegisterClassW(lpWndClass) != 0;
}
