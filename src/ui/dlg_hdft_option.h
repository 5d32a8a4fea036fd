// The option page of the header and footer sheet: the distances and the separator line of the
// header and of the footer, one of them shown at a time (or both alike).
#pragma once

#include "model/document/header_footer.h"
#include "platform/afx/prop_sheet.h"

class TLDlgHDFTOptionPage : public CPropertyPage {
  public:
    TLDlgHDFTOptionPage();

    // The bound of the edge distance for the shown target; the two set by the caller (the page's
    // top and bottom margins).
    int m_nEdgeMax = 0;
    int m_nFooterEdgeMax = 0;
    int m_nHeaderEdgeMax = 0;
    // Copies of the page's settings, edited here.
    TLHeaderFooter m_footer;
    TLHeaderFooter m_header;
    // The shown values.
    int m_bSeparator = 0;
    int m_bColumnWidth = 0;
    int m_nTarget = 0;  // 0 header, 1 footer, 2 both
    int m_nEdge = 0;
    int m_nBody = 0;
    int m_nLength = 0;

  protected:
    BOOL OnInitDialog() override;
    // OK on the sheet: the shown values go to the settings of the shown target.
    void OnOK() override;
    // Leaving the page or OK: a length typed outside its bounds keeps the page with the field's message.
    BOOL OnKillActive() override;

    void LoadShown(const TLHeaderFooter& settings);
    void StoreShown(TLHeaderFooter* settings) const;
    // The shown values into the settings the target stands for (both for "모두").
    void StoreShownForTarget(int nTarget);
    void ShowValues();
    void ReadFields();
    void UpdateEnabling();

    afx_msg void OnTarget(UINT nID);
    afx_msg void OnEdgeChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBodyChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLengthChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSeparatorBoxes();
    afx_msg void OnLineAttributes();

    DECLARE_MESSAGE_MAP()
};
