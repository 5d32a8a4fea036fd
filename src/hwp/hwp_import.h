// Opening an HWP document: its text and shapes built into a new document.
#pragma once

#include "platform/win/types.h"

// Imports the HWP document at `path` into the active document, which the caller has just made new
// and empty. HWP_IMPORT_DONE; HWP_IMPORT_REFUSED when the file is no HWP document (the message was
// shown); HWP_IMPORT_FAILED for anything else, the caller's message to show, the document made new
// and empty again (files/file_services.h).
int ImportHwp(LPCWSTR path);
