// The template of the page number dialog: the range of pages on the left, the number's first value and
// place on the right, the preview along the bottom.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/page_number_ids.h"

namespace {

// Builds the page number dialog from shared styles, two local ones and a single control table.
// Table order decides which edit a spin serves, because UDS_AUTOBUDDY takes the control created
// just before it. UDS_NOTHOUSANDS keeps separators out of the number, so 1000 is written without a
// comma.
constexpr DWORD kPageNumberSpin =
    WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS;
// Has no WS_TABSTOP; the table adds it to the first scope radio, and the arrow keys reach the
// other four.
constexpr DWORD kPageNumberRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;

// The five scope radios form one group, closed by the WS_GROUP on the first range edit. Each edit
// must stay directly before its spin, and the spin begins where the edit ends: 25 + 30 = 55 and
// 199 + 34 = 233. The height of 80 on the position lists covers the opened list. The preview is an
// owner-drawn button without a tab stop, so the dialog paints it on WM_DRAWITEM and Tab passes it
// by.
const ResDialogItem kPageNumberItems[] = {
    {u"button", u"적용 범위", kDocNoId, WS_VISIBLE | BS_GROUPBOX, 7, 7, 130, 106},
    {u"button", u"모든 쪽(&A)", IDC_PAGENUM_SCOPE_ALL, kPageNumberRadio | WS_TABSTOP | WS_GROUP, 13, 19, 118,
     10},
    {u"button", u"현재 쪽(&C)", IDC_PAGENUM_SCOPE_CURRENT, kPageNumberRadio, 13, 31, 118, 10},
    {u"button", u"일부 쪽(&R)", IDC_PAGENUM_SCOPE_RANGE, kPageNumberRadio, 13, 43, 118, 10},
    {u"button", u"처음부터 현재 쪽까지(&S)", IDC_PAGENUM_SCOPE_TO_CURRENT, kPageNumberRadio, 13, 55, 118, 10},
    {u"button", u"현재 쪽부터 끝까지(&E)", IDC_PAGENUM_SCOPE_FROM_CURRENT, kPageNumberRadio, 13, 67, 118, 10},
    {u"edit", u"", IDC_PAGENUM_FROM, kDocEdit | WS_GROUP, 25, 80, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGENUM_FROM_SPIN, kPageNumberSpin, 55, 80, 8, 14},
    {u"static", u"~", kDocNoId, kDocLabel, 67, 83, 8, 8},
    {u"edit", u"", IDC_PAGENUM_TO, kDocEdit, 77, 80, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGENUM_TO_SPIN, kPageNumberSpin, 107, 80, 8, 14},
    {u"button", u"문서 전체에 새로 적용(&N)", IDC_PAGENUM_APPLY_ANEW, kDocCheck, 13, 98, 118, 10},

    {u"button", u"쪽 번호 표시", IDC_PAGENUM_SHOW, kDocCheck, 145, 9, 90, 10},
    {u"static", u"시작 번호:", kDocNoId, kDocLabel, 145, 27, 52, 8},
    {u"edit", u"", IDC_PAGENUM_FIRST_NUMBER, kDocEdit, 199, 25, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGENUM_FIRST_NUMBER_SPIN, kPageNumberSpin, 233, 25, 8, 14},
    {u"static", u"상하 위치:", kDocNoId, kDocLabel, 145, 45, 52, 8},
    {u"combobox", u"", IDC_PAGENUM_VERT_POS, kDocDropList, 199, 43, 70, 80},
    {u"static", u"좌우 위치:", kDocNoId, kDocLabel, 145, 63, 52, 8},
    {u"combobox", u"", IDC_PAGENUM_HORZ_POS, kDocDropList, 199, 61, 70, 80},
    {u"static", u"본문 사이 여백:", kDocNoId, kDocLabel, 145, 81, 52, 8},
    {u"edit", u"", IDC_PAGENUM_DISTANCE, kDocEdit, 199, 79, 34, 14},
    {UPDOWN_CLASSW, u"", IDC_PAGENUM_DISTANCE_SPIN, kPageNumberSpin, 233, 79, 8, 14},
    {u"static", u"mm", kDocNoId, kDocLabel, 245, 82, 16, 8},
    {u"button", u"확장(&O)...", IDC_PAGENUM_EXTEND, kDocTabStop, 145, 98, 56, 15},

    {u"button", u"확인", IDOK, kDocTabStop | BS_DEFPUSHBUTTON, 273, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 273, 25, 40, 15},
    {u"button", u"", IDC_PAGENUM_PREVIEW, WS_VISIBLE | BS_OWNERDRAW, 7, 119, 306, 90},
};

}  // namespace

// The preview reaches 7 + 306 = 313 and 119 + 90 = 209, which with the margins gives 320 x 216.
const ResDialog kDlgPageNumber = {IDD_PAGE_NUMBER,
                                  nullptr,
                                  kDocModalStyle,
                                  0,
                                  0,
                                  320,
                                  216,
                                  u"쪽 번호",
                                  kPageNumberItems,
                                  std::size(kPageNumberItems)};
