// The template of the column page of the page setup sheet.
#include "res/dialogs_doc.h"

const ResDialog kDlgPageSetupColumn = {
    IDD_PAGE_SETUP_COLUMN, nullptr, kDocPageStyle, 0, 0, 200, 100, u"단 지정", nullptr, 0};
