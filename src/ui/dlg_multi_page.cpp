/*
 * Asks for one page count, holding the spin and the typed text to the same limits.
 */
#include "ui/dlg_multi_page.h"

#include "platform/afx/dlg_data.h"
#include "res/dialog_ids.h"
#include "res/page_dialog_ids.h"

TLDlgMultiPage::TLDlgMultiPage(CWnd* pParent) : CDialog(IDD_MULTI_PAGE, pParent) {}

void TLDlgMultiPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MULTI_PAGE_SPIN, m_spin);
    DDX_Text(pDX, IDC_MULTI_PAGE_COUNT, m_byPages);
    // Has to follow the DDX_Text of the same field, since a failed check returns the focus to the
    // field exchanged last.
    DDV_MinMaxByte(pDX, m_byPages, kMinPages, kMaxPages);
}

BOOL TLDlgMultiPage::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_spin.SetBase(10);
    m_spin.SetRange32(kMinPages, kMaxPages);
    m_spin.SetPos32(m_byPages);
    return TRUE;
}
