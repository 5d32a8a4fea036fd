// Blocks of text deleted, inserted and moved: the block cutter and the appliers.
#include "undo/text_block_undo.h"

#include <utility>
#include <vector>

#include "layout/frame_flow.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/settings/note_settings.h"
#include "tables/relayout.h"

TLUndoTextBlock::~TLUndoTextBlock() {
    delete m_pLines;
    delete m_pFootnoteLines;
    delete m_pEndnoteLines;
}

namespace {

bool TextBlockUndoIsComplete(const TLTextPos& pos) {
    return pos.m_nFrameKind && pos.m_nPage && pos.m_nFrameId;
}

bool IsLineFeed(const TLCharNode* node) {
    return node && node->kind == NODE_CHAR && WORD(node->value) == CODE_LINEEND;
}

bool ResolveAt(CTalDoc* doc, const TLTextPos& pos, TLPosition* out) {
    return pos.Resolve(doc, out, 1) && out->m_pLine;
}

// The frame anchors in [from, to) of the text, with those in the text of the frames they anchor.
void CollectAnchors(CTalDoc* doc, TLLine* line1, TLLine* line2, WORD index1, WORD index2,
                    TLCharNodeArray* out) {
    for (TLLine* line = line1; line; line = line->NextInFlow()) {
        const int from = line == line1 ? index1 : 0;
        const int to = line == line2 && index2 < line->GetCharCount() ? index2 : line->GetCharCount();
        for (int i = from; i < to; ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            out->Add(*node);
            if (TLFrame* frame = doc->FindAnchoredFrame(node->value))
                TLTalOp::CollectSpecialNodesInFrame(doc, frame, nullptr, nullptr, out);
        }
        if (line == line2) break;
    }
}

bool SameNode(const TLCharNode& a, const TLCharNode& b) {
    return a.kind == b.kind && a.flags == b.flags && a.value == b.value;
}

// Takes out of the lines, in text order, the nodes equal to the markers, keeping each one's offset
// in the lines left; the markers not found there (in the text of a frame anchored in the block)
// leave the array, the others are in text order after it.
void TakeMarkersOut(TLLineList* lines, TLCharNodeArray* markers, std::vector<DWORD>* offsets) {
    TLCharNodeArray wanted;
    wanted.Copy(*markers);
    markers->RemoveAll();
    offsets->clear();
    DWORD offset = 0;
    for (TLLine* line = lines->GetFirst(); line && wanted.GetSize(); line = lines->GetNext(line)) {
        for (int i = 0; i < line->GetCharCount() && wanted.GetSize();) {
            const TLCharNode node = *line->GetNodeAt(i);
            INT_PTR k = 0;
            while (k < wanted.GetSize() && !SameNode(wanted.GetAt(k), node)) ++k;
            if (k == wanted.GetSize()) {
                ++offset;
                ++i;
                continue;
            }
            wanted.RemoveAt(k);
            line->m_pNodes->RemoveAt(i);
            markers->Add(node);
            offsets->push_back(offset);
        }
    }
}

// Puts the markers back into the lines at their offsets (counted without them).
void PutMarkersIn(TLLineList* lines, const TLCharNodeArray& markers, const std::vector<DWORD>& offsets) {
    for (INT_PTR k = 0; k < markers.GetSize() && size_t(k) < offsets.size(); ++k) {
        DWORD at = offsets[size_t(k)] + DWORD(k);
        for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
            const DWORD count = DWORD(line->GetCharCount());
            if (at < count || !lines->GetNext(line)) {
                line->EnsureNodes()->InsertAt(INT_PTR(at < count ? at : count), markers.GetAt(k));
                break;
            }
            at -= count;
        }
    }
}

