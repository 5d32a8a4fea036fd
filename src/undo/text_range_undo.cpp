// Typing, string insertion, removal and replacement of characters: recorders and appliers.
#include "undo/text_range_undo.h"

#include <new>

#include "layout/frame_flow.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/text_primitives.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "platform/afx/wait_cursor.h"
#include "undo/table_cell_undo.h"

TLUndoTextRange::~TLUndoTextRange() {
    delete m_pRemoved;
}

TLUndoTextReplace::~TLUndoTextReplace() {
    delete m_pRemoved;
}

namespace {

TLParaFields FieldsOf(const TLLine* line) {
    return TLParaFields{line->m_nParaAtt, line->m_nStyleId, line->m_nNoteNumber};
}

void SetFields(TLLine* line, const TLParaFields& fields) {
    line->m_nParaAtt = fields.m_nParaAtt;
    line->m_nStyleId = fields.m_nStyleId;
    line->m_nNoteNumber = fields.m_nNoteNumber;
    line->SetFlag(LF_DIRTY, 1);
}

// The nodes [index, index + count) of the line were put back: each line feed among them ends its
// line again, and the paragraph behind it gets its kept fields back (the last one up to the line
// that ends its paragraph). The last line given fields, or the line itself.
TLLine* RestoreJoinedParas(TLLine* line, int index, int count, const std::vector<TLJoinedPara>& joined,
                           TLCaret* caret) {
    TLLine* last = line;
    size_t next = 0;
    TLLine* cur = line;
    // Walk the run line by line: a split moves the rest of the run to the head of a new line.
    int from = index;
    int left = count;
    while (cur && left > 0 && next < joined.size()) {
        const int n = cur->GetCharCount();
        int at = from;
        for (; at < n && left > 0; ++at, --left)
            if (IsLineFeedNode(cur->GetNodeAt(at))) break;
        if (at >= n || left <= 0) break;
        --left;
        // The paragraph the line feed ends gets its fields back too: an empty one gave them away.
        const TLJoinedPara& pair = joined[next++];
        SetFields(cur, pair.upper);
        TLLine* lower = at + 1 < n ? TE::SplitLine(cur, at + 1, nullptr, caret) : cur->NextInFlow();
        if (!lower) break;
        const TLParaFields& fields = pair.lower;
        SetFields(lower, fields);
        last = lower;
        if (left == 0 || next == joined.size()) {
            // The rest of the joined paragraph goes back with the last line feed's paragraph.
            for (TLLine* l = lower; l && !IsLineFeedNode(l->GetLastNode()); l = l->NextInFlow()) {
                TLLine* following = l->NextInFlow();
                if (!following) break;
                SetFields(following, fields);
                last = following;
            }
            break;
        }
        cur = lower;
        from = 0;
    }
    return last;
}

// The view is told of the change: caret placed (state 1), text laid out again from the line to
// stop, caret cell and attribute updated, caret shown and scrolled into view, document modified.
// With removed text the lines after it may go or move up: what they covered is drawn again, as
// after the Delete key.
void FinishApply(TLTalOp* op, CTalDoc* doc, TLCaret* caret, TLLine* line, TLLine* stop, int scrollMode,
                 bool removed) {
    g_LayoutServices.RelayoutFrame(doc, line, stop, 0, removed ? TLTalOp::RR_MOVED : 0, nullptr);
    caret->SyncTableCell();
    caret->LoadCurrentAtt();
    caret->Show();
    op->ScrollToCaret(caret->m_pLine, caret->m_nIndex, scrollMode);
    doc->SetModifiedFlag(TRUE);
}

// Where pos lies against the run of len from other (TLTextPos::Compare). Body text is one flow over
// all pages and resolves from its first line: a run that crosses into the next page's frame is still
// the same run, so the page and frame of body positions do not part them.
int CompareInFlow(TLTextPos pos, const TLTextPos& other, int len) {
    if (pos.m_nFrameKind == FRAME_BODY && other.m_nFrameKind == FRAME_BODY) {
        pos.m_nPage = other.m_nPage;
        pos.m_nFrameId = other.m_nFrameId;
        pos.m_nAnchoring = other.m_nAnchoring;
    }
    return pos.Compare(other, len);
}

BOOL TextRangeUndoIsComplete(const TLTextPos& pos) {
    return pos.m_nFrameKind != 0 && pos.m_nPage != 0 && pos.m_nFrameId != 0;
}

// A new entry for characters in the document: the run at pos of count nodes in frame.
BOOL AddRangeRecord(TLUndoManager* manager, int code, CTalDoc* doc, TLFrame* frame, const TLTextPos& pos,
                    int count) {
    TLUndoTextRange* record = new (std::nothrow) TLUndoTextRange;
    if (!record) return FALSE;
    record->m_cellSizes = CaptureCellFrameTableSizes(doc, frame, SIZES_CELL_ROWS);
    record->m_pos = pos;
    record->m_nCount = count;
    if (!manager->AddUndo(code, record)) {
        delete record;
        return FALSE;
    }
    return TRUE;
}

// The common start of an application: the view out of text editing, and the recorded place found
// again in the document; nullptr (nothing changed) when there is no caret or the place is gone.
TLCaret* BeginApply(TLTalOp* op, const TLTextPos& pos, TLPosition* at) {
    CTalDoc* doc = op->m_pDoc;
    op->SetFrameSelectMode(FALSE);
    TLCaret* caret = doc->m_pCaret.get();
    if (!caret || !pos.Resolve(doc, at, 0) || !at->m_pLine) return nullptr;
    return caret;
}

}  // namespace

