// The template of the print progress dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgPrintProgress = {
    IDD_PRINT_PROGRESS, nullptr, kDocModalStyle, 0, 0, 200, 100, u"", nullptr, 0};
