// The file name dialog of the document commands.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/win/types.h"

// Mode FILE_TYPE_OPEN (1) runs the open dialog, FILE_TYPE_SAVE (8) the save dialog, over the file
// types that mode lists. path: the proposed name in, the chosen path out; format: the type shown
// first in, the chosen type out. *result is set to 0. The title, when given, replaces the mode's.
// Nonzero when the user confirmed a name.
BOOL PromptFileName(short mode, CString& path, short& format, BYTE* result, LPCWSTR title);
