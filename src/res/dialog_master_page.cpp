// The template of the master page dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgMasterPage = {IDD_MASTER_PAGE, nullptr, kDocModalStyle, 0, 0, 200, 100, u"마스터 쪽 설정",
                                  nullptr,         0};
