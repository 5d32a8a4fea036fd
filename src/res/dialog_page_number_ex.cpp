// The template of the page number extension dialog: the number style, the texts around the number and
// the button to the font dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_number_ids.h"

namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr WORD kNoId = WORD(-1);

const ResDialogItem kItems[] = {
    {u"static", u"번호 유형(&S) :", kNoId, WS_VISIBLE, 7, 9, 56, 8},
    {u"combobox", u"", IDC_PAGENUM_EX_STYLE, kTab | WS_VSCROLL | CBS_DROPDOWNLIST, 65, 7, 100, 100},
    {u"static", u"번호 앞(&B) :", kNoId, WS_VISIBLE, 7, 27, 56, 8},
    {u"edit", u"", IDC_PAGENUM_EX_PREFIX, kEdit, 65, 25, 100, 14},
    {u"static", u"번호 뒤(&R) :", kNoId, WS_VISIBLE, 7, 45, 56, 8},
    {u"edit", u"", IDC_PAGENUM_EX_SUFFIX, kEdit, 65, 43, 100, 14},
    {u"button", u"서체 지정(&F)...", IDC_PAGENUM_EX_FONT, kTab, 65, 63, 64, 15},
    {u"button", u"확인", IDOK, kTab | BS_DEFPUSHBUTTON, 173, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kTab, 173, 25, 40, 15},
};

}  // namespace

const ResDialog kDlgPageNumberEx = {IDD_PAGE_NUMBER_EX, nullptr, kDocModalStyle,   0, 0, 220, 85,
                                    u"쪽 번호 확장",    kItems,  std::size(kItems)};
