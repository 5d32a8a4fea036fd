/*
 * Moves frames out of the document and back for the undo and redo of deleting, pasting and
 * inserting frames. Each record lists items that name a frame by id, with its page, its
 * predecessor and, for an inline frame, its anchor; an item's frame pointer is set only while the
 * record holds the frame outside the document. Deletion walks the selection forward and
 * RestoreFrames walks the items backward, whereas an insertion is undone backward and redone
 * forward, because the two kinds of record note their places at different moments. What the
 * frames' text holds (anchored frames, bookmarks) and the connector ties travel in separate
 * holders of the same record, taken before the frames leave and put back after they return.
 */
#include "undo/frame_list_undo.h"

#include <new>

#include "layout/anchor_hit.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "undo/frame_undo_steps.h"

namespace {

// The frame as it stands in its list now.
TLUndoFrameItem ItemOf(TLFrame* frame) {
    // Only names the frame: the frame pointer is left alone, so an item made here does not own the
    // frame until it is taken out.
    TLUndoFrameItem item;
    TLFrame* prev = frame->m_pOwnerList ? frame->m_pOwnerList->GetPrev(frame) : nullptr;
    // An id of 0 stands for no predecessor; PlaceInAnchoredList reads it as the head of the list.
    item.prevId = prev ? prev->m_nId : 0;
    item.page = frame->m_pPage ? frame->m_pPage->GetPageNumber() : 0;
    item.id = frame->m_nId;
    item.anchorMode = frame->GetAnchoringMode();
    return item;
}

// An item whose frame is back in the document has a null pointer, so the delete does nothing for
// it and frees just the frames still held.
void DeleteHeldFrames(std::vector<TLUndoFrameItem>& items) {
    for (TLUndoFrameItem& item : items) {
        delete item.frame;
        item.frame = nullptr;
    }
}

// The position of an inline frame's anchor character: beside the caret when the frame was just put
// there, else searched on its page; FALSE when it is not found.
BOOL FindAnchorOf(CTalDoc* doc, TLFrame* frame, TLPosition* out) {
    if (const TLCaret* caret = doc->m_pCaret.get()) {
        TLLine* line = caret->m_pLine;
        // The index before the caret comes first, since a caret standing after a new anchor is one
        // past it: at index 5, nodes 4 and then 5 are tried. At index 0 the -1 is skipped.
        for (int index : {int(caret->m_nIndex) - 1, int(caret->m_nIndex)}) {
            if (!line || index < 0 || index >= line->GetCharCount()) continue;
            const TLCharNode* node = line->GetNodeAt(WORD(index));
            if (node->IsFrameAnchor() && node->value == frame->m_nId) {
                out->Set(line, WORD(index));
                return TRUE;
            }
        }
    }
    // The search keeps its last answer, which an edit since may have moved.
    *doc->m_pAnchorCache = TLAnchorCache{};
    // The frame's own page is tried first; the search that names no page serves a frame without
    // one, or whose anchor was not found there.
    if (frame->m_pPage &&
        TE::GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, out, ANCHOR_SEARCH_ALL) &&
        out->m_pLine)
        return TRUE;
    return TE::GetAnchorPositionInPage(doc, frame->m_nId, out, ANCHOR_SEARCH_ALL) && out->m_pLine;
}

// The frames of the anchors that are not selected themselves (a selected frame goes with the
// selection, anchor and all).
void KeepUnselectedAnchors(CTalDoc* doc, TLSelectionSet* sel, TLCharNodeArray* anchors) {
    // Runs from the end so that RemoveAt shifts only entries already looked at. Without this
    // filter a selected inline frame anchored in another selected frame's text would be taken
    // twice, by TLHeldFrames and by its own item.
    for (INT_PTR i = anchors->GetSize() - 1; i >= 0; --i) {
        const TLCharNode& node = anchors->GetAt(i);
        TLFrame* frame = node.IsFrameAnchor() ? doc->FindAnchoredFrame(node.value) : nullptr;
        if (frame && sel->FindNode(frame)) anchors->RemoveAt(i);
    }
}

