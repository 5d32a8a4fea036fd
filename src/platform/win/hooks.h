// Hooks into the window layer. Only window creation is watched (WH_CBT, HCBT_CREATEWND): the class
// library uses it to attach its object to a window before the window's first message.
#pragma once

#include "platform/win/user_defs.h"

#define WH_CBT 5
#define HCBT_CREATEWND 3

DECLARE_HANDLE(HHOOK);
typedef LRESULT (*HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};

// The newest hook is called first; a non-zero answer to HCBT_CREATEWND makes the creation fail.
HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE instance, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
