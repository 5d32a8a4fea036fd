// The template of the page number dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgPageNumber = {IDD_PAGE_NUMBER, nullptr, kDocModalStyle, 0, 0, 200, 100, u"쪽 번호",
                                  nullptr,         0};
