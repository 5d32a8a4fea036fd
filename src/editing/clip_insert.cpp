// Inserting a clip's text at a place of a document: a stream selection is spliced into the text, a
// column selection goes line by line into the lines from the place on, below its x. Pasting and
// dropping both use it.
#include "editing/clip_insert.h"

#include "editing/relayout_frame.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "platform/win/scoped_override.h"
#include "undo/undo_manager.h"

namespace {

// Undo of a line added whole. A place after the last paragraph end of a flow cannot be named, so
// the line is recorded as the paragraph end before it and its text without its own end: taking that
// out leaves the text as it was, line ends alike.
void ClipInsertNewLineRecord(CTalDoc* doc, TLLine* line) {
    TLLine* prev = line->PrevInFlow();
    const TLCharNode* prevEnd = prev ? prev->GetLastNode() : nullptr;
    const TLCharNode* end = line->GetLastNode();
    const bool ends = prevEnd && prevEnd->kind == NODE_CHAR && prevEnd->GetCode() == CODE_LINEEND && end &&
                      end->kind == NODE_CHAR && end->GetCode() == CODE_LINEEND;
    if (ends)
        RecordInsertedClipText(doc, prev, WORD(prev->GetCharCount() - 1), line,
                               WORD(line->GetCharCount() - 1));
    else
        RecordInsertedClipText(doc, line, 0, line, WORD(line->GetCharCount()));
}

// The note references among nodes [from, to) of the line, by kind.
int ClipInsertCountNoteRefs(const TLLine* line, int from, int to, BYTE kind) {
    int count = 0;
    for (int i = from; i < to; ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (node && node->kind == NODE_NOTE && (node->flags & kind)) ++count;
    }
    return count;
}

// The notes referred to by the nodes just inserted at [from, to) of the line join the document's
// and the notes after them are numbered on.
void ClipInsertMergeNotes(TLClipData* copy, TLLine* line, int from, int to) {
    if (const int count = ClipInsertCountNoteRefs(line, from, to, NOTE_FOOTNOTE)) {
        WORD pageNumber = 1;
        const int number = TLTalOp::FindPrevFootnoteNumber(line, from, &pageNumber, nullptr);
        TLTalOp::MergePastedFootnotes(line, number, count, copy->m_pFootnoteLines);
        TLTalOp::RenumberFootnotesFrom(line, nullptr, from, number, pageNumber);
    }
    if (const int count = ClipInsertCountNoteRefs(line, from, to, NOTE_ENDNOTE)) {
        const int number = TLTalOp::FindPrevEndnoteNumber(line, from, nullptr);
        TLTalOp::MergePastedEndnotes(line, number, count, copy->m_pEndnoteLines);
        TLTalOp::RenumberEndnotesFrom(line, nullptr, from, number);
    }
}

// The index clamped before the line's paragraph end.
WORD ClipInsertIndex(const TLLine* line, WORD index) {
    const int count = line->GetCharCount();
    const TLCharNode* end = line->GetLastNode();
    const int limit = end && end->kind == NODE_CHAR && end->GetCode() == CODE_LINEEND ? count - 1 : count;
    return WORD(index < limit ? index : limit);
}

// The first endnote line of the flow after the line, or null.
TLLine* ClipInsertFirstNoteLine(TLLine* line) {
    for (TLLine* l = line; l; l = l->NextInFlow())
        if (l->m_nNoteNumber) return l;
    return nullptr;
}

}  // namespace

// Undo of the text inserted between two places.
void RecordInsertedClipText(CTalDoc* doc, TLLine* fromLine, WORD fromIndex, TLLine* toLine, WORD toIndex) {
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (!manager) return;
    TLTextPos start;
    TLTextPos end;
    const bool made = start.SetFrom(doc, fromLine->GetFrame(), fromLine, fromIndex) &&
                      end.SetFrom(doc, toLine->GetFrame(), toLine, toIndex);
    manager->RecordInsertedBlock(made ? &start : nullptr, made ? &end : nullptr);
}

// The copy's text and notes translated into the document; the frames anchored in the text join
// the document's.
void RemapClipText(const TLClipTarget& at, TLClipData* copy) {
    copy->m_pLines->m_pOwnerFrame = at.line->GetFrame();
    copy->m_nCopyMode = CLIP_MODE_COPY;
    copy->m_bMainText = at.body;
    TLFrame* cursor = copy->m_pAnchoredFrames ? copy->m_pAnchoredFrames->GetFirst() : nullptr;
    cursor = copy->RemapText(at.doc, copy->m_pLines, cursor);
    if (at.body) {
        copy->m_bMainText = 0;
        cursor = copy->RemapText(at.doc, copy->m_pFootnoteLines, cursor);
        copy->RemapText(at.doc, copy->m_pEndnoteLines, cursor);
    }
    copy->m_pLines->m_pOwnerFrame = nullptr;
    if (copy->m_pAnchoredFrames && at.doc->m_pAnchoredFrames)
        at.doc->m_pAnchoredFrames->AppendList(copy->m_pAnchoredFrames);
}

