// The template of the page number extension dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgPageNumberEx = {
    IDD_PAGE_NUMBER_EX, nullptr, kDocModalStyle, 0, 0, 200, 100, u"쪽 번호 확장", nullptr, 0};
