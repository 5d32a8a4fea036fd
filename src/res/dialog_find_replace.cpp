// The template of the find and replace dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/find_replace_ids.h"

namespace {

// Describes a modeless dialog for searching and replacing, with its options, direction choice and
// command buttons. Its message loop has to pass messages through IsDialogMessage for Tab, Enter
// and Esc to work. CBS_DROPDOWN gives both text fields an edit box with a list.
constexpr DWORD kFindReplaceCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// Leaves out WS_TABSTOP, which the table adds to the first direction radio, making the group one
// stop for Tab.
constexpr DWORD kFindReplaceRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
// The attribute buttons are drawn from the bitmaps their caption names.
constexpr DWORD kAttrButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

// The direction group runs from the up radio to the WS_GROUP on the find button. The close button
// carries IDCANCEL, so Esc and a click arrive as the same command. A combo's height of 80 includes
// its open list.
const ResDialogItem kFindReplaceItems[] = {
    {u"static", u"찾을 문자:", WORD(-1), WS_VISIBLE, 7, 9, 40, 8},
    {u"combobox", u"", IDC_FR_SEARCH, kFindReplaceCombo, 48, 7, 124, 80},
    {u"button", u"IDB_FR_FINDATTR", IDC_FR_FIND_ATTR, kAttrButton, 176, 7, 16, 12},
    {u"static", u"바꿀 문자:", WORD(-1), WS_VISIBLE, 7, 26, 40, 8},
    {u"combobox", u"", IDC_FR_REPLACE_TEXT, kFindReplaceCombo, 48, 24, 124, 80},
    {u"button", u"IDB_FR_FINDATTR", IDC_FR_REPLACE_ATTR, kAttrButton, 176, 24, 16, 12},
    {u"button", u"대/소문자 구분(&C)", IDC_FR_MATCH_CASE, kDocCheck, 7, 45, 80, 10},
    {u"button", u"단어만(&W)", IDC_FR_WHOLE_WORD, kDocCheck, 7, 58, 80, 10},
    {u"button", u"글자 속성(&T)", IDC_FR_ATTRIBUTES, kDocCheck, 7, 71, 80, 10},
    {u"button", u"방향", WORD(-1), WS_VISIBLE | BS_GROUPBOX, 92, 42, 100, 40},
    {u"button", u"위(&U)", IDC_FR_UP, kFindReplaceRadio | WS_GROUP | WS_TABSTOP, 98, 53, 40, 10},
    {u"button", u"아래(&D)", IDC_FR_DOWN, kFindReplaceRadio, 144, 53, 44, 10},
    {u"button", u"전체(&A)", IDC_FR_WHOLE_DOC, kFindReplaceRadio, 98, 67, 44, 10},
    {u"button", u"찾기", IDC_FR_FIND, kDocTabStop | BS_DEFPUSHBUTTON | WS_GROUP, 199, 7, 44, 15},
    {u"button", u"바꾸기", IDC_FR_REPLACE, kDocTabStop, 199, 24, 44, 15},
    {u"button", u"모두 바꾸기", IDC_FR_REPLACE_ALL, kDocTabStop, 199, 41, 44, 15},
    {u"button", u"종료", IDCANCEL, kDocTabStop, 199, 58, 44, 15},
    {u"button", u"중지", IDC_FR_STOP, kDocTabStop, 199, 75, 44, 15},
};

}  // namespace

// The stop button ends lowest, at 75 + 15 = 90, which with the margin gives the height 97.
const ResDialog kDlgFindReplace = {
    IDD_FIND_REPLACE, nullptr,           kDocModelessStyle,           0, 0, 250, 97,
    u"찾기 / 바꾸기", kFindReplaceItems, std::size(kFindReplaceItems)};
