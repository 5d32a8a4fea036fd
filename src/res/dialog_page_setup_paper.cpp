// The template of the paper page of the page setup sheet.
#include "res/dialogs_doc.h"

const ResDialog kDlgPageSetupPaper = {
    IDD_PAGE_SETUP_PAPER, nullptr, kDocPageStyle, 0, 0, 200, 100, u"용지 지정", nullptr, 0};
