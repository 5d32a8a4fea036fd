// The clipboard API over the clipboard store: opening and owning, delayed rendering through
// WM_RENDERFORMAT and WM_RENDERALLFORMATS, and plain text shared with the desktop through the host.
#pragma once

#include "platform/win/clipboard_store.h"
#include "platform/win/user_defs.h"

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Makes the window that opened the clipboard its owner; the previous owner gets WM_DESTROYCLIPBOARD.
BOOL EmptyClipboard();
// NULL data offers the format to be rendered by the owner when asked (WM_RENDERFORMAT). The block
// belongs to the clipboard afterwards.
HANDLE SetClipboardData(UINT format, HANDLE hMem);
// The clipboard must be open; asks the owner to render a delayed format first.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
