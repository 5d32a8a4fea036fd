// What the page copy and master page dialogs share: a from and a to page field, each with an
// up-down control, and the scope radios "current page", "all pages", "a range". Typing a page
// checks the range radio unless the guard is set; the arrows keep "to" at or above "from".
#pragma once

#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"

class TLDlgPageRange : public CDialog {
  public:
    // Scopes, in the order of the radios.
    enum { SCOPE_CURRENT = 0, SCOPE_ALL = 1, SCOPE_RANGE = 2 };

    TLDlgPageRange(UINT nIDTemplate, CWnd* pParent);

    int m_nFirstPage = 1;
    int m_nCurrentPage = 1;
    int m_nPageCount = 1;
    // While set, page fields written by the dialog or typed leave the scope radios alone.
    BOOL m_bGuard = TRUE;
    BOOL m_bInitialised = FALSE;
    CSpinButtonCtrl m_spinTo;
    CSpinButtonCtrl m_spinFrom;
    // The checked scope radio, -1 until exchanged.
    int m_nScope = -1;
    int m_nFromPage = 1;
    int m_nToPage = 1;

    // After IDOK: from and to clamped into 1..page count and in order.
    void GetOrderedRange(int* pFrom, int* pTo) const;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Both spins run over first page..page count and show from and to.
    void InitPageSpins();
    // Writes both page fields with the guard set.
    void ShowPages(int nFrom, int nTo);

    // The pages the fields showed last; the members above change on OK only.
    int m_nShownFrom = 1;
    int m_nShownTo = 1;

    afx_msg void OnPageFieldChange();
    afx_msg void OnFromSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