// Takes out the markers that stand in the text just before pos, as the cut left them; false, with
// nothing changed, when they are not all there. at is then where the first of them stood.
bool TakeMarkersBefore(const TLPosition& pos, const TLCharNodeArray& markers, TLPosition* at) {
    std::vector<TLPosition> places;
    TLLine* line = pos.m_pLine;
    int index = pos.m_nIndex;
    for (INT_PTR k = markers.GetSize() - 1; k >= 0; --k) {
        while (line && index == 0) {
            line = line->PrevInFlow();
            index = line ? line->GetCharCount() : 0;
        }
        if (!line || !SameNode(*line->GetNodeAt(--index), markers.GetAt(k))) return false;
        places.emplace_back(line, WORD(index));
    }
    *at = pos;
    for (const TLPosition& place : places) {  // from the last to the first
        place.m_pLine->m_pNodes->RemoveAt(place.m_nIndex);
        place.m_pLine->m_XPos.RemoveAll();
        place.m_pLine->SetFlag(LF_XPOSVALID, 0);
        place.m_pLine->SetFlag(LF_DIRTY, 1);
        *at = place;
    }
    return true;
}

// The notes of the kind whose references are among refs.
WORD CountReferences(const TLCharNodeArray& refs, BYTE kind) {
    WORD count = 0;
    for (INT_PTR i = 0; i < refs.GetSize(); ++i)
        if (refs.GetAt(i).kind == NODE_NOTE && refs.GetAt(i).flags == kind) ++count;
    return count;
}

// The notes a list of note lines holds (each note's lines carry its number).
WORD CountNotes(const TLLineList* lines) {
    WORD count = 0, last = 0;
    for (TLLine* line = lines ? lines->GetFirst() : nullptr; line; line = lines->GetNext(line)) {
        if (line->m_nNoteNumber && line->m_nNoteNumber != last) ++count;
        last = line->m_nNoteNumber;
    }
    return count;
}

// What a line of a kept block brings back of its paragraph.
struct ParaFields {
    TLLine* line;
    WORD paraAtt;
    WORD style;
    WORD note;
};

std::vector<ParaFields> KeepParaFields(TLLineList* lines) {
    std::vector<ParaFields> kept;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line))
        kept.push_back({line, line->m_nParaAtt, line->m_nStyleId, line->m_nNoteNumber});
    return kept;
}

// Inserts the lines at the caret and gives them back their own paragraph fields, which the
// insertion replaces by the caret line's; the lines after them up to their paragraph's end belong
// to the last line's paragraph and take its fields too. The first and last line touched, for the
// layout; false when the lines could not be inserted.
bool InsertOwnLines(TLTalOp* op, TLCaret* caret, TLLineList* lines, TLLine** first, TLLine** last) {
    const std::vector<ParaFields> kept = KeepParaFields(lines);
    TLLine* caretLine = caret->m_pLine;
    const bool several = kept.size() > 1;
    if (!op->InsertLineList(lines, FALSE, 0, 0)) return false;
    *first = caretLine;
    *last = caretLine;
    if (!several) return true;
    for (const ParaFields& f : kept) {
        f.line->m_nParaAtt = f.paraAtt;
        f.line->m_nStyleId = f.style;
        f.line->m_nNoteNumber = f.note;
    }
    const ParaFields& tail = kept.back();
    *last = tail.line;
    if (!tail.line->IsParaEnd()) {
        for (TLLine* line = tail.line->NextInFlow(); line; line = line->NextInFlow()) {
            line->m_nParaAtt = tail.paraAtt;
            line->m_nStyleId = tail.style;
            line->m_nNoteNumber = tail.note;
            *last = line;
            if (line->IsParaEnd()) break;
        }
    }
    if (kept.front().line->PrevInFlow() != caretLine) *first = kept.front().line;
    return true;
}

// The first endnote's paragraph attribute and the one the record keeps change places.
void ExchangeFirstEndnoteAtt(CTalDoc* doc, TLUndoTextBlock* record) {
    if (!record->m_bFirstEndnoteAtt) return;
    TLLine* first = FindNoteLine(doc, NOTE_KIND_ENDNOTE, 1);
    if (!first) return;
    std::swap(first->m_nParaAtt, record->m_nFirstEndnoteAtt);
    first->SetFlag(LF_DIRTY, 1);
}

