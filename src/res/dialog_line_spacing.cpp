// The template of the line spacing dialog.
#include <iterator>

#include "res/dialog_spacing_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Asks for one line spacing value in a custom number field, with OK as the default button for
// Enter and Cancel for Esc. The field's class, talnum, must be registered before the dialog is
// created.
const ResDialogItem kLineSpacingItems[] = {
    {u"static", u"줄 간격은 ?", WORD(-1), WS_VISIBLE, 7, 10, 50, 8},
    {u"talnum", u"", IDC_SPACING_VALUE, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 58, 7, 60, 14},
    {u"button", u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 125, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 125, 25, 40, 15},
};

}  // namespace

// The buttons set the size: 125 + 40 + 7 = 172 and 25 + 15 + 7 = 47.
const ResDialog kDlgLineSpacing = {IDD_LINE_SPACING,
                                   nullptr,
                                   kDocModalStyle,
                                   0,
                                   0,
                                   172,
                                   47,
                                   u"줄 간격 지정",
                                   kLineSpacingItems,
                                   std::size(kLineSpacingItems)};