// Rebuilds the run-around list of page and reflows it.
void ReflowAround(CTalDoc* doc, TLPage* page) {
    if (!page) return;
    // The list is rebuilt before the reflow, so that the text is laid out around the frames the
    // page has now.
    page->RebuildRunAround();
    TE::ReflowPage(doc, page);
}

// Pages up to number exist: one after the last is added (the page the text left last, with its
// frames' ids, when there is one); further ones fail.
BOOL EnsurePageFor(TLTalOp* op, int number) {
    // With 3 pages, numbers 1 to 3 pass as they are, 4 appends a page after page 3, and 0 or 5
    // fail.
    const int count = op->m_pDoc->GetCurPageCount();
    if (number <= count) return number >= 1;
    if (number != count + 1) return FALSE;
    return TLTalOp::AppendFlowPage(op->m_pDoc, count) != nullptr;
}

}  // namespace

// For callers that need the anchor character itself, not just a place to insert one. A position
// past the last character of a line has none, so it moves to the start of the next line: index 10
// in a line of 10 characters becomes index 0 of the line after. On the last line of the flow the
// position stays as it was and the result is still TRUE.
BOOL ResolveAnchor(CTalDoc* doc, const TLTextPos& pos, TLPosition* out) {
    if (!pos.Resolve(doc, out, FALSE) || !out->m_pLine) return FALSE;
    if (out->m_nIndex >= out->m_pLine->GetCharCount()) {
        TLLine* next = out->m_pLine->NextInFlow();
        if (next) out->Set(next, 0);
    }
    return TRUE;
}

// Moves a frame that is already in the anchored list to its recorded place; a frame owned by
// another list is left alone. When prevId is 0 or names a frame no longer listed, the frame goes
// to the head.
void PlaceInAnchoredList(CTalDoc* doc, TLFrame* frame, DWORD prevId) {
    TLFrameList* list = doc->m_pAnchoredFrames.get();
    if (!list || frame->m_pOwnerList != list) return;
    TLFrame* prev = prevId ? list->FindById(prevId) : nullptr;
    // Already in place. A null prev equals GetPrev for the head of the list, so that case also
    // asks whether the frame really is the first.
    if (prev == list->GetPrev(frame) && (prev || list->GetFirst() == frame)) return;
    list->Remove(frame);
    if (prev)
        list->InsertAfter(prev, frame);
    else
        list->AddHead(frame);
}

namespace {

// An inline frame anchored at pos again, back at its place in the anchored-frame list.
void PutInlineFrameBack(TLTalOp* op, const TLPosition& pos, TLFrame* frame, DWORD prevId) {
    // Attaching may set flags of its own; the ones the frame came with are written back
    // afterwards.
    const DWORD flags = frame->m_dwFlags;
    op->AttachFrameInline(pos.m_pLine, pos.m_nIndex, frame, TRUE);
    frame->m_dwFlags = flags;
    PlaceInAnchoredList(op->m_pDoc, frame, prevId);
}

}  // namespace

// After a completed RestoreFrames the items hold nothing, so the frames in the document outlive
// the record.
TLUndoFrameDelete::~TLUndoFrameDelete() {
    DeleteHeldFrames(m_items);
}

// Frees frames only when the record goes between UndoFrameInsert and RedoFrameInsert.
TLUndoFrameInsert::~TLUndoFrameInsert() {
    DeleteHeldFrames(m_items);
}

// A trial run that moves no frame. TakeSelectedFramesOut asks it before its first change, so a
// refusal (a cell's frame, an anchor not found, held content that cannot be taken) leaves the
// frames where they are.
BOOL TLUndoManager::CanTakeSelectedFramesOut(TLTalOp* op) {
    CTalDoc* doc = op->m_pDoc;
    TLSelectionSet* sel = op->m_pSelection;
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
        // A cell's frame belongs to its table and never leaves the document on its own.
        if (node->m_pFrame && node->m_pFrame->m_nKind == FRAME_CELL) return FALSE;
        TLPosition pos;
        if (node->m_pFrame && node->m_pFrame->GetAnchoringMode() && !FindAnchorOf(doc, node->m_pFrame, &pos))
            return FALSE;
    }
    TLCharNodeArray markers, notes, anchors;
    TLTalOp::CollectSpecialNodesInSelection(doc, sel, &markers, &notes, &anchors);
    KeepUnselectedAnchors(doc, sel, &anchors);
    return TLHeldFrames::CanTake(doc, &anchors);
}

