// The template of the apply page of the header and footer sheet.
#include <iterator>

#include "res/dialog_hdft_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Describes the sheet page that picks header, footer or both, the pages concerned and the left or
// right side, with a delete button. Without UDS_AUTOBUDDY the spins do not find their edits by
// table order. Each needs UDM_SETBUDDY before its number and right alignment can act on an edit.
constexpr DWORD kHdftApplySpin =
    WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// Target and range are separate radio groups, each opened by WS_GROUP; the one on the first edit
// closes the range group.
const ResDialogItem kHdftApplyItems[] = {
    {u"button", u"대상", WORD(-1), kDocGroup, 7, 7, 206, 28},
    {u"button", u"머리말(&H)", IDC_HDFT_HEADER, kDocRadio | WS_GROUP, 15, 19, 60, 10},
    {u"button", u"꼬리말(&F)", IDC_HDFT_FOOTER, kDocRadio, 80, 19, 60, 10},
    {u"button", u"모두(&B)", IDC_HDFT_BOTH, kDocRadio, 145, 19, 60, 10},
    {u"button", u"범위", WORD(-1), kDocGroup, 7, 40, 206, 66},
    {u"button", u"현재 쪽(&C)", IDC_HDFT_CURRENT, kDocRadio | WS_GROUP, 15, 52, 60, 10},
    {u"button", u"전체 쪽(&T)", IDC_HDFT_ALL, kDocRadio, 80, 52, 60, 10},
    {u"button", u"일부 쪽(&P)", IDC_HDFT_RANGE, kDocRadio, 145, 52, 60, 10},
    {u"edit", u"", IDC_HDFT_FROM, kDocEdit | WS_GROUP, 15, 67, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_HDFT_FROM_SPIN, kHdftApplySpin, 55, 67, 10, 14},
    {u"static", u"~", WORD(-1), WS_VISIBLE | SS_CENTER, 66, 70, 10, 8},
    {u"edit", u"", IDC_HDFT_TO, kDocEdit, 78, 67, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_HDFT_TO_SPIN, kHdftApplySpin, 118, 67, 10, 14},
    {u"button", u"왼쪽(&L)", IDC_HDFT_LEFT, kDocCheck | WS_GROUP, 15, 88, 60, 10},
    {u"button", u"오른쪽(&R)", IDC_HDFT_RIGHT, kDocCheck, 80, 88, 60, 10},
    {u"button", u"삭제", IDC_HDFT_DELETE, kDocTabStop | WS_GROUP, 166, 86, 40, 15},
};

}  // namespace

// A page has no OK or Cancel of its own, so the surrounding sheet must supply them. The range box
// ends at 40 + 66 = 106, giving the height 113.
const ResDialog kDlgHdftApply = {IDD_HDFT_APPLY,
                                 nullptr,
                                 kDocPageStyle,
                                 0,
                                 0,
                                 220,
                                 113,
                                 u"적용",
                                 kHdftApplyItems,
                                 std::size(kHdftApplyItems)};
