// The template of the paragraph format dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgParagraph = {IDD_PARAGRAPH, nullptr, kDocModalStyle,    0,       0,
                                 200,           100,     u"단락 형식 지정", nullptr, 0};
