// Groups: the selected frames of one list go into a new group frame (kind 1) that takes their place
// in the stacking order, and come out of it again. The children keep their page and their places on
// it; a group's rectangle is the union of theirs.
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "model/base/error_reporter.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "objedit/frame_edit_steps.h"
#include "platform/win/msgbox.h"
#include "undo/undo_manager.h"

namespace {

bool IsAnchoredInText(const TLFrame* frame) {
    return (frame->m_dwFlags & FF_ANCHORED) != 0;
}

}  // namespace

TLFrame* TLTalOp::BuildGroupFrame() {
    TLSelectionSet* sel = m_pSelection;
    if (!m_pDoc || !sel || sel->GetCount() < 2) return nullptr;
    TLFrame* last = sel->GetLast()->m_pFrame;
    TLFrameList* list = last ? last->m_pOwnerList : nullptr;
    // Frames placed in the text stay there: a group in the anchored-frame list would have no anchor.
    if (!list || list->m_pOwnerDoc || !last->m_pPage) return nullptr;
    TLPage* page = last->m_pPage;
    TLFrame* group = m_pDoc->NewFrame(FRAME_GROUP);
    group->SetPage(page, 0);
    auto* children = new TLFrameList;
    group->SetChildList(children);
    list->InsertBefore(last, group);
    for (TLFrame* f = list->GetFirst(); f;) {
        TLFrame* next = list->GetNext(f);
        if (f != group && sel->FindNode(f)) {
            list->Remove(f);
            children->AddTail(f);
        }
        f = next;
    }
    RECT rc;
    children->GetUnionRect(&rc);
    group->SetRect(&rc, FALSE);
    group->ResetCorners();
    return group;
}

void TLTalOp::GroupFrames() {
    TLSelectionSet* sel = m_pSelection;
    if (!m_pDoc || !sel || sel->GetCount() < 2 || sel->GetFirstFrame()->m_nKind == FRAME_CELL) return;
    RefreshSelectionMarks(this);
    TLUndoManager* manager = GetRecordingUndoManager(this);
    TLUndoRecord* places = manager ? TLUndoManager::MakeZOrderRecord(sel) : nullptr;
    TLFrame* group = BuildGroupFrame();
    if (!group) {
        delete places;
        RefreshSelectionMarks(this);
        return;
    }
    CommitFrameEditUndo(this, UNDO_GROUP, manager ? TLUndoManager::MakeGroupRecord(group, places) : nullptr);
    sel->RemoveAll();
    sel->Add(group);
    RefreshSelectionMarks(this);
    m_pDoc->SetModifiedFlag(TRUE);
}

int TLTalOp::DissolveGroupFrame(BOOL* wrapped) {
    TLSelectionSet* sel = m_pSelection;
    if (!sel || !sel->GetFirst()) return 0;
    for (TLSelectionNode* node = sel->GetFirst(); node;) {
        TLSelectionNode* next = sel->GetNext(node);
        TLFrame* group = node->m_pFrame;
        // A group placed in the text keeps its children: they would stand in the text without anchors.
        if (group && group->m_nKind == FRAME_GROUP && group->m_pOwnerList &&
            !group->m_pOwnerList->m_pOwnerDoc) {
            if ((group->m_dwFlags & FRAME_FLOW_MASK) && wrapped) *wrapped = TRUE;
            TLFrameList* children = EnsureGroupChildList(group);
            while (TLFrame* child = children->GetFirst()) {
                children->Remove(child);
                group->m_pOwnerList->InsertBefore(group, child);
                sel->InsertNodeBefore(node, new TLSelectionNode(child));
            }
            group->Delete();
            sel->Unlink(node);
            delete node;
        }
        node = next;
    }
    return 1;
}

void TLTalOp::UngroupFrames() {
    TLSelectionSet* sel = m_pSelection;
    if (!m_pDoc || !sel || !sel->GetFirst()) return;
    TLFrame* first = sel->GetFirstFrame();
    if (!first) return;
    if (IsAnchoredInText(first)) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    TLPage* page = first->m_pPage;
    TLUndoManager* manager = GetRecordingUndoManager(this);
    CommitFrameEditUndo(this, UNDO_UNGROUP, manager ? TLUndoManager::MakeUngroupRecord(sel) : nullptr);
    BOOL wrapped = FALSE;
    if (!DissolveGroupFrame(&wrapped)) {
        g_ErrorReporter.ShowUnexpectedError(kErrDissolveGroup);
        return;
    }
    TLLayout::InvalidateSelectedFrames(m_pDoc, sel);
    if (wrapped && page) {
        page->RebuildRunAround();
        TE::ReflowPage(m_pDoc, page);
    }
    m_pDoc->SetModifiedFlag(TRUE);
}
