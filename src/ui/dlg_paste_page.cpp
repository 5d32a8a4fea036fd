/*
 * Asks where pasted pages go and turns the answer into a target page. Init takes the current page
 * and the page count before the dialog runs, OnInitDialog loads them into the spin, and the
 * exchange on OK fills the members that GetTargetPage reads.
 */
#include "ui/dlg_paste_page.h"

#include <algorithm>

#include "platform/afx/dlg_data.h"
#include "res/dialog_ids.h"
#include "res/page_dialog_ids.h"

TLDlgPastePage::TLDlgPastePage(CWnd* pParent) : CDialog(IDD_PASTE_PAGE, pParent) {}

void TLDlgPastePage::Init(int nCurrentPage, int nPageCount) {
    m_nCurrentPage = nCurrentPage;
    m_nPageCount = nPageCount;
    m_nFirstPage = 1;
    m_nGivenPage = nCurrentPage;
}

int TLDlgPastePage::GetTargetPage() const {
    const bool bGiven = m_nPosition == BEFORE_GIVEN || m_nPosition == AFTER_GIVEN;
    // The typed page is limited only here: 12 typed with 8 pages gives 8, and a page count of 0
    // still gives 1.
    return std::clamp(bGiven ? m_nGivenPage : m_nCurrentPage, 1, std::max(1, m_nPageCount));
}

void TLDlgPastePage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_GIVEN_SPIN, m_spin);
    // The given page and the position are read on OK only.
    if (!pDX->m_bSaveAndValidate) return;
    DDX_Text(pDX, IDC_PAGE_GIVEN, m_nGivenPage);
    DDX_Radio(pDX, IDC_PASTE_BEFORE_CURRENT, m_nPosition);
}

BOOL TLDlgPastePage::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    CheckRadioButton(IDC_PASTE_BEFORE_CURRENT, IDC_PASTE_AFTER_GIVEN, IDC_PASTE_AFTER_CURRENT);
    m_spin.SetBase(10);
    m_spin.SetRange32(m_nFirstPage, m_nPageCount);
    m_spin.SetPos32(m_nCurrentPage);
    return TRUE;
}
