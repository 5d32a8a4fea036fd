/*
 * Asks for a password and closes with IDOK only once it is long enough. Caption, prompt and icon
 * are kept in members and reach the controls in OnInitDialog, so SetTexts has to be called before
 * the dialog opens.
 */
#include "files/dlg_password.h"

#include <string_view>

#include "files/password.h"
#include "model/base/error_reporter.h"
#include "platform/afx/dlg_data.h"
#include "platform/afx/win_app.h"
#include "platform/win/codepage.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/res_loaders.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

bool IsHighSurrogate(WCHAR ch) {
    return ch >= 0xD800 && ch <= 0xDBFF;
}

bool IsLowSurrogate(WCHAR ch) {
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// Characters as the user sees them: a surrogate pair is one.
int CountCharacters(const CString& str) {
    LPCWSTR p = str;
    int nChars = 0;
    // A low surrogate is skipped only right after a high one, so a letter and a pair count as 2,
    // and a lone surrogate counts as 1.
    for (int i = 0; i < str.GetLength(); ++i)
        if (!(i > 0 && IsLowSurrogate(p[i]) && IsHighSurrogate(p[i - 1]))) ++nChars;
    return nChars;
}

}  // namespace

TLDlgPassword::TLDlgPassword(CWnd* pParentWnd)
    : CDialog(IDD_PASSWORD, pParentWnd), m_nMaxLength(kMaxPasswordLength) {
    m_strCaption.LoadString(IDS_PASSWORD_SET_CAPTION);
    m_strPrompt.LoadString(IDS_PASSWORD_SET_PROMPT);
}

TLDlgPassword::~TLDlgPassword() = default;

void TLDlgPassword::SetTexts(LPCWSTR lpszCaption, LPCWSTR lpszPrompt, UINT nIconId) {
    m_strCaption = lpszCaption;
    m_strPrompt = lpszPrompt;
    // Clears what an earlier use of the same object left in the edit field.
    m_strPassword.Empty();
    m_hIcon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIconId));
}

std::string TLDlgPassword::GetPasswordA() const {
    return WideToCp949(std::u16string_view(m_strPassword, size_t(m_strPassword.GetLength())));
}

void TLDlgPassword::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD_EDIT, m_strPassword);
}

BOOL TLDlgPassword::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    SetDlgItemText(IDC_PASSWORD_PROMPT, m_strPrompt);
    if (m_hIcon) SendDlgItemMessage(IDC_PASSWORD_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon));
    // The edit control counts UTF-16 units here, whereas the minimum in OnOK counts whole
    // characters.
    SendDlgItemMessage(IDC_PASSWORD_EDIT, EM_LIMITTEXT, WPARAM(m_nMaxLength));
    return TRUE;
}

void TLDlgPassword::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Returning without EndDialog keeps the dialog open with the typed text in place.
    if (CountCharacters(m_strPassword) < kMinPasswordLength) {
        TalMessageBoxId(IDS_ERR_PASSWORD_TOO_SHORT, IDS_PASSWORD_ERROR_CAPTION, MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}
