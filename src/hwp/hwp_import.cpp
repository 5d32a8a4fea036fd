// The HWP importer is not there yet: every import fails with the open failure's message, leaving the
// new empty document the caller made as it is.
#include "hwp/hwp_import.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

BOOL ImportHwp(LPCWSTR) {
    AfxMessageBox(IDS_ERR_OPEN_DOCUMENT);
    return FALSE;
}
