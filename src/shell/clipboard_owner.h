// The private clipboard formats and the clipboard owner's window procedure that renders the internal
// clipboard's text on request.
#pragma once

#include "platform/win/types.h"
#include "platform/win/user_defs.h"

class TLClipData;

extern WORD g_cfTalData;
extern WORD g_cfObjectDescriptor;
// The owner window's procedure before RenderClipboardFormat took its place; nullptr until the copy
// command first subclasses the owner, and again once that window is destroyed.
extern WNDPROC g_pfnClipOwnerProc;

// Puts the plain text of a text clip on the open clipboard as CF_TEXT (code page 949) or
// CF_UNICODETEXT; nothing for other clips.
void RenderClipText(const TLClipData& clip, UINT nFormat);
// Registers each format whose id is still 0.
void RegisterClipboardFormats();
// The procedure with which the copy command subclasses the clipboard owner window.
LRESULT RenderClipboardFormat(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Puts RenderClipboardFormat in place of hWnd's procedure unless an owner is subclassed already.
void SubclassClipboardOwner(HWND hWnd);
