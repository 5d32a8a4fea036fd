// The template of the paragraph format dialog.
#include <iterator>

#include "res/dialog_paragraph_ids.h"
#include "res/dialogs_doc.h"

namespace {

// Lays out the modal dialog for paragraph alignment, word protection, baseline, spacing and
// margins. LENGTH_ROW expands to a label, an edit and a spin, so the eight rows below add 24
// entries to the item array, and the template takes the total from std::size. These spins lack
// UDS_AUTOBUDDY and have no buddy until UDM_SETBUDDY names one; UDS_SETBUDDYINT and UDS_ALIGNRIGHT
// have nothing to act on before that. UDS_NOTHOUSANDS makes a spin write 1000 without a separator.
constexpr DWORD kParagraphSpin =
    WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// A label, its edit and the edit's spin on one row of the right column.
#define LENGTH_ROW(text, edit, spin, y)                              \
    {u"static", text, WORD(-1), WS_VISIBLE, 161, (y) + 3, 45, 8},    \
        {u"edit", u"", edit, kDocEdit | WS_GROUP, 207, y, 30, 14}, { \
        UPDOWN_CLASSW, u"", spin, kParagraphSpin, 237, y, 9, 14      \
    }

// The six alignment radios stand in id order, so 315 is value 0 and 320 is value 5; WS_GROUP on
// the following check box ends their group. In a row, y places the edit and the spin, and the
// label goes 3 lower to line up with the text: y 19 puts the label at 22.
const ResDialogItem kParagraphItems[] = {
    {u"button", u"정렬", WORD(-1), kDocGroup, 7, 7, 140, 54},
    {u"button", u"왼쪽", IDC_PARA_LEFT, kDocRadio | WS_GROUP, 15, 19, 60, 10},
    {u"button", u"오른쪽", IDC_PARA_RIGHT, kDocRadio, 80, 19, 60, 10},
    {u"button", u"가운데", IDC_PARA_CENTER, kDocRadio, 15, 31, 60, 10},
    {u"button", u"양쪽", IDC_PARA_JUSTIFY, kDocRadio, 80, 31, 60, 10},
    {u"button", u"균등 배분", IDC_PARA_DISTRIBUTE, kDocRadio, 15, 43, 60, 10},
    {u"button", u"양쪽 배분", IDC_PARA_DISTRIBUTE_ALL, kDocRadio, 80, 43, 60, 10},
    {u"button", u"한글 단어 보호", IDC_PARA_HAN_PROTECT, kDocCheck | WS_GROUP, 7, 66, 70, 10},
    {u"button", u"영문 단어 보호", IDC_PARA_ENG_PROTECT, kDocCheck, 80, 66, 70, 10},
    {u"static", u"글자 기준선", WORD(-1), WS_VISIBLE, 7, 83, 45, 8},
    {u"combobox", u"", IDC_PARA_BASELINE, kDocTabStop | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, 55, 80, 92,
     60},
    {u"button", u"", IDC_PARA_PREVIEW, WS_VISIBLE | BS_OWNERDRAW, 7, 100, 140, 83},
    {u"button", u"간격", WORD(-1), kDocGroup, 155, 7, 92, 88},
    LENGTH_ROW(u"줄 간격:", IDC_PARA_LINE_SPACE, IDC_PARA_LINE_SPACE_SPIN, 19),
    LENGTH_ROW(u"단락 전:", IDC_PARA_SPACE_BEFORE, IDC_PARA_SPACE_BEFORE_SPIN, 34),
    LENGTH_ROW(u"단락 후:", IDC_PARA_SPACE_AFTER, IDC_PARA_SPACE_AFTER_SPIN, 49),
    LENGTH_ROW(u"글자 간격:", IDC_PARA_CHAR_SPACE, IDC_PARA_CHAR_SPACE_SPIN, 64),
    LENGTH_ROW(u"단어 사이:", IDC_PARA_WORD_SPACE, IDC_PARA_WORD_SPACE_SPIN, 79),
    {u"button", u"여백", WORD(-1), kDocGroup, 155, 100, 92, 58},
    LENGTH_ROW(u"들여 쓰기:", IDC_PARA_INDENT, IDC_PARA_INDENT_SPIN, 112),
    LENGTH_ROW(u"왼쪽 여백:", IDC_PARA_LEFT_MARGIN, IDC_PARA_LEFT_MARGIN_SPIN, 127),
    LENGTH_ROW(u"오른쪽 여백:", IDC_PARA_RIGHT_MARGIN, IDC_PARA_RIGHT_MARGIN_SPIN, 142),
    {u"button", u"확인", IDOK, kDocTabStop | WS_GROUP | BS_DEFPUSHBUTTON, 253, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 253, 25, 40, 15},
};

#undef LENGTH_ROW

}  // namespace

// The 300 units of width are the right edge of the buttons (253 + 40) plus 7.
const ResDialog kDlgParagraph = {IDD_PARAGRAPH,
                                 nullptr,
                                 kDocModalStyle,
                                 0,
                                 0,
                                 300,
                                 190,
                                 u"단락 형식 지정",
                                 kParagraphItems,
                                 std::size(kParagraphItems)};
