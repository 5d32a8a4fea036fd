// The template of the page copy dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgCopyPage = {IDD_COPY_PAGE, nullptr, kDocModalStyle, 0,       0,
                                200,           100,     u"쪽 복사",     nullptr, 0};
