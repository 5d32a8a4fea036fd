// The message box as a window on the screen: caption, icon, text and buttons, run modally.
#pragma once

#include "platform/win/types.h"

// Shows the box and runs its modal loop until a button is chosen. Enter presses the focused (at
// first the default) button, Escape cancels when the box can. When WM_QUIT arrives the box closes
// (the quit goes on to the outer loop); with no input to come (a headless host) the box answers with
// its default button.
int MessageBoxWindow(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
