/*
 * Collects which parts, pages and sides a header or footer applies to. The caller fills in the
 * page numbers and the side of the current page first; data exchange then moves the choices
 * between controls and members, while the handlers keep the scope radios and the page fields in
 * step. m_nFrom and m_nTo double as the last known field values, which is how a typed page is told
 * from one the page wrote itself.
 */
#include "ui/dlg_hdft_apply.h"

#include "platform/afx/control_maps.h"
#include "platform/afx/dlg_data.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_hdft_ids.h"
#include "res/dialog_ids.h"

BEGIN_MESSAGE_MAP(TLDlgHDFTApplyPage, CPropertyPage)
ON_BN_CLICKED(IDC_HDFT_CURRENT, &TLDlgHDFTApplyPage::OnCurrentPage)
ON_BN_CLICKED(IDC_HDFT_ALL, &TLDlgHDFTApplyPage::OnAllPages)
ON_BN_CLICKED(IDC_HDFT_RANGE, &TLDlgHDFTApplyPage::OnPageRange)
ON_EN_CHANGE(IDC_HDFT_FROM, &TLDlgHDFTApplyPage::OnFromChanged)
ON_EN_CHANGE(IDC_HDFT_TO, &TLDlgHDFTApplyPage::OnToChanged)
ON_NOTIFY(UDN_DELTAPOS, IDC_HDFT_FROM_SPIN, &TLDlgHDFTApplyPage::OnFromDelta)
ON_NOTIFY(UDN_DELTAPOS, IDC_HDFT_TO_SPIN, &TLDlgHDFTApplyPage::OnToDelta)
ON_BN_CLICKED(IDC_HDFT_DELETE, &TLDlgHDFTApplyPage::OnDelete)
END_MESSAGE_MAP()

TLDlgHDFTApplyPage::TLDlgHDFTApplyPage() : CPropertyPage(IDD_HDFT_APPLY) {}

int TLDlgHDFTApplyPage::GetSideFilter() const {
    if (m_bLeft && !m_bRight) return 1;
    if (m_bRight && !m_bLeft) return 0;
    return -1;
}

// The spin controls are attached here on the first exchange, so OnInitDialog can use them only
// after its base call. Each radio member holds the position of the checked button within its
// group, counted from 0.
void TLDlgHDFTApplyPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HDFT_FROM_SPIN, m_spinFrom);
    DDX_Control(pDX, IDC_HDFT_TO_SPIN, m_spinTo);
    DDX_Check(pDX, IDC_HDFT_LEFT, m_bLeft);
    DDX_Check(pDX, IDC_HDFT_RIGHT, m_bRight);
    DDX_Text(pDX, IDC_HDFT_FROM, m_nFrom);
    DDX_Text(pDX, IDC_HDFT_TO, m_nTo);
    DDX_Radio(pDX, IDC_HDFT_HEADER, m_nTarget);
    DDX_Radio(pDX, IDC_HDFT_CURRENT, m_nScope);
}

BOOL TLDlgHDFTApplyPage::OnInitDialog() {
    // The base call below checks the radios from these two members; their initial -1 would leave
    // both groups without a selection.
    m_nTarget = 0;
    m_nScope = 0;
    CPropertyPage::OnInitDialog();
    for (CSpinButtonCtrl* pSpin : {&m_spinFrom, &m_spinTo}) {
        pSpin->SetBuddy(GetDlgItem(pSpin == &m_spinFrom ? IDC_HDFT_FROM : IDC_HDFT_TO));
        pSpin->SetBase(10);
        pSpin->SetRange32(m_nFirstPage, m_nPageCount);
    }
    // Positions are set after the range, because a spin control forces a position into the range
    // it has at that moment.
    m_spinFrom.SetPos32(m_nFrom);
    m_spinTo.SetPos32(m_nTo);
    // The scope starts as the current page, which has only one side, so there is nothing to choose
    // yet.
    GetDlgItem(IDC_HDFT_LEFT)->EnableWindow(FALSE);
    GetDlgItem(IDC_HDFT_RIGHT)->EnableWindow(FALSE);
    // Set last: the change notifications raised while the fields were being filled must not select
    // the range.
    m_bInitialised = TRUE;
    return TRUE;
}

