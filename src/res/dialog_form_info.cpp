// The template of the manuscript, letter and grid form dialog.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/form_info_ids.h"

namespace {

// Describes the dialog that sets up a manuscript, letter or grid form: its kind, paper, margins,
// character and line counts, and options. The spin style ties each number edit to its spin through
// creation order, so the two must stay adjacent in the table. UDS_ALIGNRIGHT then moves the spin
// inside the edit's right edge and narrows the edit. The table thus gives starting places: the
// width edit ends at 32 + 30 = 62, where its spin is listed.
constexpr DWORD kFormInfoSpin = WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;

// The first six kinds are numbered from IDC_FI_KIND_FIRST, so their offsets carry meaning: + 3 is
// the 1000-character sheet and + 5 the grid paper. The user-defined kind has its own id but
// belongs to the same radio group, which lasts until the WS_GROUP on the paper list. The paper
// label's mnemonic moves the focus to the next control that can take it, so the label stays just
// before the list. The cover box starts disabled and takes no input until code enables it. Each
// mnemonic occurs once, so a new caption needs an unused letter.
const ResDialogItem kFormInfoItems[] = {
    {u"button", u"200 자 원고지(&2)", IDC_FI_KIND_FIRST, kDocRadio | WS_GROUP, 7, 7, 72, 10},
    {u"button", u"400 자 원고지(&4)", IDC_FI_KIND_FIRST + 1, kDocRadio, 7, 19, 72, 10},
    {u"button", u"600 자 원고지(&6)", IDC_FI_KIND_FIRST + 2, kDocRadio, 7, 31, 72, 10},
    {u"button", u"1000 자 원고지(&1)", IDC_FI_KIND_FIRST + 3, kDocRadio, 7, 43, 72, 10},
    {u"button", u"편지지(&L)", IDC_FI_KIND_FIRST + 4, kDocRadio, 82, 7, 60, 10},
    {u"button", u"모눈종이(&G)", IDC_FI_KIND_FIRST + 5, kDocRadio, 82, 19, 60, 10},
    {u"button", u"사용자 정의(&U)", IDC_FI_KIND_USER, kDocRadio, 82, 31, 64, 10},
    {u"static", u"용지(&K):", WORD(-1), WS_VISIBLE, 7, 60, 30, 8},
    {u"combobox", u"", IDC_FI_PAPER, kDocTabStop | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 40, 58, 100,
     120},
    {u"static", u"폭 :", WORD(-1), WS_VISIBLE, 7, 78, 24, 8},
    {u"edit", u"", IDC_FI_WIDTH, kDocEdit, 32, 76, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_WIDTH_SPIN, kFormInfoSpin, 62, 76, 10, 14},
    {u"static", u"길이 :", WORD(-1), WS_VISIBLE, 78, 78, 24, 8},
    {u"edit", u"", IDC_FI_HEIGHT, kDocEdit, 104, 76, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_HEIGHT_SPIN, kFormInfoSpin, 134, 76, 10, 14},
    {u"button", u"가로(&A)", IDC_FI_LANDSCAPE, kDocRadio | WS_GROUP, 7, 94, 40, 10},
    {u"button", u"세로(&V)", IDC_FI_PORTRAIT, kDocRadio, 50, 94, 40, 10},
    {u"static", u"위 :", WORD(-1), WS_VISIBLE, 7, 112, 24, 8},
    {u"edit", u"", IDC_FI_MARGIN_TOP, kDocEdit | WS_GROUP, 32, 110, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_MARGIN_TOP_SPIN, kFormInfoSpin, 62, 110, 10, 14},
    {u"static", u"아래 :", WORD(-1), WS_VISIBLE, 78, 112, 24, 8},
    {u"edit", u"", IDC_FI_MARGIN_BOTTOM, kDocEdit, 104, 110, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_MARGIN_BOTTOM_SPIN, kFormInfoSpin, 134, 110, 10, 14},
    {u"static", u"왼쪽 :", WORD(-1), WS_VISIBLE, 7, 130, 24, 8},
    {u"edit", u"", IDC_FI_MARGIN_LEFT, kDocEdit, 32, 128, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_MARGIN_LEFT_SPIN, kFormInfoSpin, 62, 128, 10, 14},
    {u"static", u"오른쪽 :", WORD(-1), WS_VISIBLE, 78, 130, 24, 8},
    {u"edit", u"", IDC_FI_MARGIN_RIGHT, kDocEdit, 104, 128, 30, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_MARGIN_RIGHT_SPIN, kFormInfoSpin, 134, 128, 10, 14},
    {u"static", u"글자 수 :", WORD(-1), WS_VISIBLE, 152, 60, 34, 8},
    {u"edit", u"", IDC_FI_COLUMNS, kDocEdit, 188, 58, 28, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_COLUMNS_SPIN, kFormInfoSpin, 216, 58, 10, 14},
    {u"static", u"줄 수 :", WORD(-1), WS_VISIBLE, 152, 78, 34, 8},
    {u"edit", u"", IDC_FI_ROWS, kDocEdit, 188, 76, 28, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_ROWS_SPIN, kFormInfoSpin, 216, 76, 10, 14},
    {u"button", u"행간 여백:", IDC_FI_ROW_GAPS, kDocCheck, 152, 96, 50, 10},
    {u"edit", u"", IDC_FI_GAP, kDocEdit, 204, 94, 22, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_GAP_SPIN, kFormInfoSpin, 226, 94, 10, 14},
    {u"button", u"각주 영역:", IDC_FI_NOTE_AREA, kDocCheck, 152, 114, 50, 10},
    {u"edit", u"", IDC_FI_NOTE_HEIGHT, kDocEdit, 204, 112, 22, 14},
    {UPDOWN_CLASSW, u"", IDC_FI_NOTE_HEIGHT_SPIN, kFormInfoSpin, 226, 112, 10, 14},
    {u"button", u"단락 첫 글자 들여쓰기(&I)", IDC_FI_INDENT, kDocCheck, 152, 130, 96, 10},
    {u"button", u"첫 쪽 표지로 할당(&C)", IDC_FI_COVER, kDocCheck | WS_DISABLED, 152, 142, 96, 10},
    {u"static", u"양식 표시 :", WORD(-1), WS_VISIBLE, 7, 148, 40, 8},
    {u"button", u"화면(&S)", IDC_FI_SHOW, kDocCheck, 50, 147, 40, 10},
    {u"button", u"인쇄(&P)", IDC_FI_PRINT, kDocCheck, 94, 147, 40, 10},
    {u"button", u"외곽선 속성 지정(&O)...", IDC_FI_OUTLINE, kDocTabStop, 7, 162, 90, 15},
    {u"button", u"내부선 속성 지정(&N)...", IDC_FI_INNER, kDocTabStop, 100, 162, 90, 15},
    {u"button", u"쪽 번호 설정(&B)...", IDC_FI_PAGE_NUMBER, kDocTabStop, 193, 162, 76, 15},
    {u"button", u"", IDC_FI_PREVIEW, WS_VISIBLE | BS_OWNERDRAW, 252, 45, 60, 84},
    {u"button", u"확인", IDOK, kDocTabStop | BS_DEFPUSHBUTTON, 272, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 272, 24, 40, 15},
};

}  // namespace

// The right edge comes from Cancel and the preview, which both end at 312, and the bottom from the
// button row, 162 + 15 = 177. The 7-unit margins make that 319 x 184. The item count comes from
// the array, so rows can be added without editing it.
const ResDialog kDlgFormInfo = {IDD_FORM_INFO,
                                nullptr,
                                kDocModalStyle,
                                0,
                                0,
                                319,
                                184,
                                u" 원고지/모눈 양식 설정",
                                kFormInfoItems,
                                std::size(kFormInfoItems)};
