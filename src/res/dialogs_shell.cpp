// The shell's dialog templates (conversion progress, the two password dialogs, the about box), and
// the loader of every template.
#include <iterator>
#include <vector>

#include "platform/win/ctl_defs.h"
#include "platform/win/dialog_template.h"
#include "res/dialog_ids.h"
#include "res/dialogs_doc.h"
#include "res/resources_internal.h"

namespace {

// Defines the shell's own dialogs and builds the table that covers these and the document dialogs.
// TalLoadDialogs copies the four templates here, appends those listed by TalDocDialogs and passes
// the result to SetResourceDialogs. Only the template records are copied; their item pointers
// still lead to the constant arrays.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kDialogsShellButton = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kDialogsShellEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// There is no button here, and the template's style has no caption or system menu, so the window
// offers nothing to click to close it.
const ResDialogItem kProgressItems[] = {
    {u"static", u"변환중...", IDC_CONVERT_PROGRESS_TEXT, WS_VISIBLE, 7, 6, 233, 8},
    {PROGRESS_CLASSW, u"", IDC_CONVERT_PROGRESS_BAR, WS_VISIBLE | WS_BORDER, 6, 18, 237, 8},
};

// The edit comes first so that it is the first tab stop and gets the initial focus. The length
// limits appear only in the prompt text; the template does not enforce them. An icon item has no
// text and names its icon in the last field.
const ResDialogItem kPasswordItems[] = {
    {u"edit", u"", IDC_PASSWORD_EDIT, kDialogsShellEdit | ES_PASSWORD, 31, 3, 120, 14},
    {u"button", u"확인", IDOK, kDialogsShellButton | BS_DEFPUSHBUTTON, 156, 3, 40, 15},
    {u"button", u"취소", IDCANCEL, kDialogsShellButton, 156, 21, 40, 15},
    {u"static", u"설정할 암호를 입력하십시오.\n4자~256자, 한글/영문/숫자/기호", IDC_PASSWORD_PROMPT,
     WS_VISIBLE, 31, 20, 120, 16},
    {u"static", nullptr, IDC_PASSWORD_ICON, WS_VISIBLE | SS_ICON, 3, 3, 21, 20, 0, IDI_PASSWORD_KEY},
};

const ResDialogItem kPassword95Items[] = {
    {u"edit", u"", IDC_PASSWORD95_EDIT, kDialogsShellEdit | ES_PASSWORD, 3, 3, 170, 13},
    {u"button", u"확인", IDOK, kDialogsShellButton | BS_DEFPUSHBUTTON, 178, 3, 40, 15},
    {u"button", u"취소", IDCANCEL, kDialogsShellButton, 178, 20, 40, 15},
    {u"static",
     u"암호를 입력하세요. 4자 이상 한글/영문/숫자/기호.\n암호는 대소문자를 구분하여 입력하여야 "
     u"합니다.\n\n파일 "
     u"변환후에 암호는 삭제됩니다.",
     WORD(-1), WS_VISIBLE, 3, 23, 176, 33},
};

// Designed: the program's icon and name, a version line and OK.
const ResDialogItem kAboutItems[] = {
    {u"static", nullptr, IDC_ABOUT_ICON, WS_VISIBLE | SS_ICON, 7, 7, 21, 20, 0, IDI_APP},
    {u"static", u"텔비 워드 CE", IDC_ABOUT_NAME, WS_VISIBLE, 35, 7, 100, 8},
    {u"static", u"버전 1.0", IDC_ABOUT_VERSION, WS_VISIBLE, 35, 19, 100, 8},
    {u"button", u"확인", IDOK, kDialogsShellButton | BS_DEFPUSHBUTTON, 142, 7, 40, 15},
};

const ResDialog kDialogs[] = {
    {IDD_CONVERT_PROGRESS, nullptr, WS_POPUP | WS_DLGFRAME, 0, 0, 247, 33, u"", kProgressItems,
     std::size(kProgressItems)},
    {IDD_PASSWORD, nullptr, kModal, 0, 0, 199, 39, u"암호 설정", kPasswordItems, std::size(kPasswordItems)},
    {IDD_ABOUT, nullptr, kModal, 0, 0, 189, 34, u"텔비 워드 CE 등록 정보", kAboutItems,
     std::size(kAboutItems)},
    {IDD_PASSWORD95, nullptr, kModal, 0, 0, 220, 59, u"암호 입력", kPassword95Items,
     std::size(kPassword95Items)},
};

}  // namespace

// The shell's templates and the document dialogs' in one table; the items stay where they are.
void TalLoadDialogs() {
    // Built on the first call and kept for the program's life, so the pointer passed below
    // outlasts this function.
    static const std::vector<ResDialog> table = [] {
        std::vector<ResDialog> all(std::begin(kDialogs), std::end(kDialogs));
        size_t count = 0;
        const ResDialog* const* docDialogs = TalDocDialogs(&count);
        // With 31 document templates the table ends up with 35 entries.
        for (size_t i = 0; i < count; ++i) all.push_back(*docDialogs[i]);
        return all;
    }();
    // The vector is not changed after this point; growing it could move the records and leave the
    // passed pointer dangling.
    SetResourceDialogs(table.data(), table.size());
}
