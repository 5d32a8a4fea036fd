// The template of the find and replace dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgFindReplace = {
    IDD_FIND_REPLACE, nullptr, kDocModelessStyle, 0, 0, 200, 100, u"찾기 / 바꾸기", nullptr, 0};
