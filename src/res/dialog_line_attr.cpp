// The template of the line-attributes dialog.
#include <iterator>

#include "res/dialog_line_attr_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Lets the user choose a line's style, thickness and colour beside an owner-drawn preview. The
// three pickers are custom classes that must be registered before the dialog is created.
// SS_OWNERDRAW makes the dialog receive WM_DRAWITEM for the preview, which stays blank unless that
// is handled.
const ResDialogItem kLineAttrItems[] = {
    {u"button", u"속성", kDocNoId, kDocGroup, 7, 7, 110, 62},
    {u"static", u"모양", kDocNoId, kDocLabel, 15, 21, 30, 8},
    {u"tallinestyle", u"", IDC_LINEATTR_STYLE, kDocTabStop | WS_GROUP, 50, 18, 60, 14},
    {u"static", u"굵기", kDocNoId, kDocLabel, 15, 36, 30, 8},
    {u"tallinewidth", u"", IDC_LINEATTR_WIDTH, kDocTabStop, 50, 33, 60, 14},
    {u"static", u"색상", kDocNoId, kDocLabel, 15, 51, 30, 8},
    {u"talcolor", u"", IDC_LINEATTR_COLOR, kDocTabStop, 50, 48, 60, 14},
    {u"static", u"", IDC_LINEATTR_PREVIEW, WS_VISIBLE | SS_OWNERDRAW, 7, 75, 110, 24},
    {u"button", u"확인", IDOK, kDocTabStop | WS_GROUP | BS_DEFPUSHBUTTON, 124, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 124, 25, 40, 15},
};

}  // namespace

// Height 106 is the preview's end, 75 + 24 = 99, plus 7.
const ResDialog kDlgLineAttr = {IDD_LINE_ATTR,   nullptr,        kDocModalStyle,           0, 0, 171, 106,
                                u"선 속성 지정", kLineAttrItems, std::size(kLineAttrItems)};
