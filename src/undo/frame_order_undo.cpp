/*
 * Records and replays changes to how frames are stacked, grouped and flipped. The Make functions
 * note frames by id, with predecessors, places or geometry, and the appliers later find those
 * frames again by id, select them and change them. Stacking and grouping are replayed by running
 * the ordinary commands with recording switched off, while places and geometry are put back from
 * the record itself. The group records change as they are applied: undoing a group notes the
 * members that its redo needs, and undoing or redoing an ungroup swaps geometry with the record,
 * so undo and redo must alternate.
 */
#include "undo/frame_order_undo.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "layout/line_segments.h"
#include "model/base/error_reporter.h"
#include "model/context/anchor_search.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "undo/frame_undo_steps.h"

namespace {

// While an applier runs a frame command, the command records nothing and clears nothing: its
// change is the one the entry already holds.
class FrameUndoQuietScope {
  public:
    // Saves the earlier value instead of assuming it was on, so a scope opened while recording is
    // already off leaves it off. A null manager makes the scope do nothing.
    explicit FrameUndoQuietScope(TLUndoManager* manager) : m_manager(manager) {
        if (m_manager) {
            m_saved = m_manager->m_nEnabled;
            m_manager->m_nEnabled = 0;
        }
    }
    ~FrameUndoQuietScope() {
        if (m_manager) m_manager->m_nEnabled = m_saved;
    }
    // A copy would write the saved value back a second time, possibly while the command is still
    // running.
    FrameUndoQuietScope(const FrameUndoQuietScope&) = delete;
    FrameUndoQuietScope& operator=(const FrameUndoQuietScope&) = delete;

  private:
    TLUndoManager* m_manager;
    int m_saved = 0;
};

void SelectFramesById(TLTalOp* op, const std::vector<DWORD>& ids) {
    for (DWORD id : ids) SelectFrameForUndo(op, TE::FindFrameById(op->m_pDoc, id));
}

TLFrameList* ObjectListOfPage(TLTalOp* op, int number) {
    TLPage* page = GetPageByNumber(number, op->m_pDoc);
    return page ? page->m_pObjectFrames : nullptr;
}

// The list must not be null, so callers test it first. An id that is not in this list gives null,
// even if the frame stands on another page.
TLFrame* FindInObjectList(TLFrameList* list, DWORD id) {
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
        if (f->m_nId == id) return f;
    return nullptr;
}

// Puts frame into list after the frame of prevId, or first for kNoFrame (or when that frame is
// gone).
void PlaceAfterId(TLFrameList* list, TLFrame* frame, DWORD prevId) {
    // The frame must already be out of the list, as both callers see to. kNoFrame is tested first
    // so that it is never searched for as an id.
    TLFrame* prev = prevId == TLUndoZOrder::kNoFrame ? nullptr : FindInObjectList(list, prevId);
    if (prev)
        list->InsertAfter(prev, frame);
    else
        list->AddHead(frame);
}

void SetBehindTextFlag(TLFrame* frame, BOOL behind) {
    if (behind)
        frame->m_dwFlags |= FF_BEHIND_TEXT;
    else
        frame->m_dwFlags &= ~DWORD(FF_BEHIND_TEXT);
}

// Runs one of the stacking commands over the selection without recording it.
int RunStackingStep(TLUndoManager* manager, TLTalOp* op, int code) {
    FrameUndoQuietScope quiet(manager);
    switch (code) {
        case UNDO_TO_FRONT:
            op->BringToFront();
            break;
        case UNDO_TO_BACK:
            op->SendToBack();
            break;
        case UNDO_FORWARD:
            op->BringForward();
            break;
        case UNDO_BACKWARD:
            op->SendBackward();
            break;
        // An unknown code changes no frame, and the 0 goes back through RepeatStackingStep as
        // failure.
        default:
            return 0;
    }
    return 1;
}

}  // namespace

