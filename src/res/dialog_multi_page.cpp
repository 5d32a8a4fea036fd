// The template of the multi-page view dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_dialog_ids.h"
#include "res/page_dialog_styles.h"

namespace {

// Asks how many pages to show in a row, using an edit with a spin control over its right end: both
// end at 62 + 34 = 86 + 10 = 96. Moving or widening the edit means moving the spin too.
const ResDialogItem kMultiPageItems[] = {
    {u"static", u"한 줄의 쪽 수:", WORD(-1), kPageLabel, 7, 10, 52, 8},
    {u"edit", u"", IDC_MULTI_PAGE_COUNT, kPageEdit, 62, 7, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_MULTI_PAGE_SPIN, kPageSpin, 86, 7, 10, 14},
    {u"button", u"확인", IDOK, kPageDefButton, 109, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 109, 25, 40, 15},
};

}  // namespace

// The buttons end at 149 across and 40 down, so 7-unit margins give 156 x 47.
const ResDialog kDlgMultiPage = {IDD_MULTI_PAGE,
                                 nullptr,
                                 kDocModalStyle,
                                 0,
                                 0,
                                 156,
                                 47,
                                 u"여러 쪽 보기",
                                 kMultiPageItems,
                                 std::size(kMultiPageItems)};
