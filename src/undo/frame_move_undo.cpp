#include "undo/frame_move_undo.h"

#include <algorithm>
#include <functional>
#include <new>
#include <unordered_map>
#include <vector>

#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "undo/connector_ties.h"
#include "undo/frame_undo_steps.h"

TLUndoFrameMove* TLUndoManager::MakeFrameMoveRecord(TLSelectionSet* selection, short sourcePage,
                                                    short targetPage, int dx, int dy) {
    TLFrame* first = selection ? selection->GetFirstFrame() : nullptr;
    if (!first) return nullptr;
    TLUndoFrameMove* record = new (std::nothrow) TLUndoFrameMove;
    if (!record) return nullptr;
    record->m_dx = dx;
    record->m_dy = dy;
    record->m_nSourcePage = sourcePage;
    record->m_nTargetPage = targetPage;
    record->m_nHomePage = sourcePage;
    // One walk of the source list gives every selected frame its place and the nearest earlier
    // frame that stays. The selected frames are looked up by address in a sorted list of them, each
    // with its place in the selection: a move of thousands of frames makes no node per frame.
    using Selected = std::pair<const TLFrame*, size_t>;
    std::vector<Selected> selected;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node))
        if (node->m_pFrame) selected.emplace_back(node->m_pFrame, selected.size());
    const auto before = [](const Selected& a, const Selected& b) {
        return a.first != b.first ? std::less<const TLFrame*>()(a.first, b.first) : a.second < b.second;
    };
    std::sort(selected.begin(), selected.end(), before);
    std::vector<TLUndoFrameMove::Item> items(selected.size());
    std::vector<bool> found(selected.size());
    TLPage* page = first->m_pPage;
    TLFrameList* list = page && page->GetPageNumber() == sourcePage ? page->m_pObjectFrames : nullptr;
    if (list) {
        DWORD prevId = TLUndoFrameMove::kNoFrame;
        int place = 0;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f), ++place) {
            auto at = std::lower_bound(selected.begin(), selected.end(), Selected{f, 0}, before);
            if (at == selected.end() || at->first != f) {
                prevId = f->m_nId;
                continue;
            }
            for (; at != selected.end() && at->first == f; ++at) {
                items[at->second] = {f->m_nId, prevId, place};
                found[at->second] = true;
            }
        }
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (found[i]) record->m_frames.push_back(items[i]);
    record->m_pShapes = std::make_unique<TLUndoFrameShape>();
    if (!AddSelectionShapeItems(record->m_pShapes.get(), selection, TLShapeCopy::ForMove))
        record->m_pShapes.reset();
    return record;
}

namespace {

// The moved frames back in the list they left, each at its recorded place: after the frame that
// stood before it, or at the head; frames that followed the same frame keep their recorded order.
void RestoreSourceOrder(TLFrameList* list, const std::vector<std::pair<int, TLFrame*>>& byPlace,
                        const std::unordered_map<const TLFrame*, DWORD>& prevIds) {
    std::unordered_map<DWORD, TLFrame*> stays;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) stays[f->m_nId] = f;
    std::unordered_map<DWORD, TLFrame*> lastAfter;  // per previous id, the frame put back last
    for (const auto& entry : byPlace) {
        TLFrame* frame = entry.second;
        const DWORD prevId = prevIds.at(frame);
        list->Remove(frame);
        TLFrame* after = nullptr;
        const auto last = lastAfter.find(prevId);
        if (last != lastAfter.end()) {
            after = last->second;
        } else if (prevId != TLUndoFrameMove::kNoFrame) {
            const auto it = stays.find(prevId);
            after = it != stays.end() && it->second->m_pOwnerList == list ? it->second : nullptr;
        }
        if (after)
            list->InsertAfter(after, frame);
        else if (prevId == TLUndoFrameMove::kNoFrame)
            list->AddHead(frame);
        else
            list->AddTail(frame);
        lastAfter[prevId] = frame;
    }
}

