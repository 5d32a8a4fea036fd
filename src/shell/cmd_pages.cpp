// Whole pages: insert, delete, copy, paste, the page number dialog, previous and next page.
#include "model/base/error_reporter.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, PageCommandMap, CTalView::MasterCommandMap)
// The update rules of insert and delete are the view's own (enabled for a writable document).
ON_COMMAND_RANGE(ID_PAGE_INSERT_BEFORE, ID_PAGE_INSERT_AFTER, &CTalView::OnInsertPage)
ON_COMMAND(ID_PAGE_DELETE, &CTalView::OnDeletePages)
ON_COMMAND(ID_PAGE_COPY, &CTalView::OnCopyPages)
ON_UPDATE_COMMAND_UI(ID_PAGE_COPY, &CTalView::OnUpdateCopyPages)
ON_COMMAND(ID_PAGE_PASTE, &CTalView::OnPastePages)
ON_UPDATE_COMMAND_UI(ID_PAGE_PASTE, &CTalView::OnUpdatePastePages)
ON_COMMAND(ID_PAGE_NUMBER, &CTalView::OnPageNumber)
ON_UPDATE_COMMAND_UI(ID_PAGE_NUMBER, &CTalView::OnUpdatePageNumber)
ON_COMMAND(ID_PAGE_NEXT, &CTalView::OnNextPage)
ON_UPDATE_COMMAND_UI(ID_PAGE_NEXT, &CTalView::OnUpdateNextPage)
ON_COMMAND(ID_PAGE_PREV, &CTalView::OnPrevPage)
ON_UPDATE_COMMAND_UI(ID_PAGE_PREV, &CTalView::OnUpdatePrevPage)
END_MESSAGE_MAP()

// The new page comes with an empty paragraph after a page break (none on a master page) and one
// undo record; the view shows it.
void CTalView::OnInsertPage(UINT nID) {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = GetTalOp();
    if (!doc || !op || IsReadOnly(doc)) return;
    const int current = op->GetCurPageNo(FALSE);
    if (current < 1) {
        g_ErrorReporter.ShowUnexpectedError(kErrPageForm);
        return;
    }
    if (const int page = op->InsertNewPage(current, nID == ID_PAGE_INSERT_BEFORE)) op->GoToPage(page);
}

// The page buttons and keys move on from the page shown: a caret left on a page scrolled away does
// not hold them back, so they take the current page without the cache, as their update rules do.
void CTalView::OnNextPage() {
    if (TLTalOp* op = GetTalOp()) op->GoToPage(op->GetCurPageNo(TRUE) + 1);
}

void CTalView::OnPrevPage() {
    if (TLTalOp* op = GetTalOp()) op->GoToPage(op->GetCurPageNo(TRUE) - 1);
}

void CTalView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const CTalDoc* doc = GetDocument();
    const TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    pCmdUI->Enable(pages && GetTalOp()->GetCurPageNo(TRUE) < pages->GetSize());
}

void CTalView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const CTalDoc* doc = GetDocument();
    const TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    pCmdUI->Enable(pages && GetTalOp()->GetCurPageNo(TRUE) > 1);
}
