// The template of the Hanja selection dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgHanja = {0, IDD_HANJA_NAME, kDocModalStyle, 0, 0, 200, 100, u"", nullptr, 0};
