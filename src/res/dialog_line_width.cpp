// The template of the line-thickness dialog.
#include <iterator>

#include "res/dialog_draw_attr_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Asks for one line thickness in a custom number field, with OK and Cancel beside it. The field's
// id, 463, is also that of a text-flow control, so it identifies the field only within this
// dialog.
const ResDialogItem kLineWidthItems[] = {
    {u"static", u"지정할 선 굵기는?", kDocNoId, kDocLabel, 7, 10, 80, 8},
    {u"talnum", u"", IDC_LINEWIDTH_VALUE, kDocEdit | WS_GROUP, 7, 22, 80, 14},
    {u"button", u"확인", IDOK, kDocTabStop | WS_GROUP | BS_DEFPUSHBUTTON, 98, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 98, 25, 40, 15},
};

}  // namespace

// Width 145 is the buttons' right edge, 138, plus 7.
const ResDialog kDlgLineWidth = {IDD_LINE_WIDTH,
                                 nullptr,
                                 kDocModalStyle,
                                 0,
                                 0,
                                 145,
                                 46,
                                 u"선 굵기 지정",
                                 kLineWidthItems,
                                 std::size(kLineWidthItems)};
