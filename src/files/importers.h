// The importers that the document template hands HWP documents and text files to. They belong to
// higher folders (the HWP importer, the application shell), which define them.
#pragma once

#include "platform/win/types.h"

class TLDocTemplate;

// Imports the HWP document at `path` into the active document, which the caller has just made new
// and empty. Shows its own messages and returns FALSE when it fails.
BOOL ImportHwp(LPCWSTR path);
// Asks the template for a new empty document and inserts the text of the file at `path` (CP949)
// into it. Shows its own messages and returns FALSE when it fails.
BOOL ImportTextFile(TLDocTemplate* pTemplate, LPCWSTR path);