// Inline frames take their anchor characters out of the text one by one, each found afresh, so
// that the position each item keeps is right when they come back in the reverse order.
BOOL TLUndoManager::TakeSelectedFramesOut(TLTalOp* op, TLUndoFrameDelete* record) {
    CTalDoc* doc = op->m_pDoc;
    TLSelectionSet* sel = op->m_pSelection;
    TLFrame* first = sel->GetFirstFrame();
    // RemoveFrames passes a record whose items it has just used to build the selection; they are
    // written anew with the places of now. They must hold no frames here, as clearing does not
    // free any.
    record->m_items.clear();
    if (!first) return TRUE;
    if (!CanTakeSelectedFramesOut(op)) return FALSE;
    TLCharNodeArray markers, notes, anchors;
    TLTalOp::CollectSpecialNodesInSelection(doc, sel, &markers, &notes, &anchors);
    KeepUnselectedAnchors(doc, sel, &anchors);
    record->m_pHeldFrames = std::make_unique<TLHeldFrames>();
    record->m_pHeldFrames->Take(doc, &anchors);
    record->m_pHeldBookmarks = std::make_unique<TLHeldBookmarks>();
    record->m_pHeldBookmarks->Take(doc, &markers);

    // Lists the selected frames and those their text held, so that the context and the connectors
    // are released from both kinds before the first frame is removed.
    std::vector<TLFrame*> gone;
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node))
        if (node->m_pFrame) gone.push_back(node->m_pFrame);
    if (TLFrameList* held = record->m_pHeldFrames->GetFrames())
        for (TLFrame* f = held->GetFirst(); f; f = held->GetNext(f)) gone.push_back(f);
    TLPage* page = first->m_pPage;
    LetGoOfFramesGoing(op, gone, page);
    record->m_cutTies.Cut(doc, gone);

    // Asked now, because the selection is empty by the time the page is reflowed.
    const bool wraps = op->SelectionWrapsText() != 0;
    TLLayout::InvalidateSelectedFrames(doc, sel);
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame) continue;
        // Read before the frame leaves its list, which would lose the predecessor. With P, A, B
        // listed and A, B selected, A notes P, and B notes P too since A is gone by then; putting
        // back B after P and then A after P gives P, A, B again.
        TLUndoFrameItem item = ItemOf(frame);
        TLPosition pos;
        if (item.anchorMode && FindAnchorOf(doc, frame, &pos) &&
            item.anchor.SetFrom(doc, pos.m_pLine->GetFrame(), pos.m_pLine, pos.m_nIndex) &&
            op->DetachFrameInline(doc, pos.m_pLine, pos.m_nIndex)) {
            // The layout begins one line earlier where there is one, as text after the removed
            // anchor may move up.
            TLLine* before = pos.m_pLine->PrevInFlow();
            g_LayoutServices.RelayoutFrame(doc, before ? before : pos.m_pLine, pos.m_pLine, 2, 5, nullptr);
        } else {
            // Floating frames come here, and an inline one whose anchor could not be detached;
            // marked as floating, it is later restored by page number instead of by anchor.
            item.anchorMode = 0;
            if (frame->m_pOwnerList) frame->m_pOwnerList->Remove(frame);
        }
        // From here the record owns the frame.
        item.frame = frame;
        record->m_items.push_back(item);
    }
    sel->RemoveAll();
    if (op->m_pCaret) op->m_pCaret->m_nState = CARET_OFF;
    if (wraps) ReflowAround(doc, page);
    return TRUE;
}

// Making this record carries out the deletion: when it returns, the frames are already out of the
// document and held by the items. A null result means nothing was selected or the frames could not
// be taken.
TLUndoFrameDelete* TLUndoManager::MakeFrameDeleteRecord(TLTalOp* op) {
    if (!HasFrameUndoContext(op) || !op->m_pSelection->GetFirstFrame()) return nullptr;
    auto record = std::make_unique<TLUndoFrameDelete>();
    if (!TakeSelectedFramesOut(op, record.get())) return nullptr;
    return record.release();
}

