/*
 * Assigns master pages to the current page, all pages or a typed range, with separate masters for
 * left and right pages when the document is double-sided. Init has to run before the dialog opens,
 * because the initial values and the enabling of controls depend on the data it stores. The scope
 * and no-master handlers change controls only; data exchange brings the values into the members,
 * and ApplyToPages then writes them into the pages.
 */
#include "ui/dlg_master_page.h"

#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/pagination.h"
#include "platform/afx/dlg_data.h"
#include "res/dialog_ids.h"
#include "res/page_dialog_ids.h"

BEGIN_MESSAGE_MAP(TLDlgMasterPage, TLDlgPageRange)
ON_BN_CLICKED(IDC_PAGE_SCOPE_CURRENT, &TLDlgMasterPage::OnScopeCurrent)
ON_BN_CLICKED(IDC_PAGE_SCOPE_ALL, &TLDlgMasterPage::OnScopeAll)
ON_BN_CLICKED(IDC_PAGE_SCOPE_RANGE, &TLDlgMasterPage::OnScopeRange)
ON_BN_CLICKED(IDC_MASTER_NONE, &TLDlgMasterPage::OnNoMaster)
END_MESSAGE_MAP()

TLDlgMasterPage::TLDlgMasterPage(CWnd* pParent) : TLDlgPageRange(IDD_MASTER_PAGE, pParent) {}

void TLDlgMasterPage::Init(int nCurrentPage, int nPageCount, TLPagination* pPagination,
                           TLPageArray* pBodyPages, TLPageArray* pMasterPages) {
    m_nFirstPage = 1;
    m_nPageCount = nPageCount;
    m_nCurrentPage = nCurrentPage;
    m_pPagination = pPagination;
    m_pBodyPages = pBodyPages;
    m_pMasterPages = pMasterPages;
    m_bInitialised = FALSE;
    // The range starts as the current page alone.
    m_nFromPage = m_nToPage = nCurrentPage;
}

bool TLDlgMasterPage::IsDoubleSided() const {
    // Only the value 1 counts as double-sided; a missing pagination reads as single-sided.
    return m_pPagination && m_pPagination->m_byDoubleSided == 1;
}

bool TLDlgMasterPage::IsLeftPage(int nPage) const {
    return m_pPagination && m_pPagination->GetPageSide(nPage) == 1;
}

int TLDlgMasterPage::MasterCount() const {
    return m_pMasterPages ? int(m_pMasterPages->GetSize()) : 0;
}

int TLDlgMasterPage::CurrentMasterIndex() const {
    // A missing page list or page gives 0, the number that also stands for no master.
    const TLPage* pPage = m_pBodyPages ? m_pBodyPages->GetPage(m_nCurrentPage) : nullptr;
    return pPage ? pPage->m_nMasterIndex : 0;
}

void TLDlgMasterPage::DoDataExchange(CDataExchange* pDX) {
    TLDlgPageRange::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MASTER_RIGHT_SPIN, m_spinRightMaster);
    DDX_Control(pDX, IDC_MASTER_LEFT_SPIN, m_spinLeftMaster);
    DDX_Check(pDX, IDC_MASTER_LEFT_SIDE, m_bLeftSide);
    DDX_Check(pDX, IDC_MASTER_RIGHT_SIDE, m_bRightSide);
    DDX_Text(pDX, IDC_MASTER_LEFT, m_nLeftMaster);
    DDX_Text(pDX, IDC_MASTER_RIGHT, m_nRightMaster);
    DDX_Check(pDX, IDC_MASTER_NONE, m_bNoMaster);
}

BOOL TLDlgMasterPage::OnInitDialog() {
    // Set before the base call, whose data exchange puts these values into the fields.
    m_nLeftMaster = m_nRightMaster = CurrentMasterIndex();
    CDialog::OnInitDialog();
    CenterWindow();
    CheckRadioButton(IDC_PAGE_SCOPE_CURRENT, IDC_PAGE_SCOPE_RANGE, IDC_PAGE_SCOPE_CURRENT);
    for (CSpinButtonCtrl* pSpin : {&m_spinLeftMaster, &m_spinRightMaster}) {
        pSpin->SetBase(10);
        // The range starts at 0 so that "no master" can be reached with the spin too.
        pSpin->SetRange32(0, MasterCount());
        pSpin->SetPos32(m_nLeftMaster);
    }
    InitPageSpins();
    ShowScope(SCOPE_CURRENT);
    m_bGuard = FALSE;
    m_bInitialised = TRUE;
    return TRUE;
}

void TLDlgMasterPage::EnableMasterFields(bool bLeft, bool bRight) {
    GetDlgItem(IDC_MASTER_LEFT)->EnableWindow(bLeft);
    GetDlgItem(IDC_MASTER_LEFT_SPIN)->EnableWindow(bLeft);
    GetDlgItem(IDC_MASTER_RIGHT)->EnableWindow(bRight);
    GetDlgItem(IDC_MASTER_RIGHT_SPIN)->EnableWindow(bRight);
}

