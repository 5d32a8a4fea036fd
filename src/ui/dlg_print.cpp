/*
 * Shows printing progress in a modeless window. Create disables the owner and publishes the window
 * in g_hPrintDialog, SetPos and SetText update it, and Cancel sets g_bPrintAbort, enables the
 * owner and closes the window.
 */
#include "ui/dlg_print.h"

#include "platform/afx/dlg_data.h"
#include "res/dialog_ids.h"
#include "res/page_dialog_ids.h"

BOOL g_bPrintAbort = FALSE;
HWND g_hPrintDialog = nullptr;

TLDlgPrint::TLDlgPrint(CWnd* pParent) : CDialog(IDD_PRINT_PROGRESS, pParent), m_pOwner(pParent) {}

TLDlgPrint::~TLDlgPrint() {
    if (g_hPrintDialog && g_hPrintDialog == m_hWnd) g_hPrintDialog = nullptr;
    if (m_hWnd) DestroyWindow();
}

BOOL TLDlgPrint::Create(CWnd* pParent) {
    m_pOwner = pParent;
    if (!CDialog::Create(IDD_PRINT_PROGRESS, pParent)) return FALSE;
    g_hPrintDialog = m_hWnd;
    if (pParent) pParent->EnableWindow(FALSE);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void TLDlgPrint::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRINT_PROGRESS, m_progress);
    DDX_Text(pDX, IDC_PRINT_TEXT, m_strText);
}

BOOL TLDlgPrint::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
    m_progress.SetRange(0, 100);
    return TRUE;
}

void TLDlgPrint::SetPos(int nPos) {
    if (m_progress.m_hWnd) m_progress.SetPos(nPos);
}

void TLDlgPrint::SetText(LPCWSTR lpszText) {
    // Kept in the member as well, so a text set before Create reaches the control through
    // DoDataExchange.
    m_strText = lpszText;
    if (m_hWnd) SetDlgItemText(IDC_PRINT_TEXT, m_strText);
}

void TLDlgPrint::OnCancel() {
    g_bPrintAbort = TRUE;
    // Enabled before the dialog closes, because Windows would otherwise activate some other window
    // in place of a disabled owner.
    if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->EnableWindow(TRUE);
    g_hPrintDialog = nullptr;
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndDialog(IDCANCEL);
    else
        DestroyWindow();
}
