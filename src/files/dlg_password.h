// The dialog that asks for a document's password: a masked edit, a prompt and an icon.
#pragma once

#include <string>

#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"

class TLDlgPassword : public CDialog {
  public:
    explicit TLDlgPassword(CWnd* pParentWnd = nullptr);
    ~TLDlgPassword() override;

    // The caption, the prompt and the icon of the next run; the password is emptied.
    void SetTexts(LPCWSTR lpszCaption, LPCWSTR lpszPrompt, UINT nIconId);
    // The password as code page 949 bytes, the form its digest is made from.
    std::string GetPasswordA() const;

    CString m_strCaption;
    CString m_strPrompt;
    HICON m_hIcon = nullptr;
    int m_nMaxLength;
    CString m_strPassword;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Refuses a password shorter than the minimum and keeps the dialog open.
    void OnOK() override;
};
