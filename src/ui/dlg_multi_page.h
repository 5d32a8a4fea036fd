// The multi-page view dialog (resource 264): how many pages the view shows side by side.
#pragma once

#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"

class TLDlgMultiPage : public CDialog {
  public:
    enum { IDD = 264 };
    enum { kMinPages = 1, kMaxPages = 15 };

    explicit TLDlgMultiPage(CWnd* pParent = nullptr);

    CSpinButtonCtrl m_spin;
    // Pages across: set before DoModal, read after IDOK.
    BYTE m_byPages = 1;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