void KeepJoinedParas(TLLine* line, int index, int count, std::vector<TLJoinedPara>* out) {
    for (int left = count; line && left > 0; line = line->NextInFlow(), index = 0) {
        const int n = line->GetCharCount();
        for (; index < n && left > 0; ++index, --left) {
            if (!IsLineFeedNode(line->GetNodeAt(index))) continue;
            TLLine* lower = index + 1 < n ? line : line->NextInFlow();
            out->push_back(TLJoinedPara{FieldsOf(line), FieldsOf(lower ? lower : line)});
        }
    }
}

namespace {

TLLine* ParaFirstLineByText(TLLine* line) {
    while (line) {
        TLLine* prev = line->PrevInFlow();
        if (!prev || IsLineFeedNode(prev->GetLastNode())) break;
        line = prev;
    }
    return line;
}

}  // namespace

TLParaFields ParaFieldsAt(TLLine* line) {
    TLLine* first = ParaFirstLineByText(line);
    return first ? FieldsOf(first) : TLParaFields{};
}

TLLine* GiveParaFields(TLLine* line, const TLParaFields& fields, TLLine** firstOut) {
    TLLine* last = line;
    TLLine* first = ParaFirstLineByText(line);
    if (firstOut) *firstOut = first;
    for (TLLine* l = first; l; l = l->NextInFlow()) {
        SetFields(l, fields);
        last = l;
        if (IsLineFeedNode(l->GetLastNode())) break;
    }
    return last;
}

void GiveJoinedLinesParaAtt(TLLine* line, WORD index) {
    if (!line) return;
    if (index < 2 && line->IsParaStart() && line->IsParaEnd()) return;
    for (TLLine* l = line; l && !IsLineFeedNode(l->GetLastNode()); l = l->NextInFlow()) {
        TLLine* following = l->NextInFlow();
        if (!following) break;
        following->m_nParaAtt = line->m_nParaAtt;
        following->SetFlag(LF_DIRTY, 1);
    }
}

BOOL TLUndoManager::RecordTyping(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index, WORD count) {
    if (m_nEnabled == 0 || !doc || !frame || !line) return FALSE;
    TLTextPos pos;
    if (!pos.SetFrom(doc, frame, line, index)) return FALSE;
    const TLUndoEntry* top = RunTop();
    if (top && top->code == UNDO_TYPING && top->record) {
        auto* record = static_cast<TLUndoTextRange*>(top->record);
        if (CompareInFlow(pos, record->m_pos, record->m_nCount) == 2) {
            record->m_nCount += count;
            NoteTopExtended();
            return TRUE;
        }
    }
    return AddRangeRecord(this, UNDO_TYPING, doc, frame, pos, count);
}

BOOL TLUndoManager::RecordInsertLines(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index,
                                      TLLineList* lines) {
    if (m_nEnabled == 0 || !doc || !frame || !line || !lines) return FALSE;
    int count = 0;
    for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) count += l->GetCharCount();
    if (count == 0) return FALSE;
    TLTextPos pos;
    if (!pos.SetFrom(doc, frame, line, index)) return FALSE;
    return AddRangeRecord(this, UNDO_INSERT_LINES, doc, frame, pos, count);
}

