// Building and applying the record of a table inserted at the caret.
#include "undo/table_insert_undo.h"

#include <memory>

#include "layout/invalidate.h"
#include "layout/table_split.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "undo/frame_list_undo.h"
#include "undo/frame_undo_steps.h"

TLUndoTableInsert::~TLUndoTableInsert() {
    for (TLParkedTableFrame& parked : m_parked) delete parked.frame;
}

namespace {

bool IsComplete(const TLTextPos& pos) {
    return pos.m_nFrameKind != 0 && pos.m_nPage != 0 && pos.m_nFrameId != 0;
}

// The frame of the anchor node at (line, index), when it anchors a frame of the document's list.
TLFrame* AnchoredFrameAt(CTalDoc* doc, TLLine* line, int index) {
    if (!line || index < 0 || index >= line->GetCharCount()) return nullptr;
    const TLCharNode* node = line->GetNodeAt(index);
    return node->IsFrameAnchor() ? doc->FindAnchoredFrame(node->value) : nullptr;
}

// The caret as a text caret at the recorded place, found again after the layout.
void PutCaretAt(TLTalOp* op, const TLTextPos& pos) {
    TLCaret* caret = op->m_pCaret;
    TLPosition at;
    if (!caret || !pos.Resolve(op->m_pDoc, &at, TRUE) || !at.m_pLine) return;
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(at.m_pLine, at.m_nIndex, CARET_SHOWN, TRUE, TRUE);
}

}  // namespace

TLUndoRecord* TLUndoManager::MakeTableInsertRecord(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index,
                                                   BOOL lineFeed) {
    if (!doc || !frame || frame->m_nKind != FRAME_TABLE || AnchoredFrameAt(doc, line, index) != frame)
        return nullptr;
    auto record = std::make_unique<TLUndoTableInsert>();
    if (!record->m_anchor.SetFrom(doc, line->GetFrame(), line, index)) return nullptr;
    record->m_nCode = UNDO_INSERT_TABLE;
    if (const auto* part = static_cast<const TLTable*>(frame->m_pContent))
        record->m_nTableId = part->m_nLinkId;
    record->m_nFrameId = frame->m_nId;
    record->m_bLineFeed = lineFeed;
    record->m_lineFeed.m_pos = record->m_anchor;
    record->m_lineFeed.m_nCount = 1;
    return record.release();
}

int TLUndoManager::UndoTableInsert(TLUndoManager* manager, TLTalOp* op, TLUndoTableInsert* record) {
    if (!HasFrameUndoContext(op) || !IsComplete(record->m_anchor) || !record->m_nFrameId ||
        !record->m_parked.empty())
        return 0;
    CTalDoc* doc = op->m_pDoc;
    TLPosition pos;
    if (!ResolveAnchor(doc, record->m_anchor, &pos)) return 0;
    TLFrame* first = AnchoredFrameAt(doc, pos.m_pLine, pos.m_nIndex);
    if (!first || first->m_nId != record->m_nFrameId || first->m_nKind != FRAME_TABLE) return 0;
    ClearFrameSelection(op);
    // The engine lets go of the table before its frames leave the document.
    if (TLTableOP* engine = doc->m_pTableOP.get();
        engine && engine->HasCurrentTable() && engine->m_nTableId == record->m_nTableId)
        engine->LeaveTable(nullptr);
    if (op->m_pCaret) op->m_pCaret->SetPosition(pos.m_pLine, pos.m_nIndex, CARET_OFF, FALSE, FALSE);
    // The table frame, then the parts that continue it, anchored one after the other; each with the
    // frame before it in the anchored-frame list while all are still there.
    std::vector<TLParkedTableFrame> run;
    TLFrameList* anchored = doc->m_pAnchoredFrames.get();
    TLPosition at = pos;
    for (TLFrame* frame = first; frame;) {
        TLFrame* prev = anchored->GetPrev(frame);
        run.push_back({frame, prev ? prev->m_nId : 0});
        at.m_nIndex = WORD(at.m_nIndex + 1);
        if (at.m_nIndex >= at.m_pLine->GetCharCount() && at.m_pLine->NextInFlow())
            at.Set(at.m_pLine->NextInFlow(), 0);
        TLFrame* next = AnchoredFrameAt(doc, at.m_pLine, at.m_nIndex);
        frame = next && TE::IsSameLinkedTable(first, next) ? next : nullptr;
    }
    // Each anchor out brings the next one to its place.
    TLLine* const startLine = pos.m_pLine;
    for (const TLParkedTableFrame& item : run) {
        if (pos.m_nIndex >= pos.m_pLine->GetCharCount() && pos.m_pLine->NextInFlow())
            pos.Set(pos.m_pLine->NextInFlow(), 0);
        if (AnchoredFrameAt(doc, pos.m_pLine, pos.m_nIndex) != item.frame) return 0;
        TLLayout::InvalidateFrame(doc, item.frame);
        if (!op->DetachFrameInline(doc, pos.m_pLine, pos.m_nIndex)) return 0;
        record->m_parked.push_back(item);
    }
    TE::ResetAnchorCache(doc);
    if (record->m_bLineFeed) {
        if (!CutRecordedChars(manager, op, &record->m_lineFeed)) return 0;
    } else {
        // The insertion split the line at the anchor: the layout starts at the line before, so the
        // two halves join again.
        TLLine* from = startLine;
        if (TLLine* prev = startLine->PrevInFlow(); prev && !IsLineFeedNode(prev->GetLastNode())) from = prev;
        g_LayoutServices.RelayoutFrame(doc, from, pos.m_pLine, 2, 2, nullptr);
        PutCaretAt(op, record->m_anchor);
    }
    doc->SetModifiedFlag(TRUE);
    return 1;
}

int TLUndoManager::RedoTableInsert(TLUndoManager* manager, TLTalOp* op, TLUndoTableInsert* record) {
    if (!HasFrameUndoContext(op) || !IsComplete(record->m_anchor) || !record->m_nFrameId ||
        record->m_parked.empty())
        return 0;
    CTalDoc* doc = op->m_pDoc;
    if (record->m_bLineFeed && !ReinsertRecordedChars(manager, op, &record->m_lineFeed)) return 0;
    TLPosition pos;
    if (!record->m_anchor.Resolve(doc, &pos, FALSE) || !pos.IsValid()) return 0;
    ClearFrameSelection(op);
    // Each anchor goes in front of the one put back before it: the last part first. The frames keep
    // their flags, and then take their places in the anchored-frame list in text order.
    for (auto it = record->m_parked.rbegin(); it != record->m_parked.rend(); ++it) {
        const DWORD flags = it->frame->m_dwFlags;
        op->AttachFrameInline(pos.m_pLine, pos.m_nIndex, it->frame, TRUE);
        it->frame->m_dwFlags = flags;
    }
    for (TLParkedTableFrame& parked : record->m_parked) {
        PlaceInAnchoredList(doc, parked.frame, parked.prevId);
        parked.frame = nullptr;
    }
    record->m_parked.clear();
    TE::ResetAnchorCache(doc);
    // As the insertion did, the table's line starts at its anchor; else a table too tall for the
    // room left would take the text before it off the page with it.
    if (pos.m_nIndex > 0) g_LayoutServices.SplitLine(pos.m_pLine, pos.m_nIndex, nullptr, op->m_pCaret);
    g_LayoutServices.RelayoutFrame(doc, pos.m_pLine, pos.m_pLine, 1, 2, nullptr);
    PutCaretAt(op, record->m_anchor);
    doc->SetModifiedFlag(TRUE);
    return 1;
}
