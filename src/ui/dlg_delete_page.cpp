/*
 * Asks for a range of pages to delete and lets OK close the dialog only when that range lies
 * inside the document and leaves at least one page. Init stores the limits and the start before
 * the dialog runs; the spin handlers then push the other end along so that stepping does not
 * reverse the range. Typed numbers can still be reversed, so OnOK checks them in either order and
 * GetOrderedRange sorts them for the caller.
 */
#include "ui/dlg_delete_page.h"

#include <algorithm>

#include "model/base/error_reporter.h"
#include "platform/afx/dlg_data.h"
#include "res/dialog_ids.h"
#include "res/page_dialog_ids.h"
#include "res/string_ids.h"

BEGIN_MESSAGE_MAP(TLDlgDeletePage, CDialog)
ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_FROM_SPIN, &TLDlgDeletePage::OnFromSpinDelta)
ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_TO_SPIN, &TLDlgDeletePage::OnToSpinDelta)
END_MESSAGE_MAP()

TLDlgDeletePage::TLDlgDeletePage(CWnd* pParent) : CDialog(IDD_DELETE_PAGE, pParent) {}

void TLDlgDeletePage::Init(int nCurrentPage, int nPageCount) {
    m_nFirstPage = 1;
    m_nPageCount = nPageCount;
    // Clamped while still signed: a current page of -1 would turn into a huge number as UINT.
    m_nFromPage = m_nToPage = UINT(std::max(1, nCurrentPage));
}

void TLDlgDeletePage::GetOrderedRange(int* pFrom, int* pTo) const {
    *pFrom = int(std::min(m_nFromPage, m_nToPage));
    *pTo = int(std::max(m_nFromPage, m_nToPage));
}

void TLDlgDeletePage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_TO_SPIN, m_spinTo);
    DDX_Control(pDX, IDC_PAGE_FROM_SPIN, m_spinFrom);
    DDX_Text(pDX, IDC_PAGE_FROM, m_nFromPage);
    DDV_MinMaxUInt(pDX, m_nFromPage, 1, 32767);
    DDX_Text(pDX, IDC_PAGE_TO, m_nToPage);
    DDV_MinMaxUInt(pDX, m_nToPage, 1, 32767);
}

BOOL TLDlgDeletePage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the spins that the calls below use.
    CDialog::OnInitDialog();
    CenterWindow();
    m_spinFrom.SetBase(10);
    m_spinTo.SetBase(10);
    m_spinFrom.SetRange32(m_nFirstPage, m_nPageCount);
    m_spinTo.SetRange32(m_nFirstPage, m_nPageCount);
    m_spinFrom.SetPos32(int(m_nFromPage));
    m_spinTo.SetPos32(int(m_nToPage));
    return TRUE;
}

void TLDlgDeletePage::OnFromSpinDelta(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pUD = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    // Stepping up is the one way this spin can take From past To. With both at 5, a step of 1
    // gives 6 and To follows to 6; with To at 9 it stays.
    if (pUD->iDelta < 0) return;
    const int nNew = std::min(pUD->iPos + pUD->iDelta, m_nPageCount);
    BOOL bTo = FALSE;
    const int nTo = int(GetDlgItemInt(IDC_PAGE_TO, &bTo, FALSE));
    if (!bTo || nTo < nNew) {
        m_spinTo.SetPos32(nNew);
        SetDlgItemInt(IDC_PAGE_TO, UINT(nNew), FALSE);
    }
}

void TLDlgDeletePage::OnToSpinDelta(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pUD = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    if (pUD->iDelta >= 1) return;
    const int nNew = std::max(pUD->iPos + pUD->iDelta, m_nFirstPage);
    BOOL bFrom = FALSE;
    const int nFrom = int(GetDlgItemInt(IDC_PAGE_FROM, &bFrom, FALSE));
    if (!bFrom || nFrom > nNew) {
        m_spinFrom.SetPos32(nNew);
        SetDlgItemInt(IDC_PAGE_FROM, UINT(nNew), FALSE);
    }
}

void TLDlgDeletePage::OnOK() {
    if (!UpdateData(TRUE)) return;
    const UINT nFirst = UINT(m_nFirstPage), nLast = UINT(std::max(0, m_nPageCount));
    // The caller orders the two: a reversed whole range would delete every page as well.
    const UINT nLow = std::min(m_nFromPage, m_nToPage), nHigh = std::max(m_nFromPage, m_nToPage);
    // Tested before the limits: in a document of one page, 1 to 1 is already the whole and is
    // refused.
    if (nLow == nFirst && nHigh == nLast) {
        TalMessageBoxId(IDS_ERR_DELETE_ALL_PAGES, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (nLow < nFirst || nHigh > nLast) {
        TalMessageBoxId(IDS_ERR_PAGE_NOT_IN_DOC, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
