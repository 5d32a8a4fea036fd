// The template of the page number extension dialog: the number style, the texts around the number and
// the button to the font dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_number_ids.h"

namespace {

const ResDialogItem kPageNumberExItems[] = {
    {u"static", u"번호 유형(&S) :", kDocNoId, WS_VISIBLE, 7, 9, 56, 8},
    {u"combobox", u"", IDC_PAGENUM_EX_STYLE, kDocTabStop | WS_VSCROLL | CBS_DROPDOWNLIST, 65, 7, 100, 100},
    {u"static", u"번호 앞(&B) :", kDocNoId, WS_VISIBLE, 7, 27, 56, 8},
    {u"edit", u"", IDC_PAGENUM_EX_PREFIX, kDocEdit, 65, 25, 100, 14},
    {u"static", u"번호 뒤(&R) :", kDocNoId, WS_VISIBLE, 7, 45, 56, 8},
    {u"edit", u"", IDC_PAGENUM_EX_SUFFIX, kDocEdit, 65, 43, 100, 14},
    {u"button", u"서체 지정(&F)...", IDC_PAGENUM_EX_FONT, kDocTabStop, 65, 63, 64, 15},
    {u"button", u"확인", IDOK, kDocTabStop | BS_DEFPUSHBUTTON, 173, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 173, 25, 40, 15},
};

}  // namespace

const ResDialog kDlgPageNumberEx = {
    IDD_PAGE_NUMBER_EX,           nullptr, kDocModalStyle, 0, 0, 220, 85, u"쪽 번호 확장", kPageNumberExItems,
    std::size(kPageNumberExItems)};
