// The private clipboard formats and the clipboard owner's window procedure that renders the internal
// clipboard's text on request.
#pragma once

#include "platform/win/types.h"

extern WORD g_cfTalData;
extern WORD g_cfObjectDescriptor;

// Registers each format whose id is still 0.
void RegisterClipboardFormats();
// The procedure with which the copy command subclasses the clipboard owner window.
LRESULT RenderClipboardFormat(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
