// The page dialogs of the Layout menu: deleting, copying and pasting a range of whole pages of the
// current page array (the master pages while they are edited).
#include "editing/page_edit.h"
#include "layout/typesetter.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "platform/afx/cmd_ui.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "ui/dlg_copy_page.h"
#include "ui/dlg_delete_page.h"
#include "ui/dlg_paste_page.h"

namespace {

// The page clip holds pages to paste.
bool HasPageClip() {
    const TLClipData* clip = g_ScreenInfo.m_pPageClip;
    return clip && clip->m_pPages && clip->m_pPages->GetSize() > 0;
}

}  // namespace

// The dialog refuses a range of every page; the deletion refuses it again (a beep) so that no page
// array is ever left empty.
void CTalView::OnDeletePages() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = GetTalOp();
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || !op || IsReadOnly(doc) || !GetCaret()) return;
    TE::FormatToEnd(doc);  // the dialog's page ranges count every page
    TLDlgDeletePage dlg(this);
    dlg.Init(op->GetCurPageNo(FALSE), int(pages->GetSize()));
    if (dlg.DoModal() != IDOK) return;
    int first = 0, last = 0;
    dlg.GetOrderedRange(&first, &last);
    op->DeletePage(doc, first, last, TRUE);
}

// Copies into the page clip; the document is not changed, so a read-only one may be copied from.
void CTalView::OnCopyPages() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = GetTalOp();
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || !op) return;
    TE::FormatToEnd(doc);
    TLDlgCopyPage dlg(this);
    dlg.Init(op->GetCurPageNo(FALSE), int(pages->GetSize()));
    if (dlg.DoModal() != IDOK) return;
    int first = 0, last = 0;
    dlg.GetOrderedRange(&first, &last);
    TLClipData::CopyPages(doc, first, last);
}

void CTalView::OnUpdateCopyPages(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(GetDocument() != nullptr);
}

// The view ends on the last pasted page.
void CTalView::OnPastePages() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = GetTalOp();
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || !op || (IsReadOnly(doc) && !g_bImporting)) return;
    TE::FormatToEnd(doc);
    TLDlgPastePage dlg(this);
    dlg.Init(op->GetCurPageNo(FALSE), int(pages->GetSize()));
    if (dlg.DoModal() != IDOK) return;
    UpdateWindow();
    const int target = dlg.GetTargetPage();
    const BOOL before = dlg.IsBefore();
    if (!CanInsertPage(doc, target, before)) return;
    const int count = TLClipData::PastePages(doc, target, before);
    if (count) op->GoToPage(before ? target + count - 1 : target + count);
}

void CTalView::OnUpdatePastePages(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const CTalDoc* doc = GetDocument();
    pCmdUI->Enable(doc && (!IsReadOnly(doc) || g_bImporting) && HasPageClip());
}
