// The base of the character spacing and line spacing dialogs: one length in twips, typed in a
// numeric edit within the dialog's bounds.
#pragma once

#include "platform/afx/dialog.h"

class TLDlgSpacingValue : public CDialog {
  public:
    // Set by the caller to the current spacing; after IDOK the value typed, or the caller's when
    // nothing was typed.
    int m_nValue = 0;

  protected:
    TLDlgSpacingValue(UINT nIDTemplate, int nMin, int nMax, CWnd* pParent);

    BOOL OnInitDialog() override;
    // A value typed outside the bounds keeps the dialog open with the field's message.
    void OnOK() override;
    afx_msg void OnValueChanged(NMHDR* pNMHDR, LRESULT* pResult);

    int m_nMin;
    int m_nMax;

    DECLARE_MESSAGE_MAP()
};
