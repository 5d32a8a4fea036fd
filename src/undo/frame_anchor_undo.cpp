#include "undo/frame_anchor_undo.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <utility>

#include "layout/invalidate.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "tables/table.h"
#include "undo/connector_ties.h"
#include "undo/frame_undo_steps.h"

namespace {

// The frame's floating state: its rectangle and its place in the object list.
void KeepFloatingPlace(TLUndoFrameAnchor* record, TLFrame* frame) {
    record->m_rcFloat = frame->m_rect;
    TLFrame* prev = frame->m_pOwnerList ? frame->m_pOwnerList->GetPrev(frame) : nullptr;
    record->m_nPrevId = prev ? prev->m_nId : TLUndoFrameAnchor::kNoFrame;
    record->m_nPage = frame->m_pPage ? frame->m_pPage->GetPageNumber() : 0;
}

// The frame's inline state: the place of its anchor and of the frame in the anchored-frame list.
BOOL KeepInlinePlace(CTalDoc* doc, TLUndoFrameAnchor* record, TLFrame* frame) {
    TLPosition pos;
    *doc->m_pAnchorCache = TLAnchorCache{};
    if (!frame->m_pPage ||
        !TE::GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, &pos, ANCHOR_SEARCH_ALL) ||
        !pos.m_pLine)
        return FALSE;
    if (!record->m_pos.SetFrom(doc, pos.m_pLine->GetFrame(), pos.m_pLine, pos.m_nIndex)) return FALSE;
    TLFrame* prev = frame->m_pOwnerList ? frame->m_pOwnerList->GetPrev(frame) : nullptr;
    record->m_nAnchoredPrevId = prev ? prev->m_nId : 0;
    return TRUE;
}

void PlaceAfter(TLFrameList* list, TLFrame* frame, TLFrame* prev, bool head) {
    if (prev)
        list->InsertAfter(prev, frame);
    else if (head)
        list->AddHead(frame);
    else
        list->AddTail(frame);
}

// Floating frame into the text at the recorded anchor.
int AnchorAgain(TLTalOp* op, TLUndoFrameAnchor* record) {
    CTalDoc* doc = op->m_pDoc;
    TLPage* page = GetPageByNumber(record->m_nPage, doc);
    TLFrameList* objects = page ? page->m_pObjectFrames : nullptr;
    TLFrame* frame = objects ? objects->FindById(record->m_nFrameId) : nullptr;
    TLPosition pos;
    if (!frame || !doc->m_pAnchoredFrames || !record->m_pos.Resolve(doc, &pos, FALSE) || !pos.m_pLine ||
        !pos.m_pLine->m_pNodes)
        return 0;
    KeepFloatingPlace(record, frame);
    const bool flows = (frame->m_dwFlags & FRAME_FLOW_MASK) != 0;
    TLLayout::InvalidateFrame(doc, frame);
    objects->Remove(frame);
    frame->m_pNext = frame->m_pPrev = frame;
    frame->m_pOwnerList = nullptr;
    op->AttachFrameInline(pos.m_pLine, pos.m_nIndex, frame, TRUE);
    TLFrameList* anchored = doc->m_pAnchoredFrames.get();
    TLFrame* prev = record->m_nAnchoredPrevId ? anchored->FindById(record->m_nAnchoredPrevId) : nullptr;
    anchored->Remove(frame);
    PlaceAfter(anchored, frame, prev, true);
    if (flows) page->RebuildRunAround();
    SelectFrameForUndo(op, frame);
    if (op->m_pCaret) op->m_pCaret->SetPosition(pos.m_pLine, pos.m_nIndex, CARET_FRAMES, FALSE, FALSE);
    g_LayoutServices.RelayoutFrame(doc, pos.m_pLine, pos.m_pLine, 1, 0, nullptr);
    // A table now linked to its parts on other pages cannot be released as one frame again: the
    // history goes (the manager is busy, so this undo or redo reports failure and the command
    // clears it).
    if (frame->m_nKind == FRAME_TABLE && TLTalOp::UnselectLinkedTableFrames(op))
        if (TLUndoManager* manager = op->GetUndoManager()) manager->Reset();
    record->m_bInline = TRUE;
    TLLayout::InvalidateFrame(doc, frame);
    return 1;
}

