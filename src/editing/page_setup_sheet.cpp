// The paper and column commands: the current setup shown in the sheet, its answer checked and applied.
#include "editing/dialog_services.h"
#include "editing/page_setup.h"
#include "layout/typesetter.h"
#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/shell_services.h"
#include "platform/win/user.h"
#include "res/string_ids.h"

// Lays out the document, fills a record from the current page, lets the user edit it in the sheet
// and passes the answer to ApplyPageSetup. The record is converted to millimetres just before the
// sheet runs and back to twips right after OK, so the column checks and ApplyPageSetup get twips.
// Each return on the way leaves the pages' setup as it was.
void TLTalOp::RunPageSetupSheet(UINT command) {
    if (!m_pDoc || !m_pView) return;
    if ((m_pDoc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting) return;
    TE::FormatToEnd(m_pDoc);  // the sheet's page ranges count every page
    TLPageSetupRecord record;
    const short page =
        GetCurrentPageSetup(this, &record.pagination, &record.paper, &record.columnA, &record.columnB);
    if (page == 0) return;
    record.command = command;
    record.pageNumber = UINT(page);
    record.pageCount = UINT(m_pDoc->GetBodyPageCount());
    record.allPages = command == PAGE_SETUP_PAPER ? 1 : 0;
    record.reserved = 0;
    record.masterEditing = (m_pDoc->m_dwFlags & DOC_EDIT_MASTER) ? 1 : 0;
    record.paper.TwipsToMm();
    record.columnA.TwipsToMm();
    record.columnB.TwipsToMm();
    if (g_DialogServices.RunPageSetupSheet(m_pView, &record) != IDOK) return;
    record.paper.MmToTwips();
    record.columnA.MmToTwips();
    record.columnB.MmToTwips();

    if (HasNoColumns(&record.columnA) || HasNoColumns(&record.columnB)) {
        // CanClearPageBody has already shown its reason when it refuses, so the return here is
        // silent.
        if (!record.allPages && !CanClearPageBody(GetCurPage(FALSE))) return;
        if (TalMessageBoxId(IDS_ASK_ZERO_COLUMNS, 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
    }
    // Paints what the closed sheet uncovered now, before the new layout keeps the thread busy.
    if (HWND hwnd = g_ShellServices.GetViewWindow(this)) ::UpdateWindow(hwnd);
    ApplyPageSetup(this, record.allPages != 0, &record.paper, &record.pagination, &record.columnA,
                   &record.columnB);
}
