// Taking the text of notes out with their references and putting it back: the note lines move
// between the note store (the footnote areas, or the endnote lines at the end of the body text) and
// a line list, and the numbers of the other notes, of their marks and of their references follow.
#include <algorithm>
#include <utility>
#include <vector>

#include "editing/note_store.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/note_settings.h"

namespace {

// The first endnote's paragraph keeps the separator's room above it (its own attribute with space
// before): when the first endnote goes, the first one that stays takes that attribute and gives its
// own to the one going, and when it comes back the two are exchanged again.
void PassSeparatorRoom(TLLine* from, TLLine* to) {
    if (!from || !to || from == to) return;
    std::swap(from->m_nParaAtt, to->m_nParaAtt);
    from->SetFlag(LF_DIRTY, 1);
    to->SetFlag(LF_DIRTY, 1);
}

// When the references take the first endnote out, its room passes once, before any note goes, to
// the first endnote none of them takes: passed from note to note as each went, it would come back
// on another one than it left.
void PassSeparatorRoomPastRefs(CTalDoc* doc, const TLCharNodeArray& refs) {
    std::vector<WORD> going;
    for (INT_PTR i = 0; i < refs.GetSize(); ++i) {
        const TLCharNode& ref = refs.GetAt(i);
        if (ref.kind == NODE_NOTE && ref.flags == NOTE_ENDNOTE) going.push_back(WORD(ref.value));
    }
    if (std::find(going.begin(), going.end(), WORD(1)) == going.end()) return;
    WORD staying = 2;
    while (std::find(going.begin(), going.end(), staying) != going.end()) ++staying;
    PassSeparatorRoom(FindNoteLine(doc, NOTE_KIND_ENDNOTE, 1), FindNoteLine(doc, NOTE_KIND_ENDNOTE, staying));
}

}  // namespace

int TLTalOp::RemoveNoteLines(CTalDoc* doc, const TLCharNodeArray* noteRefs, WORD* firstFootnote,
                             DWORD* footnoteValue, WORD* firstEndnote, TLLineList* footnoteLines,
                             TLLineList* endnoteLines, TLNoteAreaPlace* droppedArea) {
    if (droppedArea) *droppedArea = TLNoteAreaPlace();
    if (firstFootnote) *firstFootnote = 0;
    if (footnoteValue) *footnoteValue = 0;
    if (firstEndnote) *firstEndnote = 0;
    if (!doc || !noteRefs) return 0;
    // The numbers the references carry now; each removal lowers the later ones.
    TLCharNodeArray refs;
    refs.Append(*noteRefs);
    std::vector<TLFrame*> areas;  // those that lost lines
    PassSeparatorRoomPastRefs(doc, refs);
    for (INT_PTR i = 0; i < refs.GetSize(); ++i) {
        const TLCharNode& ref = refs.GetAt(i);
        if (ref.kind != NODE_NOTE || (ref.flags != NOTE_FOOTNOTE && ref.flags != NOTE_ENDNOTE)) continue;
        const BYTE kind = ref.flags;
        const WORD number = WORD(ref.value);
        const WORD onEntry = WORD(noteRefs->GetAt(i).value);
        TLLineList* sink = kind == NOTE_KIND_FOOTNOTE ? footnoteLines : endnoteLines;
        for (TLLine* line : CollectNoteLines(doc, kind)) {
            if (line->m_nNoteNumber != number) continue;
            if (kind == NOTE_KIND_FOOTNOTE) {
                TLFrame* area = line->GetFrame();
                if (std::find(areas.begin(), areas.end(), area) == areas.end()) areas.push_back(area);
            }
            line->m_pOwner->Remove(line);
            if (!sink) {
                delete line;
                continue;
            }
            line->m_nNoteNumber = onEntry;
            NumberNoteMarks(line, kind, onEntry);
            sink->AddTail(line);
        }
        ShiftNotes(doc, kind, WORD(number + 1), -1);
        for (INT_PTR j = i + 1; j < refs.GetSize(); ++j) {
            TLCharNode& later = refs.ElementAt(j);
            if (later.kind == NODE_NOTE && later.flags == kind && WORD(later.value) > number)
                SetNoteNodeNumber(&later, WORD(WORD(later.value) - 1));
        }
        if (TLNote* settings = GetNoteSettings(doc, kind)) {
            if (settings->m_wCount) --settings->m_wCount;
        }
        if (kind == NOTE_KIND_FOOTNOTE) {
            if (firstFootnote && !*firstFootnote) *firstFootnote = onEntry;
            if (footnoteValue) *footnoteValue = (noteRefs->GetAt(i).value & 0xFFFF0000u) | onEntry;
        } else if (firstEndnote && !*firstEndnote) {
            *firstEndnote = onEntry;
        }
    }
    for (TLFrame* area : areas) {
        const TLNoteAreaPlace place{area->m_nId, area->m_rect, area->m_nLinkedId};
        if (DropEmptyNoteArea(area) && droppedArea && !droppedArea->id) *droppedArea = place;
    }
    return 1;
}

