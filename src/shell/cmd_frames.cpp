// Commands of the selected frames: placing one in the text and releasing it, and editing the
// points of the drawing objects.
#include "model/base/open_flags.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "undo/frame_anchor_undo.h"
#include "undo/undo_manager.h"

namespace {

// The outer margin a frame without any gets when it goes into the text: 1 mm.
const LONG kAnchorDefaultMargin = 57;

// The one selected frame, or nullptr.
TLFrame* SingleSelectedFrame(const TLTalOp* op) {
    const TLSelectionSet* sel = op ? op->m_pSelection : nullptr;
    return sel && sel->GetCount() == 1 ? sel->GetFirstFrame() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP_PART(CTalView, FrameCommandMap, CTalView::FrameEditCommandMap)
ON_COMMAND(ID_FRAME_ANCHOR, &CTalView::OnFrameAnchor)
ON_UPDATE_COMMAND_UI(ID_FRAME_ANCHOR, &CTalView::OnUpdateFrameAnchor)
END_MESSAGE_MAP()

void CTalView::OnFrameAnchor() {
    TLTalOp* op = GetTalOp();
    const CTalDoc* doc = GetDocument();
    TLFrame* frame = SingleSelectedFrame(op);
    if (!frame || !doc || (IsReadOnly(doc) && !g_bImporting)) return;
    RECT& m = frame->m_rcMargin;
    const RECT before = m;
    const bool given =
        frame->m_nKind != FRAME_TABLE && m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0;
    if (given) m = {kAnchorDefaultMargin, kAnchorDefaultMargin, kAnchorDefaultMargin, kAnchorDefaultMargin};
    const int mode = frame->GetAnchoringMode();
    op->ToggleInlineAnchor(true);
    if (!given) return;
    // Nothing placed or released: the frame keeps the margins it had.
    if (frame->GetAnchoringMode() == mode) {
        m = before;
        return;
    }
    // The margins go and come back with the anchoring's undo step.
    TLUndoManager* undo = op->GetUndoManager();
    const TLUndoEntry* top = undo ? undo->GetUndoTop() : nullptr;
    auto* record =
        top && top->code == UNDO_FRAME_ANCHOR ? static_cast<TLUndoFrameAnchor*>(top->record) : nullptr;
    if (record && record->m_nFrameId == frame->m_nId) {
        record->m_bSwapMargins = TRUE;
        record->m_rcMargin = before;
    }
}

void CTalView::OnUpdateFrameAnchor(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const TLFrame* frame = SingleSelectedFrame(GetTalOp());
    pCmdUI->Enable(frame && !IsReadOnly(GetDocument()) && frame->m_nKind != FRAME_LINKER);
}
