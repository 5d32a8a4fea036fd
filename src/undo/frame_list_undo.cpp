#include "undo/frame_list_undo.h"

#include <new>

#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"

namespace {

// The frame as it stands in its page list. The frames recorded here are free frames; the anchor
// position of a frame anchored in text is filled in by the records that move such frames.
TLUndoFrameItem ItemOf(TLFrame* frame) {
    TLUndoFrameItem item;
    TLFrame* prev = frame->m_pOwnerList ? frame->m_pOwnerList->GetPrev(frame) : nullptr;
    item.prevId = prev ? prev->m_nId : 0;
    item.page = frame->m_pPage ? frame->m_pPage->GetPageNumber() : 0;
    item.id = frame->m_nId;
    item.anchorMode = frame->GetAnchoringMode();
    return item;
}

void DeleteHeldFrames(std::vector<TLUndoFrameItem>& items) {
    for (TLUndoFrameItem& item : items) {
        delete item.frame;
        item.frame = nullptr;
    }
}

}  // namespace

TLUndoFrameDelete::~TLUndoFrameDelete() {
    DeleteHeldFrames(m_items);
}

TLUndoFrameInsert::~TLUndoFrameInsert() {
    DeleteHeldFrames(m_items);
}

TLUndoFrameDelete* TLUndoManager::MakePasteFramesRecord(TLTalOp* op) {
    if (!op || !op->m_pSelection) return nullptr;
    TLUndoFrameDelete* record = new (std::nothrow) TLUndoFrameDelete;
    if (!record) return nullptr;
    TLSelectionSet* selection = op->m_pSelection;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node))
        if (node->m_pFrame) record->m_items.push_back(ItemOf(node->m_pFrame));
    return record;
}

TLUndoFrameInsert* TLUndoManager::MakeFrameInsertRecord(TLTalOp* op, TLFrame* frame, BOOL) {
    if (!op || !frame) return nullptr;
    TLUndoFrameInsert* record = new (std::nothrow) TLUndoFrameInsert;
    if (!record) return nullptr;
    record->m_items.push_back(ItemOf(frame));
    return record;
}
