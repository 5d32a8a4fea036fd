// The templates of the table dialogs: new table, insert and delete, split and cell size.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_dialog_styles.h"
#include "res/table_dialog_ids.h"

namespace {

// Holds the templates of four modal table dialogs: creating a table, inserting or deleting cells,
// splitting cells and setting cell size. Each has its own item array, and the definitions at the
// end pair the arrays with sizes and titles. The new-table and split dialogs reuse the ids of the
// two count edits and the preview but have different spin ids, so code serving both must pick the
// spin by dialog.
constexpr DWORD kTblPreview = WS_VISIBLE | BS_OWNERDRAW;
// Starts a radio group: automatic radios clear one another up to the next item that has WS_GROUP.
constexpr DWORD kTblFirstRadio = kPageRadio | WS_GROUP;

// The spins lie within their edits: the edit spans 52 to 92 and the spin 82 to 92.
const ResDialogItem kTableNewItems[] = {
    {u"static", u"가로 칸 수:", kDocNoId, kPageLabel, 7, 10, 42, 8},
    {u"edit", u"", IDC_TBL_COLS, kPageEdit, 52, 7, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_TBL_COLS_SPIN, kPageSpin, 82, 7, 10, 14},
    {u"static", u"세로 칸 수:", kDocNoId, kPageLabel, 7, 28, 42, 8},
    {u"edit", u"", IDC_TBL_ROWS, kPageEdit, 52, 25, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_TBL_ROWS_SPIN, kPageSpin, 82, 25, 10, 14},
    {u"button", u"위치", kDocNoId, kDocGroup, 7, 44, 85, 40},
    {u"button", u"문장내 붙이기", IDC_TBL_INLINE, kTblFirstRadio, 13, 56, 75, 10},
    {u"button", u"쪽에 붙이기", IDC_TBL_ON_PAGE, kPageRadio, 13, 69, 75, 10},
    {u"button", u"", IDC_TBL_PREVIEW, kTblPreview, 99, 7, 60, 77},
    {u"button", u"확인", IDOK, kPageDefButton, 166, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 166, 25, 40, 15},
};

// The rows/columns pair and the before/after pair each begin with kTblFirstRadio; without the
// second WS_GROUP, choosing a side would clear the row or column choice. The before and after
// radios have no text here, so the dialog code has to supply it.
const ResDialogItem kCellInsDelItems[] = {
    {u"button", u"삽입/삭제", IDC_INSDEL_KIND_GROUP, kDocGroup, 7, 7, 70, 44},
    {u"button", u"가로 줄", IDC_INSDEL_ROWS, kTblFirstRadio, 13, 20, 58, 10},
    {u"button", u"세로 줄", IDC_INSDEL_COLUMNS, kPageRadio, 13, 34, 58, 10},
    {u"button", u"위치", IDC_INSDEL_SIDE_GROUP, kDocGroup, 84, 7, 70, 44},
    {u"button", u"", IDC_INSDEL_BEFORE, kTblFirstRadio, 90, 20, 58, 10},
    {u"button", u"", IDC_INSDEL_AFTER, kPageRadio, 90, 34, 58, 10},
    {u"button", u"확인", IDOK, kPageDefButton | WS_GROUP, 161, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 161, 25, 40, 15},
};

// Labels, edits and spins have the same rectangles as in the new-table dialog; the preview is
// smaller, 50 x 40 instead of 60 x 77.
const ResDialogItem kCellSplitItems[] = {
    {u"static", u"가로 칸 수:", kDocNoId, kPageLabel, 7, 10, 42, 8},
    {u"edit", u"", IDC_TBL_COLS, kPageEdit, 52, 7, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_SPLIT_COLS_SPIN, kPageSpin, 82, 7, 10, 14},
    {u"static", u"세로 칸 수:", kDocNoId, kPageLabel, 7, 28, 42, 8},
    {u"edit", u"", IDC_TBL_ROWS, kPageEdit, 52, 25, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_SPLIT_ROWS_SPIN, kPageSpin, 82, 25, 10, 14},
    {u"button", u"", IDC_TBL_PREVIEW, kTblPreview, 99, 7, 50, 40},
    {u"button", u"확인", IDOK, kPageDefButton, 156, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 156, 25, 40, 15},
};

// Width and height each have their own check box, so the two can be chosen independently. The unit
// is only a label beside the edit, and converting from millimetres is up to the code that reads
// the field.
const ResDialogItem kCellSizeItems[] = {
    {u"button", u"가로 너비", IDC_CELLSIZE_SET_WIDTH, kPageCheck, 7, 10, 50, 10},
    {u"edit", u"", IDC_CELLSIZE_WIDTH, kPageEdit, 60, 8, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_CELLSIZE_WIDTH_SPIN, kPageSpin, 90, 8, 10, 14},
    {u"static", u"(mm)", kDocNoId, kPageLabel, 104, 11, 20, 8},
    {u"button", u"세로 높이", IDC_CELLSIZE_SET_HEIGHT, kPageCheck, 7, 28, 50, 10},
    {u"edit", u"", IDC_CELLSIZE_HEIGHT, kPageEdit, 60, 26, 40, 14},
    {UPDOWN_CLASSW, u"", IDC_CELLSIZE_HEIGHT_SPIN, kPageSpin, 90, 26, 10, 14},
    {u"static", u"(mm)", kDocNoId, kPageLabel, 104, 29, 20, 8},
    {u"button", u"확인", IDOK, kPageDefButton, 131, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kPageButton, 131, 25, 40, 15},
};

}  // namespace

// Sizes here follow from the contents plus a margin of 7: 166 + 40 + 7 = 213 wide and 7 + 77 + 7 =
// 91 high.
const ResDialog kDlgTableNew = {IDD_TABLE_NEW,     nullptr,        kDocModalStyle,           0, 0, 213, 91,
                                u"새 도표 만들기", kTableNewItems, std::size(kTableNewItems)};
const ResDialog kDlgCellInsDel = {IDD_CELL_INSDEL,
                                  nullptr,
                                  kDocModalStyle,
                                  0,
                                  0,
                                  208,
                                  58,
                                  u"셀 삽입/삭제",
                                  kCellInsDelItems,
                                  std::size(kCellInsDelItems)};
const ResDialog kDlgCellSplit = {IDD_CELL_SPLIT,
                                 nullptr,
                                 kDocModalStyle,
                                 0,
                                 0,
                                 203,
                                 54,
                                 u"셀 나누기",
                                 kCellSplitItems,
                                 std::size(kCellSplitItems)};
// The height of 47 comes from the Cancel button, which ends at 25 + 15 = 40, not from the fields,
// which also end there (26 + 14).
const ResDialog kDlgCellSize = {IDD_CELL_SIZE, nullptr,        kDocModalStyle,           0, 0, 178, 47,
                                u"셀 크기",    kCellSizeItems, std::size(kCellSizeItems)};
