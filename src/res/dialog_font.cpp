// The template of the font dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgFont = {IDD_FONT, nullptr, kDocModalStyle, 0, 0, 200, 100, u"서체 지정", nullptr, 0};
