// The template of the line spacing dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgLineSpacing = {IDD_LINE_SPACING, nullptr, kDocModalStyle, 0, 0, 200, 100, u"줄 간격 지정",
                                   nullptr,          0};
