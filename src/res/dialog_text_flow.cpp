// The templates of the text-flow settings: the drawing-attribute sheet's page and the stand-alone
// dialog, which adds OK and Cancel to the same controls.
#include <array>
#include <cstddef>

#include "res/dialog_draw_attr_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Defines the text-flow controls once and uses them for two templates, a property page and a modal
// dialog. TextFlowDialogItems copies the page's 20 items at compile time and appends two buttons,
// so a change to a shared control reaches both. The sizes 20 and 22 and the indexes 20 and 21 are
// written out and must be changed together when an item is added.
constexpr std::array<ResDialogItem, 20> kTextFlowPageItems = {{
    {u"button", u"문장 흐르기 형식", kDocNoId, kDocGroup, 7, 4, 206, 30},
    {u"button", u"겹침", IDC_FLOW_OVERLAP, kDocRadio | WS_GROUP, 14, 17, 50, 10},
    {u"button", u"흐름", IDC_FLOW_AROUND, kDocRadio, 80, 17, 50, 10},
    {u"button", u"위/아래", IDC_FLOW_ABOVE_BELOW, kDocRadio, 146, 17, 60, 10},
    {u"button", u"틀 주위 여백(mm)", kDocNoId, kDocGroup, 7, 38, 206, 66},
    {u"static", u"위 :", kDocNoId, kDocLabel, 14, 53, 28, 8},
    {u"talnum", u"", IDC_FLOW_TOP, kDocEdit | WS_GROUP, 44, 50, 58, 14},
    {u"static", u"아래 :", kDocNoId, kDocLabel, 110, 53, 30, 8},
    {u"talnum", u"", IDC_FLOW_BOTTOM, kDocEdit, 144, 50, 58, 14},
    {u"static", u"왼쪽 :", kDocNoId, kDocLabel, 14, 71, 28, 8},
    {u"talnum", u"", IDC_FLOW_LEFT, kDocEdit, 44, 68, 58, 14},
    {u"static", u"오른쪽 :", kDocNoId, kDocLabel, 110, 71, 32, 8},
    {u"talnum", u"", IDC_FLOW_RIGHT, kDocEdit, 144, 68, 58, 14},
    {u"button", u"모두 적용", IDC_FLOW_APPLY_ALL, kDocCheck | WS_GROUP, 14, 88, 80, 10},
    {u"button", u"문장내 붙이기 형식", kDocNoId, kDocGroup, 7, 108, 206, 68},
    {u"button", u"문장내 붙이기", IDC_FLOW_ANCHORED, kDocCheck | WS_GROUP, 14, 121, 80, 10},
    {u"static", u"선택 : 틀이 문장과 함께 움직입니다.", kDocNoId, kDocLabel, 14, 135, 192, 8},
    {u"static", u"해제 : 틀을 용지에서 자유롭게 움직일 수 있습니다.", kDocNoId, kDocLabel, 14, 145, 192, 8},
    {u"button", u"한줄", IDC_FLOW_SINGLE_LINE, kDocRadio | WS_GROUP, 14, 159, 50, 10},
    {u"button", u"여러줄", IDC_FLOW_MULTI_LINE, kDocRadio, 80, 159, 50, 10},
}};

// The page's items followed by OK and Cancel.
constexpr std::array<ResDialogItem, 22> TextFlowDialogItems() {
    // The braces clear all entries, which a constexpr function needs before C++20.
    std::array<ResDialogItem, 22> items{};
    // With 21 page items and the rest unchanged, the last one would land in items[20] and be
    // overwritten by OK.
    for (size_t i = 0; i < kTextFlowPageItems.size(); ++i) items[i] = kTextFlowPageItems[i];
    // WS_GROUP ends the group of the 한줄 and 여러줄 radios, which are the last items copied.
    items[20] = {u"button", u"확인", IDOK, kDocTabStop | WS_GROUP | BS_DEFPUSHBUTTON, 220, 7, 40, 15};
    items[21] = {u"button", u"취소", IDCANCEL, kDocTabStop, 220, 25, 40, 15};
    return items;
}

// Being constexpr, the array is complete before any code runs and its data pointer stays valid for
// the whole program.
constexpr std::array<ResDialogItem, 22> kTextFlowDialogItems = TextFlowDialogItems();

}  // namespace

// Only the page's own 20 items are used, since the hosting sheet brings the buttons.
const ResDialog kDlgRunAroundPage = {IDD_RUN_AROUND_PAGE,
                                     nullptr,
                                     kDocPageStyle,
                                     0,
                                     0,
                                     220,
                                     182,
                                     u"문장 흐르기 지정",
                                     kTextFlowPageItems.data(),
                                     kTextFlowPageItems.size()};

// The dialog keeps the page's height and adds 47 units of width for the buttons: 220 + 40 + 7 =
// 267.
const ResDialog kDlgTextFlow = {IDD_TEXT_FLOW,
                                nullptr,
                                kDocModalStyle,
                                0,
                                0,
                                267,
                                182,
                                u"문장 흐르기 지정",
                                kTextFlowDialogItems.data(),
                                kTextFlowDialogItems.size()};
