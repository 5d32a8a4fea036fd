// The template of the colour dialog: frame and shape colours with their preview, character
// colours with theirs.
#include <iterator>

#include "res/dialog_draw_attr_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Lays out the colour dialog as constant data, wrapped by kDlgColor below. The upper group holds
// line colour, face colour and fill pattern for frames and shapes, the lower one text and
// background colour. Each group has a bitmap control for its preview; these have ids, unlike the
// labels, so that code can find them and set a picture.
const ResDialogItem kColorItems[] = {
    {u"button", u"틀/도형", kDocNoId, kDocGroup, 7, 4, 150, 74},
    {u"static", u"선 색상:", kDocNoId, kDocLabel, 14, 19, 44, 8},
    {u"talcolor", u"", IDC_COLOR_LINE, kDocTabStop | WS_GROUP, 60, 16, 50, 14},
    {u"static", u"면 색상:", kDocNoId, kDocLabel, 14, 37, 44, 8},
    {u"talcolor", u"", IDC_COLOR_FACE, kDocTabStop, 60, 34, 50, 14},
    {u"static", u"채우기 속성", kDocNoId, kDocLabel, 14, 55, 44, 8},
    {u"talpattern", u"", IDC_COLOR_PATTERN, kDocTabStop, 60, 52, 50, 14},
    {u"static", u"", IDC_COLOR_SHAPE_PREVIEW, WS_VISIBLE | SS_BITMAP, 115, 16, 36, 50},
    {u"button", u"문자", kDocNoId, kDocGroup, 7, 82, 150, 52},
    {u"static", u"글자:", kDocNoId, kDocLabel, 14, 97, 24, 8},
    {u"talcolor", u"", IDC_COLOR_TEXT, kDocTabStop, 40, 94, 40, 14},
    {u"static", u"바탕:", kDocNoId, kDocLabel, 14, 115, 24, 8},
    {u"talcolor", u"", IDC_COLOR_BACK, kDocTabStop, 40, 112, 40, 14},
    {u"static", u"", IDC_COLOR_TEXT_PREVIEW, WS_VISIBLE | SS_BITMAP, 86, 94, 65, 32},
    {u"button", u"확인", IDOK, kDocTabStop | WS_GROUP | BS_DEFPUSHBUTTON, 164, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 164, 25, 40, 15},
};

}  // namespace

// The array supplies both the items and their count, so the two cannot drift apart.
const ResDialog kDlgColor = {IDD_COLOR, nullptr, kDocModalStyle, 0,           0,
                             211,       140,     u"색상 지정 ",  kColorItems, std::size(kColorItems)};
