// The template of the column page of the page setup sheet.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_setup_ids.h"

namespace {

// Lays out a property page for column settings: a count, a gap, three width rows, a separator line
// and a preview. It is constant data: the item array gives class, text, id, style and rectangle of
// the controls, and the template points to that array and carries its length. Item order has
// meaning, since it sets the tab order, the extent of the radio group and the edit a spin belongs
// to. UDS_AUTOBUDDY makes a spin adopt the control just before it, so nothing may be inserted
// between an edit and its spin.
constexpr DWORD kPageSetupColumnSpin =
    WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;

// WS_GROUP on the 가로 radio opens a group that ends at the count edit, which has a WS_GROUP of its
// own. The width rows are 18 units apart (73, 91, 109), and the two gap rows sit halfway between
// them, as in 73 + 9 = 82. The scroll bar covers 73 to 123, the bottom of the third width edit
// (109 + 14).
const ResDialogItem kPageSetupColumnItems[] = {
    {u"button", u"왼쪽(&E)", IDC_PC_LEFT, kDocTabStop | BS_AUTOCHECKBOX, 7, 7, 40, 10},
    {u"button", u"오른쪽(&R)", IDC_PC_RIGHT, kDocTabStop | BS_AUTOCHECKBOX, 50, 7, 48, 10},
    {u"button", u"가로(&H)", IDC_PC_HORIZONTAL, kDocRadio | WS_GROUP, 7, 21, 40, 10},
    {u"button", u"세로(&V)", IDC_PC_VERTICAL, kDocRadio, 50, 21, 40, 10},
    {u"static", u"단 수(&C) :", WORD(-1), WS_VISIBLE, 7, 37, 40, 8},
    {u"edit", u"", IDC_PC_COUNT, kDocEdit | WS_GROUP, 48, 35, 26, 14},
    {UPDOWN_CLASSW, u"", IDC_PC_COUNT_SPIN, kPageSetupColumnSpin, 74, 35, 10, 14},
    {u"static", u"간격(&G) :", WORD(-1), WS_VISIBLE, 88, 37, 34, 8},
    {u"edit", u"", IDC_PC_GAP, kDocEdit, 122, 35, 26, 14},
    {UPDOWN_CLASSW, u"", IDC_PC_GAP_SPIN, kPageSetupColumnSpin, 148, 35, 10, 14},
    {u"button", u"균등 분할(&Q)", IDC_PC_EVEN, kDocTabStop, 7, 53, 56, 15},
    {u"static", u"1단", IDC_PC_LABEL1, WS_VISIBLE, 7, 75, 22, 8},
    {u"edit", u"", IDC_PC_WIDTH1, kDocEdit, 30, 73, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_PC_WIDTH1_SPIN, kPageSetupColumnSpin, 60, 73, 10, 14},
    {u"edit", u"", IDC_PC_GAP1, kDocEdit, 74, 82, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_PC_GAP1_SPIN, kPageSetupColumnSpin, 104, 82, 10, 14},
    {u"static", u"2단", IDC_PC_LABEL2, WS_VISIBLE, 7, 93, 22, 8},
    {u"edit", u"", IDC_PC_WIDTH2, kDocEdit, 30, 91, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_PC_WIDTH2_SPIN, kPageSetupColumnSpin, 60, 91, 10, 14},
    {u"edit", u"", IDC_PC_GAP2, kDocEdit, 74, 100, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_PC_GAP2_SPIN, kPageSetupColumnSpin, 104, 100, 10, 14},
    {u"static", u"3단", IDC_PC_LABEL3, WS_VISIBLE, 7, 111, 22, 8},
    {u"edit", u"", IDC_PC_WIDTH3, kDocEdit, 30, 109, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_PC_WIDTH3_SPIN, kPageSetupColumnSpin, 60, 109, 10, 14},
    {u"scrollbar", u"", IDC_PC_SCROLL, WS_VISIBLE | SBS_VERT, 118, 73, 9, 50},
    {u"static", u"구분선 :", WORD(-1), WS_VISIBLE, 132, 75, 36, 8},
    {u"tallinestyle", u"", IDC_PC_LINE_STYLE, kDocTabStop, 132, 86, 40, 14},
    {u"tallinewidth", u"", IDC_PC_LINE_WIDTH, kDocTabStop, 132, 102, 40, 14},
    {u"talcolor", u"", IDC_PC_LINE_COLOR, kDocTabStop, 132, 118, 40, 14},
    {u"button", u"모든 쪽 적용(&P)", IDC_PS_ALL_PAGES, kDocTabStop | BS_AUTOCHECKBOX, 7, 131, 80, 10},
    {u"button", u"", IDC_PS_PREVIEW, WS_VISIBLE | BS_OWNERDRAW, 176, 7, 70, 100},
};

}  // namespace

// Constants at namespace scope are local to their file by default. The extern declaration in
// dialogs_doc.h gives this one external linkage, so that include has to stay.
const ResDialog kDlgPageSetupColumn = {IDD_PAGE_SETUP_COLUMN,
                                       nullptr,
                                       kDocPageStyle,
                                       0,
                                       0,
                                       253,
                                       148,
                                       u"단 지정",
                                       kPageSetupColumnItems,
                                       std::size(kPageSetupColumnItems)};