BOOL TLUndoManager::RecordRemoveChars(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index, WORD count,
                                      BOOL forward) {
    if (m_nEnabled == 0 || !doc || !frame || !line || index > line->GetCharCount()) return FALSE;
    if (count == 0) return FALSE;
    TLTextPos pos;
    if (!pos.SetFrom(doc, frame, line, index)) return FALSE;
    forward = forward ? TRUE : FALSE;

    const TLUndoEntry* top = RunTop();
    if (top && top->code == UNDO_REMOVE_CHARS && top->record) {
        auto* record = static_cast<TLUndoTextRange*>(top->record);
        const int how = record->m_pRemoved ? CompareInFlow(pos, record->m_pos, count) : 0;
        if (how == 1 && forward && record->m_bForward) {
            // Delete again at the same place: the nodes follow those already held.
            std::vector<TLJoinedPara> joined;
            KeepJoinedParas(line, index, count, &joined);
            if (!CutCharsFromLines(line, index, count, record->m_pRemoved)) return FALSE;
            record->m_joined.insert(record->m_joined.end(), joined.begin(), joined.end());
            record->m_nCount += count;
            NoteTopExtended();
            doc->SetModifiedFlag(TRUE);
            return TRUE;
        }
        if (how == 4 && !forward && !record->m_bForward) {
            // Backspace again: the nodes go in front, and the run starts earlier.
            std::vector<TLJoinedPara> joined;
            KeepJoinedParas(line, index, count, &joined);
            TLCharNodeArray cut;
            if (!CutCharsFromLines(line, index, count, &cut)) return FALSE;
            record->m_pRemoved->InsertAt(0, &cut);
            record->m_joined.insert(record->m_joined.begin(), joined.begin(), joined.end());
            record->m_pos.m_nOffset -= count;
            record->m_nCount += count;
            NoteTopExtended();
            doc->SetModifiedFlag(TRUE);
            return TRUE;
        }
    }

    TLUndoTextRange* record = new (std::nothrow) TLUndoTextRange;
    TLCharNodeArray* removed = new (std::nothrow) TLCharNodeArray;
    if (!record || !removed) {
        delete record;
        delete removed;
        return FALSE;
    }
    record->m_cellSizes = CaptureCellFrameTableSizes(doc, frame, SIZES_CELL_ROWS);
    KeepJoinedParas(line, index, count, &record->m_joined);
    if (!CutCharsFromLines(line, index, count, removed)) {
        delete record;
        delete removed;
        return FALSE;
    }
    record->m_pos = pos;
    record->m_bForward = forward;
    record->m_pRemoved = removed;
    record->m_nCount = count;
    if (!AddUndo(UNDO_REMOVE_CHARS, record)) {
        // The nodes are out of the document already; they go back where they were.
        line->EnsureNodes()->InsertAt(index, removed);
        line->SetFlag(LF_DIRTY, 1);
        delete record;
        return FALSE;
    }
    doc->SetModifiedFlag(TRUE);
    return TRUE;
}

TLUndoTextReplace* TLUndoManager::MakeReplaceTextRecord(CTalDoc* doc, TLLine* line, WORD index,
                                                        WORD removedCount) {
    if (!doc || !line) return nullptr;
    TLUndoTextReplace* record = new (std::nothrow) TLUndoTextReplace;
    if (!record) return nullptr;
    if (!record->m_pos.SetFrom(doc, line->GetFrame(), line, index)) {
        delete record;
        return nullptr;
    }
    record->m_nRemoved = removedCount;
    return record;
}

int TLUndoManager::CutRecordedChars(TLUndoManager*, TLTalOp* op, TLUndoTextRange* record) {
    if (!op || !op->m_pDoc || !record || !TextRangeUndoIsComplete(record->m_pos) || record->m_nCount <= 0)
        return 0;
    if (record->m_nCount > 0xFFFF) return 0;
    CTalDoc* doc = op->m_pDoc;
    CWaitCursor wait;
    TLKeptTableSizes sizes = CaptureRecordedTableSizes(op, record->m_cellSizes);
    TLPosition at;
    TLCaret* caret = BeginApply(op, record->m_pos, &at);
    if (!caret) return 0;
    TLLine* line = at.m_pLine;
    const WORD index = at.m_nIndex;
    TLCharNodeArray* removed = new (std::nothrow) TLCharNodeArray;
    if (!removed) return 0;
    std::vector<TLJoinedPara> joined;
    KeepJoinedParas(line, index, record->m_nCount, &joined);
    if (!CutCharsFromLines(line, index, WORD(record->m_nCount), removed)) {
        delete removed;
        return 0;
    }
    delete record->m_pRemoved;
    record->m_pRemoved = removed;
    record->m_joined.swap(joined);
    // Line feeds taken out join their paragraphs as a removal at the keyboard does.
    TLLine* stop = line;
    if (!record->m_joined.empty()) {
        GiveJoinedLinesParaAtt(line, index);
        // The keys joined the paragraphs one line feed at a time, each join after the layout of the
        // key before: the paragraph gets the fields it had then rather than those of one join.
        if (record->m_bJoinedFields) stop = GiveParaFields(line, record->m_joinedFields);
    }
    caret->SetPosition(line, index, CARET_SHOWN, FALSE, TRUE);
    FinishApply(op, doc, caret, line, stop, 2, true);
    RestoreRecordedTableSizes(op, &record->m_cellSizes, std::move(sizes));
    return 1;
}

