// The template of the apply page of the header and footer sheet.
#include <iterator>

#include "res/dialog_hdft_ids.h"
#include "res/dialogs_doc.h"

namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kRadio = kTab | BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kSpin = WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;

const ResDialogItem kItems[] = {
    {u"button", u"대상", WORD(-1), kGroup, 7, 7, 206, 28},
    {u"button", u"머리말(&H)", IDC_HDFT_HEADER, kRadio | WS_GROUP, 15, 19, 60, 10},
    {u"button", u"꼬리말(&F)", IDC_HDFT_FOOTER, kRadio, 80, 19, 60, 10},
    {u"button", u"모두(&B)", IDC_HDFT_BOTH, kRadio, 145, 19, 60, 10},
    {u"button", u"범위", WORD(-1), kGroup, 7, 40, 206, 66},
    {u"button", u"현재 쪽(&C)", IDC_HDFT_CURRENT, kRadio | WS_GROUP, 15, 52, 60, 10},
    {u"button", u"전체 쪽(&T)", IDC_HDFT_ALL, kRadio, 80, 52, 60, 10},
    {u"button", u"일부 쪽(&P)", IDC_HDFT_RANGE, kRadio, 145, 52, 60, 10},
    {u"edit", u"", IDC_HDFT_FROM, kEdit | WS_GROUP, 15, 67, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_HDFT_FROM_SPIN, kSpin, 55, 67, 10, 14},
    {u"static", u"~", WORD(-1), WS_VISIBLE | SS_CENTER, 66, 70, 10, 8},
    {u"edit", u"", IDC_HDFT_TO, kEdit, 78, 67, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_HDFT_TO_SPIN, kSpin, 118, 67, 10, 14},
    {u"button", u"왼쪽(&L)", IDC_HDFT_LEFT, kCheck | WS_GROUP, 15, 88, 60, 10},
    {u"button", u"오른쪽(&R)", IDC_HDFT_RIGHT, kCheck, 80, 88, 60, 10},
    {u"button", u"삭제", IDC_HDFT_DELETE, kTab | WS_GROUP, 166, 86, 40, 15},
};

}  // namespace

const ResDialog kDlgHdftApply = {IDD_HDFT_APPLY, nullptr, kDocPageStyle,    0, 0, 220, 113,
                                 u"적용",        kItems,  std::size(kItems)};
