// The template of the line-attributes dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgLineAttr = {IDD_LINE_ATTR, nullptr, kDocModalStyle, 0,       0,
                                200,           100,     u"선 속성 지정",     nullptr, 0};