void TLDlgHDFTApplyPage::OfferSides() {
    if (!m_bDoubleSided) return;
    GetDlgItem(IDC_HDFT_LEFT)->EnableWindow(TRUE);
    GetDlgItem(IDC_HDFT_RIGHT)->EnableWindow(TRUE);
    // Only checks a box and never clears the other, so a side the user has checked stays checked.
    CheckDlgButton(m_bySide == 1 ? IDC_HDFT_LEFT : IDC_HDFT_RIGHT, BST_CHECKED);
}

// The members change first, so that the fields' change notifications find nothing typed.
void TLDlgHDFTApplyPage::SetPageFields(int nFrom, int nTo) {
    m_nFrom = nFrom;
    m_nTo = nTo;
    SetDlgItemInt(IDC_HDFT_FROM, UINT(nFrom), TRUE);
    SetDlgItemInt(IDC_HDFT_TO, UINT(nTo), TRUE);
}

void TLDlgHDFTApplyPage::OnCurrentPage() {
    m_bGuard = FALSE;
    m_nScope = 0;
    SetPageFields(m_nCurrentPage, m_nCurrentPage);
    if (m_bDoubleSided) {
        GetDlgItem(IDC_HDFT_LEFT)->EnableWindow(FALSE);
        GetDlgItem(IDC_HDFT_RIGHT)->EnableWindow(FALSE);
    }
}

void TLDlgHDFTApplyPage::OnAllPages() {
    m_bGuard = FALSE;
    m_nScope = 1;
    SetPageFields(m_nFirstPage, m_nPageCount);
    OfferSides();
}

void TLDlgHDFTApplyPage::OnPageRange() {
    m_bGuard = FALSE;
    // The page fields keep their numbers, as a starting point for the range.
    m_nScope = 2;
    OfferSides();
}

// Each field is compared with its own member, so that the radios filling both fields select
// nothing.
void TLDlgHDFTApplyPage::OnPageChanged(int nID, int* pnPage) {
    if (!m_bInitialised || m_bGuard) return;
    BOOL bNumber = FALSE;
    int nPage = int(GetDlgItemInt(nID, &bNumber, TRUE));
    // If "from" holds 3 and the all-pages radio writes 1, the member is already 1 and nothing
    // happens; typing 5 differs and selects the range. An empty field is ignored, so the last
    // number is kept.
    if (!bNumber || nPage == *pnPage) return;
    *pnPage = nPage;
    // Set by hand, because CheckRadioButton sends no click notification.
    m_nScope = 2;
    CheckRadioButton(IDC_HDFT_CURRENT, IDC_HDFT_RANGE, IDC_HDFT_RANGE);
}

void TLDlgHDFTApplyPage::OnFromChanged() {
    OnPageChanged(IDC_HDFT_FROM, &m_nFrom);
}

void TLDlgHDFTApplyPage::OnToChanged() {
    OnPageChanged(IDC_HDFT_TO, &m_nTo);
}

// Stepping "from" up past "to" takes "to" along; stepping "to" below "from" takes "from" along.
void TLDlgHDFTApplyPage::OnFromDelta(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    // The notification comes before the step, so iPos is still the old position. With both fields
    // at 4, a step up gives 5 and writes 5 to "to"; the zero result then lets the step itself go
    // ahead.
    int nNew = pUpDown->iPos + pUpDown->iDelta;
    if (pUpDown->iDelta == 1 && nNew <= m_nPageCount) {
        BOOL bTo = FALSE;
        int nTo = int(GetDlgItemInt(IDC_HDFT_TO, &bTo, TRUE));
        if (bTo && nNew > nTo) SetDlgItemInt(IDC_HDFT_TO, UINT(nNew), TRUE);
    }
    *pResult = 0;
}

void TLDlgHDFTApplyPage::OnToDelta(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    int nNew = pUpDown->iPos + pUpDown->iDelta;
    // The mirror case: with both fields at 4, a step down gives 3 and writes 3 to "from", but not
    // below the first page.
    if (pUpDown->iDelta == -1 && nNew >= m_nFirstPage) {
        BOOL bFrom = FALSE;
        int nFrom = int(GetDlgItemInt(IDC_HDFT_FROM, &bFrom, TRUE));
        if (bFrom && nNew < nFrom) SetDlgItemInt(IDC_HDFT_FROM, UINT(nNew), TRUE);
    }
    *pResult = 0;
}

void TLDlgHDFTApplyPage::OnDelete() {
    // Ending the dialog this way does not go through OnOK, so the controls are read into the
    // members first.
    UpdateData(TRUE);
    EndDialog(IDC_HDFT_DELETE);
}
