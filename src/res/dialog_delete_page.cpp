// The template of the page delete dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgDeletePage = {IDD_DELETE_PAGE, nullptr, kDocModalStyle, 0, 0, 200, 100, u"쪽 삭제",
                                  nullptr,         0};
