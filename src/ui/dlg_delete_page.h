// The page delete dialog (resource 214): a range of pages to delete. It refuses a range that is
// the whole document or that leaves the document, and stays open.
#pragma once

#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"

class TLDlgDeletePage : public CDialog {
  public:
    enum { IDD = 214 };

    explicit TLDlgDeletePage(CWnd* pParent = nullptr);

    // The caller's start: from and to at the current page.
    void Init(int nCurrentPage, int nPageCount);
    // After IDOK: from and to in order.
    void GetOrderedRange(int* pFrom, int* pTo) const;

    int m_nFirstPage = 1;
    int m_nPageCount = 1;
    CSpinButtonCtrl m_spinTo;
    CSpinButtonCtrl m_spinFrom;
    UINT m_nFromPage = 1;
    UINT m_nToPage = 1;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnFromSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