// Relayout after the block went, then the caret's cell, attribute and view. The lines the block
// took with it and those that moved up are drawn away, as after the Delete key.
void TextBlockUndoFinish(CTalDoc* doc, TLTalOp* op, TLCaret* caret, TLLine* from, TLLine* to) {
    g_LayoutServices.RelayoutFrame(doc, from, to, CELL_FIT_REMOVED, TLTalOp::RR_MOVED, nullptr);
    caret->SyncTableCell();
    caret->LoadCurrentAtt();
    caret->Show();
    op->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 2);
    doc->SetModifiedFlag(TRUE);
}

// The kept block selected from start to end.
void SelectBlock(CTalDoc* doc, TLCaret* caret, const TLTextPos& start, const TLTextPos& end) {
    TLPosition a, b;
    caret->Hide();
    if (ResolveAt(doc, start, &a)) caret->SetAnchor(a.m_pLine, a.m_nIndex);
    if (ResolveAt(doc, end, &b)) caret->SetPosition(b.m_pLine, b.m_nIndex, CARET_SELECTION, FALSE, FALSE);
}

}  // namespace

BOOL TLUndoManager::CutTextBlock(CTalDoc* doc, TLLine* line1, TLLine* line2, WORD index1, WORD index2,
                                 TLUndoTextBlock* record) {
    if (!doc || !line1 || !line2 || !record) return FALSE;
    TLTextPos start, end;
    if (!start.SetFrom(doc, line1->GetFrame(), line1, index1) ||
        !end.SetFrom(doc, line2->GetFrame(), line2, index2))
        return FALSE;
    // Every frame anchored in the block must be there to be taken before any text moves.
    TLCharNodeArray inBlock;
    CollectAnchors(doc, line1, line2, index1, index2, &inBlock);
    if (!TLHeldFrames::CanTake(doc, &inBlock)) return FALSE;

    // The paragraph after a block that ends with a line feed joins the one the block starts in.
    const TLCharNode* lastNode = index2 > 0            ? line2->GetNodeAt(index2 - 1)
                                 : line2->PrevInFlow() ? line2->PrevInFlow()->GetLastNode()
                                                       : nullptr;
    TLLine* after = index2 < line2->GetCharCount() ? line2 : line2->NextInFlow();
    const bool paraAfter = IsLineFeed(lastNode) && after;
    const TLParaFields paraAfterFields =
        paraAfter ? TLParaFields{after->m_nParaAtt, after->m_nStyleId, after->m_nNoteNumber} : TLParaFields{};

    const TLParaFields paraStartFields = paraAfter ? ParaFieldsAt(line1) : TLParaFields{};

    TLLineList* lines = new TLLineList;
    if (!TLTalOp::CutTextRangeToLines(line1, line2, index1, index2, lines)) {
        delete lines;
        return FALSE;
    }
    TLCharNodeArray markers, notes, anchors;
    TLTalOp::CollectSpecialNodesInLines(doc, lines, &markers, &notes, &anchors);
    if (anchors.GetSize()) record->m_frames.Take(doc, &anchors);
    record->m_markerOffsets.clear();
    if (markers.GetSize()) {
        // The markers of bookmarks reaching outside stay in the text, before the block.
        record->m_bookmarks.Take(doc, &markers);
        TakeMarkersOut(lines, &markers, &record->m_markerOffsets);
        if (markers.GetSize()) {
            line1->EnsureNodes()->InsertAt(index1, &markers);
            line1->SetFlag(LF_DIRTY, 1);
            start.m_nOffset += DWORD(markers.GetSize());
        }
    }
    record->m_stayingMarkers.Copy(markers);
    TLLineList* footnotes = nullptr;
    TLLineList* endnotes = nullptr;
    DWORD noteValue = 0;
    record->m_nFootnotesInBlock = record->m_nEndnotesInBlock = 0;
    if (notes.GetSize()) {
        footnotes = new TLLineList;
        endnotes = new TLLineList;
        WORD firstFootnote = 0, firstEndnote = 0;
        TLTalOp::RemoveNoteLines(doc, &notes, &firstFootnote, &noteValue, &firstEndnote, footnotes, endnotes,
                                 &record->m_noteArea);
        const WORD footnotesOut = CountReferences(notes, NOTE_FOOTNOTE),
                   footnotesListed = CountNotes(footnotes);
        const WORD endnotesOut = CountReferences(notes, NOTE_ENDNOTE), endnotesListed = CountNotes(endnotes);
        if (footnotesOut > footnotesListed)
            record->m_nFootnotesInBlock = WORD(footnotesOut - footnotesListed);
        if (endnotesOut > endnotesListed) record->m_nEndnotesInBlock = WORD(endnotesOut - endnotesListed);
        TLLine* following = line1;
        WORD followingIndex = index1;
        if ((!line1->GetCharCount() || index1 >= line1->GetCharCount()) && line1->NextInFlow()) {
            following = line1->NextInFlow();
            followingIndex = 0;
        }
        TLCaret* caret = doc->m_pCaret.get();
        if (firstFootnote) {
            if (doc->GetFootnoteCount() < firstFootnote) {
                if (caret) caret->m_nPendingFootnote = WORD(firstFootnote - 1);
            } else {
                TLTalOp::RenumberFootnotesFrom(following, nullptr, followingIndex, firstFootnote, 0);
                for (TLLine* line = following; line; line = line->NextInFlow()) {
                    line->m_nY = 0;
                    line->SetFlag(LF_DIRTY, 1);
                    if (line->GetFlag(LF_FOOTNOTE)) break;
                }
            }
        }
        if (footnotes->IsEmpty()) {
            delete footnotes;
            footnotes = nullptr;
        }
        if (firstEndnote) {
            if (firstEndnote <= doc->GetEndnoteCount())
                TLTalOp::RenumberEndnotesFrom(following, nullptr, followingIndex, firstEndnote);
            if (caret) caret->m_nPendingEndnote = WORD(firstEndnote - 1);
        }
        if (endnotes->IsEmpty()) {
            delete endnotes;
            endnotes = nullptr;
        }
    }
    record->m_start = start;
    record->m_end = end;
    record->m_bParaAfter = paraAfter;
    record->m_paraAfter = paraAfterFields;
    record->m_paraStart = paraStartFields;
    record->m_nNoteValue = noteValue;
    delete record->m_pLines;
    record->m_pLines = lines;
    delete record->m_pFootnoteLines;
    record->m_pFootnoteLines = footnotes;
    delete record->m_pEndnoteLines;
    record->m_pEndnoteLines = endnotes;
    return TRUE;
}

