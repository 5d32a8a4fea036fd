// Links between the modules of the window layer that are not about one window. Internal.
#pragma once

#include "platform/win/gdi_region.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/user_defs.h"

class Host;

GdiSurface& UserScreen();
// The host's screen was replaced or resized: windows that filled it follow, and all is repainted.
void UserScreenChanged();

// The message queue's view of the other sources of messages.
// Milliseconds until the next timer is due (0 when one is due, INFINITE without timers).
DWORD TimersNextDelay();
// The WM_TIMER of a due timer for the filter; when remove is set the timer starts a new period.
bool TimersTakeDue(HWND filter, MSG* out, bool remove);
// Runs the layer's own timers (the caret's blinking).
void TimersRunSystem();

// Called as an input message leaves the queue: updates the key state the thread sees and asks the
// window under the pointer for its cursor.
void InputOnMessageRemoved(MSG& msg);
// Fills in the key and button flags of a pointer message (MK_*).
WPARAM InputMouseKeyFlags();

// The IME sees every key as it leaves the queue, before the window does; it may take the key for
// itself (the window then sees VK_PROCESSKEY) and sends its composition messages.
void ImeOnKeyRemoved(MSG& msg);
LRESULT ImeDefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The focus leaves a window: what it was composing is completed there first.
void ImeOnFocusLeaving(HWND hWnd);
// While a popup menu tracks, keys belong to the menu, not to the IME.
bool MenuIsTracking();
void ImeResetForTests();
// A new host shows the input method's mode from the start.
void ImeShowModeOn(Host& host);
// The clipboard hears of its owner going, to have delayed formats rendered first.
void ClipboardOnWindowDestroying(HWND hWnd);
void ClipboardResetForTests();

// Screen bookkeeping: the screen changed and should be shown.
void UserScreenDirty();
unsigned UserScreenGeneration();
// A DC on the screen for a window's client area (or whole window) clipped to its visible region,
// further limited to extra (screen coordinates) when given.
HDC UserMakeWindowDC(HWND hWnd, bool whole, const GdiRegion* extra);
// A scroll moved the pixels of a window's rectangle (client coordinates).
void CaretOnScroll(HWND hWnd, const RECT& rc, int dx, int dy);

// Waits for a message as GetMessageW does: 1 a message, 0 WM_QUIT, -1 no message can ever come
// (a headless host with nothing scripted).
int UserGetMessage(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax);

enum class ModalStep { Dispatched, Quit, Starved };
// One step of a modal loop: waits for one message, translates and dispatches it. On WM_QUIT the
// message is posted again so that the outer loop ends too.
ModalStep ModalPumpOne();
// Adds an input message (keys, pointer) to the queue.
void QueuePostInput(const MSG& msg);

// The creation hooks see a new window before its first message; non-zero fails the creation.
LRESULT HooksCallCreate(HWND hWnd, CREATESTRUCTW* cs);

// The pointer moved (input); no message is made here.
void CursorSetPosition(int x, int y);

// Forget everything (tests start from a clean slate).
void QueueResetForTests();
void TimersResetForTests();
void CaretResetForTests();
void CursorResetForTests();
void MenuResetForTests();
