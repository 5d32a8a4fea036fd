/*
 * Starts the copy dialog on the current page and lets two radio buttons switch the shown range;
 * Init must run first, as both handlers show page numbers that it stores.
 */
#include "ui/dlg_copy_page.h"

#include "res/dialog_ids.h"
#include "res/page_dialog_ids.h"

BEGIN_MESSAGE_MAP(TLDlgCopyPage, TLDlgPageRange)
ON_BN_CLICKED(IDC_PAGE_SCOPE_CURRENT, &TLDlgCopyPage::OnScopeCurrent)
ON_BN_CLICKED(IDC_PAGE_SCOPE_ALL, &TLDlgCopyPage::OnScopeAll)
END_MESSAGE_MAP()

TLDlgCopyPage::TLDlgCopyPage(CWnd* pParent) : TLDlgPageRange(IDD_COPY_PAGE, pParent) {}

void TLDlgCopyPage::Init(int nCurrentPage, int nPageCount) {
    m_nFirstPage = 1;
    m_nCurrentPage = nCurrentPage;
    m_bGuard = TRUE;
    m_bInitialised = FALSE;
    m_nPageCount = nPageCount;
    m_nFromPage = m_nToPage = nCurrentPage;
}

BOOL TLDlgCopyPage::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    CheckRadioButton(IDC_PAGE_SCOPE_CURRENT, IDC_PAGE_SCOPE_RANGE, IDC_PAGE_SCOPE_CURRENT);
    InitPageSpins();
    m_bInitialised = TRUE;
    return TRUE;
}

void TLDlgCopyPage::OnScopeCurrent() {
    ShowPages(m_nCurrentPage, m_nCurrentPage);
    m_bGuard = FALSE;
}

void TLDlgCopyPage::OnScopeAll() {
    // In a document of 12 pages this shows 1 to 12.
    ShowPages(m_nFirstPage, m_nPageCount);
    m_bGuard = FALSE;
}