void TLDlgMasterPage::EnableSideBoxes(bool bEnable) {
    GetDlgItem(IDC_MASTER_LEFT_SIDE)->EnableWindow(bEnable);
    GetDlgItem(IDC_MASTER_RIGHT_SIDE)->EnableWindow(bEnable);
}

void TLDlgMasterPage::ShowScope(int nScope) {
    if (nScope == SCOPE_CURRENT)
        ShowPages(m_nCurrentPage, m_nCurrentPage);
    else if (nScope == SCOPE_ALL)
        ShowPages(m_nFirstPage, m_nPageCount);
    // While "적용 안함" holds, the master fields stay as it left them.
    const bool bMasters = !IsDlgButtonChecked(IDC_MASTER_NONE);
    if (!IsDoubleSided()) {
        // One master for every page: the left field.
        EnableSideBoxes(false);
        EnableMasterFields(bMasters, false);
        return;
    }
    const bool bLeftPage = IsLeftPage(m_nCurrentPage);
    const int nSideBox = bLeftPage ? IDC_MASTER_LEFT_SIDE : IDC_MASTER_RIGHT_SIDE;
    if (nScope == SCOPE_CURRENT) {
        // Ticks the current page's side only when neither box is ticked, so an earlier choice
        // survives a return to this scope.
        if (!IsDlgButtonChecked(IDC_MASTER_LEFT_SIDE) && !IsDlgButtonChecked(IDC_MASTER_RIGHT_SIDE))
            CheckDlgButton(nSideBox, BST_CHECKED);
        // One page has one side, so only that side's master field opens.
        EnableMasterFields(bMasters && bLeftPage, bMasters && !bLeftPage);
        EnableSideBoxes(false);
    } else {
        // The other side's box keeps whatever state it had.
        CheckDlgButton(nSideBox, BST_CHECKED);
        EnableMasterFields(bMasters, bMasters);
        EnableSideBoxes(bMasters);
    }
}

void TLDlgMasterPage::OnScopeCurrent() {
    ShowScope(SCOPE_CURRENT);
}

void TLDlgMasterPage::OnScopeAll() {
    ShowScope(SCOPE_ALL);
}

void TLDlgMasterPage::OnScopeRange() {
    ShowScope(SCOPE_RANGE);
}

void TLDlgMasterPage::OnNoMaster() {
    if (IsDlgButtonChecked(IDC_MASTER_NONE)) {
        // ApplyToPages takes 0 as the order to remove the master, and the disabled fields hold it
        // there.
        SetDlgItemInt(IDC_MASTER_LEFT, 0);
        SetDlgItemInt(IDC_MASTER_RIGHT, 0);
        EnableMasterFields(false, false);
        // In a single-sided document ShowScope has already disabled the boxes.
        if (IsDoubleSided()) EnableSideBoxes(false);
        return;
    }
    // Both fields return to the current page's master, not to what was typed before the box was
    // ticked.
    const int nIndex = CurrentMasterIndex();
    SetDlgItemInt(IDC_MASTER_LEFT, UINT(nIndex));
    SetDlgItemInt(IDC_MASTER_RIGHT, UINT(nIndex));
    GetDlgItem(IDC_MASTER_LEFT)->EnableWindow(TRUE);
    GetDlgItem(IDC_MASTER_LEFT_SPIN)->EnableWindow(TRUE);
    const int nScope = GetCheckedRadioButton(IDC_PAGE_SCOPE_CURRENT, IDC_PAGE_SCOPE_RANGE);
    // The subtraction needs the radio button IDs to be consecutive and in the order of the SCOPE
    // values. No checked button gives 0, and the scope is then left alone. ShowScope may close the
    // left field opened just above, as for a right-hand current page.
    if (nScope) ShowScope(nScope - IDC_PAGE_SCOPE_CURRENT);
}

void TLDlgMasterPage::ApplyToPages() const {
    if (!m_pBodyPages) return;
    int nFrom = 1, nTo = 1;
    GetOrderedRange(&nFrom, &nTo);
    const int nMasters = MasterCount();
    for (int nPage = nFrom; nPage <= nTo; ++nPage) {
        TLPage* pPage = m_pBodyPages->GetPage(nPage);
        if (!pPage) continue;
        // With left master 2 and right master 3, a left-hand page of a double-sided document takes
        // 2 and its facing page 3; in a single-sided document both take 2.
        const int nMaster = !IsDoubleSided() || IsLeftPage(nPage) ? m_nLeftMaster : m_nRightMaster;
        if (nMaster == 0) {
            // Only the flag goes; m_nMasterIndex stays, so CurrentMasterIndex still returns the
            // old number for this page.
            pPage->m_dwFlags &= ~DWORD(PF_MASTER_APPLIES);
        } else if (nMaster >= 1 && nMaster <= nMasters) {
            pPage->m_nMasterIndex = short(nMaster);
            pPage->m_dwFlags |= PF_MASTER_APPLIES;
        }
    }
}
