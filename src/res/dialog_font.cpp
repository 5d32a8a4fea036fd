// The template of the font dialog: faces, sizes and width ratios of both scripts on top, the style
// boxes and the shade choices, colours, and the preview along the bottom.
#include <iterator>

#include "res/dialogs_doc.h"
#include "res/font_ids.h"

namespace {

// Builds the font dialog from shared document styles, three local styles and one control table.
// The face, size and colour fields use custom window classes, which must be registered before the
// dialog is created. Table order also matters at run time, since it sets the Tab order, the radio
// groups and the edit each spin control attaches to.
constexpr DWORD kFontSize = kDocTabStop | WS_VSCROLL | CBS_DROPDOWN;
// UDS_AUTOBUDDY attaches a spin to the control created just before it, and UDS_SETBUDDYINT writes
// the position into that edit. With no alignment style the spin stays where the table puts it: the
// ratio edit ends at 221 + 20 = 241, where its spin starts.
constexpr DWORD kFontSpin = WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS;
// WS_TABSTOP is added in the table on the first radio of each group.
constexpr DWORD kFontRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;

// Keep each ratio edit directly before its spin. The light and dark radios form one group and the
// four percentages another, so one choice from each can be set at once; the WS_GROUP on the script
// label ends the second. OK and Cancel come before the style boxes, so Tab reaches them first.
const ResDialogItem kFontItems[] = {
    {u"static", u"한글 서체:", kDocNoId, kDocLabel, 7, 9, 38, 8},
    {u"talfontcombo", u"", IDC_FONT_HANGUL_FACE, kDocDropList, 47, 7, 90, 120},
    {u"static", u"크기:", kDocNoId, kDocLabel, 141, 9, 18, 8},
    {u"talfontsize", u"", IDC_FONT_HANGUL_SIZE, kFontSize, 161, 7, 36, 120},
    {u"static", u"장평:", kDocNoId, kDocLabel, 201, 9, 18, 8},
    {u"edit", u"", IDC_FONT_HANGUL_RATIO, kDocEdit, 221, 7, 20, 14},
    {UPDOWN_CLASSW, u"", IDC_FONT_HANGUL_RATIO_SPIN, kFontSpin, 241, 7, 8, 14},
    {u"static", u"영문 서체:", kDocNoId, kDocLabel, 7, 27, 38, 8},
    {u"talfontcombo", u"", IDC_FONT_LATIN_FACE, kDocDropList, 47, 25, 90, 120},
    {u"static", u"크기:", kDocNoId, kDocLabel, 141, 27, 18, 8},
    {u"talfontsize", u"", IDC_FONT_LATIN_SIZE, kFontSize, 161, 25, 36, 120},
    {u"static", u"장평:", kDocNoId, kDocLabel, 201, 27, 18, 8},
    {u"edit", u"", IDC_FONT_LATIN_RATIO, kDocEdit, 221, 25, 20, 14},
    {UPDOWN_CLASSW, u"", IDC_FONT_LATIN_RATIO_SPIN, kFontSpin, 241, 25, 8, 14},
    {u"button", u"확인", IDOK, kDocTabStop | BS_DEFPUSHBUTTON, 253, 7, 40, 15},
    {u"button", u"취소", IDCANCEL, kDocTabStop, 253, 25, 40, 15},

    {u"button", u"글자 모양", kDocNoId, WS_VISIBLE | BS_GROUPBOX, 7, 45, 150, 66},
    {u"button", u"보통체", IDC_FONT_PLAIN, kDocCheck | WS_GROUP, 14, 57, 60, 10},
    {u"button", u"굵은체", IDC_FONT_BOLD, kDocCheck, 14, 70, 60, 10},
    {u"button", u"우사체", IDC_FONT_ITALIC, kDocCheck, 14, 83, 60, 10},
    {u"button", u"밑줄체", IDC_FONT_UNDERLINE, kDocCheck, 14, 96, 60, 10},
    {u"button", u"중간줄체", IDC_FONT_STRIKEOUT, kDocCheck, 82, 57, 60, 10},
    {u"button", u"역상체", IDC_FONT_REVERSE, kDocCheck, 82, 70, 60, 10},
    {u"button", u"윤곽체", IDC_FONT_OUTLINE, kDocCheck, 82, 83, 60, 10},
    {u"button", u"음영체", IDC_FONT_SHADE, kDocCheck, 82, 96, 60, 10},

    {u"button", u"음영", kDocNoId, WS_VISIBLE | BS_GROUPBOX, 163, 45, 130, 66},
    {u"button", u"밝게", IDC_FONT_SHADE_LIGHT, kFontRadio | WS_TABSTOP | WS_GROUP, 169, 57, 50, 10},
    {u"button", u"어둡게", IDC_FONT_SHADE_DARK, kFontRadio, 223, 57, 50, 10},
    {u"button", u"2 %", IDC_FONT_SHADE_2, kFontRadio | WS_TABSTOP | WS_GROUP, 169, 72, 28, 10},
    {u"button", u"4 %", IDC_FONT_SHADE_4, kFontRadio, 198, 72, 28, 10},
    {u"button", u"6 %", IDC_FONT_SHADE_6, kFontRadio, 227, 72, 28, 10},
    {u"button", u"8 %", IDC_FONT_SHADE_8, kFontRadio, 256, 72, 28, 10},
    {u"static", u"첨자:", kDocNoId, kDocLabel | WS_GROUP, 169, 94, 22, 8},
    {u"combobox", u"", IDC_FONT_SCRIPT, kDocDropList, 193, 92, 60, 60},

    {u"static", u"글자 색:", kDocNoId, kDocLabel, 7, 120, 30, 8},
    {u"talcolor", u"", IDC_FONT_TEXT_COLOR, kDocTabStop, 39, 117, 40, 14},
    {u"button", u"바탕 색", IDC_FONT_BACK_ON, kDocCheck, 91, 119, 40, 10},
    {u"talcolor", u"", IDC_FONT_BACK_COLOR, kDocTabStop, 133, 117, 40, 14},

    {u"button", u"", IDC_FONT_PREVIEW, WS_VISIBLE | BS_OWNERDRAW, 7, 137, 286, 56},
};

}  // namespace

// The preview fixes the size: 7 + 286 + 7 = 300 wide and 137 + 56 + 7 = 200 high.
const ResDialog kDlgFont = {IDD_FONT, nullptr, kDocModalStyle, 0,          0,
                            300,      200,     u"서체 지정",   kFontItems, std::size(kFontItems)};
