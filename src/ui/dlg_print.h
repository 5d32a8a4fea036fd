// The print progress dialog (resource 242): a line of text and a bar while pages print. Its Cancel
// asks the printing loop to stop.
#pragma once

#include "platform/afx/common_controls.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"

// Set by the progress dialog's Cancel; the printing loop stops when it sees it.
extern BOOL g_bPrintAbort;
// The progress dialog while it is shown, for the message pump to hand it its dialog messages.
extern HWND g_hPrintDialog;

class TLDlgPrint : public CDialog {
  public:
    enum { IDD = 242 };

    explicit TLDlgPrint(CWnd* pParent = nullptr);
    ~TLDlgPrint() override;

    // Shows the dialog modeless over pParent, which stays disabled until Cancel or the end.
    BOOL Create(CWnd* pParent);
    void SetPos(int nPos);
    // Replaces the line of text.
    void SetText(LPCWSTR lpszText);

    CProgressCtrl m_progress;
    // The caption (the document's name when given) and the line of text.
    CString m_strTitle;
    CString m_strText;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    CWnd* m_pOwner = nullptr;
};