TLUndoRecord* TLUndoManager::MakeZOrderRecord(TLSelectionSet* selection) {
    TLFrame* first = selection ? selection->GetFirstFrame() : nullptr;
    if (!first || !first->m_pPage) return nullptr;
    auto* record = new (std::nothrow) TLUndoZOrder;
    if (!record) return nullptr;
    record->m_nPage = first->m_pPage->GetPageNumber();
    TLFrameList* list = first->m_pPage->m_pObjectFrames;
    // One walk numbers the whole list, so a large selection needs no walk per frame. In the list A
    // B C D with B and C selected, B gets place 1 after A, and C gets place 2 after B.
    std::unordered_map<const TLFrame*, int> places;
    if (list) {
        int place = 0;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) places[f] = place++;
    }
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame) continue;
        const auto it = places.find(frame);
        // A frame outside the first frame's page list has no predecessor to ask for. It is
        // recorded with place -1, which RestoreStackingOrder skips.
        TLFrame* prev = it != places.end() ? list->GetPrev(frame) : nullptr;
        record->m_items.push_back({frame->m_nId, prev ? prev->m_nId : TLUndoZOrder::kNoFrame,
                                   it != places.end() ? it->second : -1,
                                   (frame->m_dwFlags & FF_BEHIND_TEXT) ? TRUE : FALSE});
    }
    return record;
}

// Every recorded frame goes back to its place and layer. The frames are taken out first and put
// back in their recorded list order, so that a frame whose predecessor was selected too finds it
// in place already; a frame that was first goes to the head.
int TLUndoManager::RestoreStackingOrder(TLUndoManager*, TLTalOp* op, TLUndoZOrder* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    TLFrameList* list = ObjectListOfPage(op, record->m_nPage);
    if (!list) return 0;
    std::vector<std::pair<const TLUndoZOrder::Item*, TLFrame*>> found;
    for (const TLUndoZOrder::Item& item : record->m_items) {
        TLFrame* frame = item.place >= 0 ? FindInObjectList(list, item.id) : nullptr;
        if (!frame) continue;
        // Selecting here, before the sort below, keeps the selection in recorded order rather than
        // stacking order.
        SelectFrameForUndo(op, frame);
        found.push_back({&item, frame});
    }
    for (const auto& entry : found) list->Remove(entry.second);
    // Ascending places make the predecessors right. If B and C of A B C D were brought to the
    // front, giving A D B C, removing them leaves A D; B goes after A, then C after B, and A B C D
    // is back. Taking C first would not find B and would put C at the head.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first->place < b.first->place; });
    for (const auto& [item, frame] : found) {
        PlaceAfterId(list, frame, item->prevId);
        // The layer is a flag on the frame, separate from its list position, so moving it in the
        // list does not restore it.
        SetBehindTextFlag(frame, item->behind);
    }
    FinishFrameUndo(op, true);
    return 1;
}

// Redo keeps no resulting order: it selects the recorded frames again and reruns the command named
// by code. The list is fetched only to make sure that the page still exists.
int TLUndoManager::RepeatStackingStep(TLUndoManager* manager, TLTalOp* op, TLUndoZOrder* record, int code) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    TLFrameList* list = ObjectListOfPage(op, record->m_nPage);
    if (!list) return 0;
    for (const TLUndoZOrder::Item& item : record->m_items)
        SelectFrameForUndo(op, TE::FindFrameById(op->m_pDoc, item.id));
    return RunStackingStep(manager, op, code);
}