// The pasted frames stay in the document, so the items carry ids and places but no frame and no
// anchor position. RemoveFrames fills in both when it takes the frames out.
TLUndoFrameDelete* TLUndoManager::MakePasteFramesRecord(TLTalOp* op) {
    if (!op || !op->m_pSelection) return nullptr;
    TLUndoFrameDelete* record = new (std::nothrow) TLUndoFrameDelete;
    if (!record) return nullptr;
    TLSelectionSet* selection = op->m_pSelection;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node))
        if (node->m_pFrame) record->m_items.push_back(ItemOf(node->m_pFrame));
    return record;
}

// The frames named by the record, selected but for those anchored in text, leave the document with
// what their text holds.
int TLUndoManager::RemoveFrames(TLUndoManager*, TLTalOp* op, TLUndoFrameDelete* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    for (const TLUndoFrameItem& item : record->m_items) {
        TLFrame* frame = nullptr;
        // Inline frames are looked up in the document's anchored list, floating ones among the
        // objects of their recorded page.
        if (item.anchorMode) {
            frame = op->m_pDoc->FindAnchoredFrame(item.id);
        } else {
            TLPage* page = GetPageByNumber(item.page, op->m_pDoc);
            frame = page && page->m_pObjectFrames ? page->m_pObjectFrames->FindById(item.id) : nullptr;
        }
        // The negations compare only inline against floating, so modes 1 and 2 count as the same.
        // A frame that has changed from one state to the other is passed over.
        if (frame && !frame->GetAnchoringMode() == !item.anchorMode) op->m_pSelection->Add(frame);
    }
    if (!TakeSelectedFramesOut(op, record)) return 0;
    op->m_pDoc->SetModifiedFlag(TRUE);
    return 1;
}

// The frames go back in the reverse order of taking, each after the frame it followed, so that the
// lists are as they were; the selection ends in the reverse of the record's order.
int TLUndoManager::RestoreFrames(TLUndoManager*, TLTalOp* op, TLUndoFrameDelete* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    CTalDoc* doc = op->m_pDoc;
    // A page beyond the one that can be added fails before anything moves.
    const int count = doc->GetCurPageCount();
    for (const TLUndoFrameItem& item : record->m_items)
        if (item.frame && (item.page < 1 || item.page > count + 1)) return 0;
    // The held frames go back last, so a missing anchored list is detected here, before any frame
    // has moved.
    if (record->m_pHeldFrames && !record->m_pHeldFrames->IsEmpty() && !doc->m_pAnchoredFrames) return 0;
    for (auto it = record->m_items.rbegin(); it != record->m_items.rend(); ++it) {
        if (!it->frame) continue;
        TLFrame* frame = it->frame;
        if (it->anchorMode) {
            TLPosition pos;
            if (!it->anchor.Resolve(doc, &pos, FALSE) || !pos.m_pLine) return 0;
            // The item lets go only once the position is known. After an early return the record
            // still owns the frames not yet placed, and those already placed belong to the
            // document alone.
            it->frame = nullptr;
            PutInlineFrameBack(op, pos, frame, it->prevId);
            g_LayoutServices.RelayoutFrame(doc, pos.m_pLine, pos.m_pLine, 1, 0, nullptr);
            if (op->m_pCaret)
                op->m_pCaret->SetPosition(pos.m_pLine, pos.m_nIndex, CARET_FRAMES, FALSE, FALSE);
        } else {
            if (!EnsurePageFor(op, it->page)) return 0;
            it->frame = nullptr;
            TE::InsertFrameIntoPage(doc, SHORT(it->page), it->prevId, frame);
        }
        op->m_pSelection->Add(frame);
    }
    // Held frames and bookmarks sit in the text of the frames just restored, so that text has to
    // be in the document first. The ties come last, when frames at both ends can be found again.
    if (record->m_pHeldFrames) record->m_pHeldFrames->PutBack(doc);
    if (record->m_pHeldBookmarks) record->m_pHeldBookmarks->PutBack(doc);
    record->m_pHeldFrames.reset();
    record->m_pHeldBookmarks.reset();
    record->m_cutTies.Restore(doc);
    if (TLFrame* first = op->m_pSelection->GetFirstFrame()) {
        if (op->m_pCaret) op->m_pCaret->m_nState = CARET_FRAMES;
        if (op->SelectionWrapsText()) ReflowAround(doc, first->m_pPage);
    }
    FinishFrameUndo(op, true);
    return 1;
}

