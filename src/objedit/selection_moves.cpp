// Operations of the context on the whole selection: moving it with the arrow keys and merging two
// selections in the order of the page's object list.
#include <algorithm>
#include <utility>
#include <vector>

#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/settings/paper_size.h"
#include "objedit/track_state.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "undo/frame_move_undo.h"
#include "undo/undo_manager.h"

namespace {

// The offset of consecutive key moves, twips; an undo step holds the sum.
POINT s_ptKeyMoveOffset = {0, 0};

}  // namespace

void TLTalOp::GetFrameScreenRect(const TLPage* page, int* dx, int* dy, int left, int top, int right,
                                 int bottom) const {
    RECT r = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
    DocRectToScreen(page, &r);
    if (*dx < 0 && left + *dx < r.left) *dx = std::min(0, int(r.left - left));
    if (*dx > 0 && right + *dx > r.right) *dx = std::max(0, int(r.right - right));
    if (*dy < 0 && top + *dy < r.top) *dy = std::min(0, int(r.top - top));
    if (*dy > 0 && bottom + *dy > r.bottom) *dy = std::max(0, int(r.bottom - bottom));
}

void TLTalOp::MoveSelectionByKey(UINT vk, UINT) {
    if (!m_pSelection) return;
    TLUndoManager* undo = GetUndoManager();
    if (!undo || !undo->m_bReplaceTop) s_ptKeyMoveOffset = {0, 0};
    if (!m_pSelection->GetFirst()) {
        ScrollByArrowKey(vk);
        return;
    }
    TLFrame* f = m_pSelection->GetFirstFrame();
    if (!f || !f->m_pPage) return;
    // Delete deletes the selection, unless the pointer is busy with it.
    if (vk == VK_DELETE) {
        if (!g_bTrackingMouse) OnDeleteKey(0);
        return;
    }
    if (f->GetAnchoringMode()) return;
    int dx = 0;
    int dy = 0;
    switch (vk) {
        case VK_LEFT:
            dx = -1;
            break;
        case VK_UP:
            dy = -1;
            break;
        case VK_RIGHT:
            dx = 1;
            break;
        case VK_DOWN:
            dy = 1;
            break;
        default:
            return;
    }
    // A connector end whose frame is gone is freed only by a move that happens, after its record
    // keeps the tie: undoing the move ties the end again, and a key that moves nothing changes
    // nothing.
    FillTrackRects(m_pSelection, m_pSelection->GetFirst());
    const RECT& sel = g_TrackRects.rcSelection;
    GetFrameScreenRect(f->m_pPage, &dx, &dy, sel.left, sel.top, sel.right, sel.bottom);
    if (dx == 0 && dy == 0) return;
    InvalidateView(nullptr);
    int tx = dx;
    int ty = dy;
    ScreenToDocXY(&tx, &ty);
    if (undo && undo->m_nEnabled != 0) {
        s_ptKeyMoveOffset.x += tx;
        s_ptKeyMoveOffset.y += ty;
        const short page = f->m_pPage ? f->m_pPage->GetPageNumber() : 0;
        TLUndoFrameMove* record = TLUndoManager::MakeFrameMoveRecord(
            m_pSelection, page, page, s_ptKeyMoveOffset.x, s_ptKeyMoveOffset.y);
        // A run of key moves goes back to where the run started.
        const TLUndoEntry* top = undo->GetUndoTop();
        if (record && undo->m_bReplaceTop && top && top->code == UNDO_MOVE_FRAMES)
            record->m_pShapes = std::move(static_cast<TLUndoFrameMove*>(top->record)->m_pShapes);
        if (!record || !undo->AddUndoReplaceable(UNDO_MOVE_FRAMES, record)) {
            delete record;
            undo->Reset();
        }
    }
    FreeLostConnectorEnds(m_pSelection);
    MoveSelectedFrames(nullptr, f->m_pPage, m_pSelection, dx, dy, 0, TRUE);
    InvalidateView(nullptr);
}

TLSelectionNode* TLTalOp::OrderSelectionByList(TLSelectionSet* target, TLSelectionSet* other) {
    if (!target->GetFirst() || !other->GetFirst()) return target->GetFirst();
    TLFrame* first = other->GetFirstFrame();
    TLFrameList* list = first && first->m_pPage ? first->m_pPage->m_pObjectFrames : nullptr;
    if (!list) return target->GetFirst();
    std::vector<TLFrame*> result;
    TLSelectionNode* o = other->GetFirst();
    TLSelectionNode* t = target->GetFirst();
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        const BOOL atOther = o && o->m_pFrame == f;
        const BOOL atTarget = t && t->m_pFrame == f;
        if (atOther) {
            // Selected in both: the frame drops out.
            if (!atTarget) result.push_back(f);
            o = other->GetNext(o);
            if (atTarget) t = target->GetNext(t);
        } else if (atTarget) {
            result.push_back(f);
            t = target->GetNext(t);
        }
    }
    other->RemoveAll();
    target->RemoveAll();
    for (TLFrame* f : result) target->Add(f);
    return target->GetFirst();
}