// Inline frame out of the text, back to its floating place and rectangle.
int ReleaseAgain(TLTalOp* op, TLUndoFrameAnchor* record) {
    CTalDoc* doc = op->m_pDoc;
    TLFrame* frame = doc->FindAnchoredFrame(record->m_nFrameId);
    TLPage* page = GetPageByNumber(record->m_nPage, doc);
    if (!frame || !page || !page->m_pObjectFrames) return 0;
    if (!KeepInlinePlace(doc, record, frame)) return 0;
    TLPosition pos;
    if (!record->m_pos.Resolve(doc, &pos, FALSE) || !pos.m_pLine) return 0;
    TLLayout::InvalidateFrame(doc, frame);
    if (!op->DetachFrameInline(doc, pos.m_pLine, pos.m_nIndex)) return 0;
    frame->m_dwFlags &= ~DWORD(FRAME_ANCHORING_MASK);
    TLFrameList* objects = page->m_pObjectFrames;
    TLFrame* prev =
        record->m_nPrevId != TLUndoFrameAnchor::kNoFrame ? objects->FindById(record->m_nPrevId) : nullptr;
    PlaceAfter(objects, frame, prev, record->m_nPrevId == TLUndoFrameAnchor::kNoFrame);
    frame->SetPage(page, SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN);
    TLTalOp::OffsetFrame(doc, page, frame, record->m_rcFloat.left - frame->m_rect.left,
                         record->m_rcFloat.top - frame->m_rect.top, TRUE);
    // The text fits a table to its cells; floating again it takes back the size it had, and its
    // shape the outline of that size.
    const RECT& was = record->m_rcFloat;
    if (frame->m_rect.right != was.right || frame->m_rect.bottom != was.bottom) {
        frame->SetRect(&was, TRUE);
        if (frame->m_nKind == FRAME_TABLE && frame->m_pContent)
            static_cast<TLTable*>(frame->m_pContent)->UpdateBounds();
    }
    if (frame->m_dwFlags & FRAME_FLOW_MASK) page->RebuildRunAround();
    SelectFrameForUndo(op, frame);
    g_LayoutServices.RelayoutFrame(doc, pos.m_pLine, pos.m_pLine, 2, 0, nullptr);
    record->m_bInline = FALSE;
    TLLayout::InvalidateFrame(doc, frame);
    return 1;
}

// The frame's list of connectors and the connectors' state exchanged with the record's. The
// connector items put their pairs into the lists of the frames they name as they were recorded,
// and record where the pairs stand now: before the frame leaves for the text they are recorded
// from its list as it is, after it came back they go into the list it gets back.
void ExchangeTies(CTalDoc* doc, TLUndoFrameAnchor* record, bool before) {
    std::unordered_map<DWORD, TLFrame*> frames;
    for (const auto& list : record->m_attachments) frames.emplace(list->frameId, nullptr);
    TE::FindFramesById(doc, &frames);
    std::vector<TLPairArray> now(record->m_attachments.size());
    for (size_t k = 0; k < now.size(); ++k)
        if (TLFrame* frame = frames[record->m_attachments[k]->frameId]; frame && frame->m_pShape)
            now[k].Copy(frame->m_pShape->m_attachments);
    if (before && record->m_pTied) ExchangeShapeItems(doc, record->m_pTied.get());
    for (size_t k = 0; k < now.size(); ++k) {
        TLUndoFrameAnchor::TiedList& list = *record->m_attachments[k];
        TLFrame* frame = frames[list.frameId];
        if (!frame || !frame->m_pShape) continue;
        frame->m_pShape->m_attachments.Copy(list.pairs);
        list.pairs.Copy(now[k]);
    }
    if (!before && record->m_pTied) ExchangeShapeItems(doc, record->m_pTied.get());
}