// The selected mark stored with a frame is the frame's, not the selection's that undo makes: each
// moved frame takes back the mark kept with the geometry given back, and the geometry taken now keeps
// the mark the frame had before this application, for the next one.
void ExchangeSelectedMarks(const std::vector<std::pair<int, TLFrame*>>& moved, const TLUndoFrameShape* given,
                           TLUndoFrameShape* taken, const std::unordered_map<DWORD, DWORD>& had) {
    std::unordered_map<DWORD, TLFrame*> kept, keeping;
    if (given)
        for (const auto& item : given->m_items) kept.emplace(item->id, item->fields);
    if (taken)
        for (const auto& item : taken->m_items) keeping.emplace(item->id, item->fields);
    auto setMark = [](TLFrame* frame, DWORD mark) {
        frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FF_SELECTED)) | (mark & FF_SELECTED);
    };
    for (const auto& entry : moved) {
        TLFrame* frame = entry.second;
        const auto give = kept.find(frame->m_nId);
        if (give != kept.end() && give->second) setMark(frame, give->second->m_dwFlags);
        const auto keep = keeping.find(frame->m_nId);
        const auto mark = had.find(frame->m_nId);
        if (keep != keeping.end() && keep->second && mark != had.end()) setMark(keep->second, mark->second);
    }
}

}  // namespace

// The record's source page is where this application puts the frames; they stand on its target.
int TLUndoManager::ApplyFrameMove(TLUndoManager*, TLTalOp* op, TLUndoFrameMove* record) {
    if (!HasFrameUndoContext(op)) return 0;
    TLPage* to = GetPageByNumber(record->m_nSourcePage, op->m_pDoc);
    TLPage* from = GetPageByNumber(record->m_nTargetPage, op->m_pDoc);
    // The frames are looked for in the page they stand on, once; their marks are taken before the
    // selection lets go of them.
    std::unordered_map<DWORD, TLFrame*> standing;
    if (TLFrameList* list = from && to ? from->m_pObjectFrames : nullptr)
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) standing[f->m_nId] = f;
    std::unordered_map<DWORD, DWORD> marks;
    for (const TLUndoFrameMove::Item& item : record->m_frames) {
        const auto it = standing.find(item.id);
        if (it != standing.end()) marks[item.id] = it->second->m_dwFlags & FF_SELECTED;
    }
    ClearFrameSelection(op);
    if (!to || !from) return 0;
    std::vector<std::pair<int, TLFrame*>> byPlace;
    std::unordered_map<const TLFrame*, DWORD> prevIds;
    for (const TLUndoFrameMove::Item& item : record->m_frames) {
        const auto it = standing.find(item.id);
        if (it == standing.end()) continue;
        op->m_pSelection->Add(it->second);
        byPlace.emplace_back(item.place, it->second);
        prevIds[it->second] = item.prevId;
    }
    if (byPlace.empty()) return 0;
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
    const bool crosses = to != from;
    if (crosses) {
        // To the page they were moved from, the frames go back to their places; to the other they
        // are appended in selection order, as the move appended them.
        op->m_pSelection->UnlinkFrames();
        to->AddObjectFrames(op->m_pSelection);
    }
    // The geometry the frames have now is what the next application gives back.
    auto now = std::make_unique<TLUndoFrameShape>();
    if (!AddSelectionShapeItems(now.get(), op->m_pSelection, TLShapeCopy::ForMove)) now.reset();
    // Ties to the page left behind go, as the move cut them; ties the move cut come back with the
    // recorded geometry below.
    if (crosses) {
        std::vector<TLFrame*> moved;
        for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n; n = op->m_pSelection->GetNext(n))
            moved.push_back(n->m_pFrame);
        TLCutTies().Cut(op->m_pDoc, moved, true);
    }
    record->m_dx = -record->m_dx;
    record->m_dy = -record->m_dy;
    op->MoveSelectedFramesByTwips(to, op->m_pSelection, record->m_dx, record->m_dy, TRUE);
    if (record->m_pShapes) ExchangeShapeItems(op->m_pDoc, record->m_pShapes.get());
    ExchangeSelectedMarks(byPlace, record->m_pShapes.get(), now.get(), marks);
    record->m_pShapes = std::move(now);
    if (crosses && record->m_nSourcePage == record->m_nHomePage && to->m_pObjectFrames) {
        std::sort(byPlace.begin(), byPlace.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        RestoreSourceOrder(to->m_pObjectFrames, byPlace, prevIds);
    }
    if (crosses && op->SelectionWrapsText()) {
        from->RebuildRunAround();
        TE::ReflowPage(op->m_pDoc, from);
    }
    if (op->m_pCaret) op->m_pCaret->m_nState = CARET_FRAMES;
    std::swap(record->m_nSourcePage, record->m_nTargetPage);
    FinishFrameUndo(op, true);
    return 1;
}
