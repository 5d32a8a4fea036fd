// The template of the Hanja selection dialog: the 8 x 8 candidate grid (sized in pixels when the
// dialog starts), the enlarged candidate, OK and Cancel.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/hanja_ids.h"

namespace {

const ResDialogItem kHanjaItems[] = {
    {u"static", u"", IDC_HANJA_GRID, WS_VISIBLE | SS_NOTIFY, 7, 7, 192, 192},
    {u"button", u"확인", IDOK, kDocTabStop | BS_DEFPUSHBUTTON, 206, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 206, 24, 40, 15},
    {u"static", u"", IDC_HANJA_PREVIEW, WS_VISIBLE, 206, 45, 66, 66},
};

}  // namespace

const ResDialog kDlgHanja = {0,           IDD_HANJA_NAME,        kDocModalStyle, 0, 0, 279, 206, u"한자 선택",
                             kHanjaItems, std::size(kHanjaItems)};
