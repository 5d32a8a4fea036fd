// Input as the host (or a test) delivers it: key presses and pointer events become queued messages
// for the focus, capture or pointed-at window, with the flags and key state the platform gives them.
#pragma once

#include "platform/win/user_defs.h"

// A key went down or up; a second down without an up is a repeat.
void InputKey(UINT vk, BOOL down, UINT scanCode = 0, BOOL extended = FALSE);
// Screen coordinates.
void InputMouseMove(int x, int y);
// button is VK_LBUTTON, VK_RBUTTON or VK_MBUTTON.
void InputMouseButton(UINT button, BOOL down, int x, int y);
void InputMouseWheel(int delta, int x, int y);

// Translates and dispatches until the queue is empty (or WM_QUIT is next, which stays posted).
// Returns the number of messages dispatched; at most limit, so that a window that never validates
// cannot hang a test.
int PumpMessages(int limit = 100000);

// Destroys every window and forgets queue, timers, caret, focus, capture, key state and cursor.
void UserResetForTests();
