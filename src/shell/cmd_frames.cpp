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

namespace {

// The outer margin a frame without any gets when it goes into the text: 1 mm.
const LONG kAnchorDefaultMargin = 57;

// The one selected frame, or nullptr.
TLFrame* SingleSelectedFrame(const TLTalOp* op) {
    const TLSelectionSet* sel = op ? op->m_pSelection : nullptr;
    return sel && sel->GetCount() == 1 ? sel->GetFirstFrame() : nullptr;
}

// A frame whose points the point tool edits: a line, an ellipse, a polygon, an arc, a pie, a
// connector or text art, not locked.
bool HasEditablePoints(const TLFrame* frame) {
    if (!frame || (frame->m_dwFlags & FF_LOCKED)) return false;
    switch (frame->m_nKind) {
        case FRAME_LINE:
        case FRAME_ELLIPSE:
        case FRAME_POLY:
        case FRAME_ARC:
        case FRAME_PIE:
        case FRAME_LINKER:
        case FRAME_TEXTART:
            return true;
        default:
            return false;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP_PART(CTalView, FrameCommandMap, CTalView::FrameEditCommandMap)
ON_COMMAND(ID_FRAME_ANCHOR, &CTalView::OnFrameAnchor)
ON_UPDATE_COMMAND_UI(ID_FRAME_ANCHOR, &CTalView::OnUpdateFrameAnchor)
ON_COMMAND(ID_SHAPE_EDIT, &CTalView::OnShapeEdit)
ON_UPDATE_COMMAND_UI(ID_SHAPE_EDIT, &CTalView::OnUpdateShapeEdit)
END_MESSAGE_MAP()

void CTalView::OnFrameAnchor() {
    TLTalOp* op = GetTalOp();
    const CTalDoc* doc = GetDocument();
    TLFrame* frame = SingleSelectedFrame(op);
    if (!frame || !doc || (IsReadOnly(doc) && !g_bImporting)) return;
    RECT& m = frame->m_rcMargin;
    if (frame->m_nKind != FRAME_TABLE && m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0)
        m = {kAnchorDefaultMargin, kAnchorDefaultMargin, kAnchorDefaultMargin, kAnchorDefaultMargin};
    op->ToggleInlineAnchor(true);
}

void CTalView::OnUpdateFrameAnchor(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const TLFrame* frame = SingleSelectedFrame(GetTalOp());
    pCmdUI->Enable(frame && !IsReadOnly(GetDocument()) && frame->m_nKind != FRAME_LINKER);
}

// Changes no document data: only the selection and the tool change, so there is nothing to undo.
void CTalView::OnShapeEdit() {
    TLTalOp* op = GetTalOp();
    if (!op || IsReadOnly(GetDocument())) return;
    op->m_nMode = MODE_SELECT;
    HDC hdc = GetViewDC();
    op->ChangeShapeMode(hdc);
    if (hdc) ReleaseViewDC(hdc);
}

void CTalView::OnUpdateShapeEdit(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const TLTalOp* op = GetTalOp();
    bool any = false;
    if (op && op->m_pSelection)
        for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n && !any; n = op->m_pSelection->GetNext(n))
            any = HasEditablePoints(n->m_pFrame);
    pCmdUI->Enable(any && !IsReadOnly(GetDocument()));
}
