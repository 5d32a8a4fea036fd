// The template of the option page of the header and footer sheet.
#include <iterator>

#include "res/dialog_hdft_ids.h"
#include "res/dialogs_doc.h"

namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kRadio = kTab | BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kNum = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;

const ResDialogItem kItems[] = {
    {u"button", u"대상", WORD(-1), kGroup, 7, 7, 206, 28},
    {u"button", u"머리말(&H)", IDC_HDFT_HEADER, kRadio | WS_GROUP, 15, 19, 60, 10},
    {u"button", u"꼬리말(&F)", IDC_HDFT_FOOTER, kRadio, 80, 19, 60, 10},
    {u"button", u"모두(&B)", IDC_HDFT_BOTH, kRadio, 145, 19, 60, 10},
    {u"static", u"쪽 위 가장 자리부터(&T):", IDC_HDFT_EDGE_LABEL, WS_VISIBLE, 7, 45, 100, 8},
    {u"talnum", u"", IDC_HDFT_EDGE, kNum | WS_GROUP, 113, 42, 70, 14},
    {u"static", u"본문과의 간격(&G):", WORD(-1), WS_VISIBLE, 7, 63, 100, 8},
    {u"talnum", u"", IDC_HDFT_BODY, kNum, 113, 60, 70, 14},
    {u"button", u"분리선", WORD(-1), kGroup, 7, 80, 206, 62},
    {u"button", u"분리선 사용(&S)", IDC_HDFT_SEPARATOR, kCheck, 15, 92, 85, 10},
    {u"button", u"단 크기로 적용(&W)", IDC_HDFT_COLUMN_WIDTH, kCheck, 110, 92, 95, 10},
    {u"static", u"분리선 길이(&N):", IDC_HDFT_LENGTH_LABEL, WS_VISIBLE, 15, 109, 90, 8},
    {u"talnum", u"", IDC_HDFT_LENGTH, kNum, 113, 106, 70, 14},
    {u"button", u"선 속성 변경(&A)...", IDC_HDFT_LINE, kTab, 113, 123, 92, 15},
};

}  // namespace

const ResDialog kDlgHdftOption = {IDD_HDFT_OPTION, nullptr, kDocPageStyle,    0, 0, 220, 149,
                                  u"선택 사항",    kItems,  std::size(kItems)};
