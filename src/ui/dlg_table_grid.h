// The new-table dialog (resource 213) and the split dialog (resource 228): numbers of columns and
// rows with a preview of the grid; the new-table dialog also asks where the table goes. Both start
// with the numbers last used.
#pragma once

#include "platform/afx/common_controls.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"
#include "ui/preview_paint.h"

extern int g_nNewTableCols;
extern int g_nNewTableRows;
extern int g_nSplitCols;
extern int g_nSplitRows;

class TLDlgTableNew : public CDialog {
  public:
    enum { IDD = 213 };

    explicit TLDlgTableNew(BOOL bFixedPlacement, CWnd* pParent = nullptr);

    CString m_strName;  // handed through unchanged
    int m_bInit = 0;
    int m_bFixedPlacement = 0;
    int m_nMaxCols = 255;
    int m_nMaxRows = 9999;
    int m_nPlacement = 1;  // 1 in the sentence, 2 on the page

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnInline();
    afx_msg void OnOnPage();
    afx_msg void OnColsChange();
    afx_msg void OnRowsChange();
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    CSpinButtonCtrl m_spinCols;
    CSpinButtonCtrl m_spinRows;
    TLPreviewButton m_preview;
};

class TLDlgCellSplit : public CDialog {
  public:
    enum { IDD = 228 };

    explicit TLDlgCellSplit(CWnd* pParent = nullptr);

    int m_bInit = 0;
    int m_nMaxCols = 1;
    int m_nMaxRows = 1;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnColsChange();
    afx_msg void OnRowsChange();

    DECLARE_MESSAGE_MAP()

  private:
    CSpinButtonCtrl m_spinCols;
    CSpinButtonCtrl m_spinRows;
    TLPreviewButton m_preview;
};

// The white sheet and the rows x cols grid of the two dialogs' previews.
void DrawTableGridPreview(HDC dc, const RECT& item, int rows, int cols);
// The split dialog for the table engine: the counts in and out, IDOK or IDCANCEL.
int RunSplitDialog(int maxCols, int maxRows, int* cols, int* rows);
