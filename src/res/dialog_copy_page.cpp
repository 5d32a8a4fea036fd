// The template of the page copy dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_dialog_ids.h"
#include "res/page_dialog_styles.h"

namespace {

// Lays out a modal dialog that chooses the current page, all pages or a from-to range. WS_GROUP on
// the first radio and on the label after the third bounds the radio group, so the arrow keys stay
// among the three choices.
const ResDialogItem kCopyPageItems[] = {
    {u"button", u"현재 쪽(&C)", IDC_PAGE_SCOPE_CURRENT, kPageRadio | WS_GROUP, 7, 7, 80, 10},
    {u"button", u"전체 쪽(&A)", IDC_PAGE_SCOPE_ALL, kPageRadio, 7, 21, 80, 10},
    {u"button", u"일부 쪽(&P)", IDC_PAGE_SCOPE_RANGE, kPageRadio, 7, 35, 80, 10},
    {u"static", u"시작 쪽:", WORD(-1), kPageLabel | WS_GROUP, 19, 53, 32, 8},
    {u"edit", u"", IDC_PAGE_FROM, kPageEdit, 54, 50, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGE_FROM_SPIN, kPageSpin, 88, 50, 10, 14},
    {u"static", u"끝 쪽:", WORD(-1), kPageLabel, 19, 71, 32, 8},
    {u"edit", u"", IDC_PAGE_TO, kPageEdit, 54, 68, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGE_TO_SPIN, kPageSpin, 88, 68, 10, 14},
    {u"button", u"확인", IDOK, kPageDefButton | WS_GROUP, 113, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 113, 25, 40, 15},
};

}  // namespace

// Sizes are in dialog units: OK ends at 113 + 40 = 153, and the 7-unit margin gives the width 160.
const ResDialog kDlgCopyPage = {IDD_COPY_PAGE, nullptr,        kDocModalStyle,           0, 0, 160, 89,
                                u"쪽 복사",    kCopyPageItems, std::size(kCopyPageItems)};
