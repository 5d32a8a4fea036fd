// Commands that edit the selected frames: the vertical flip, the frame border, grouping, the
// stacking order and the line width and style lists. The flip is offered in a writable document
// with frames selected; the others are routed here but kept disabled (cmd_disabled.cpp) until their
// changes can be undone.
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "objedit/frame_edit_steps.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

// The last id of the line-width list: 4564 "-투명-", then 0.1 mm to 5.0 mm.
const UINT kLineWidthLast = ID_LINE_WIDTH_FIRST + 10;

bool HasSelectedFrames(const TLTalOp* op) {
    return op && op->m_pSelection && op->m_pSelection->GetFirst();
}

}  // namespace

BEGIN_MESSAGE_MAP_PART(CTalView, FrameEditCommandMap, CTalView::EditCommandMap)
ON_COMMAND(ID_FLIP_VERTICAL, &CTalView::OnFlipVertical)
ON_UPDATE_COMMAND_UI(ID_FLIP_VERTICAL, &CTalView::OnUpdateFlipVertical)
ON_COMMAND(ID_FRAME_BORDER, &CTalView::OnFrameBorder)
ON_COMMAND(ID_FRAME_GROUP, &CTalView::OnFrameGroup)
ON_COMMAND(ID_FRAME_UNGROUP, &CTalView::OnFrameUngroup)
ON_COMMAND_RANGE(ID_ORDER_TO_FRONT, ID_ORDER_TO_BACK, &CTalView::OnFrameOrder)
ON_COMMAND_RANGE(ID_LINE_WIDTH_FIRST, kLineWidthLast, &CTalView::OnLineWidth)
ON_COMMAND_RANGE(ID_LINE_STYLE_FIRST, ID_LINE_STYLE_LAST, &CTalView::OnLineStyle)
END_MESSAGE_MAP()

void CTalView::OnFlipVertical() {
    TLTalOp* op = GetTalOp();
    if (!op || IsReadOnly(GetDocument())) return;
    TLUndoRecord* record =
        GetRecordingUndoManager(op) ? TLUndoManager::MakeFlipRecord(op->m_pSelection, 1, 0) : nullptr;
    op->FlipSelectionVertical();
    CommitFrameEditUndo(op, UNDO_FLIP, record);
}

void CTalView::OnUpdateFlipVertical(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(HasSelectedFrames(GetTalOp()) && !IsReadOnly(GetDocument()));
}

void CTalView::OnFrameBorder() {
    TLTalOp* op = GetTalOp();
    if (HasSelectedFrames(op)) op->EditFrameBorder();
}

void CTalView::OnFrameGroup() {
    if (TLTalOp* op = GetTalOp()) op->GroupFrames();
}

void CTalView::OnFrameUngroup() {
    if (TLTalOp* op = GetTalOp()) op->UngroupFrames();
}

void CTalView::OnFrameOrder(UINT nID) {
    TLTalOp* op = GetTalOp();
    if (!op) return;
    switch (nID) {
        case ID_ORDER_TO_FRONT:
            op->BringToFront();
            break;
        case ID_ORDER_FORWARD:
            op->BringForward();
            break;
        case ID_ORDER_BACKWARD:
            op->SendBackward();
            break;
        case ID_ORDER_TO_BACK:
            op->SendToBack();
            break;
        default:
            break;
    }
}

void CTalView::OnLineWidth(UINT nID) {
    if (TLTalOp* op = GetTalOp()) op->SetSelectionLineWidth(nID);
}

void CTalView::OnLineStyle(UINT nID) {
    if (TLTalOp* op = GetTalOp()) op->SetSelectionLineStyle(nID);
}
