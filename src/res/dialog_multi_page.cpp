// The template of the multi-page view dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgMultiPage = {IDD_MULTI_PAGE, nullptr, kDocModalStyle, 0, 0, 200, 100, u"여러 쪽 보기",
                                 nullptr,        0};
