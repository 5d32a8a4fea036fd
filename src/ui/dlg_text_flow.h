// The text-flow settings of a frame: the drawing-attribute sheet's page and the stand-alone dialog
// of the view's text-flow command. Their callers fill the fields before the modal run and read them
// after it.
#pragma once

#include "platform/afx/prop_sheet.h"
#include "ui/text_flow_fields.h"

class TLDlgRunAroud : public CPropertyPage {
    DECLARE_DYNAMIC(TLDlgRunAroud)
  public:
    TLDlgRunAroud();

    TLTextFlowFields m_flow;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnAnchored();
    afx_msg void OnApplyAll();
    afx_msg void OnMargin(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};

class TLDlgTextFlow : public CDialog {
  public:
    explicit TLDlgTextFlow(CWnd* pParent = nullptr);

    TLTextFlowFields m_flow;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnAnchored();
    afx_msg void OnApplyAll();
    afx_msg void OnMargin(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