TLUndoRecord* TLUndoManager::MakeGroupRecord(TLFrame* group, TLUndoRecord* places) {
    // Ownership of places passes to this function at once, so the early returns free it too.
    std::unique_ptr<TLUndoRecord> kept(places);
    if (!group || !group->m_pPage) return nullptr;
    auto* record = new (std::nothrow) TLUndoGroup;
    if (!record) return nullptr;
    // Only a stacking record can be kept as the members' places; anything else is freed on return.
    // The release comes before the reset so that the record never has two owners.
    if (auto* order = dynamic_cast<TLUndoZOrder*>(kept.get())) {
        kept.release();
        record->m_places.reset(order);
    }
    record->m_nGroupId = group->m_nId;
    if (group->m_pOwnerList)
        if (TLFrame* prev = group->m_pOwnerList->GetPrev(group)) record->m_nPrevId = prev->m_nId;
    record->m_nPage = group->m_pPage->GetPageNumber();
    return record;
}

namespace {

// Takes the selected groups apart without recording; the page's text flows anew around them when
// one made it flow. 6100 and failure when they could not be taken apart.
int DissolveSelectedGroups(TLUndoManager* manager, TLTalOp* op, int pageNumber) {
    BOOL wrapped = FALSE;
    int done = 0;
    {
        // The inner block ends the quiet scope as soon as the command returns, so the error
        // message and the reflow below run with recording back as it was.
        FrameUndoQuietScope quiet(manager);
        done = op->DissolveGroupFrame(&wrapped);
    }
    if (!done) {
        g_ErrorReporter.ShowUnexpectedError(kErrUndoFrameFailed);
        return 0;
    }
    if (wrapped) {
        if (TLPage* page = GetPageByNumber(pageNumber, op->m_pDoc)) {
            page->RebuildRunAround();
            TE::ReflowPage(op->m_pDoc, page);
        }
    }
    return 1;
}

// Groups the selected frames without recording and gives the group the id it had before.
TLFrame* RegroupSelection(TLUndoManager* manager, TLTalOp* op, DWORD id) {
    FrameUndoQuietScope quiet(manager);
    TLFrame* group = op->BuildGroupFrame();
    // The rebuilt group is a new frame, and the records look it up by its former id, so without
    // this the next undo or redo would not find it.
    if (group) group->m_nId = id;
    return group;
}

}  // namespace

int TLUndoManager::UndoGroup(TLUndoManager* manager, TLTalOp* op, TLUndoGroup* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    TLFrameList* list = ObjectListOfPage(op, record->m_nPage);
    TLFrame* group = list ? FindInObjectList(list, record->m_nGroupId) : nullptr;
    if (!group) return 0;
    SelectFrameForUndo(op, group);
    if (!DissolveSelectedGroups(manager, op, record->m_nPage)) return 0;
    // The members are read from the selection that the dissolve leaves behind. This must happen
    // before RestoreStackingOrder, which clears that selection and also finishes the undo itself.
    record->m_members.clear();
    for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n; n = op->m_pSelection->GetNext(n))
        if (n->m_pFrame) record->m_members.push_back(n->m_pFrame->m_nId);
    // The members back at their places and layers, selected as they were.
    if (record->m_places) return RestoreStackingOrder(manager, op, record->m_places.get());
    FinishFrameUndo(op, true);
    return 1;
}

int TLUndoManager::RedoGroup(TLUndoManager* manager, TLTalOp* op, TLUndoGroup* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    TLFrameList* list = ObjectListOfPage(op, record->m_nPage);
    if (!list) return 0;
    // The member ids come from UndoGroup, so this works only after an undo has filled them.
    for (DWORD id : record->m_members) SelectFrameForUndo(op, FindInObjectList(list, id));
    TLFrame* group = RegroupSelection(manager, op, record->m_nGroupId);
    if (!group) return 0;
    // The group takes the place it was made at, whatever order its members were selected in.
    list->Remove(group);
    PlaceAfterId(list, group, record->m_nPrevId);
    // The ids serve only while the group is apart; the next UndoGroup collects them anew.
    record->m_members.clear();
    op->m_pSelection->RemoveAll();
    SelectFrameForUndo(op, group);
    FinishFrameUndo(op, true);
    return 1;
}

