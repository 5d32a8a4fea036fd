// The class library's message boxes, shown through MessageBoxW. Their caption is the program's name,
// string 1 of the string table (none when the table lacks it).
#pragma once

#include "platform/win/msgbox.h"
#include "platform/win/types.h"

// helpId is kept for the callers' sake; there is no help system to pass it to.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// A prompt that the string table lacks shows an empty text.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