int TLUndoManager::ReinsertTextBlock(TLUndoManager*, TLTalOp* op, TLUndoTextBlock* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!doc || !record || !TextBlockUndoIsComplete(record->m_start) ||
        !TextBlockUndoIsComplete(record->m_end) || !record->m_pLines || record->m_pLines->IsEmpty())
        return 0;
    op->SetFrameSelectMode(FALSE);
    TLCaret* caret = doc->m_pCaret.get();
    TLPosition at;
    if (!caret || !ResolveAt(doc, record->m_start, &at)) return 0;
    if (const INT_PTR staying = record->m_stayingMarkers.GetSize()) {
        // The markers the cut left before the block go back into it.
        TLPosition before;
        if (!TakeMarkersBefore(at, record->m_stayingMarkers, &before)) return 0;
        at = before;
        record->m_start.m_nOffset -= DWORD(staying);
        PutMarkersIn(record->m_pLines, record->m_stayingMarkers, record->m_markerOffsets);
        record->m_stayingMarkers.RemoveAll();
        record->m_markerOffsets.clear();
    }
    caret->SetPosition(at.m_pLine, at.m_nIndex, CARET_SHOWN, FALSE, FALSE);

    const bool footnotesBack = record->m_pFootnoteLines != nullptr;
    if (TLLineList* footnotes = record->m_pFootnoteLines) {
        record->m_pFootnoteLines = nullptr;
        TLTalOp::PutBackNoteLines(doc, NOTE_KIND_FOOTNOTE, footnotes, at.m_pLine, &record->m_noteArea);
        delete footnotes;
    }
    if (TLLineList* endnotes = record->m_pEndnoteLines) {
        record->m_pEndnoteLines = nullptr;
        TLTalOp::PutBackNoteLines(doc, NOTE_KIND_ENDNOTE, endnotes, at.m_pLine);
        delete endnotes;
        ExchangeFirstEndnoteAtt(doc, record);
    }
    record->m_bookmarks.PutBack(doc);
    record->m_frames.PutBack(doc);
    record->m_nNoteValue = 0;
    if (TLTypesetInfo* info = doc->m_pTypesetInfo.get()) {
        for (const auto& [settings, inBlock] :
             {std::pair{info->m_pFootnote.get(), &record->m_nFootnotesInBlock},
              std::pair{info->m_pEndnote.get(), &record->m_nEndnotesInBlock}}) {
            if (settings) settings->m_wCount = WORD(settings->m_wCount + *inBlock);
            *inBlock = 0;
        }
    }

    TLLineList* lines = record->m_pLines;
    record->m_pLines = nullptr;
    TLLine* first = nullptr;
    TLLine* last = nullptr;
    const bool oneLine = lines->GetFirst() && !lines->GetNext(lines->GetFirst());
    const bool inserted = InsertOwnLines(op, caret, lines, &first, &last);
    delete lines;
    if (!inserted) return 0;
    TLLine* relayoutFrom = first;
    if (record->m_bParaAfter && oneLine) {
        // The paragraph the block starts in, up to the block's line feed, is as it was.
        TLLine* paraFirst = nullptr;
        TLLine* end = GiveParaFields(at.m_pLine, record->m_paraStart, &paraFirst);
        if (!end->LeadsTo(last)) last = end;
        if (paraFirst && paraFirst->LeadsTo(first)) relayoutFrom = paraFirst;
    }
    if (record->m_bParaAfter && caret->m_pLine) {
        // The paragraph after the block, which starts at the caret behind it, is its own again with
        // its own fields.
        TLLine* line = caret->m_pLine;
        const WORD index = caret->m_nIndex;
        if (index >= line->GetCharCount())
            line = line->NextInFlow();
        else if (index > 0)
            line = TE::SplitLine(line, index, nullptr, caret);
        for (; line; line = line->NextInFlow()) {
            line->m_nParaAtt = record->m_paraAfter.m_nParaAtt;
            line->m_nStyleId = record->m_paraAfter.m_nStyleId;
            line->m_nNoteNumber = record->m_paraAfter.m_nNoteNumber;
            line->SetFlag(LF_DIRTY, 1);
            last = line;
            if (IsLineFeed(line->GetLastNode())) break;
        }
    }
    // The lines the references went into are known to hold them (the renumbering and the search
    // for a note's place look only at lines that are).
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        UpdateNoteFlags(line);
        if (line == last) break;
    }
    // The notes that made room took their new numbers; their numbers on the page follow here.
    if (footnotesBack) TLTalOp::RenumberFootnotesFrom(first, nullptr, 0, 0, 0);
    // Laid out as the keys that took the block out laid it out: a cell's row grows back with it.
    g_LayoutServices.RelayoutFrame(doc, relayoutFrom, last, CELL_FIT_INSERTED, 0, nullptr);
    SelectBlock(doc, caret, record->m_start, record->m_end);
    doc->SetModifiedFlag(TRUE);
    return 1;
}

