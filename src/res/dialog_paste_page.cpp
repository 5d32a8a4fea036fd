// The template of the page paste dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgPastePage = {IDD_PASTE_PAGE, nullptr, kDocModalStyle, 0, 0, 200, 100, u"쪽 붙이기",
                                 nullptr,        0};
