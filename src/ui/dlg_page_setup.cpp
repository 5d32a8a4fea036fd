/*
 * Moves a page setup record through a modal two-page sheet and back. RunPageSetupSheet copies the
 * record into the sheet's m_info, which both pages edit through a pointer, and copies it out again
 * only after IDOK, so cancelling leaves the record as it was.
 */
#include "ui/dlg_page_setup.h"

#include "editing/page_setup.h"
#include "platform/win/user.h"
#include "res/string_ids.h"

TLDlgPCSheet::TLDlgPCSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {
    Build();
}

TLDlgPCSheet::TLDlgPCSheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {
    Build();
}

void TLDlgPCSheet::Build() {
    // The pages hold the address of the sheet's own m_info, so both work on one set of values and
    // must not be used after the sheet is gone.
    m_paper.m_pInfo = &m_info;
    m_column.m_pInfo = &m_info;
    m_psh.dwFlags &= ~DWORD(PSH_HASHELP);
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_paper);
    AddPage(&m_column);
}

int RunPageSetupSheet(CTalView* view, TLPageSetupRecord* record) {
    if (!record) return IDCANCEL;
    (void)view;
    TLDlgPCSheet sheet(IDS_PAGE_SETUP_CAPTION);
    TLPageSetupInfo& info = sheet.m_info;
    info.paper.CopyFrom(record->paper);
    info.pagination.CopyFrom(record->pagination);
    // The first-side pages of a double-sided document are its left-hand pages.
    info.leftBlock = record->columnA;
    info.rightBlock = record->columnB;
    info.command = int(record->command);
    info.currentPage = int(record->pageNumber);
    info.pageCount = int(record->pageCount);
    info.applyToAll = record->allPages;
    info.sideSelection = info.pagination.m_byDoubleSided == 1 ? PSSIDE_BOTH : PSSIDE_SINGLE;
    info.noPageNumbers = record->masterEditing;
    // The index follows the order of the AddPage calls in Build: 0 is paper, 1 is columns.
    sheet.SetActivePage(record->command == PAGE_SETUP_COLUMNS ? 1 : 0);
    if (sheet.DoModal() != IDOK) return IDCANCEL;
    record->paper.CopyFrom(info.paper);
    record->pagination.CopyFrom(info.pagination);
    record->columnA = info.leftBlock;
    record->columnB = info.rightBlock;
    record->allPages = info.applyToAll;
    return IDOK;
}
