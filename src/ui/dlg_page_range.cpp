/*
 * Keeps a from and a to page field, their arrows and the scope radios in step. The exchange
 * attaches the spins, so InitPageSpins has to run after it. From then on OnPageFieldChange
 * compares what is typed with the pages shown last, and the two arrow handlers push the opposite
 * field along. OnPageFieldChange does nothing until m_bInitialised is set and m_bGuard is clear.
 */
#include "ui/dlg_page_range.h"

#include <algorithm>

#include "platform/afx/dlg_data.h"
#include "res/page_dialog_ids.h"

BEGIN_MESSAGE_MAP(TLDlgPageRange, CDialog)
ON_EN_CHANGE(IDC_PAGE_FROM, &TLDlgPageRange::OnPageFieldChange)
ON_EN_CHANGE(IDC_PAGE_TO, &TLDlgPageRange::OnPageFieldChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_FROM_SPIN, &TLDlgPageRange::OnFromSpinDelta)
ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_TO_SPIN, &TLDlgPageRange::OnToSpinDelta)
END_MESSAGE_MAP()

TLDlgPageRange::TLDlgPageRange(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

void TLDlgPageRange::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_TO_SPIN, m_spinTo);
    DDX_Control(pDX, IDC_PAGE_FROM_SPIN, m_spinFrom);
    DDX_Radio(pDX, IDC_PAGE_SCOPE_CURRENT, m_nScope);
    DDX_Text(pDX, IDC_PAGE_FROM, m_nFromPage);
    DDX_Text(pDX, IDC_PAGE_TO, m_nToPage);
}

void TLDlgPageRange::GetOrderedRange(int* pFrom, int* pTo) const {
    // std::clamp needs its low bound at or below its high one, so a page count of 0 still gives
    // 1..1. With 12 pages, 15 and 3 clamp to 12 and 3 and come out as 3 and 12.
    const int nLast = std::max(1, m_nPageCount);
    int nFrom = std::clamp(m_nFromPage, 1, nLast);
    int nTo = std::clamp(m_nToPage, 1, nLast);
    if (nFrom > nTo) std::swap(nFrom, nTo);
    *pFrom = nFrom;
    *pTo = nTo;
}

void TLDlgPageRange::InitPageSpins() {
    m_spinFrom.SetBase(10);
    m_spinTo.SetBase(10);
    m_spinFrom.SetRange32(m_nFirstPage, m_nPageCount);
    m_spinTo.SetRange32(m_nFirstPage, m_nPageCount);
    m_spinFrom.SetPos32(m_nFromPage);
    m_spinTo.SetPos32(m_nToPage);
    // The spins show the pages clamped to their range: the fields say what the caller gave.
    ShowPages(m_nFromPage, m_nToPage);
}

void TLDlgPageRange::ShowPages(int nFrom, int nTo) {
    // The earlier guard is put back rather than cleared, so a caller that had set it stays
    // guarded.
    const BOOL bGuard = m_bGuard;
    m_bGuard = TRUE;
    m_nShownFrom = nFrom;
    m_nShownTo = nTo;
    SetDlgItemInt(IDC_PAGE_FROM, UINT(nFrom));
    SetDlgItemInt(IDC_PAGE_TO, UINT(nTo));
    m_bGuard = bGuard;
}

void TLDlgPageRange::OnPageFieldChange() {
    if (!m_bInitialised || m_bGuard) return;
    // Read without the exchange's validation: a field being retyped may be empty for a moment.
    BOOL bFrom = FALSE, bTo = FALSE;
    const int nFrom = int(GetDlgItemInt(IDC_PAGE_FROM, &bFrom, TRUE));
    const int nTo = int(GetDlgItemInt(IDC_PAGE_TO, &bTo, TRUE));
    // Comparing numbers, not text, means that retyping 5 as 05 leaves the scope radio alone.
    const bool bChanged = (bFrom && nFrom != m_nShownFrom) || (bTo && nTo != m_nShownTo);
    if (bFrom) m_nShownFrom = nFrom;
    if (bTo) m_nShownTo = nTo;
    if (bChanged) CheckRadioButton(IDC_PAGE_SCOPE_CURRENT, IDC_PAGE_SCOPE_RANGE, IDC_PAGE_SCOPE_RANGE);
}

void TLDlgPageRange::OnFromSpinDelta(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pUD = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    // The notification comes before the spin moves, so the new page is worked out here. With both
    // fields at 5, the up arrow on "from" first raises "to" to 6.
    if (pUD->iDelta != 1) return;
    const int nNew = pUD->iPos + pUD->iDelta;
    BOOL bTo = FALSE;
    const int nTo = int(GetDlgItemInt(IDC_PAGE_TO, &bTo, TRUE));
    if (nNew <= m_nPageCount && (!bTo || nNew > nTo)) {
        m_spinTo.SetPos32(nNew);
        SetDlgItemInt(IDC_PAGE_TO, UINT(nNew));
    }
}

void TLDlgPageRange::OnToSpinDelta(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pUD = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    if (pUD->iDelta != -1) return;
    const int nNew = pUD->iPos + pUD->iDelta;
    BOOL bFrom = FALSE;
    const int nFrom = int(GetDlgItemInt(IDC_PAGE_FROM, &bFrom, TRUE));
    // An unreadable "from" is overwritten too, but never with a page below the first.
    if (nNew >= m_nFirstPage && (!bFrom || nNew < nFrom)) {
        m_spinFrom.SetPos32(nNew);
        SetDlgItemInt(IDC_PAGE_FROM, UINT(nNew));
    }
}