// Called with the frame already in the document; the record notes its place and does not own it.
TLUndoFrameInsert* TLUndoManager::MakeFrameInsertRecord(TLTalOp* op, TLFrame* frame, BOOL) {
    if (!op || !op->m_pDoc || !frame) return nullptr;
    auto record = std::make_unique<TLUndoFrameInsert>();
    if (!AddFrameItem(record.get(), op, frame)) return nullptr;
    return record.release();
}

TLUndoFrameInsert* TLUndoManager::MakeSelectionInsertRecord(TLTalOp* op, TLSelectionSet* selection) {
    if (!op || !op->m_pDoc || !selection || !selection->GetFirstFrame()) return nullptr;
    auto record = std::make_unique<TLUndoFrameInsert>();
    // All or nothing: one inline frame whose anchor is not found drops the whole record.
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node))
        if (node->m_pFrame && !AddFrameItem(record.get(), op, node->m_pFrame)) return nullptr;
    return record.release();
}

// An inline frame's item keeps the place of its anchor character, found in the text itself.
BOOL TLUndoManager::AddFrameItem(TLUndoFrameInsert* record, TLTalOp* op, TLFrame* frame) {
    TLUndoFrameItem item = ItemOf(frame);
    // The anchor is noted while the character is in the text, since UndoFrameInsert detaches at
    // this place and RedoFrameInsert attaches there.
    if (item.anchorMode) {
        TLPosition pos;
        if (!FindAnchorOf(op->m_pDoc, frame, &pos)) return FALSE;
        if (!item.anchor.SetFrom(op->m_pDoc, pos.m_pLine->GetFrame(), pos.m_pLine, pos.m_nIndex))
            return FALSE;
    }
    record->m_items.push_back(item);
    return TRUE;
}

int TLUndoManager::UndoFrameInsert(TLUndoManager*, TLTalOp* op, TLUndoFrameInsert* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    CTalDoc* doc = op->m_pDoc;
    // What the frames' text holds leaves with them.
    TLSelectionSet* sel = op->m_pSelection;
    // An item that already holds its frame is out of the document and is skipped, here and in the
    // loops below. The selection is borrowed just to collect what the frames' text holds, and is
    // cleared again afterwards.
    for (const TLUndoFrameItem& item : record->m_items)
        if (!item.frame)
            if (TLFrame* frame = TE::FindFrameById(doc, item.id)) sel->Add(frame);
    TLCharNodeArray markers, notes, anchors;
    TLTalOp::CollectSpecialNodesInSelection(doc, sel, &markers, &notes, &anchors);
    KeepUnselectedAnchors(doc, sel, &anchors);
    ClearFrameSelection(op);
    if (!TLHeldFrames::CanTake(doc, &anchors)) return 0;
    record->m_pHeldFrames = std::make_unique<TLHeldFrames>();
    record->m_pHeldFrames->Take(doc, &anchors);
    record->m_pHeldBookmarks = std::make_unique<TLHeldBookmarks>();
    record->m_pHeldBookmarks->Take(doc, &markers);
    // The caret and the rest of the context let go of the frames and their text before they go.
    std::vector<TLFrame*> gone;
    TLPage* page = nullptr;
    for (const TLUndoFrameItem& item : record->m_items)
        if (TLFrame* frame = item.frame ? nullptr : TE::FindFrameById(doc, item.id)) {
            gone.push_back(frame);
            if (!page) page = frame->m_pPage;
        }
    if (TLFrameList* held = record->m_pHeldFrames->GetFrames())
        for (TLFrame* f = held->GetFirst(); f; f = held->GetNext(f)) gone.push_back(f);
    LetGoOfFramesGoing(op, gone, page);
    record->m_cutTies.Cut(doc, gone);
    // The places were noted with all the frames in, so the last is taken first. With anchors noted
    // at 3 and 4 of one line, removing 4 leaves 3 valid; removing 3 first would move the other to
    // 3.
    for (auto it = record->m_items.rbegin(); it != record->m_items.rend(); ++it) {
        if (it->frame) continue;
        TLFrame* frame = TE::FindFrameById(doc, it->id);
        if (!frame) continue;
        TLLayout::InvalidateFrame(doc, frame);
        if (it->anchorMode) {
            TLPosition pos;
            // Detaching needs the anchor character itself, hence the step to the next line when
            // the position resolves to a line's end.
            if (!ResolveAnchor(doc, it->anchor, &pos)) return 0;
            if (!op->DetachFrameInline(doc, pos.m_pLine, pos.m_nIndex)) return 0;
            g_LayoutServices.RelayoutFrame(doc, pos.m_pLine, pos.m_pLine, 2, 0, nullptr);
        } else if (frame->m_pOwnerList) {
            // Kept before the removal, since the page left behind is the one to reflow.
            TLPage* page = frame->m_pPage;
            const bool wraps = GetFrameFlowMode(frame->m_dwFlags) != RUNAROUND_OVERLAP;
            frame->m_pOwnerList->Remove(frame);
            if (wraps) ReflowAround(doc, page);
        }
        // Set only after the frame has left its list or text, so the record never owns a frame
        // that is still in the document.
        it->frame = frame;
    }
    doc->SetModifiedFlag(TRUE);
    return 1;
}

