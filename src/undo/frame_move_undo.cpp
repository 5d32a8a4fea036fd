#include "undo/frame_move_undo.h"

#include <new>

#include "model/context/selection_set.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"

TLUndoFrameMove* TLUndoManager::MakeFrameMoveRecord(TLSelectionSet* selection, short sourcePage,
                                                    short targetPage, int dx, int dy) {
    if (!selection || !selection->GetFirst()) return nullptr;
    TLUndoFrameMove* record = new (std::nothrow) TLUndoFrameMove;
    if (!record) return nullptr;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame) continue;
        TLFrame* prev = frame->m_pOwnerList ? frame->m_pOwnerList->GetPrev(frame) : nullptr;
        record->m_frames.push_back({frame->m_nId, prev ? prev->m_nId : 0});
    }
    record->m_dx = dx;
    record->m_dy = dy;
    record->m_nSourcePage = sourcePage;
    record->m_nTargetPage = targetPage;
    return record;
}
