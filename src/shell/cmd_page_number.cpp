// The page number dialog (4256) on the numbering section that holds the current page; its result
// is stored as a section of the document's numbering.
#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/afx/cmd_ui.h"
#include "platform/win/msgbox.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "ui/dlg_page_number.h"

void CTalView::OnPageNumber() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = GetTalOp();
    if (!doc || !op) return;
    // The numbering sections cover body pages, so the command is refused with a beep while the
    // master pages are edited.
    if (IsEditingMasters(doc)) {
        MessageBeep(UINT(-1));
        return;
    }
    TE::FormatToEnd(doc);  // the dialog's page ranges count every page
    TLPagination* numbering = doc->m_pPagination.get();
    const TLPage* page = op->GetCurPage(FALSE);
    const int current = op->GetCurPageNo(FALSE);
    const int count = int(doc->m_pBodyPages->GetSize());
    // A page number outside 1 to count is turned away before it is narrowed to short for the
    // section lookup.
    if (!numbering || !page || !page->m_pPaper || !page->m_pColumn || current < 1 || current > count) return;
    const TLPaginationSection* section = numbering->GetSectionOfPage(short(current));
    if (!section) return;

    TLDlgPageNumber dlg(this);
    // The dialog works on its own copy of the section, so Cancel leaves the document's numbering
    // as it was.
    dlg.m_section = *section;
    dlg.m_nPaperWidth = page->m_pPaper->m_nWidth;
    dlg.m_nPaperHeight = page->m_pPaper->m_nHeight;
    const TLColumn& column = *page->m_pColumn;
    dlg.m_rcMargins = {column.m_wLeft, column.m_wTop, column.m_wRight, column.m_wBottom};
    dlg.m_nFromPage = section->m_nStart;
    dlg.m_nPageCount = count;
    dlg.m_nCurrentPage = current;
    dlg.m_nToPage = TLPagination::GetSectionLastPage(section, count);
    dlg.m_byScope = PAGENUM_SCOPE_FROM_CURRENT;
    dlg.m_bApplyAnew = 0;
    dlg.m_bDoubleSided = numbering->m_byDoubleSided ? 1 : 0;
    if (dlg.DoModal() != IDOK) return;

    int first = 0, pages = 0;
    dlg.GetPageRange(&first, &pages);
    TLPaginationSection result = dlg.m_section;
    // The start and count copied with the section give way to the range chosen in the dialog:
    // first 3 and pages 4 store start 3 and count 4, whatever the old section held.
    result.m_nStart = short(first);
    result.m_nCount = short(pages);
    // The section pointer taken earlier is not used from here on, as the insertion may rearrange
    // the sections.
    numbering->InsertSection(&result, dlg.m_bApplyAnew);
    // The numbering is saved with the document.
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr);
}

void CTalView::OnUpdatePageNumber(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const CTalDoc* doc = GetDocument();
    // The null test is needed: both rules answer false for a null document and would leave the
    // item enabled.
    pCmdUI->Enable(doc && !IsEditingMasters(doc) && !IsReadOnly(doc));
}
