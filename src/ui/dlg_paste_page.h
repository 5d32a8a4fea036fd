// The page paste dialog (resource 244): where the pages of the internal clipboard go, before or
// after the current page or a given one.
#pragma once

#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"

class TLDlgPastePage : public CDialog {
  public:
    enum { IDD = 244 };
    // Positions, in the order of the radios.
    enum { BEFORE_CURRENT = 0, AFTER_CURRENT = 1, BEFORE_GIVEN = 2, AFTER_GIVEN = 3 };

    explicit TLDlgPastePage(CWnd* pParent = nullptr);

    void Init(int nCurrentPage, int nPageCount);
    // After IDOK: the page pasted next to (the current or the given one, clamped into 1..page
    // count), and whether the pages go before it.
    int GetTargetPage() const;
    BOOL IsBefore() const { return m_nPosition == BEFORE_CURRENT || m_nPosition == BEFORE_GIVEN; }

    int m_nCurrentPage = 1;
    int m_nPageCount = 1;
    int m_nFirstPage = 1;
    CSpinButtonCtrl m_spin;
    // "지정쪽:"
    int m_nGivenPage = 1;
    // The checked position radio, -1 until exchanged.
    int m_nPosition = -1;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