namespace {

// Redo of a deletion and undo of an insertion: the block goes into the record. The caret's place is
// left to the caller.
bool CutRecordedBlock(TLTalOp* op, TLUndoTextBlock* record, TLCaret** caretOut, TLPosition* startOut) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    if (!caret || !TextBlockUndoIsComplete(record->m_start) || !TextBlockUndoIsComplete(record->m_end))
        return false;
    TLPosition start, end;
    if (!ResolveAt(doc, record->m_start, &start) || !ResolveAt(doc, record->m_end, &end)) return false;
    op->SetFrameSelectMode(FALSE);
    // The caret may stand in a line the cut takes away.
    caret->SetPosition(start.m_pLine, start.m_nIndex, CARET_SHOWN, FALSE, FALSE);
    if (!TLUndoManager::CutTextBlock(doc, start.m_pLine, end.m_pLine, start.m_nIndex, end.m_nIndex, record))
        return false;
    *caretOut = caret;
    *startOut = start;
    return true;
}

}  // namespace

int TLUndoManager::RedoDeleteBlock(TLUndoManager*, TLTalOp* op, TLUndoTextBlock* record) {
    TLCaret* caret = nullptr;
    TLPosition start;
    if (!record || !CutRecordedBlock(op, record, &caret, &start)) return 0;
    TLLine* next = start.m_pLine->NextInFlow();
    caret->SetPosition(start.m_pLine, start.m_nIndex, CARET_SHOWN, FALSE, TRUE);
    TextBlockUndoFinish(op->m_pDoc, op, caret, start.m_pLine, next ? next : start.m_pLine);
    return 1;
}

