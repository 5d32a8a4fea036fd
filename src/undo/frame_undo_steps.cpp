#include "undo/frame_undo_steps.h"

#include "layout/invalidate.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"

bool HasFrameUndoContext(const TLTalOp* op) {
    return op && op->m_pDoc && op->m_pSelection;
}

void ClearFrameSelection(TLTalOp* op) {
    op->SetViewTextEditMode();
    if (op->m_pSelection->GetFirst()) {
        TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
        op->m_pSelection->RemoveAll();
    }
}

void SelectFrameForUndo(TLTalOp* op, TLFrame* frame) {
    if (!frame || op->m_pSelection->FindNode(frame)) return;
    op->m_pSelection->Add(frame);
    if (op->m_pCaret) op->m_pCaret->m_nState = CARET_FRAMES;
}

void FinishFrameUndo(TLTalOp* op, bool modified) {
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
    if (modified) op->m_pDoc->SetModifiedFlag(TRUE);
}
