// Pasted notes: note lines copied with their references, numbered 1 to k in the copy, join the
// notes of the document where the paste lands.
#include "editing/note_store.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"
#include "model/settings/note_settings.h"

namespace {

// Every pasted line's number moves by delta, its marks with it.
void ShiftPasted(TLLineList* lines, BYTE kind, int delta) {
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        line->SetFlag(LF_DIRTY, 1);
        if (!delta || !line->m_nNoteNumber) continue;
        line->m_nNoteNumber = WORD(line->m_nNoteNumber + delta);
        NumberNoteMarks(line, kind, line->m_nNoteNumber);
    }
}

// The number of notes in a pasted list numbered from 1.
int PastedCount(TLLineList* lines) {
    return lines && !lines->IsEmpty() ? lines->GetLast()->m_nNoteNumber : 0;
}

// The lines of the first count notes move to taken; the rest are numbered from 1 again.
void TakeFirstNotes(TLLineList* lines, BYTE kind, int count, TLLineList* taken) {
    while (TLLine* line = lines->GetFirst()) {
        if (line->m_nNoteNumber > count) break;
        lines->Remove(line);
        taken->AddTail(line);
    }
    ShiftPasted(lines, kind, -count);
}

TLFrame* BodyFrameOf(TLLine* line) {
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    return frame && frame->m_nKind == FRAME_BODY && frame->GetDocument() ? frame : nullptr;
}

// The pasted footnotes become the notes of a new area below the body frame.
bool PlaceInNewArea(TLFrame* body, TLLineList* lines) {
    TLFrame* area = AddNoteAreaBelow(body);
    if (!area) return false;
    area->GetLineList()->AppendList(lines);
    body->m_pPage->RebuildRunAround();
    return true;
}

// Pasted footnotes from number on (the notes numbered from there on make room, and the pasted ones
// go before the first of them that has a line), else after the last line of the footnote before.
void PlaceAmongFootnotes(CTalDoc* doc, TLLineList* lines, int number, int count) {
    const WORD total = doc->GetFootnoteCount();
    if (number <= total) {
        ShiftNotes(doc, NOTE_KIND_FOOTNOTE, WORD(number), count);
        TLLine* next = FindNoteLineFrom(doc, NOTE_KIND_FOOTNOTE, WORD(number + count));
        if (next) next->m_pOwner->MoveListBefore(next, lines);
        return;
    }
    TLLine* prev = GetNoteLastLine(FindNoteLine(doc, NOTE_KIND_FOOTNOTE, WORD(number - 1)));
    if (prev) prev->m_pOwner->MoveListAfter(prev, lines);
}

}  // namespace

DWORD TLTalOp::RenumberPastedFootnotes(TLLine* line, int index, TLLineList* lines) {
    TLFrame* body = BodyFrameOf(line);
    const int k = PastedCount(lines);
    if (!body || !k) return 0;
    CTalDoc* doc = body->GetDocument();
    TLNote* settings = GetNoteSettings(doc, NOTE_KIND_FOOTNOTE);
    if (!settings) return 0;
    WORD pageNumber = 1;
    int n = 1;
    bool placed = false;
    if (settings->m_wCount) {
        TLLine* prevNote = nullptr;
        n = FindPrevFootnoteNumber(line, index, &pageNumber, &prevNote);
        ShiftPasted(lines, NOTE_KIND_FOOTNOTE, n - 1);
        TLFrame* area = GetLinkedNoteArea(body);
        if (n <= settings->m_wCount || (area && prevNote)) {
            PlaceAmongFootnotes(doc, lines, n, k);
            placed = lines->IsEmpty();
        }
    }
    if (!placed && !PlaceInNewArea(body, lines)) return 0;
    settings->m_wCount = WORD(settings->m_wCount + k);
    return DWORD(pageNumber) << 16 | WORD(n);
}

int TLTalOp::RenumberPastedEndnotes(TLLine* line, int index, TLLineList* lines) {
    TLFrame* body = BodyFrameOf(line);
    const int k = PastedCount(lines);
    if (!body || !k) return 0;
    CTalDoc* doc = body->GetDocument();
    TLNote* settings = GetNoteSettings(doc, NOTE_KIND_ENDNOTE);
    if (!settings) return 0;
    TLLine* after = nullptr;
    const int n = FindPrevEndnoteNumber(line, index, &after);
    if (!after || !after->m_pOwner) return 0;
    ShiftPasted(lines, NOTE_KIND_ENDNOTE, n - 1);
    if (settings->m_wCount && n <= settings->m_wCount) {
        ShiftNotes(doc, NOTE_KIND_ENDNOTE, WORD(n), k);
        after->m_pOwner->MoveListAfter(after, lines);
    } else {
        after->m_pOwner->AppendList(lines);
    }
    settings->m_wCount = WORD(settings->m_wCount + k);
    return n;
}

void TLTalOp::MergePastedFootnotes(TLLine* line, int number, int count, TLLineList* lines) {
    TLFrame* body = BodyFrameOf(line);
    if (!body || !lines || count <= 0 || number <= 0 || PastedCount(lines) < count) return;
    CTalDoc* doc = body->GetDocument();
    TLNote* settings = GetNoteSettings(doc, NOTE_KIND_FOOTNOTE);
    if (!settings) return;
    TLLineList taken;
    TakeFirstNotes(lines, NOTE_KIND_FOOTNOTE, count, &taken);
    ShiftPasted(&taken, NOTE_KIND_FOOTNOTE, number - 1);
    const bool hasArea = GetLinkedNoteArea(body) != nullptr;
    if (!settings->m_wCount || (!hasArea && number > settings->m_wCount)) {
        if (!PlaceInNewArea(body, &taken)) return;
    } else {
        PlaceAmongFootnotes(doc, &taken, number, count);
        if (!taken.IsEmpty() && !PlaceInNewArea(body, &taken)) return;
    }
    settings->m_wCount = WORD(settings->m_wCount + count);
}

void TLTalOp::MergePastedEndnotes(TLLine* line, int number, int count, TLLineList* lines) {
    TLFrame* body = BodyFrameOf(line);
    if (!body || !lines || count <= 0 || number <= 0 || PastedCount(lines) < count) return;
    CTalDoc* doc = body->GetDocument();
    TLNote* settings = GetNoteSettings(doc, NOTE_KIND_ENDNOTE);
    TLLine* end = GetDocumentLastLine(doc);
    if (!settings || !end || !end->m_pOwner) return;
    if (!settings->m_wCount || number == settings->m_wCount + 1) {
        const int all = PastedCount(lines);
        if (settings->m_wCount) ShiftPasted(lines, NOTE_KIND_ENDNOTE, number - 1);
        end->m_pOwner->AppendList(lines);
        settings->m_wCount = WORD(settings->m_wCount + all);
        return;
    }
    if (number > settings->m_wCount) return;
    TLLineList taken;
    TakeFirstNotes(lines, NOTE_KIND_ENDNOTE, count, &taken);
    ShiftPasted(&taken, NOTE_KIND_ENDNOTE, number - 1);
    ShiftNotes(doc, NOTE_KIND_ENDNOTE, WORD(number), count);
    // Before the first later note that has a line of its own, else at the end of the text.
    if (TLLine* next = FindNoteLineFrom(doc, NOTE_KIND_ENDNOTE, WORD(number + count)))
        next->m_pOwner->MoveListBefore(next, &taken);
    else
        end->m_pOwner->MoveListAfter(end, &taken);
    settings->m_wCount = WORD(settings->m_wCount + count);
}
