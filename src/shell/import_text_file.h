// Opening a text file (CP949) as a new document.
#pragma once

#include "platform/win/types.h"

class TLDocTemplate;

// Asks the template for a new empty document and inserts the text of the file at `path` (CP949)
// into it. Shows its own messages and returns FALSE when it fails.
BOOL ImportTextFile(TLDocTemplate* pTemplate, LPCWSTR path);
