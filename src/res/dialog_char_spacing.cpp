// The template of the character spacing dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgCharSpacing = {
    IDD_CHAR_SPACING, nullptr, kDocModalStyle, 0, 0, 200, 100, u"글자 간격 지정  ", nullptr, 0};
