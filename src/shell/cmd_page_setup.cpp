// Page and column setup, the paper forms and their settings, column and page breaks.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, PageSetupCommandMap, CTalView::PageCommandMap)
ON_COMMAND(ID_PAGE_SETUP, &CTalView::OnPageSetup)
ON_COMMAND(ID_COLUMN_SETUP, &CTalView::OnColumnSetup)
ON_UPDATE_COMMAND_UI(ID_PAGE_SETUP, &CTalView::OnUpdatePageSetup)
ON_UPDATE_COMMAND_UI(ID_COLUMN_SETUP, &CTalView::OnUpdateColumnSetup)
ON_COMMAND_RANGE(ID_FORM_MANUSCRIPT, ID_FORM_LETTER, &CTalView::OnPaperForm)
ON_UPDATE_COMMAND_UI_RANGE(ID_FORM_MANUSCRIPT, ID_FORM_LETTER, &CTalView::OnUpdatePaperForm)
ON_COMMAND(ID_FORM_SETTINGS, &CTalView::OnFormSettings)
ON_UPDATE_COMMAND_UI(ID_FORM_SETTINGS, &CTalView::OnUpdateFormSettings)
// The breaks' update rule is the view's own (enabled for a writable document).
ON_COMMAND(ID_COLUMN_BREAK, &CTalView::OnColumnBreak)
ON_COMMAND(ID_PAGE_BREAK, &CTalView::OnPageBreak)
END_MESSAGE_MAP()

namespace {

BOOL HasPaperForm(const CTalDoc* doc) {
    return (doc->m_dwFlags & DOC_PAGE_FORM) != 0;
}

}  // namespace

void CTalView::OnPageSetup() {
    if (TLTalOp* op = GetTalOp()) op->RunPageSetupSheet(ID_PAGE_SETUP);
}

void CTalView::OnColumnSetup() {
    if (TLTalOp* op = GetTalOp()) op->RunPageSetupSheet(ID_COLUMN_SETUP);
}

// The paper and the columns are the form's while one is in force.
void CTalView::OnUpdatePageSetup(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const CTalDoc* doc = GetDocument();
    pCmdUI->Enable(doc && !HasPaperForm(doc) && !IsReadOnly(doc));
}

// The sheet itself refuses to change a read-only document; it may still be looked at.
void CTalView::OnUpdateColumnSetup(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const CTalDoc* doc = GetDocument();
    pCmdUI->Enable(doc && !HasPaperForm(doc));
}

void CTalView::OnPaperForm(UINT nID) {
    TLTalOp* op = GetTalOp();
    if (op && GetDocument()) op->TogglePaperMode(nID);
}

void CTalView::OnUpdatePaperForm(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const CTalDoc* doc = GetDocument();
    pCmdUI->Enable(doc && !IsEditingMasters(doc) && !IsReadOnly(doc));
    pCmdUI->SetCheck(GetTalOp()->IsInPaperMode(pCmdUI->m_nID) ? 1 : 0);
}

void CTalView::OnUpdateFormSettings(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const CTalDoc* doc = GetDocument();
    pCmdUI->Enable(doc && !IsEditingMasters(doc) && !IsReadOnly(doc));
}

void CTalView::OnColumnBreak() {
    TLCaret* caret = GetCaret();
    if (caret && !IsReadOnly(GetDocument())) caret->InsertColumnBreak();
}

void CTalView::OnPageBreak() {
    TLCaret* caret = GetCaret();
    if (caret && !IsReadOnly(GetDocument())) caret->InsertPageBreak();
}
