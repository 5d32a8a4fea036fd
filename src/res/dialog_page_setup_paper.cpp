// The template of the paper page of the page setup sheet.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_setup_ids.h"

namespace {

// Describes a property page for paper size, orientation, sides, starting side and margins as
// constant data. A number field is an edit followed directly by its spin, which UDS_AUTOBUDDY ties
// to the preceding control and UDS_SETBUDDYINT lets write the edit's text. The page has the size
// of the column page and repeats its IDC_PS_ALL_PAGES and IDC_PS_PREVIEW ids. Those ids therefore
// do not tell the two pages apart, and a control has to be looked up from its own page window.
constexpr DWORD kPageSetupPaperSpin =
    WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;

// Three radio pairs follow one another, and WS_GROUP on the first button of a pair keeps a choice
// in one from clearing the others. A label with a & letter passes the focus on to the next field,
// so it must stay right before that field, and the letters must remain distinct within the page.
// The inner and outer margin labels have real ids, unlike the other labels, so code can address
// them. The combo box height of 120 includes its dropped list.
const ResDialogItem kPageSetupPaperItems[] = {
    {u"static", u"용지 종류(&K):", WORD(-1), WS_VISIBLE, 7, 9, 50, 8},
    {u"combobox", u"", IDC_PS_PAPER, kDocTabStop | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 7, 100, 120},
    {u"static", u"폭(&W) :", WORD(-1), WS_VISIBLE, 7, 27, 30, 8},
    {u"edit", u"", IDC_PS_WIDTH, kDocEdit, 38, 25, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_PS_WIDTH_SPIN, kPageSetupPaperSpin, 72, 25, 10, 14},
    {u"static", u"길이(&H) :", WORD(-1), WS_VISIBLE, 88, 27, 34, 8},
    {u"edit", u"", IDC_PS_HEIGHT, kDocEdit, 124, 25, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_PS_HEIGHT_SPIN, kPageSetupPaperSpin, 158, 25, 10, 14},
    {u"button", u"세로(&T)", IDC_PS_ORIENT_PORTRAIT, kDocRadio | WS_GROUP, 7, 45, 40, 10},
    {u"button", u"가로(&L)", IDC_PS_ORIENT_LANDSCAPE, kDocRadio, 50, 45, 40, 10},
    {u"button", u"단면(&S)", IDC_PS_SINGLE_SIDED, kDocRadio | WS_GROUP, 7, 59, 40, 10},
    {u"button", u"양면(&D)", IDC_PS_DOUBLE_SIDED, kDocRadio, 50, 59, 40, 10},
    {u"static", u"시작 쪽 :", WORD(-1), WS_VISIBLE, 7, 73, 40, 8},
    {u"button", u"왼쪽(&E)", IDC_PS_START_LEFT, kDocRadio | WS_GROUP, 50, 72, 40, 10},
    {u"button", u"오른쪽(&R)", IDC_PS_START_RIGHT, kDocRadio, 93, 72, 48, 10},
    {u"static", u"여백", WORD(-1), WS_VISIBLE, 7, 88, 30, 8},
    {u"button", u"L", IDC_PS_SIDE_LEFT, kDocTabStop, 40, 86, 14, 12},
    {u"button", u"R", IDC_PS_SIDE_RIGHT, kDocTabStop, 56, 86, 14, 12},
    {u"static", u"위 :", WORD(-1), WS_VISIBLE, 7, 102, 30, 8},
    {u"edit", u"", IDC_PS_MARGIN_TOP, kDocEdit, 38, 100, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_PS_MARGIN_TOP_SPIN, kPageSetupPaperSpin, 72, 100, 10, 14},
    {u"static", u"아래 :", WORD(-1), WS_VISIBLE, 88, 102, 34, 8},
    {u"edit", u"", IDC_PS_MARGIN_BOTTOM, kDocEdit, 124, 100, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_PS_MARGIN_BOTTOM_SPIN, kPageSetupPaperSpin, 158, 100, 10, 14},
    {u"static", u"왼쪽 :", IDC_PS_LABEL_INNER, WS_VISIBLE, 7, 118, 30, 8},
    {u"edit", u"", IDC_PS_MARGIN_INNER, kDocEdit, 38, 116, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_PS_MARGIN_INNER_SPIN, kPageSetupPaperSpin, 72, 116, 10, 14},
    {u"static", u"오른쪽 :", IDC_PS_LABEL_OUTER, WS_VISIBLE, 88, 118, 34, 8},
    {u"edit", u"", IDC_PS_MARGIN_OUTER, kDocEdit, 124, 116, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_PS_MARGIN_OUTER_SPIN, kPageSetupPaperSpin, 158, 116, 10, 14},
    {u"button", u"모든 쪽 적용(&P)", IDC_PS_ALL_PAGES, kDocTabStop | BS_AUTOCHECKBOX, 7, 134, 80, 10},
    {u"button", u"쪽 번호 설정(&N)...", IDC_PS_PAGE_NUMBER, kDocTabStop, 92, 132, 76, 15},
    {u"button", u"", IDC_PS_PREVIEW, WS_VISIBLE | BS_OWNERDRAW, 176, 7, 70, 100},
};

}  // namespace

// The width of 253 is the preview's right edge (176 + 70) plus a margin of 7.
const ResDialog kDlgPageSetupPaper = {IDD_PAGE_SETUP_PAPER,
                                      nullptr,
                                      kDocPageStyle,
                                      0,
                                      0,
                                      253,
                                      148,
                                      u"용지 지정",
                                      kPageSetupPaperItems,
                                      std::size(kPageSetupPaperItems)};
