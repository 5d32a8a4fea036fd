// The template of the drawing-attribute sheet's text-frame border page.
#include <iterator>

#include "res/dialog_draw_attr_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Lays out a margin field and two check boxes as constant data, which kDlgBorderPage below wraps
// with its id, style, size and title. WS_GROUP on the first check box ends the margin field's
// group and puts both boxes in one.
const ResDialogItem kBorderPageItems[] = {
    {u"static", u"글틀 여백:", kDocNoId, kDocLabel, 14, 17, 50, 8},
    {u"talnum", u"", IDC_BORDER_MARGIN, kDocEdit | WS_GROUP, 70, 14, 70, 14},
    {u"button", u"이동 글틀 높이 자동 조절", IDC_BORDER_AUTO_HEIGHT, kDocCheck | WS_GROUP, 14, 40, 150, 10},
    {u"button", u"이동 글틀 너비 자동 조절", IDC_BORDER_AUTO_WIDTH, kDocCheck, 14, 56, 150, 10},
};

}  // namespace

// The item count follows the array, so controls can be added above freely.
const ResDialog kDlgBorderPage = {IDD_BORDER_PAGE,
                                  nullptr,
                                  kDocPageStyle,
                                  0,
                                  0,
                                  220,
                                  138,
                                  u"글틀 테두리",
                                  kBorderPageItems,
                                  std::size(kBorderPageItems)};
