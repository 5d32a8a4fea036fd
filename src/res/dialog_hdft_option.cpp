// The template of the option page of the header and footer sheet.
#include <iterator>

#include "res/dialog_hdft_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Describes the sheet page for the distances of a header or footer and for its separator line. The
// target radios repeat the ids and places of the apply page. Other ids overlap with different
// meanings: 581 is the separator box here and the left box there, so commands must be handled per
// page. The edge and length labels have ids of their own, so code can address them, unlike the
// body label.
const ResDialogItem kHdftOptionItems[] = {
    {u"button", u"대상", WORD(-1), kDocGroup, 7, 7, 206, 28},
    {u"button", u"머리말(&H)", IDC_HDFT_HEADER, kDocRadio | WS_GROUP, 15, 19, 60, 10},
    {u"button", u"꼬리말(&F)", IDC_HDFT_FOOTER, kDocRadio, 80, 19, 60, 10},
    {u"button", u"모두(&B)", IDC_HDFT_BOTH, kDocRadio, 145, 19, 60, 10},
    {u"static", u"쪽 위 가장 자리부터(&T):", IDC_HDFT_EDGE_LABEL, WS_VISIBLE, 7, 45, 100, 8},
    {u"talnum", u"", IDC_HDFT_EDGE, kDocEdit | WS_GROUP, 113, 42, 70, 14},
    {u"static", u"본문과의 간격(&G):", WORD(-1), WS_VISIBLE, 7, 63, 100, 8},
    {u"talnum", u"", IDC_HDFT_BODY, kDocEdit, 113, 60, 70, 14},
    {u"button", u"분리선", WORD(-1), kDocGroup, 7, 80, 206, 62},
    {u"button", u"분리선 사용(&S)", IDC_HDFT_SEPARATOR, kDocCheck, 15, 92, 85, 10},
    {u"button", u"단 크기로 적용(&W)", IDC_HDFT_COLUMN_WIDTH, kDocCheck, 110, 92, 95, 10},
    {u"static", u"분리선 길이(&N):", IDC_HDFT_LENGTH_LABEL, WS_VISIBLE, 15, 109, 90, 8},
    {u"talnum", u"", IDC_HDFT_LENGTH, kDocEdit, 113, 106, 70, 14},
    {u"button", u"선 속성 변경(&A)...", IDC_HDFT_LINE, kDocTabStop, 113, 123, 92, 15},
};

}  // namespace

// The separator box ends at 80 + 62 = 142, and the margin makes the height 149.
const ResDialog kDlgHdftOption = {IDD_HDFT_OPTION,
                                  nullptr,
                                  kDocPageStyle,
                                  0,
                                  0,
                                  220,
                                  149,
                                  u"선택 사항",
                                  kHdftOptionItems,
                                  std::size(kHdftOptionItems)};
