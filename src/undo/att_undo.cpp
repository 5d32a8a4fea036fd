// Character and paragraph attribute changes: the builders and the swapping applier.
#include "undo/att_undo.h"

#include <memory>
#include <utility>
#include <vector>

#include "layout/invalidate.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/text_primitives.h"
#include "model/document/char_class.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/format/text_att_array.h"
#include "platform/afx/wait_cursor.h"

namespace {

// A kept position names its frame well enough to be found again. Body and note text is found from
// the start of its flow, so only the other frames need their id (column frames have none).
bool AttUndoIsComplete(const TLTextPos& pos) {
    if (!pos.m_nFrameKind || !pos.m_nPage) return false;
    return pos.m_nFrameKind == FRAME_BODY || pos.m_nFrameKind == FRAME_FOOTNOTE || pos.m_nFrameId != 0;
}

// Both ends of a new record from the lines and indices; false when a position is invalid.
bool SetRange(CTalDoc* doc, TLLine* startLine, TLLine* endLine, WORD startIndex, WORD endIndex,
              TLTextPos* start, TLTextPos* end, TLPosition* startPos, TLPosition* endPos) {
    if (!doc || !startLine || !endLine) return false;
    *startPos = TLPosition(startLine, startIndex);
    *endPos = TLPosition(endLine, endIndex);
    if (!startPos->IsValid() || !endPos->IsValid()) return false;
    return start->SetFrom(doc, startLine->GetFrame(), startLine, startIndex) &&
           end->SetFrom(doc, endLine->GetFrame(), endLine, endIndex);
}

// The live positions of a kept range; false when one no longer resolves.
bool ResolveRange(CTalDoc* doc, const TLTextPos& start, const TLTextPos& end, TLPosition* startPos,
                  TLPosition* endPos) {
    return start.Resolve(doc, startPos, 0) && end.Resolve(doc, endPos, 0) && startPos->IsValid() &&
           endPos->IsValid();
}

// The end of an application: the range selected again (the caret alone for an empty one), laid out
// again, the caret shown.
void SelectAndRelayout(TLTalOp* op, TLCaret* caret, const TLPosition& start, const TLPosition& end) {
    op->SetFrameSelectMode(FALSE);
    if (start.m_pLine != end.m_pLine || start.m_nIndex != end.m_nIndex) {
        caret->SetAnchor(start.m_pLine, start.m_nIndex);
        caret->SetPosition(end.m_pLine, end.m_nIndex, CARET_SELECTION, TRUE, FALSE);
    } else {
        caret->SetPosition(start.m_pLine, start.m_nIndex, CARET_SHOWN, TRUE, FALSE);
    }
    g_LayoutServices.RelayoutFrame(op->m_pDoc, start.m_pLine, start.m_pLine, 0, 0, nullptr);
    caret->SyncTableCell();
    if (caret->m_nState == CARET_SHOWN) caret->Show();
}

TLCaret* GetCaret(TLTalOp* op) {
    return op && op->m_pDoc ? op->m_pCaret : nullptr;
}

}  // namespace

TLUndoCharAtt* TLUndoManager::MakeCharAttRecord(CTalDoc* doc, TLLine* startLine, TLLine* endLine,
                                                WORD startIndex, WORD endIndex) {
    CWaitCursor wait;
    TLUndoCharAtt* record = new TLUndoCharAtt;
    TLPosition start, end;
    if (!SetRange(doc, startLine, endLine, startIndex, endIndex, &record->m_start, &record->m_end, &start,
                  &end) ||
        !SaveCharAttIndices(start, end, &record->m_indices, 0)) {
        delete record;
        return nullptr;
    }
    return record;
}

TLUndoParaAtt* TLUndoManager::MakeParaAttRecord(CTalDoc* doc, TLLine* startLine, TLLine* endLine,
                                                WORD startIndex, WORD endIndex) {
    CWaitCursor wait;
    TLUndoParaAtt* record = new TLUndoParaAtt;
    TLPosition start, end;
    if (!SetRange(doc, startLine, endLine, startIndex, endIndex, &record->m_start, &record->m_end, &start,
                  &end) ||
        !SaveParaAttIndices(start, end, &record->m_indices, FALSE)) {
        delete record;
        return nullptr;
    }
    return record;
}

TLUndoParaAtt* TLUndoManager::MakeParaLevelRecord(CTalDoc* doc, TLLine* firstLine, TLLine* lastLine) {
    if (!lastLine) return nullptr;
    const int count = lastLine->GetCharCount();
    TLUndoParaAtt* record = MakeParaAttRecord(doc, firstLine, lastLine, 0, WORD(count > 0 ? count - 1 : 0));
    if (record &&
        !SaveParaLevels(TLPosition(firstLine, 0), TLPosition(lastLine, 0), &record->m_levels, FALSE)) {
        delete record;
        return nullptr;
    }
    return record;
}

TLUndoRecord* TLUndoManager::MakeFramesCharAttRecord(CTalDoc* doc, const std::vector<TLFrame*>& frames) {
    auto record = std::make_unique<TLUndoFramesCharAtt>();
    for (TLFrame* frame : frames) {
        TLLine* first = frame && frame->GetLineList() ? frame->GetFirstLine() : nullptr;
        TLLine* last = first ? frame->GetLastLine() : nullptr;
        if (!last) continue;
        std::unique_ptr<TLUndoCharAtt> kept(
            MakeCharAttRecord(doc, first, last, 0, WORD(last->GetCharCount())));
        if (!kept || !AttUndoIsComplete(kept->m_start) || !AttUndoIsComplete(kept->m_end)) return nullptr;
        record->m_frames.push_back(std::move(kept));
    }
    return record.release();
}

