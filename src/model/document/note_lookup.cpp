// Finding the lines of a note from its number, and numbering a footnote's lines.
#include "model/document/note_lookup.h"

#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

namespace {

// The first footnote line on page from or after it (from 1: the document's first).
TLLine* FirstFootnoteLine(CTalDoc* doc, int from = 1) {
    // Pages count from 1, and a start past the last page gives null. Pages whose first note area
    // has no lines are passed over.
    for (int n = from; n <= doc->m_pBodyPages->GetCount(); ++n) {
        if (TLFrame* area = doc->m_pBodyPages->GetPage(n)->GetFirstNoteFrame()) {
            if (TLLine* line = area->GetFirstLine()) return line;
        }
    }
    return nullptr;
}

// The place of page in the body pages, from its number when that is right, else by a walk.
int BodyPageIndex(CTalDoc* doc, TLPage* page) {
    // The page's own number is taken only when the array has that very page there, as it may be
    // out of date. A page that is not found gives count + 1, so with three pages the result is 4
    // and a search from there meets no page.
    const int count = doc->m_pBodyPages->GetCount();
    const int number = page ? page->GetPageNumber() : 0;
    if (number >= 1 && number <= count && doc->m_pBodyPages->GetPage(number) == page) return number;
    int n = 1;
    while (n <= count && doc->m_pBodyPages->GetPage(n) != page) ++n;
    return n;
}

}  // namespace

// The flags are compared whole, not tested for a bit.
bool IsNoteReference(const TLCharNode* node, BYTE subkind) {
    return node->kind == NODE_NOTE && node->flags == subkind;
}

// Tries the flow first, then the note areas further on in the same page, then those of the later
// pages. Areas without lines are passed over.
TLLine* NextFootnoteLine(CTalDoc* doc, TLLine* line) {
    if (TLLine* next = line->NextInFlow()) return next;
    TLPage* page = line->GetPage();
    TLFrame* area = line->GetFrame();
    for (TLFrame* f = area && page ? page->m_pAreaFrames->GetNext(area) : nullptr; f;
         f = page->m_pAreaFrames->GetNext(f)) {
        if (f->m_nKind == FRAME_FOOTNOTE && f->GetFirstLine()) return f->GetFirstLine();
    }
    const int count = doc->m_pBodyPages->GetCount();
    for (int n = BodyPageIndex(doc, page) + 1; n <= count; ++n) {
        TLPage* later = doc->m_pBodyPages->GetPage(n);
        for (TLFrame* f = later->GetFirstNoteFrame(); f; f = later->m_pAreaFrames->GetNext(f)) {
            if (f->m_nKind == FRAME_FOOTNOTE && f->GetFirstLine()) return f->GetFirstLine();
        }
    }
    return nullptr;
}

// Number 0 marks a line that belongs to no note, so it is never looked for.
TLLine* FindNoteLine(CTalDoc* doc, BYTE kind, WORD number, TLPage* from) {
    if (!doc || !number) return nullptr;
    if (kind == NOTE_KIND_FOOTNOTE) {
        // A footnote stands on its reference's page or after it: the search starts there, and
        // goes over the whole document only when the note is not found on.
        const int start = from ? BodyPageIndex(doc, from) : 1;
        // Pass 0 searches from the reference's page and pass 1 from the first page. When the start
        // is page 1 the two would be the same, so only pass 1 runs.
        for (int pass = start > 1 ? 0 : 1; pass < 2; ++pass) {
            for (TLLine* line = FirstFootnoteLine(doc, pass ? 1 : start); line;
                 line = NextFootnoteLine(doc, line)) {
                if (line->m_nNoteNumber == number) return line;
            }
        }
        return nullptr;
    }
    if (kind != NOTE_KIND_ENDNOTE) return nullptr;
    // Endnotes are the last lines of the document, so the walk goes backwards and stops at the
    // first line without a note number. It meets a note at its last line, from which
    // GetPrevNoteLine goes back to the first.
    for (TLLine* line = GetDocumentLastLine(doc); line && line->m_nNoteNumber; line = line->PrevInFlow()) {
        if (line->m_nNoteNumber == number) return TLLine::GetPrevNoteLine(line);
    }
    return nullptr;
}

TLLine* GetNoteLastLine(TLLine* line) {
    if (!line || !line->m_nNoteNumber) return line;
    for (TLLine* next = line->NextInFlow(); next && next->m_nNoteNumber == line->m_nNoteNumber;
         next = next->NextInFlow()) {
        line = next;
    }
    return line;
}

// Goes back to the first line of the note that the line belongs to, not to the note before it. A
// line without a number is returned as it is.
TLLine* TLLine::GetPrevNoteLine(TLLine* line) {
    if (!line || line->m_nNoteNumber == 0) return line;
    for (TLLine* prev = line->PrevInFlow(); prev && prev->m_nNoteNumber == line->m_nNoteNumber;
         prev = prev->PrevInFlow()) {
        line = prev;
    }
    return line;
}

void SetFootnoteNumber(WORD number, WORD pageNumber, TLLine* first) {
    if (!first) return;
    // The old number is kept because the loop overwrites it, and it is what tells where the note
    // ends. For page 3 and number 5 the mark's value is 3 * 65536 + 5 = 196613.
    const WORD old = first->m_nNoteNumber;
    const DWORD value = DWORD(pageNumber) << 16 | number;
    for (TLLine* line = first; line && line->m_nNoteNumber == old;) {
        TLLine* next = line->NextInFlow();
        line->m_nNoteNumber = number;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            TLCharNode* node = line->GetNodeAt(i);
            // Only a mark whose value differs is written, so lines that already agree are not
            // flagged as changed.
            if (IsNoteReference(node, 0x02) && node->value != value) {
                node->value = value;
                line->SetFlag(LF_CHANGED, 1);
            }
        }
        line = next;
    }
}

void UpdateNoteFlags(TLLine* line) {
    // Both flags are worked out afresh, so a line that has lost its last reference loses the flag
    // too.
    BYTE footnotes = 0, endnotes = 0;
    for (int i = 0; i < line->GetCharCount(); ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (node->kind != NODE_NOTE) continue;
        footnotes |= node->flags == NOTE_FOOTNOTE;
        endnotes |= node->flags == NOTE_ENDNOTE;
    }
    line->SetFlag(LF_FOOTNOTE, footnotes);
    line->SetFlag(LF_ENDNOTE, endnotes);
}