int TLTalOp::PutBackNoteLines(CTalDoc* doc, BYTE kind, TLLineList* lines, TLLine* at,
                              const TLNoteAreaPlace* areaPlace) {
    TLNote* settings = doc ? GetNoteSettings(doc, kind) : nullptr;
    if (!settings || !lines || lines->IsEmpty()) return 0;
    const WORD first = lines->GetFirst()->m_nNoteNumber;
    const WORD last = lines->GetLast()->m_nNoteNumber;
    if (!first || last < first) return 0;
    const WORD count = WORD(last - first + 1);
    TLLine* firstLine = lines->GetFirst();
    TLLine* lastLine = lines->GetLast();
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) line->SetFlag(LF_DIRTY, 1);
    TLLine* before = nullptr;
    TLLine* after = nullptr;
    if (settings->m_wCount >= first) {
        // Among the existing notes: those from the first restored number on make room, and the
        // notes go back before the first of them that still has its text (a note whose text was
        // joined into the body text has no line of its own).
        if (kind == NOTE_KIND_ENDNOTE && first == 1) PassSeparatorRoom(FindNoteLine(doc, kind, 1), firstLine);
        ShiftNotes(doc, kind, first, count);
        before = FindNoteLineFrom(doc, kind, WORD(first + count));
    }
    if (kind == NOTE_KIND_FOOTNOTE) {
        // The note before these went on to a later page's area (a layout carried it there): these
        // follow it, in the order of the chain of areas, as a note inserted there goes in. Else a
        // later note carried on goes on waiting there: these go under their text, after the notes
        // of its page, as they went in first.
        TLLine* prev = first > 1 ? GetNoteLastLine(FindNoteLine(doc, kind, WORD(first - 1))) : nullptr;
        TLPage* page = at ? at->GetPage() : nullptr;
        if (IsNoteOnLaterPage(prev, page)) after = prev;
        if (after || IsNoteOnLaterPage(before, page)) before = nullptr;
    }
    if (after) {
        after->m_pOwner->MoveListAfter(after, lines);
    } else if (before) {
        before->m_pOwner->MoveListBefore(before, lines);
    } else if (kind == NOTE_KIND_ENDNOTE) {
        TLLine* end = GetDocumentLastLine(doc);
        if (!end) return 0;
        end->m_pOwner->MoveListAfter(end, lines);
    } else {
        // After the existing notes: into the note area of the page of the text.
        TLPage* page = at ? at->GetPage() : nullptr;
        TLFrame* body = at ? at->GetFrame() : nullptr;
        if (!page || !body) return 0;
        TLFrame* area = page->GetFirstNoteFrame();
        if (!area) area = AddNoteAreaBelow(body, areaPlace);
        if (!area) return 0;
        if (!area->GetLineList()) area->SetLineList(new TLLineList);
        area->GetLineList()->AppendList(lines);
    }
    settings->m_wCount = WORD(settings->m_wCount + count);
    // The body's layout does not reach the note areas: the notes back in one are laid out here.
    if (kind == NOTE_KIND_FOOTNOTE && firstLine->GetFrame())
        ReformatAndRedraw(doc, firstLine, lastLine, 0, nullptr);
    return 1;
}
