// The template of the master page dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_dialog_ids.h"
#include "res/page_dialog_styles.h"

namespace {

// Describes the dialog that assigns master pages to the current page, all pages or a range. The
// scope and range controls have the same ids and places as in the copy dialog, so code working on
// those ids fits both. Below them come the left and right side boxes, a master number for each
// side and a box for applying none. WS_GROUP on the start label closes the scope radios, and the
// one on the left box separates the side choices from the range fields.
const ResDialogItem kMasterPageItems[] = {
    {u"button", u"현재 쪽(&C)", IDC_PAGE_SCOPE_CURRENT, kPageRadio | WS_GROUP, 7, 7, 80, 10},
    {u"button", u"모든 쪽(&A)", IDC_PAGE_SCOPE_ALL, kPageRadio, 7, 21, 80, 10},
    {u"button", u"일부 쪽(&P)", IDC_PAGE_SCOPE_RANGE, kPageRadio, 7, 35, 80, 10},
    {u"static", u"시작 쪽:", WORD(-1), kPageLabel | WS_GROUP, 19, 53, 32, 8},
    {u"edit", u"", IDC_PAGE_FROM, kPageEdit, 54, 50, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGE_FROM_SPIN, kPageSpin, 88, 50, 10, 14},
    {u"static", u"끝 쪽:", WORD(-1), kPageLabel, 19, 71, 32, 8},
    {u"edit", u"", IDC_PAGE_TO, kPageEdit, 54, 68, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGE_TO_SPIN, kPageSpin, 88, 68, 10, 14},
    {u"button", u"왼쪽(&L)", IDC_MASTER_LEFT_SIDE, kPageCheck | WS_GROUP, 7, 89, 44, 10},
    {u"button", u"오른쪽(&R)", IDC_MASTER_RIGHT_SIDE, kPageCheck, 54, 89, 50, 10},
    {u"static", u"왼쪽 마스터:", WORD(-1), kPageLabel, 7, 106, 45, 8},
    {u"edit", u"", IDC_MASTER_LEFT, kPageEdit, 54, 103, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_MASTER_LEFT_SPIN, kPageSpin, 88, 103, 10, 14},
    {u"static", u"오른쪽 마스터:", WORD(-1), kPageLabel, 7, 124, 45, 8},
    {u"edit", u"", IDC_MASTER_RIGHT, kPageEdit, 54, 121, 44, 14},
    {UPDOWN_CLASSW, u"", IDC_MASTER_RIGHT_SPIN, kPageSpin, 88, 121, 10, 14},
    {u"button", u"적용 안함(&X)", IDC_MASTER_NONE, kPageCheck, 7, 142, 80, 10},
    {u"button", u"확인", IDOK, kPageDefButton, 113, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 113, 25, 40, 15},
};

}  // namespace

// The last box ends at 142 + 10 = 152, so the height is 159; a row added below it needs a larger
// height.
const ResDialog kDlgMasterPage = {IDD_MASTER_PAGE,
                                  nullptr,
                                  kDocModalStyle,
                                  0,
                                  0,
                                  160,
                                  159,
                                  u"마스터 쪽 설정",
                                  kMasterPageItems,
                                  std::size(kMasterPageItems)};
