// The window API: windows, messages, input, painting, caret, timers, cursors, menus and
// accelerators. Everything runs on the one UI thread.
#pragma once

#include "platform/win/gdi.h"
#include "platform/win/msgbox.h"
#include "platform/win/user_defs.h"

// Classes.
ATOM RegisterClassW(const WNDCLASSW* wc);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
// ToolbarRegisterClass uses the result to tell whether its class already exists.
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSW out);
int GetClassNameW(HWND hWnd, LPWSTR buf, int cchMax);
DWORD GetClassLongW(HWND hWnd, int index);

// Windows and the window tree.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx,
                     int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// The same as CreateWindowExW with no extended style.
inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx, int cy,
                          HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowExW(0, className, windowName, style, x, y, cx, cy, parent, menu, instance, param);
}
// The toolbar frees its record on the WM_NCDESTROY this brings, so a Toolbar pointer must not be
// used after it.
BOOL DestroyWindow(HWND hWnd);
// SendClick asks this before sending, since a stored handle can outlive its window.
BOOL IsWindow(HWND hWnd);
BOOL IsChild(HWND parent, HWND hWnd);
HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWnd, HWND newParent);
HWND GetWindow(HWND hWnd, UINT cmd);
HWND GetTopWindow(HWND hWnd);
HWND GetDesktopWindow();
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hWnd);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);

BOOL ShowWindow(HWND hWnd, int cmd);
BOOL IsWindowVisible(HWND hWnd);
BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL repaint);
BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hWnd);
BOOL GetClientRect(HWND hWnd, LPRECT out);
BOOL GetWindowRect(HWND hWnd, LPRECT out);
BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle);
BOOL ClientToScreen(HWND hWnd, LPPOINT pt);
BOOL ScreenToClient(HWND hWnd, LPPOINT pt);
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND parent, POINT pt);
int GetSystemMetrics(int index);

// The value is pointer-sized, so addresses must go through this pair and not the LONG versions
// below.
LONG_PTR GetWindowLongPtrW(HWND hWnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int index, LONG_PTR value);
// Keeps only the low 32 bits, which is enough for style flags but cuts a 64-bit pointer.
inline LONG GetWindowLongW(HWND hWnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(hWnd, index));
}
// The value is sign-extended on its way in, so -1 sets all 64 bits on a 64-bit build; the previous
// value comes back cut to 32 bits.
inline LONG SetWindowLongW(HWND hWnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(hWnd, index, value));
}
LRESULT CallWindowProcW(WNDPROC proc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// A window procedure hands on what it does not handle; ToolbarProc ends with this call.
LRESULT DefWindowProcW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

BOOL SetWindowTextW(HWND hWnd, LPCWSTR text);
int GetWindowTextW(HWND hWnd, LPWSTR buf, int cchMax);
int GetWindowTextLengthW(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL enable);
BOOL IsWindowEnabled(HWND hWnd);

// Messages.
BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
// The receiver runs before this returns and may destroy windows or change state, so check what you
// hold before using it afterwards.
LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns 0 for WM_QUIT and -1 for an error, so a loop should test for a result above 0.
BOOL GetMessageW(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL WaitMessage();
// The position is packed into one value; take it apart with GET_X_LPARAM and GET_Y_LPARAM, which
// keep negative coordinates.
DWORD GetMessagePos();
LONG GetMessageTime();
DWORD GetCurrentThreadId();

// Input state, focus, capture, activation.
SHORT GetKeyState(int vk);
// A held key sets the top bit, which makes the SHORT negative, so test for a result below 0.
SHORT GetAsyncKeyState(int vk);
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
// The toolbar captures on a press to follow the pointer outside its own area, and must release
// when the button goes up.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
// Compare with your own window before releasing, as the toolbar does, so as not to drop a capture
// that another window holds.
HWND GetCapture();
UINT GetDoubleClickTime();

// Painting.
BOOL InvalidateRect(HWND hWnd, const RECT* r, BOOL erase);
BOOL InvalidateRgn(HWND hWnd, HRGN rgn, BOOL erase);
BOOL ValidateRect(HWND hWnd, const RECT* r);
BOOL ValidateRgn(HWND hWnd, HRGN rgn);
BOOL RedrawWindow(HWND hWnd, const RECT* r, HRGN rgn, UINT flags);
BOOL UpdateWindow(HWND hWnd);
BOOL GetUpdateRect(HWND hWnd, LPRECT r, BOOL erase);
int GetUpdateRgn(HWND hWnd, HRGN rgn, BOOL erase);
// Each call needs its EndPaint with the same structure.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
// Pairs with GetDC and GetWindowDC; a memory DC from CreateCompatibleDC goes to DeleteDC instead.
int ReleaseDC(HWND hWnd, HDC hdc);
BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* scroll, const RECT* clip);
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   LPRECT updateRect, UINT flags);

// Window scroll bars.
int SetScrollInfo(HWND hWnd, int bar, LPCSCROLLINFO si, BOOL redraw);
BOOL GetScrollInfo(HWND hWnd, int bar, LPSCROLLINFO si);
int SetScrollPos(HWND hWnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hWnd, int bar);
BOOL SetScrollRange(HWND hWnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hWnd, int bar, LPINT minPos, LPINT maxPos);
BOOL ShowScrollBar(HWND hWnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hWnd, UINT bar, UINT arrows);

// Caret.
BOOL CreateCaret(HWND hWnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hWnd);
// Hides add up: after two of them the caret needs two ShowCaret calls to appear.
BOOL HideCaret(HWND hWnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT pt);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT ms);

// Timers and time.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
// Takes the same window and id that the timer was set with.
BOOL KillTimer(HWND hWnd, UINT_PTR id);
// Wraps to 0 after about 49.7 days. Subtract as DWORD to get elapsed time: 0x00000010 - 0xFFFFFFF0
// is 32 ms, while comparing the two values directly would go wrong.
DWORD GetTickCount();

// Cursors.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(LPPOINT pt);
BOOL DestroyCursor(HCURSOR cursor);

// Menus.
HMENU CreateMenu();
HMENU CreatePopupMenu();
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
// Takes the submenus along. The toolbar calls it for the menu it owns when its window goes.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// The submenu still belongs to its parent menu, so do not destroy it separately.
HMENU GetSubMenu(HMENU menu, int pos);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int pos);
// The flags decide whether item is a command id or a position.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buf, int cchMax, UINT flags);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNew, LPCWSTR text);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNew, LPCWSTR text);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNew, LPCWSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Only detaches a submenu, which the caller then owns; DeleteMenu destroys it as well.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU menu);
BOOL DrawMenuBar(HWND hWnd);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND hWnd, const RECT* r);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hWnd, TPMPARAMS* params);
BOOL EndMenu();

// Accelerators.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
HACCEL CreateAcceleratorTableW(const ACCEL* accels, int count);
BOOL DestroyAcceleratorTable(HACCEL accel);
int CopyAcceleratorTableW(HACCEL accel, LPACCEL out, int count);
// A nonzero result means the key was used up, so the loop must not translate or dispatch that
// message again.
int TranslateAcceleratorW(HWND hWnd, HACCEL accel, LPMSG msg);
