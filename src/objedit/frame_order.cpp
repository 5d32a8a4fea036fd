// The stacking order of the selected frames: their places in the object list of the first selected
// frame's page (the head drawn first) and the flag that puts a frame behind the text. Selected
// frames of other lists (another page, a group, the text) keep their places.
#include <vector>

#include "layout/invalidate.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "objedit/frame_edit_steps.h"
#include "undo/undo_manager.h"

namespace {

bool IsBehindText(const TLFrame* frame) {
    return (frame->m_dwFlags & FF_BEHIND_TEXT) != 0;
}

void SetBehindText(TLFrame* frame, bool behind) {
    if (behind)
        frame->m_dwFlags |= FF_BEHIND_TEXT;
    else
        frame->m_dwFlags &= ~DWORD(FF_BEHIND_TEXT);
}

// Touching counts: two rectangles that share an edge overlap.
bool FramesTouch(const TLFrame* a, const TLFrame* b) {
    return a->m_rect.left <= b->m_rect.right && a->m_rect.top <= b->m_rect.bottom &&
           a->m_rect.right >= b->m_rect.left && a->m_rect.bottom >= b->m_rect.top;
}

// The list the stacking commands reorder, with the undo step taken; nullptr when nothing is to be
// done (no selection, a table cell's text first, a first frame on no page).
TLFrameList* BeginStackingEdit(TLTalOp* op, int undoCode) {
    TLSelectionSet* sel = op->m_pSelection;
    TLFrame* first = op->m_pDoc && sel ? sel->GetFirstFrame() : nullptr;
    if (!first || first->m_nKind == FRAME_CELL || !first->m_pPage) return nullptr;
    TLUndoManager* manager = GetRecordingUndoManager(op);
    CommitFrameEditUndo(op, undoCode, manager ? TLUndoManager::MakeZOrderRecord(sel) : nullptr);
    return first->m_pPage->m_pObjectFrames;
}

void EndStackingEdit(TLTalOp* op, bool changed) {
    if (!changed) return;
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
    op->m_pDoc->SetModifiedFlag(TRUE);
}

// The selected frames of the list, taken out of it, in selection order.
std::vector<TLFrame*> UnlinkSelectedFrom(TLSelectionSet* sel, TLFrameList* list) {
    std::vector<TLFrame*> frames;
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
        TLFrame* f = node->m_pFrame;
        if (!f || f->m_pOwnerList != list) continue;
        list->Remove(f);
        f->m_pOwnerList = nullptr;
        frames.push_back(f);
    }
    return frames;
}

}  // namespace

TLFrame* TLTalOp::FindOverlapTowardTail(TLFrameList* list, TLFrame* frame) {
    if (!list || !frame) return nullptr;
    for (TLFrame* n = list->GetNext(frame); n; n = list->GetNext(n)) {
        if (IsBehindText(frame) && !IsBehindText(n)) {
            // The step leaves the back layer: the frame goes just above its last frame.
            SetBehindText(frame, false);
            return list->GetPrev(n);
        }
        if (FramesTouch(frame, n)) return n;
    }
    return nullptr;
}

TLFrame* TLTalOp::FindOverlapTowardHead(TLFrameList* list, TLFrame* frame) {
    if (!list || !frame) return nullptr;
    for (TLFrame* p = list->GetPrev(frame); p; p = list->GetPrev(p)) {
        if (!IsBehindText(frame) && IsBehindText(p)) {
            // The step enters the back layer: the frame goes to its top.
            SetBehindText(frame, true);
            return list->GetNext(p);
        }
        if (FramesTouch(frame, p)) return p;
    }
    return nullptr;
}

void TLTalOp::BringToFront() {
    TLFrameList* list = BeginStackingEdit(this, UNDO_TO_FRONT);
    if (!list) return;
    const std::vector<TLFrame*> frames = UnlinkSelectedFrom(m_pSelection, list);
    for (TLFrame* f : frames) {
        SetBehindText(f, false);
        list->AddTail(f);
    }
    EndStackingEdit(this, !frames.empty());
}

void TLTalOp::SendToBack() {
    TLFrameList* list = BeginStackingEdit(this, UNDO_TO_BACK);
    if (!list) return;
    const std::vector<TLFrame*> frames = UnlinkSelectedFrom(m_pSelection, list);
    for (TLFrame* f : frames) {
        SetBehindText(f, true);
        list->AddHead(f);
    }
    EndStackingEdit(this, !frames.empty());
}

void TLTalOp::BringForward() {
    TLFrameList* list = BeginStackingEdit(this, UNDO_FORWARD);
    if (!list) return;
    bool changed = false;
    for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node)) {
        TLFrame* f = node->m_pFrame;
        if (!f || f->m_pOwnerList != list) continue;
        TLSelectionNode* nextNode = m_pSelection->GetNext(node);
        const TLFrame* g = nextNode ? nextNode->m_pFrame : nullptr;
        TLFrame* n = list->GetNext(f);
        if (!n) {
            if (IsBehindText(f)) {
                SetBehindText(f, false);
                changed = true;
            }
            continue;
        }
        if (n == g) continue;
        TLFrame* t = FindOverlapTowardTail(list, f);
        if (!t) continue;
        if (t != f) {
            list->Remove(f);
            list->InsertAfter(t, f);
        }
        changed = true;
    }
    EndStackingEdit(this, changed);
}

void TLTalOp::SendBackward() {
    TLFrameList* list = BeginStackingEdit(this, UNDO_BACKWARD);
    if (!list) return;
    bool changed = false;
    for (TLSelectionNode* node = m_pSelection->GetLast(); node; node = m_pSelection->GetPrev(node)) {
        TLFrame* f = node->m_pFrame;
        if (!f || f->m_pOwnerList != list) continue;
        TLSelectionNode* prevNode = m_pSelection->GetPrev(node);
        const TLFrame* g = prevNode ? prevNode->m_pFrame : nullptr;
        TLFrame* p = list->GetPrev(f);
        if (!p) {
            if (!IsBehindText(f)) {
                SetBehindText(f, true);
                changed = true;
            }
            continue;
        }
        if (p == g) continue;
        TLFrame* t = FindOverlapTowardHead(list, f);
        if (!t) continue;
        if (t != f) {
            list->Remove(f);
            list->InsertBefore(t, f);
        }
        changed = true;
    }
    EndStackingEdit(this, changed);
}
