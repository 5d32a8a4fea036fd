// Opening an HWP document: its text and objects built into a new document.
#pragma once

#include "platform/win/types.h"

// Imports the HWP document at `path` into the active document, which the caller has just made new
// and empty. Shows its own messages and returns FALSE when it fails.
BOOL ImportHwp(LPCWSTR path);
