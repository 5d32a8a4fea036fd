// The template of the option page of the header and footer sheet.
#include "res/dialogs_doc.h"

const ResDialog kDlgHdftOption = {IDD_HDFT_OPTION, nullptr, kDocPageStyle, 0, 0, 200, 100, u"선택 사항",
                                  nullptr,         0};