// A stream: the lines spliced in at the place, the notes numbered in. The last pasted line.
TLLine* InsertClipStream(const TLClipTarget& at, TLClipData* copy, TLCaret* caret) {
    TLLineList* lines = copy->m_pLines;
    int firstEndnote = 0;
    DWORD firstFootnote = 0;
    if (at.body) {
        firstEndnote = TLTalOp::RenumberPastedEndnotes(at.line, at.index, copy->m_pEndnoteLines);
        firstFootnote = TLTalOp::RenumberPastedFootnotes(at.line, at.index, copy->m_pFootnoteLines);
    }
    TLLine* first = lines->GetFirst();
    TLLine* last = lines->GetLast();
    // The copies keep the places of the lines they were copied from: here they are laid out from
    // scratch, as lines that changed frames are (a place of 0 with the dirty mark). A kept place
    // could pass for one the layout left unchanged and end it in the middle of the paste.
    for (TLLine* l = first; l; l = lines->GetNext(l)) {
        l->m_nNoteNumber = at.line->m_nNoteNumber;
        l->m_nY = 0;
        l->SetFlag(LF_DIRTY, 1);
    }
    at.line->m_pOwner->InsertListAt(at.line, at.index, lines);
    caret->SetPosition(last, WORD(last->GetCharCount()), CARET_SHOWN, FALSE, FALSE);
    TLTalOp::SpreadParaAttAfterPaste(copy, first, last);
    if (firstEndnote) TLTalOp::RenumberEndnotesFrom(first, nullptr, 0, firstEndnote);
    if (firstFootnote)
        TLTalOp::RenumberFootnotesFrom(first, nullptr, 0, int(firstFootnote & 0xFFFF),
                                       int(firstFootnote >> 16));
    return last;
}

// A column: each copied line goes into the next line of the flow at the x of the place; the lines
// left over when the text (or, in body text, the body before the endnotes) runs out follow as
// lines of their own. The last line changed.
TLLine* InsertClipColumn(const TLClipTarget& at, TLClipData* copy, TLCaret* caret) {
    CTalDoc* doc = at.doc;
    TLLineList* lines = copy->m_pLines;
    const int x = TLLine::GetCharX(doc, at.line, at.index);
    TLLine* dest = at.line;
    TLLine* lastChanged = at.line;
    bool firstLine = true;
    while (TLLine* src = lines->GetFirst()) {
        if (!dest || (at.body && dest->m_nNoteNumber)) break;
        TLCharNodeArray* nodes = src->EnsureNodes();
        const TLCharNode* end = src->GetLastNode();
        if (end && end->kind == NODE_CHAR && end->GetCode() == CODE_LINEEND)
            nodes->RemoveAt(nodes->GetSize() - 1);
        src->m_nNoteNumber = dest->m_nNoteNumber;
        const WORD index = ClipInsertIndex(dest, firstLine ? at.index : caret->GetIndexAtX(dest, x));
        const int count = int(nodes->GetSize());
        dest->EnsureNodes()->InsertAt(index, nodes);
        for (WORD flag :
             {LF_ANCHOR, LF_MARKER, LF_FOOTNOTE, LF_ENDNOTE, LF_FIELD, LF_NOTEMARK2, LF_NOTEMARK8})
            if (src->GetFlag(flag)) dest->SetFlag(flag, 1);
        dest->SetFlag(LF_DIRTY, 1);
        dest->SetFlag(LF_XPOSVALID, 0);
        src->Delete();
        if (at.body) ClipInsertMergeNotes(copy, dest, index, index + count);
        if (at.record && count) RecordInsertedClipText(doc, dest, index, dest, WORD(index + count));
        lastChanged = dest;
        dest = dest->NextInFlow();
        firstLine = false;
    }
    TLLine* before = at.body ? ClipInsertFirstNoteLine(at.line) : nullptr;
    TLLine* after = before ? before->PrevInFlow() : TLLine::GetLastLineOfFlow(at.line);
    if (!lines->IsEmpty() && after) {
        // Whole lines of their own, numbered as the line they follow.
        TLLine* first = lines->GetFirst();
        TLLine* last = lines->GetLast();
        for (TLLine* l = first; l; l = lines->GetNext(l)) {
            l->m_nNoteNumber = after->m_nNoteNumber;
            l->m_nY = 0;
            l->SetFlag(LF_DIRTY, 1);
        }
        if (before)
            before->m_pOwner->MoveListBefore(before, lines);
        else
            after->m_pOwner->MoveListAfter(after, lines);
        for (TLLine* l = first;; l = l->NextInFlow()) {
            // Each one a paragraph of its own when the line before it ends one.
            const TLLine* prev = l->PrevInFlow();
            l->SetFlag(LF_PARAPOS, BYTE((!prev || prev->IsParaEnd() ? 1 : 0) | (l->IsParaEnd() ? 2 : 0)));
            if (at.body) ClipInsertMergeNotes(copy, l, 0, l->GetCharCount());
            if (at.record) ClipInsertNewLineRecord(doc, l);
            if (l == last) break;
        }
        lastChanged = last;
    }
    caret->SetPosition(at.line, at.index, CARET_SHOWN, FALSE, FALSE);
    if (at.body) {
        // The endnotes follow the body text: all of them are laid out again at once.
        if (TLLine* notes = ClipInsertFirstNoteLine(at.line)) {
            const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
            RelayoutFrame(doc, notes, TLLine::GetLastLineOfFlow(notes), 0, 0, nullptr);
        }
    }
    return lastChanged;
}
