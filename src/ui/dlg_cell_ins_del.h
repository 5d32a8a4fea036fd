// The insert and delete dialog (resource 227): rows or columns, and for inserting the side. It
// ends at once where the block leaves no question, and keeps its choices for the process
// (g_nCellInsDelKind, g_nCellInsDelSide of tables/cell_range_ops.h).
#pragma once

#include "platform/afx/dialog.h"

class TLDlgCellInsDel : public CDialog {
  public:
    enum { IDD = 227 };

    explicit TLDlgCellInsDel(CWnd* pParent = nullptr);

    int m_nMode = 109;  // 109 insert, 110 delete
    int m_nBlockKind = 8202;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnRows();
    afx_msg void OnColumns();
    afx_msg void OnBefore();
    afx_msg void OnAfter();

    DECLARE_MESSAGE_MAP()

  private:
    void LabelSides(UINT beforeId, UINT afterId);
};

// The dialog for the table engine: IDOK with the choices kept, else IDCANCEL.
int RunCellInsDelDialog(int mode, int blockKind);
