// The apply page of the header and footer sheet: header, footer or both, on which pages, and in a
// double-sided document on which sides.
#pragma once

#include "platform/afx/prop_sheet.h"

class TLDlgHDFTApplyPage : public CPropertyPage {
  public:
    TLDlgHDFTApplyPage();

    // Parts as bits: header 1, footer 2, both 3.
    int GetParts() const { return m_nTarget == 2 ? 3 : m_nTarget == 1 ? 2 : 1; }
    // The pages the side boxes leave: 1 left-hand pages only, 0 right-hand pages only, -1 every page
    // (both boxes or neither).
    int GetSideFilter() const;

    int m_nFirstPage = 1;
    // Set by the caller; a scope radio clears it. While it is set typing a page changes no radio.
    BOOL m_bGuard = FALSE;
    BOOL m_bInitialised = FALSE;
    int m_nCurrentPage = 1;
    int m_nPageCount = 1;
    BYTE m_bySide = 0;  // of the current page: 1 a left-hand page
    BYTE m_bDoubleSided = 0;
    CSpinButtonCtrl m_spinFrom;
    CSpinButtonCtrl m_spinTo;
    int m_bLeft = 0;
    int m_bRight = 0;
    int m_nFrom = 1;
    int m_nTo = 1;
    int m_nTarget = -1;  // 0 header, 1 footer, 2 both
    int m_nScope = -1;   // 0 current page, 1 all pages, 2 a range

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The side boxes enabled, and the box of the current page's side checked, for a double-sided
    // document.
    void OfferSides();
    void SetPageFields(int nFrom, int nTo);

    afx_msg void OnCurrentPage();
    afx_msg void OnAllPages();
    afx_msg void OnPageRange();
    // A page typed in field nID (once initialised and unguarded) selects the range.
    void OnPageChanged(int nID, int* pnPage);
    afx_msg void OnFromChanged();
    afx_msg void OnToChanged();
    afx_msg void OnFromDelta(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToDelta(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDelete();

    DECLARE_MESSAGE_MAP()
};
