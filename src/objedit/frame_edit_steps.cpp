#include "objedit/frame_edit_steps.h"
#include "layout/invalidate.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "undo/undo_manager.h"

TLFrameList* EnsureGroupChildList(TLFrame* group) {
    if (!group || group->m_nKind != FRAME_GROUP) return nullptr;
    if (!group->GetChildList()) group->SetChildList(new TLFrameList);
    return group->GetChildList();
}

void RefreshSelectionMarks(TLTalOp* op) {
    if (op && op->m_pDoc && op->m_pSelection)
        TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
}

TLUndoManager* GetRecordingUndoManager(TLTalOp* op) {
    TLUndoManager* manager = op ? op->GetUndoManager() : nullptr;
    return manager && manager->IsRecording(TRUE) ? manager : nullptr;
}

void CommitFrameEditUndo(TLTalOp* op, int code, TLUndoRecord* record) {
    if (TLUndoManager* manager = op ? op->GetUndoManager() : nullptr)
        manager->AddUndoOrReset(code, record);
    else
        delete record;
}
