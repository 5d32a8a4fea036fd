// The handlers behind MessageBoxW and MessageBeep.
#pragma once

#include <functional>

#include "platform/win/types.h"

using MessageBoxHandler = std::function<int(HWND, LPCWSTR text, LPCWSTR caption, UINT type)>;
using MessageBeepHandler = std::function<void(UINT type)>;

// Installs a handler and returns the one it replaces; an empty handler restores the default, which
// shows a modal box on the screen (MessageBoxWindow) and, on a headless host, also writes
// "caption: text" to stderr.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// The default does nothing until there is a sound device.
MessageBeepHandler SetMessageBeepHandler(MessageBeepHandler handler);
