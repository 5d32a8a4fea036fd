// Master pages and the header/footer sheet.
#include <utility>
#include <vector>

#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "ui/dlg_master_page.h"

namespace {

// What the master page settings can change on each body page: its flags and master index.
std::vector<std::pair<DWORD, short>> MasterChoices(const TLPageArray* pages) {
    // Built before and after the dialog's changes, the two lists tell whether anything really
    // changed. A null array gives an empty list.
    std::vector<std::pair<DWORD, short>> choices;
    const int n = pages ? int(pages->GetSize()) : 0;
    for (int i = 1; i <= n; ++i) {
        const TLPage* page = pages->GetPage(i);
        // A missing page still adds a (0, 0) pair, so each entry keeps the position of its page:
        // page 3 is entry 2 in both lists.
        choices.emplace_back(page ? page->m_dwFlags : 0, page ? page->m_nMasterIndex : 0);
    }
    return choices;
}

}  // namespace

BEGIN_MESSAGE_MAP_PART(CTalView, MasterCommandMap, CTalView::ZoomCommandMap)
ON_COMMAND(ID_MASTER_EDIT, &CTalView::OnMasterPageEdit)
ON_UPDATE_COMMAND_UI(ID_MASTER_EDIT, &CTalView::OnUpdateMasterPageEdit)
ON_COMMAND(ID_MASTER_APPLY, &CTalView::OnMasterPageApply)
ON_UPDATE_COMMAND_UI(ID_MASTER_APPLY, &CTalView::OnUpdateMasterPageApply)
ON_COMMAND(ID_MASTER_SETTINGS, &CTalView::OnMasterPageSettings)
ON_COMMAND(ID_HEADER_FOOTER, &CTalView::OnHeaderFooter)
ON_UPDATE_COMMAND_UI(ID_HEADER_FOOTER, &CTalView::OnUpdateHeaderFooter)
END_MESSAGE_MAP()

void CTalView::OnMasterPageEdit() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = m_pTalOp.get();
    if (!doc || !op) return;
    op->DeselectAll();
    op->m_nPrevTool = op->m_nTool;
    op->m_nTool = 0;
    // The pages now shown come with their own zoom, which the view takes over (it gives its zoom
    // to the context whenever it paints).
    const short zoom = op->m_nAltZoom;
    // The argument is the opposite of the present state, so the one command both enters and leaves
    // master editing. If the switch fails, the view keeps its zoom; the value to take over was
    // read before the call.
    if (!op->EditMasterPage(!IsEditingMasters(doc))) return;
    m_nZoomX = m_nZoomY = zoom;
    op->m_nZoom = zoom;
    UpdateScrollInfo(SB_BOTH);
    Invalidate();
}

void CTalView::OnUpdateMasterPageEdit(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    CTalDoc* doc = GetDocument();
    pCmdUI->SetCheck(IsEditingMasters(doc) ? 1 : 0);
    pCmdUI->Enable(!IsReadOnly(doc));
}

void CTalView::OnMasterPageApply() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = m_pTalOp.get();
    if (!doc || !op || IsEditingMasters(doc)) return;
    TLPage* page = op->GetCurPage(FALSE);
    if (!page) return;
    // The exclusive or flips this one bit and leaves the page's other flags alone, so running the
    // command twice restores the first state.
    page->m_dwFlags ^= PF_MASTER_APPLIES;
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, kHintPageCount, doc->GetCurPageArray());
}

void CTalView::OnUpdateMasterPageApply(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    CTalDoc* doc = GetDocument();
    const BOOL bEnable = doc && !IsEditingMasters(doc) && !IsReadOnly(doc);
    // The page is looked up only when the item is enabled, so a disabled item shows no check mark.
    // The guard above has already ruled out a null context.
    const TLPage* page = bEnable ? m_pTalOp->GetCurPage(FALSE) : nullptr;
    pCmdUI->Enable(bEnable);
    pCmdUI->SetCheck(page && (page->m_dwFlags & PF_MASTER_APPLIES) ? 1 : 0);
}

void CTalView::OnMasterPageSettings() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = m_pTalOp.get();
    if (!doc || !op || IsReadOnly(doc)) return;
    TE::FormatToEnd(doc);  // the dialog's page ranges count every page
    TLPageArray* body = doc->m_pBodyPages.get();
    const int count = body ? int(body->GetSize()) : 0;
    if (count < 1) return;
    TLDlgMasterPage dlg(this);
    // While the master pages are edited, the current page number does not refer to a body page, so
    // the dialog starts from page 1.
    dlg.Init(IsEditingMasters(doc) ? 1 : op->GetCurPageNo(FALSE), count, doc->m_pPagination.get(), body,
             doc->m_pMasterPages.get());
    if (dlg.DoModal() != IDOK) return;
    UpdateWindow();
    // The snapshot has to precede ApplyToPages, or the comparison below would find no difference.
    // A page going from master index 0 to 1 marks the document modified; OK without a change does
    // not.
    const auto before = MasterChoices(body);
    dlg.ApplyToPages();
    if (MasterChoices(body) != before) doc->SetModifiedFlag(TRUE);
    Invalidate(TRUE);
}
