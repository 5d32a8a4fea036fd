// The template of the page delete dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_dialog_ids.h"
#include "res/page_dialog_styles.h"

namespace {

// Asks for a first and a last page, each in an edit with its spin control, and offers OK and
// Cancel. The range ids are the ones the copy and master page dialogs use, so renumbering them
// touches all three. Each spin covers the right end of its edit: 76 + 10 = 42 + 44 = 86.
const ResDialogItem kDeletePageItems[] = {
    {u"static", u"시작 쪽:", WORD(-1), kPageLabel, 7, 10, 32, 8},
    {u"edit", u"", IDC_PAGE_FROM, kPageEdit, 42, 7, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGE_FROM_SPIN, kPageSpin, 76, 7, 10, 14},
    {u"static", u"끝 쪽:", WORD(-1), kPageLabel, 7, 28, 32, 8},
    {u"edit", u"", IDC_PAGE_TO, kPageEdit, 42, 25, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGE_TO_SPIN, kPageSpin, 76, 25, 10, 14},
    {u"button", u"확인", IDOK, kPageDefButton, 101, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 101, 25, 40, 15},
};

}  // namespace

// Cancel ends at 141 across and 40 down; adding the 7-unit margin gives 148 x 47.
const ResDialog kDlgDeletePage = {IDD_DELETE_PAGE,
                                  nullptr,
                                  kDocModalStyle,
                                  0,
                                  0,
                                  148,
                                  47,
                                  u"쪽 삭제",
                                  kDeletePageItems,
                                  std::size(kDeletePageItems)};
