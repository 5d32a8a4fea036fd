/*
 * Builds the sheet from its two member pages; pages and flags are set in the constructor because
 * DoModal needs both when creating the window.
 */
#include "ui/dlg_hdft_sheet.h"

TLDlgHDFTSheet::TLDlgHDFTSheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {
    AddPage(&m_applyPage);
    AddPage(&m_optionPage);
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
}

BOOL TLDlgHDFTSheet::OnInitDialog() {
    BOOL bResult = CPropertySheet::OnInitDialog();
    CenterWindow();
    return bResult;
}