TLUndoRecord* TLUndoManager::MakeUngroupRecord(TLSelectionSet* selection) {
    if (!selection || !selection->GetFirst()) return nullptr;
    auto* record = new (std::nothrow) TLUndoUngroup;
    if (!record) return nullptr;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        TLFrame* group = node->m_pFrame;
        // Selected frames that are not groups are passed over, so the record may end up with no
        // items.
        if (!group || group->m_nKind != FRAME_GROUP) continue;
        TLUndoUngroup::Item item{{}, group->m_nId, group->m_pPage ? group->m_pPage->GetPageNumber() : 0, {}};
        if (const TLFrameList* children = group->GetChildList())
            for (TLFrame* f = children->GetFirst(); f; f = children->GetNext(f))
                item.members.push_back(f->m_nId);
        item.fields = std::make_unique<TLUndoFrameShape>();
        // The record is still a raw pointer here, so a failed geometry copy must delete it, along
        // with the items gathered so far.
        if (!AddFrameShapeItem(item.fields.get(), group)) {
            delete record;
            return nullptr;
        }
        record->m_items.push_back(std::move(item));
    }
    return record;
}

int TLUndoManager::UndoUngroup(TLUndoManager* manager, TLTalOp* op, TLUndoUngroup* record) {
    if (!HasFrameUndoContext(op)) return 0;
    for (const TLUndoUngroup::Item& item : record->m_items) {
        // Clearing between items keeps the members of one group from being drawn into the next.
        ClearFrameSelection(op);
        SelectFramesById(op, item.members);
        TLFrame* group = RegroupSelection(manager, op, item.groupId);
        if (!group || !item.fields) continue;
        // The new group takes the recorded geometry and the record takes the new group's. The
        // exchange gets only the document and the record, so the group must already have its old
        // id.
        ExchangeShapeItems(op->m_pDoc, item.fields.get());
        // Text flowed anew when the group was taken apart: it flows around the group again.
        if ((group->m_dwFlags & FRAME_FLOW_MASK) && group->m_pPage) {
            group->m_pPage->RebuildRunAround();
            TE::ReflowPage(op->m_pDoc, group->m_pPage);
        }
    }
    // The loop leaves at most the last group selected, so a second pass selects all the rebuilt
    // ones.
    ClearFrameSelection(op);
    for (const TLUndoUngroup::Item& item : record->m_items)
        SelectFrameForUndo(op, TE::FindFrameById(op->m_pDoc, item.groupId));
    FinishFrameUndo(op, true);
    return 1;
}

int TLUndoManager::RedoUngroup(TLUndoManager* manager, TLTalOp* op, TLUndoUngroup* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    for (const TLUndoUngroup::Item& item : record->m_items) {
        TLFrame* group = TE::FindFrameById(op->m_pDoc, item.groupId);
        // The swap must come before the dissolve, while the group still exists. If undo gave the
        // group geometry R and left F in the record, this gives F back and returns R to the record
        // for the next undo.
        if (group && item.fields) ExchangeShapeItems(op->m_pDoc, item.fields.get());
        SelectFrameForUndo(op, group);
    }
    if (!DissolveSelectedGroups(manager, op, record->m_items.empty() ? 0 : record->m_items.front().page))
        return 0;
    FinishFrameUndo(op, true);
    return 1;
}

TLUndoRecord* TLUndoManager::MakeFlipRecord(TLSelectionSet* selection, int vertical, int horizontal) {
    if (!selection || !selection->GetFirst()) return nullptr;
    auto* record = NewSelectionShapeRecord<TLUndoFrameFlip>(selection);
    if (!record) return nullptr;
    record->m_nVertical = vertical;
    record->m_nHorizontal = horizontal;
    return record;
}

// Undo and redo exchange the recorded geometry with the current one.
int TLUndoManager::ApplyFlip(TLUndoManager* manager, TLTalOp* op, TLUndoFrameFlip* record) {
    // A swap is its own inverse, so one function serves both directions and the flip is not
    // computed again.
    return SwapFrameShapes(manager, op, record);
}
