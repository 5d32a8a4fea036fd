// The template of the manuscript, letter and grid form dialog.
#include "res/dialogs_doc.h"

const ResDialog kDlgFormInfo = {
    IDD_FORM_INFO, nullptr, kDocModalStyle, 0, 0, 200, 100, u" 원고지/모눈 양식 설정", nullptr, 0};
