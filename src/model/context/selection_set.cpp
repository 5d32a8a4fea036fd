/*
 * Keeps frames in a circular doubly linked list whose sentinel stays in place, so linking and
 * unlinking need no special case for an empty set or an end. Additions end in InsertNodeBefore,
 * and walks go from GetFirst through GetNext until nullptr. The set owns its nodes but only points
 * to the frames, which have to outlive them: RemoveAll, and so the destructor, writes to each
 * frame. Adding a frame does not set FF_SELECTED, though RemoveAll clears it.
 */
#include "model/context/selection_set.h"

#include "model/base/rect_union.h"
#include "model/context/deep_copy.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"

IMPLEMENT_DYNAMIC(TLSelectionSet, CObject)

TLSelectionSet::TLSelectionSet() : m_pHead(new TLSelectionNode) {}

TLSelectionSet::~TLSelectionSet() {
    RemoveAll();
    delete m_pHead;
}

void TLSelectionSet::Add(TLFrame* frame) {
    if (frame) AddTailNode(new TLSelectionNode(frame));
}

void TLSelectionSet::AddHead(TLFrame* frame) {
    if (frame) AddHeadNode(new TLSelectionNode(frame));
}

void TLSelectionSet::AddTailNode(TLSelectionNode* node) {
    InsertNodeBefore(m_pHead, node);
}

void TLSelectionSet::AddHeadNode(TLSelectionNode* node) {
    // In an empty ring the sentinel's next is the sentinel itself, so the result is the same as
    // that of AddTailNode.
    InsertNodeBefore(m_pHead->m_pNext, node);
}

void TLSelectionSet::InsertNodeBefore(TLSelectionNode* node, TLSelectionNode* newNode) {
    if (!node || !newNode) return;
    newNode->m_pPrev = node->m_pPrev;
    newNode->m_pNext = node;
    // The old predecessor is reached through node->m_pPrev, so this has to come before that link
    // is overwritten.
    node->m_pPrev->m_pNext = newNode;
    node->m_pPrev = newNode;
}

void TLSelectionSet::Unlink(TLSelectionNode* node) {
    if (!node || node == m_pHead) return;
    node->m_pPrev->m_pNext = node->m_pNext;
    node->m_pNext->m_pPrev = node->m_pPrev;
}

TLSelectionNode* TLSelectionSet::GetFirst() const {
    return m_pHead && m_pHead->m_pNext != m_pHead ? m_pHead->m_pNext : nullptr;
}

TLSelectionNode* TLSelectionSet::GetLast() const {
    return m_pHead && m_pHead->m_pPrev != m_pHead ? m_pHead->m_pPrev : nullptr;
}

// The node has to belong to this set: in another set's ring the end test would miss that ring's
// sentinel and return it.
TLSelectionNode* TLSelectionSet::GetNext(const TLSelectionNode* node) const {
    return node && node->m_pNext != m_pHead ? node->m_pNext : nullptr;
}

TLSelectionNode* TLSelectionSet::GetPrev(const TLSelectionNode* node) const {
    return node && node->m_pPrev != m_pHead ? node->m_pPrev : nullptr;
}

TLFrame* TLSelectionSet::GetFirstFrame() const {
    TLSelectionNode* first = GetFirst();
    return first ? first->m_pFrame : nullptr;
}

int TLSelectionSet::GetCount() const {
    int n = 0;
    for (TLSelectionNode* node = GetFirst(); node; node = GetNext(node)) ++n;
    return n;
}

TLSelectionNode* TLSelectionSet::FindNode(const TLFrame* frame) const {
    for (TLSelectionNode* node = GetFirst(); node; node = GetNext(node))
        if (node->m_pFrame == frame) return node;
    return nullptr;
}

void TLSelectionSet::RemoveAll() {
    while (TLSelectionNode* node = GetFirst()) {
        if (node->m_pFrame) node->m_pFrame->m_dwFlags &= ~DWORD(FF_SELECTED);
        Unlink(node);
        delete node;
    }
}

void TLSelectionSet::CopyFrom(const TLSelectionSet& other) {
    // Copying a set onto itself would append to the ring being walked and never reach its end.
    if (&other == this) return;
    for (TLSelectionNode* node = other.GetFirst(); node; node = other.GetNext(node)) Add(node->m_pFrame);
}

void TLSelectionSet::GetBoundRect(RECT* out, int mode) const {
    *out = {0, 0, 0, 0};
    // The union starts from the first frame's rectangle, not from the zero one, which stays as the
    // result for an empty set.
    TLSelectionNode* first = GetFirst();
    if (!first || !first->m_pFrame) return;
    *out = first->m_pFrame->m_rect;
    for (TLSelectionNode* node = first; node; node = GetNext(node)) {
        if (!node->m_pFrame) continue;
        RECT r;
        node->m_pFrame->GetBoundRect(&r, mode);
        UniteRect(out, r);
    }
}

void TLSelectionSet::UnlinkFrames() {
    for (TLSelectionNode* node = GetFirst(); node; node = GetNext(node)) {
        TLFrame* f = node->m_pFrame;
        if (f && f->m_pOwnerList) f->m_pOwnerList->Remove(f);
    }
}

void TLSelectionSet::CloneFramesInto(CTalDoc* doc, TLFrameList* list, TLClipData* context) {
    if (!list) return;
    for (TLSelectionNode* node = GetFirst(); node; node = GetNext(node)) {
        // A cell's text frame belongs to its table: it is copied with its block, never as a frame
        // of its own.
        if (!node->m_pFrame || node->m_pFrame->m_nKind == FRAME_CELL) continue;
        // A frame that gives no clone is left out, and the rest are still copied.
        if (TLFrame* copy = TLFrame::Clone(doc, node->m_pFrame, context)) list->AddTail(copy);
    }
}