int TLUndoManager::RedoFrameInsert(TLUndoManager*, TLTalOp* op, TLUndoFrameInsert* record) {
    if (!HasFrameUndoContext(op)) return 0;
    ClearFrameSelection(op);
    CTalDoc* doc = op->m_pDoc;
    // Forward, unlike RestoreFrames, because these predecessors were noted with all the frames in
    // place. If A follows P and B follows A, then A must be back before B can be put after it.
    for (TLUndoFrameItem& item : record->m_items) {
        TLFrame* frame = item.frame;
        if (!frame) continue;
        if (item.anchorMode) {
            TLPosition pos;
            if (!item.anchor.Resolve(doc, &pos, FALSE) || !pos.IsValid()) return 0;
            item.frame = nullptr;
            PutInlineFrameBack(op, pos, frame, item.prevId);
            op->m_pSelection->Add(frame);
            if (op->m_pCaret) op->m_pCaret->SetPosition(pos.m_pLine, pos.m_nIndex, CARET_FRAMES, FALSE, TRUE);
            g_LayoutServices.RelayoutFrame(doc, pos.m_pLine, pos.m_pLine, 1, 0, nullptr);
            continue;
        }
        // The page is made sure of before the item gives up its frame, so a failure leaves the
        // frame with the record.
        if (!EnsurePageFor(op, item.page)) return 0;
        item.frame = nullptr;
        TE::InsertFrameIntoPage(doc, SHORT(item.page), item.prevId, frame);
        // Footnote, header and footer frames are redrawn but not selected.
        if (frame->m_nKind == FRAME_FOOTNOTE || frame->m_nKind == FRAME_HEADER ||
            frame->m_nKind == FRAME_FOOTER) {
            TLLayout::InvalidateFrame(doc, frame);
        } else {
            op->m_pSelection->Add(frame);
            // A frame that merely overlaps the text does not change its flow, so the page is not
            // reflowed for it.
            if (GetFrameFlowMode(frame->m_dwFlags) != RUNAROUND_OVERLAP) ReflowAround(doc, frame->m_pPage);
        }
    }
    if (record->m_pHeldFrames) record->m_pHeldFrames->PutBack(doc);
    if (record->m_pHeldBookmarks) record->m_pHeldBookmarks->PutBack(doc);
    record->m_pHeldFrames.reset();
    record->m_pHeldBookmarks.reset();
    record->m_cutTies.Restore(doc);
    // The caret enters the frame state only when something was selected, which is not so when only
    // headers, footers or footnotes came back.
    if (op->m_pCaret && op->m_pSelection->GetFirstFrame()) op->m_pCaret->m_nState = CARET_FRAMES;
    FinishFrameUndo(op, true);
    return 1;
}
