// The cell-size dialog (resource 229): a width and a height in millimetres, each applied when its
// box is ticked; typing a value ticks its box.
#pragma once

#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"

struct TLCellSizeChoice;

class TLDlgCellSize : public CDialog {
  public:
    enum { IDD = 229 };

    explicit TLDlgCellSize(CWnd* pParent = nullptr);

    int m_nMinHeight = 0;
    int m_nMinWidth = 0;
    int m_nMaxHeight = 1000;
    int m_nMaxWidth = 1000;
    int m_bSetHeight = 0;
    int m_bSetWidth = 0;
    int m_bMultiRow = 0;
    int m_bMultiCol = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bInit = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnWidthChange();
    afx_msg void OnHeightChange();

    DECLARE_MESSAGE_MAP()

  private:
    void TakeTyped(int editId, int checkId, int* value, int min, int max);
    CSpinButtonCtrl m_spinWidth;
    CSpinButtonCtrl m_spinHeight;
};

// The dialog for the table engine on its choice: IDOK with the sizes and flags, else IDCANCEL.
int RunCellSizeDialog(TLCellSizeChoice* choice);