int TLUndoManager::ReinsertRecordedChars(TLUndoManager*, TLTalOp* op, TLUndoTextRange* record) {
    if (!op || !op->m_pDoc || !record || !TextRangeUndoIsComplete(record->m_pos) || !record->m_pRemoved ||
        record->m_nCount <= 0)
        return 0;
    CTalDoc* doc = op->m_pDoc;
    CWaitCursor wait;
    TLKeptTableSizes sizes = CaptureRecordedTableSizes(op, record->m_cellSizes);
    TLPosition at;
    TLCaret* caret = BeginApply(op, record->m_pos, &at);
    if (!caret || !at.m_pLine->m_pNodes) return 0;
    TLLine* line = at.m_pLine;
    const WORD index = at.m_nIndex;
    const int count = int(record->m_pRemoved->GetSize());
    if (line->GetCharCount() + count > MAX_LINE_NODES) return 0;
    record->m_bJoinedFields = !record->m_joined.empty();
    if (record->m_bJoinedFields) record->m_joinedFields = ParaFieldsAt(line);
    line->m_pNodes->InsertAt(index, record->m_pRemoved);
    line->SetFlag(LF_DIRTY, 1);
    delete record->m_pRemoved;
    record->m_pRemoved = nullptr;
    caret->SetPosition(line, WORD(index + count), CARET_SHOWN, FALSE, TRUE);
    TLLine* stop = line;
    if (!record->m_joined.empty()) {
        stop = RestoreJoinedParas(line, index, count, record->m_joined, caret);
        record->m_joined.clear();
    }
    FinishApply(op, doc, caret, line, stop, 0, false);
    RestoreRecordedTableSizes(op, &record->m_cellSizes, std::move(sizes));
    return 1;
}

int TLUndoManager::SwapReplacedChars(TLUndoManager*, TLTalOp* op, TLUndoTextReplace* record) {
    if (!op || !op->m_pDoc || !record || !TextRangeUndoIsComplete(record->m_pos)) return 0;
    CTalDoc* doc = op->m_pDoc;
    CWaitCursor wait;
    TLPosition at;
    TLCaret* caret = BeginApply(op, record->m_pos, &at);
    if (!caret) return 0;
    TLLine* line = at.m_pLine;
    const WORD index = at.m_nIndex;
    // Everything is checked before the text changes: a swap either happens whole or not at all.
    const int held = record->m_pRemoved ? int(record->m_pRemoved->GetSize()) : 0;
    if (record->m_nRemoved < 0 || record->m_nInserted < 0 || held != record->m_nRemoved) return 0;
    if (record->m_nInserted > 0xFFFF) return 0;

    TLCharNodeArray* cut = nullptr;
    std::vector<TLJoinedPara> joined;
    if (record->m_nInserted > 0) {
        cut = new (std::nothrow) TLCharNodeArray;
        if (!cut) return 0;
        KeepJoinedParas(line, index, record->m_nInserted, &joined);
        if (!CutCharsFromLines(line, index, WORD(record->m_nInserted), cut)) {
            delete cut;
            return 0;
        }
        // Line feeds taken out join their paragraphs as a removal at the keyboard does, and as the
        // joined paragraph stood before they were put back.
        if (!joined.empty()) {
            GiveJoinedLinesParaAtt(line, index);
            if (record->m_bJoinedFields) GiveParaFields(line, record->m_joinedFields);
        }
    }
    const bool restoresJoins = held > 0 && !record->m_joined.empty();
    record->m_bJoinedFields = restoresJoins;
    if (restoresJoins) record->m_joinedFields = ParaFieldsAt(line);
    if (held > 0) {
        line->EnsureNodes()->InsertAt(index, record->m_pRemoved);
        line->SetFlag(LF_DIRTY, 1);
        delete record->m_pRemoved;
    }
    caret->SetPosition(line, WORD(index + held), CARET_SHOWN, FALSE, TRUE);
    // Line feeds put back part the paragraphs again, each with its own fields; the caret follows.
    TLLine* stop = line;
    if (restoresJoins) stop = RestoreJoinedParas(line, index, held, record->m_joined, caret);
    record->m_pRemoved = cut;
    record->m_joined.swap(joined);
    record->m_nRemoved = record->m_nInserted;
    record->m_nInserted = held;
    FinishApply(op, doc, caret, line, stop, 2, cut != nullptr);
    return 1;
}
