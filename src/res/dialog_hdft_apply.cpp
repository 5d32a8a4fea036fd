// The template of the apply page of the header and footer sheet.
#include "res/dialogs_doc.h"

const ResDialog kDlgHdftApply = {IDD_HDFT_APPLY, nullptr, kDocPageStyle, 0, 0, 200, 100, u"적용", nullptr, 0};