int TLUndoManager::SwapFramesCharAtts(TLUndoManager*, TLTalOp* op, TLUndoFramesCharAtt* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!record || !doc) return 0;
    CWaitCursor wait;
    // Every frame is found with as many characters as were kept before any is written.
    std::vector<std::pair<TLPosition, TLPosition>> ranges;
    std::vector<CWordArray> current(record->m_frames.size());
    for (size_t i = 0; i < record->m_frames.size(); ++i) {
        const TLUndoCharAtt& kept = *record->m_frames[i];
        TLPosition start, end;
        if (!ResolveRange(doc, kept.m_start, kept.m_end, &start, &end) ||
            !SaveCharAttIndices(start, end, &current[i], 0) ||
            current[i].GetSize() != kept.m_indices.GetSize())
            return 0;
        ranges.emplace_back(start, end);
    }
    std::vector<TLFrame*> frames;
    for (size_t i = 0; i < ranges.size(); ++i) {
        TLUndoCharAtt& kept = *record->m_frames[i];
        if (!SaveCharAttIndices(ranges[i].first, ranges[i].second, &kept.m_indices, 1)) return 0;
        kept.m_indices.Copy(current[i]);
        TLFrame* frame = ranges[i].first.m_pLine->GetFrame();
        if (frame) frames.push_back(frame);
    }
    for (TLFrame* frame : frames) TLLayout::InvalidateFrame(doc, frame);
    TE::RefitTextFrames(doc, frames, true);
    for (TLFrame* frame : frames) TLLayout::InvalidateFrame(doc, frame);
    return 1;
}

TLUndoRecord* TLUndoManager::MakeDefaultCharAttRecord(CTalDoc* doc) {
    if (!doc || !doc->m_pTextAttArray) return nullptr;
    auto* record = new TLUndoDefaultCharAtt;
    record->m_att = doc->m_pTextAttArray->m_attDefault;
    return record;
}

int TLUndoManager::SwapDefaultCharAtt(TLUndoManager*, TLTalOp* op, TLUndoDefaultCharAtt* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!record || !doc || !doc->m_pTextAttArray) return 0;
    std::swap(record->m_att, doc->m_pTextAttArray->m_attDefault);
    return 1;
}

int TLUndoManager::SwapCharAtts(TLUndoManager*, TLTalOp* op, TLUndoCharAtt* record) {
    TLCaret* caret = GetCaret(op);
    if (!record || !caret || !AttUndoIsComplete(record->m_start) || !AttUndoIsComplete(record->m_end))
        return 0;
    CWaitCursor wait;
    TLPosition start, end;
    if (!ResolveRange(op->m_pDoc, record->m_start, record->m_end, &start, &end)) return 0;

    // An empty range changed no character: only the line feed and the caret are left to do. When the
    // range holds another number of nodes than was kept, the text changed unrecorded: nothing is
    // written.
    if (!record->m_indices.IsEmpty()) {
        CWordArray current;
        if (!SaveCharAttIndices(start, end, &current, 0) ||
            current.GetSize() != record->m_indices.GetSize() ||
            !SaveCharAttIndices(start, end, &record->m_indices, 1))
            return 0;
        record->m_indices.Copy(current);
    }
    if (record->m_bParaEnd) {
        // A line feed alone on its paragraph's last line follows a kept end that resolves to the
        // end of the line before: the node after the position is the one, across the line end.
        TLCharNode* node = end.GetAdjacentNode(0);
        if (node && node->GetCode() == CODE_LINEEND && IsTextCharNode(node)) {
            const WORD kept = record->m_nParaEndIndex;
            record->m_nParaEndIndex = node->attr;
            node->attr = kept;
        } else {
            record->m_bParaEnd = FALSE;
        }
    }
    SelectAndRelayout(op, caret, start, end);
    return 1;
}

int TLUndoManager::SwapParaAtts(TLUndoManager*, TLTalOp* op, TLUndoParaAtt* record) {
    TLCaret* caret = GetCaret(op);
    if (!record || !caret || !AttUndoIsComplete(record->m_start) || !AttUndoIsComplete(record->m_end) ||
        record->m_indices.IsEmpty())
        return 0;
    CWaitCursor wait;
    TLPosition start, end;
    if (!ResolveRange(op->m_pDoc, record->m_start, record->m_end, &start, &end)) return 0;

    // Another number of paragraphs than was kept: the text changed unrecorded, nothing is written.
    CWordArray current, levels;
    if (!SaveParaAttIndices(start, end, &current, FALSE) || current.GetSize() != record->m_indices.GetSize())
        return 0;
    if (!record->m_levels.IsEmpty() &&
        (!SaveParaLevels(start, end, &levels, FALSE) || levels.GetSize() != record->m_levels.GetSize() ||
         !SaveParaLevels(start, end, &record->m_levels, TRUE)))
        return 0;
    if (!SaveParaAttIndices(start, end, &record->m_indices, TRUE)) return 0;
    record->m_indices.Copy(current);
    if (!record->m_levels.IsEmpty()) record->m_levels.Copy(levels);
    SelectAndRelayout(op, caret, start, end);
    return 1;
}
