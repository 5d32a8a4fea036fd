// The template of the cell attributes dialog.
#include <iterator>

#include "res/bitmap_ids.h"
#include "res/dialogs_doc.h"
#include "res/page_dialog_styles.h"
#include "res/table_dialog_ids.h"

namespace {

// Lays out the cell attributes dialog as constant data: line and fill pickers on the left, a
// preview with a check box for each side on the right, and a grid of ten border types below. Two
// constexpr functions compute the grid, so that a button and its picture share one number. The
// finished item array is then wrapped by kDlgCellAttr.
constexpr DWORD kCellAttrPicker = kDocTabStop;
constexpr DWORD kCellAttrCombo = kDocDropList;
// Origin of the grid and the distance between its columns and rows. The last picture ends at x =
// 152 + 10 + 4 * 27 + 14 = 284, exactly the right edge of the surrounding group box, so a wider
// step would need a wider box.
constexpr short kTypeX = 152, kTypeY = 156, kTypeStepX = 27, kTypeStepY = 16;

// A border-type button at column i, row j of the group, with its picture beside it.
constexpr ResDialogItem TypeButton(int n) {
    // Five buttons to a row: number 7 falls in column 2 of row 1, at x = 206 and y = 172. The
    // casts are required, since braces do not allow narrowing from int.
    return {u"button",
            u"",
            WORD(IDC_CELLATTR_TYPE_FIRST + n),
            kPageButton,
            short(kTypeX + (n % 5) * kTypeStepX),
            short(kTypeY + (n / 5) * kTypeStepY),
            9,
            12};
}
// Stands ten units right of its button and takes no command id. The last field names the bitmap:
// number 7 shows IDB_BORDER_NONE + 7, the type with only the left side black.
constexpr ResDialogItem TypePicture(int n) {
    return {u"static",
            nullptr,
            kDocNoId,
            WS_VISIBLE | SS_BITMAP,
            short(kTypeX + 10 + (n % 5) * kTypeStepX),
            short(kTypeY + (n / 5) * kTypeStepY),
            14,
            12,
            0,
            WORD(IDB_BORDER_NONE + n)};
}

// The order of the items is also the tab order. The heights of 120 and 80 on the combo boxes
// include their dropped lists, not just the closed field. The preview is owner-drawn, so its
// content has to be painted by the dialog's code.
const ResDialogItem kCellAttrItems[] = {
    {u"button", u"선 속성", kDocNoId, kDocGroup, 7, 7, 132, 64},
    {u"static", u"선 모양", kDocNoId, kPageLabel, 13, 21, 36, 8},
    {u"tallinestyle", u"", IDC_CELLATTR_STYLE, kCellAttrPicker | WS_GROUP, 52, 18, 80, 14},
    {u"static", u"선 굵기", kDocNoId, kPageLabel, 13, 37, 36, 8},
    {u"tallinewidth", u"", IDC_CELLATTR_WIDTH, kCellAttrPicker, 52, 34, 80, 14},
    {u"static", u"선 색상", kDocNoId, kPageLabel, 13, 53, 36, 8},
    {u"talcolor", u"", IDC_CELLATTR_COLOR, kCellAttrPicker, 52, 50, 80, 14},
    {u"button", u"면 속성", kDocNoId, kDocGroup, 7, 76, 132, 64},
    {u"static", u"면 색상", kDocNoId, kPageLabel, 13, 90, 36, 8},
    {u"talcolor", u"", IDC_CELLATTR_FILL_COLOR, kCellAttrPicker, 52, 87, 80, 14},
    {u"static", u"채우기 속성", kDocNoId, kPageLabel, 13, 106, 38, 8},
    {u"talpattern", u"", IDC_CELLATTR_PATTERN, kCellAttrPicker, 52, 103, 80, 14},
    {u"static", u"글틀 여백", kDocNoId, kPageLabel, 13, 122, 36, 8},
    {u"combobox", u"", IDC_CELLATTR_MARGIN, kCellAttrCombo, 52, 119, 80, 120},
    {u"static", u"대각선", kDocNoId, kPageLabel, 13, 150, 36, 8},
    {u"combobox", u"", IDC_CELLATTR_DIAGONAL, kCellAttrCombo, 52, 147, 80, 80},
    {u"button", u"", IDC_CELLATTR_PREVIEW, WS_VISIBLE | BS_OWNERDRAW, 146, 7, 138, 100},
    {u"button", u"위", IDC_CELLATTR_TOP, kPageCheck, 146, 112, 44, 10},
    {u"button", u"가로", IDC_CELLATTR_INNER_H, kPageCheck, 193, 112, 44, 10},
    {u"button", u"아래", IDC_CELLATTR_BOTTOM, kPageCheck, 240, 112, 44, 10},
    {u"button", u"왼쪽", IDC_CELLATTR_LEFT, kPageCheck, 146, 126, 44, 10},
    {u"button", u"세로", IDC_CELLATTR_INNER_V, kPageCheck, 193, 126, 44, 10},
    {u"button", u"오른쪽", IDC_CELLATTR_RIGHT, kPageCheck, 240, 126, 44, 10},
    {u"button", u"테두리 선 유형", kDocNoId, kDocGroup, 146, 142, 138, 50},
    TypeButton(0),
    TypePicture(0),
    TypeButton(1),
    TypePicture(1),
    TypeButton(2),
    TypePicture(2),
    TypeButton(3),
    TypePicture(3),
    TypeButton(4),
    TypePicture(4),
    TypeButton(5),
    TypePicture(5),
    TypeButton(6),
    TypePicture(6),
    TypeButton(7),
    TypePicture(7),
    TypeButton(8),
    TypePicture(8),
    TypeButton(9),
    TypePicture(9),
    {u"button", u"확인", IDOK, kPageDefButton | WS_GROUP, 291, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 291, 25, 40, 15},
};

}  // namespace

const ResDialog kDlgCellAttr = {IDD_CELL_ATTR,   nullptr,        kDocModalStyle,           0, 0, 338, 200,
                                u"셀 속성 지정", kCellAttrItems, std::size(kCellAttrItems)};
