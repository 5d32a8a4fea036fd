// Stand-ins for two document operations the template calls after converting a document, until the
// document's storage code and page preparation define them. They are weak, so that the real ones
// take their place as soon as they exist; this file goes then.
#include "model/document.h"

__attribute__((weak)) void CTalDoc::NewTempStorage(LPCWSTR) {}

__attribute__((weak)) BOOL CTalDoc::PrepareLoadedPages() {
    return TRUE;
}