int TLUndoManager::UndoInsertBlock(TLUndoManager*, TLTalOp* op, TLUndoTextBlock* record) {
    TLCaret* caret = nullptr;
    TLPosition start;
    if (!record || !CutRecordedBlock(op, record, &caret, &start)) return 0;
    ExchangeFirstEndnoteAtt(op->m_pDoc, record);
    TLLine* line = start.m_pLine;
    WORD index = start.m_nIndex;
    if (!line->GetCharCount() && !TLLine::GetNextNonEmptyLine(line)) {
        // Nothing left from here on: the caret goes onto the last character before.
        line = TLLine::GetPrevNonEmptyLine(line);
        if (!line) return 0;
        const int count = line->GetCharCount();
        index = WORD(count > 0 ? count - 1 : 0);
    }
    TLLine* next = start.m_pLine->NextInFlow();
    caret->SetPosition(line, index, CARET_SHOWN, FALSE, TRUE);
    TextBlockUndoFinish(op->m_pDoc, op, caret, start.m_pLine, next ? next : start.m_pLine);
    return 1;
}

// A moved block (or inline frame) goes back by the drop that moved it, which refills the record so
// that the next application moves it again.
int TLUndoManager::MoveTextBack(TLUndoManager*, TLTalOp* op, TLUndoTextMove* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    if (!caret || !record || !TextBlockUndoIsComplete(record->m_blockStart) ||
        !TextBlockUndoIsComplete(record->m_blockEnd) || !TextBlockUndoIsComplete(record->m_origin))
        return 0;
    TLPosition start, end, origin;
    if (!ResolveAt(doc, record->m_blockStart, &start) || !ResolveAt(doc, record->m_blockEnd, &end) ||
        !ResolveAt(doc, record->m_origin, &origin))
        return 0;
    const BOOL text = record->m_nKind == 2;
    op->SetFrameSelectMode(FALSE);
    if (text) {
        caret->SetAnchor(start.m_pLine, start.m_nIndex);
        caret->SetPosition(end.m_pLine, end.m_nIndex, CARET_SELECTION, FALSE, FALSE);
    } else if (!op->SelectInlineFrameAt(start.m_pLine, start.m_nIndex)) {
        return 0;
    }
    TLTalOp::SetDropPosition(origin.m_pLine, origin.m_nIndex);
    UINT keyFlags = 0;
    return op->DropText(nullptr, &keyFlags, text, record) ? 1 : 0;
}
