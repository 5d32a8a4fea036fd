// The template of the font dialog: faces, sizes and width ratios of both scripts on top, the style
// boxes and the shade choices, colours, and the preview along the bottom.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/font_ids.h"

namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCombo = kTab | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kSize = kTab | WS_VSCROLL | CBS_DROPDOWN;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kSpin = WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kLabel = WS_VISIBLE;
constexpr WORD kNoId = WORD(-1);

const ResDialogItem kItems[] = {
    {u"static", u"한글 서체:", kNoId, kLabel, 7, 9, 38, 8},
    {u"talfontcombo", u"", IDC_FONT_HANGUL_FACE, kCombo, 47, 7, 90, 120},
    {u"static", u"크기:", kNoId, kLabel, 141, 9, 18, 8},
    {u"talfontsize", u"", IDC_FONT_HANGUL_SIZE, kSize, 161, 7, 36, 120},
    {u"static", u"장평:", kNoId, kLabel, 201, 9, 18, 8},
    {u"edit", u"", IDC_FONT_HANGUL_RATIO, kEdit, 221, 7, 20, 14},
    {UPDOWN_CLASSW, u"", IDC_FONT_HANGUL_RATIO_SPIN, kSpin, 241, 7, 8, 14},
    {u"static", u"영문 서체:", kNoId, kLabel, 7, 27, 38, 8},
    {u"talfontcombo", u"", IDC_FONT_LATIN_FACE, kCombo, 47, 25, 90, 120},
    {u"static", u"크기:", kNoId, kLabel, 141, 27, 18, 8},
    {u"talfontsize", u"", IDC_FONT_LATIN_SIZE, kSize, 161, 25, 36, 120},
    {u"static", u"장평:", kNoId, kLabel, 201, 27, 18, 8},
    {u"edit", u"", IDC_FONT_LATIN_RATIO, kEdit, 221, 25, 20, 14},
    {UPDOWN_CLASSW, u"", IDC_FONT_LATIN_RATIO_SPIN, kSpin, 241, 25, 8, 14},
    {u"button", u"확인", IDOK, kTab | BS_DEFPUSHBUTTON, 253, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kTab, 253, 25, 40, 15},

    {u"button", u"글자 모양", kNoId, WS_VISIBLE | BS_GROUPBOX, 7, 45, 150, 66},
    {u"button", u"보통체", IDC_FONT_PLAIN, kCheck | WS_GROUP, 14, 57, 60, 10},
    {u"button", u"굵은체", IDC_FONT_BOLD, kCheck, 14, 70, 60, 10},
    {u"button", u"우사체", IDC_FONT_ITALIC, kCheck, 14, 83, 60, 10},
    {u"button", u"밑줄체", IDC_FONT_UNDERLINE, kCheck, 14, 96, 60, 10},
    {u"button", u"중간줄체", IDC_FONT_STRIKEOUT, kCheck, 82, 57, 60, 10},
    {u"button", u"역상체", IDC_FONT_REVERSE, kCheck, 82, 70, 60, 10},
    {u"button", u"윤곽체", IDC_FONT_OUTLINE, kCheck, 82, 83, 60, 10},
    {u"button", u"음영체", IDC_FONT_SHADE, kCheck, 82, 96, 60, 10},

    {u"button", u"음영", kNoId, WS_VISIBLE | BS_GROUPBOX, 163, 45, 130, 66},
    {u"button", u"밝게", IDC_FONT_SHADE_LIGHT, kRadio | WS_TABSTOP | WS_GROUP, 169, 57, 50, 10},
    {u"button", u"어둡게", IDC_FONT_SHADE_DARK, kRadio, 223, 57, 50, 10},
    {u"button", u"2 %", IDC_FONT_SHADE_2, kRadio | WS_TABSTOP | WS_GROUP, 169, 72, 28, 10},
    {u"button", u"4 %", IDC_FONT_SHADE_4, kRadio, 198, 72, 28, 10},
    {u"button", u"6 %", IDC_FONT_SHADE_6, kRadio, 227, 72, 28, 10},
    {u"button", u"8 %", IDC_FONT_SHADE_8, kRadio, 256, 72, 28, 10},
    {u"static", u"첨자:", kNoId, kLabel | WS_GROUP, 169, 94, 22, 8},
    {u"combobox", u"", IDC_FONT_SCRIPT, kCombo, 193, 92, 60, 60},

    {u"static", u"글자 색:", kNoId, kLabel, 7, 120, 30, 8},
    {u"talcolor", u"", IDC_FONT_TEXT_COLOR, kTab, 39, 117, 40, 14},
    {u"button", u"바탕 색", IDC_FONT_BACK_ON, kCheck, 91, 119, 40, 10},
    {u"talcolor", u"", IDC_FONT_BACK_COLOR, kTab, 133, 117, 40, 14},

    {u"button", u"", IDC_FONT_PREVIEW, WS_VISIBLE | BS_OWNERDRAW, 7, 137, 286, 56},
};

}  // namespace

const ResDialog kDlgFont = {IDD_FONT, nullptr, kDocModalStyle, 0,      0,
                            300,      200,     u"서체 지정",   kItems, std::size(kItems)};