// The ties the placing lets go of: the connectors tied to the frame and to a group's members,
// and a connector among the members, each with its state; the lists of the frames at their other
// ends. False when a copy could not be made.
bool KeepTies(CTalDoc* doc, TLUndoFrameAnchor* record, TLFrame* frame) {
    TLUndoFrameShape* tied = record->m_pTied.get();
    std::vector<TLFrame*> tree, listed;
    AddFrameTree(frame, &tree);
    for (TLFrame* f : tree) {
        if (f->m_pShape) {
            if (!AddTiedConnectorItems(tied, doc, f)) return false;
            listed.push_back(f);
        }
        const auto* linker =
            f->m_nKind == FRAME_LINKER ? dynamic_cast<const TLLinker*>(f->EnsureContent()) : nullptr;
        for (const BOOL last : {FALSE, TRUE})
            if (const DWORD id = linker ? linker->GetConnectedId(last) : 0)
                if (TLFrame* shape = TE::FindFrameById(doc, id); shape && shape->m_pShape)
                    listed.push_back(shape);
    }
    for (TLFrame* f : tree) {
        const DWORD id = f->m_nId;
        if (f->m_nKind == FRAME_LINKER &&
            std::none_of(tied->m_items.begin(), tied->m_items.end(),
                         [id](const auto& item) { return item->id == id; }) &&
            !AddFrameShapeItem(tied, f))
            return false;
    }
    for (TLFrame* f : listed) {
        const DWORD id = f->m_nId;
        if (std::any_of(record->m_attachments.begin(), record->m_attachments.end(),
                        [id](const auto& list) { return list->frameId == id; }))
            continue;
        std::unique_ptr<TLUndoFrameAnchor::TiedList> list(new (std::nothrow) TLUndoFrameAnchor::TiedList);
        if (!list) return false;
        list->frameId = id;
        list->pairs.Copy(f->m_pShape->m_attachments);
        record->m_attachments.push_back(std::move(list));
    }
    return true;
}

}  // namespace

TLUndoFrameAnchor* TLUndoManager::MakeAnchorRecord(CTalDoc* doc, TLFrame* frame) {
    if (!doc || !frame || !frame->m_pPage) return nullptr;
    auto* record = new (std::nothrow) TLUndoFrameAnchor;
    if (!record) return nullptr;
    record->m_nFrameId = frame->m_nId;
    record->m_pTied.reset(new (std::nothrow) TLUndoFrameShape);
    if (!record->m_pTied || !KeepTies(doc, record, frame)) {
        delete record;
        return nullptr;
    }
    record->m_bInline = frame->GetAnchoringMode() ? TRUE : FALSE;
    if (record->m_bInline) {
        record->m_nPage = frame->m_pPage->GetPageNumber();
        if (!KeepInlinePlace(doc, record, frame)) {
            delete record;
            return nullptr;
        }
    } else {
        KeepFloatingPlace(record, frame);
    }
    return record;
}

BOOL TLUndoManager::CompleteAnchorRecord(CTalDoc* doc, TLUndoFrameAnchor* record, TLFrame* frame) {
    if (!doc || !record || !frame) return FALSE;
    if (frame->GetAnchoringMode()) {
        if (!KeepInlinePlace(doc, record, frame)) return FALSE;
        record->m_bInline = TRUE;
    } else {
        KeepFloatingPlace(record, frame);
        record->m_bInline = FALSE;
    }
    return TRUE;
}

int TLUndoManager::ToggleAnchor(TLUndoManager*, TLTalOp* op, TLUndoFrameAnchor* record) {
    if (!HasFrameUndoContext(op) || !record->m_nFrameId || !record->m_pos.m_nFrameKind) return 0;
    ClearFrameSelection(op);
    // The margins first: the text is laid out around the frame as they make it.
    TLFrame* margined = record->m_bSwapMargins ? TE::FindFrameById(op->m_pDoc, record->m_nFrameId) : nullptr;
    if (margined) std::swap(margined->m_rcMargin, record->m_rcMargin);
    // A frame placed in the text lets go of its connectors: the record takes their ties before,
    // while they still hold. A frame taken out of the text gets them back once it floats again.
    const bool intoText = !record->m_bInline;
    if (intoText) ExchangeTies(op->m_pDoc, record, true);
    const int done = record->m_bInline ? ReleaseAgain(op, record) : AnchorAgain(op, record);
    if (margined && !done) std::swap(margined->m_rcMargin, record->m_rcMargin);
    if (intoText != (done != 0)) ExchangeTies(op->m_pDoc, record, false);
    if (done) op->m_pDoc->SetModifiedFlag(TRUE);
    return done;
}
