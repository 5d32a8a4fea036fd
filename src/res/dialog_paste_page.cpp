// The template of the page paste dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_dialog_ids.h"
#include "res/page_dialog_styles.h"

namespace {

// Lays out the modal dialog that asks where pages are pasted: before or after the current page, or
// before or after a page given by number. The four radios form one group, which the WS_GROUP on
// the number's label closes. The spin lies inside the right end of its edit: the edit spans 54 to
// 98 and the spin 88 to 98.
const ResDialogItem kPastePageItems[] = {
    {u"button", u"현재 쪽 앞에", IDC_PASTE_BEFORE_CURRENT, kPageRadio | WS_GROUP, 7, 7, 80, 10},
    {u"button", u"현재 쪽 뒤에(&P)", IDC_PASTE_AFTER_CURRENT, kPageRadio, 7, 21, 80, 10},
    {u"button", u"지정 쪽 앞에(&B)", IDC_PASTE_BEFORE_GIVEN, kPageRadio, 7, 35, 80, 10},
    {u"button", u"지정 쪽 뒤에", IDC_PASTE_AFTER_GIVEN, kPageRadio, 7, 49, 80, 10},
    {u"static", u"지정쪽:", WORD(-1), kPageLabel | WS_GROUP, 19, 67, 32, 8},
    {u"edit", u"", IDC_PAGE_GIVEN, kPageEdit, 54, 64, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGE_GIVEN_SPIN, kPageSpin, 88, 64, 10, 14},
    {u"button", u"확인", IDOK, kPageDefButton | WS_GROUP, 113, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 113, 25, 40, 15},
};

}  // namespace

// Both sizes leave a margin of 7: 113 + 40 + 7 = 160 and 64 + 14 + 7 = 85.
const ResDialog kDlgPastePage = {IDD_PASTE_PAGE,
                                 nullptr,
                                 kDocModalStyle,
                                 0,
                                 0,
                                 160,
                                 85,
                                 u"쪽 붙이기",
                                 kPastePageItems,
                                 std::size(kPastePageItems)};
