// The line-thickness dialog: one width in twips, 0 to 20 mm.
#pragma once

#include "platform/afx/dialog.h"

class TLDlgLineWidth : public CDialog {
  public:
    explicit TLDlgLineWidth(CWnd* pParent = nullptr);

    int m_nWidth = 0;  // twips; read by the caller after IDOK

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnWidth(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};

// The widest line the dialog takes: 20 mm.
constexpr int kLineWidthMaxTwips = 1134;
