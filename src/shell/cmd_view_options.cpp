// The view options of the View menu: rulers, paragraph marks, frame outlines and the guide lines.
// Marks and outlines travel with the document's context, so switching them modifies the document;
// the rulers and the guide options do not.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/settings/view_option.h"
#include "platform/afx/cmd_ui.h"
#include "platform/afx/frame_wnd.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"

namespace {

// The option code of a view-option command, 0 for any other id.
WORD OptionOf(UINT nID) {
    switch (nID) {
        case ID_VIEW_RULERS:
            return VO_RULERS;
        case ID_VIEW_PARA_MARKS:
            return VO_PARA_MARKS;
        case ID_VIEW_TEXT_FRAMES:
            return VO_FRAME_OUTLINES;
        case ID_GUIDE_SNAP:
            return VO_SNAP_GUIDES;
        case ID_GUIDE_LOCK:
            return VO_GUIDES_LOCKED;
        default:
            return 0;
    }
}

}  // namespace

void CTalView::OnViewOption(UINT nID) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    const WORD code = OptionOf(nID);
    if (!op || !doc || !op->m_pCaret || code == 0) return;
    op->m_ViewOption.Set(code, op->m_ViewOption.Get(code) ? 0 : 1);
    if (code == VO_RULERS) {
        LayoutRulers();
        if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    } else if (code == VO_PARA_MARKS || code == VO_FRAME_OUTLINES) {
        doc->UpdateAllViews(nullptr);
        doc->SetModifiedFlag(TRUE);
    }
}

void CTalView::OnUpdateViewOption(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const WORD code = OptionOf(pCmdUI->m_nID);
    if (code == 0) return;
    if (code != VO_GUIDES_LOCKED) pCmdUI->Enable(!IsReadOnly(GetDocument()));
    pCmdUI->SetCheck(m_pTalOp->m_ViewOption.Get(code) ? 1 : 0);
}

void CTalView::OnClearGuides() {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    TLPage* page = op && doc ? op->GetCurPage(FALSE) : nullptr;
    if (!page) return;
    const bool hadGuides = page->m_nHGuides > 0 || page->m_nVGuides > 0;
    // Repaints the page when it had guides.
    page->ClearGuides();
    // The guides are stored with the page.
    if (hadGuides) doc->SetModifiedFlag(TRUE);
}

void CTalView::OnUpdateClearGuides(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->SetCheck(0);
}
