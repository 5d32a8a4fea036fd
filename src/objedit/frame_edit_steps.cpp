/*
 * Repaints what an edit of the selected frames touches and hands its undo record to the history.
 * Repainting works from the selection and, for connectors, from the attachments of each selected
 * shape, searched down through groups.
 */
#include "objedit/frame_edit_steps.h"
#include "layout/invalidate.h"
#include "model/context/anchor_search.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "shapes/template.h"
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
    // The record is handed over or deleted here, so the caller must not use it afterwards.
    if (TLUndoManager* manager = op ? op->GetUndoManager() : nullptr)
        manager->AddUndoOrReset(code, record);
    else
        delete record;
}

namespace {

// The areas of the connectors tied to the frame and, in a group, to its members.
void InvalidateTiedConnectors(CTalDoc* doc, TLFrame* frame, int depth = 0) {
    if (frame->m_pShape) {
        const TLPairArray& tied = frame->m_pShape->m_attachments;
        // The keys are frame ids, looked up in the document; one that finds no frame is skipped.
        for (INT_PTR k = 0; k < tied.GetSize(); ++k)
            if (TLFrame* connector = TE::FindFrameById(doc, tied[k].key))
                TLLayout::InvalidateFrame(doc, connector);
    }
    // A group's own attachments are done by now. The selected frame has depth 0, and a group at
    // kMaxFrameNesting is not entered, which bounds the recursion.
    if (frame->m_nKind != FRAME_GROUP || depth >= kMaxFrameNesting) return;
    if (const TLFrameList* children = frame->GetChildList())
        for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child))
            InvalidateTiedConnectors(doc, child, depth + 1);
}

}  // namespace

void InvalidateSelectionConnectors(CTalDoc* doc, TLSelectionSet* selection) {
    if (!doc || !selection) return;
    // A connector tied to two selected frames is invalidated once for each.
    for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n))
        if (n->m_pFrame) InvalidateTiedConnectors(doc, n->m_pFrame);
}
