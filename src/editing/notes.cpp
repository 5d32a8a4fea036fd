// Note numbers: finding a note's lines from its number, the number a new note takes at a position
// and the renumbering of references and note texts after the text changed.
#include "model/document/note_lookup.h"

#include <algorithm>
#include <climits>

#include "editing/note_store.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/note_settings.h"

namespace {

// The first line of the note after the note whose line this is, when it is numbered number.
TLLine* FollowingNote(CTalDoc* doc, BYTE kind, TLLine* line, WORD number) {
    if (!line) return nullptr;
    TLLine* last = GetNoteLastLine(line);
    TLLine* next = kind == NOTE_KIND_FOOTNOTE ? NextFootnoteLine(doc, last) : last->NextInFlow();
    return next && next->m_nNoteNumber == number ? next : nullptr;
}

// The number on its page of a footnote reference at (line, index): one more than the references
// before it on the page.
WORD PageNumberAt(TLLine* line, int index) {
    TLPage* page = line->GetPage();
    WORD number = 1;
    for (TLLine* l = line; l && l->GetPage() == page; l = l->PrevInFlow(), index = INT_MAX) {
        if (!l->GetFlag(LF_FOOTNOTE) || l->m_nNoteNumber) continue;
        for (int i = std::min(index, l->GetCharCount()) - 1; i >= 0; --i)
            if (IsNoteReference(l->GetNodeAt(i), NOTE_FOOTNOTE)) ++number;
    }
    return number;
}

}  // namespace

int TLTalOp::FindPrevFootnoteNumber(TLLine* line, int index, WORD* pageNumber, TLLine** noteLine) {
    if (pageNumber) *pageNumber = 1;
    if (noteLine) *noteLine = nullptr;
    CTalDoc* doc = line ? line->GetDocument() : nullptr;
    if (!doc || !doc->GetFootnoteCount()) return 1;
    TLPage* page = line->GetPage();
    for (TLLine* l = line; l; l = l->PrevInFlow(), index = INT_MAX) {
        if (!l->GetFlag(LF_FOOTNOTE)) continue;
        for (int i = std::min(index, l->GetCharCount()) - 1; i >= 0; --i) {
            const TLCharNode* node = l->GetNodeAt(i);
            if (!IsNoteReference(node, NOTE_FOOTNOTE)) continue;
            const WORD number = WORD(node->value);
            // The note stands on its reference's page or after it: the search starts there.
            if (noteLine) *noteLine = FindNoteLine(doc, NOTE_KIND_FOOTNOTE, number, l->GetPage());
            if (pageNumber && l->GetPage() == page) *pageNumber = WORD((node->value >> 16) + 1);
            return number + 1;
        }
    }
    return 1;
}

int TLTalOp::FindPrevEndnoteNumber(TLLine* line, int index, TLLine** noteLine) {
    if (noteLine) *noteLine = nullptr;
    CTalDoc* doc = line ? line->GetDocument() : nullptr;
    if (!doc) return 1;
    if (doc->GetEndnoteCount()) {
        for (TLLine* l = line; l; l = l->PrevInFlow(), index = INT_MAX) {
            if (!l->GetFlag(LF_ENDNOTE) || l->m_nNoteNumber) continue;
            for (int i = std::min(index, l->GetCharCount()) - 1; i >= 0; --i) {
                const TLCharNode* node = l->GetNodeAt(i);
                if (!IsNoteReference(node, NOTE_ENDNOTE)) continue;
                const WORD number = WORD(node->value);
                if (noteLine) *noteLine = GetNoteLastLine(FindNoteLine(doc, NOTE_KIND_ENDNOTE, number));
                return number + 1;
            }
        }
    }
    TLLine* last = GetDocumentLastLine(doc);
    while (last && last->m_nNoteNumber) last = last->PrevInFlow();
    if (noteLine) *noteLine = last;
    return 1;
}

void TLTalOp::RenumberFootnotesFrom(TLLine* line, TLLine* stop, int index, int number, int pageNumber) {
    CTalDoc* doc = line ? line->GetDocument() : nullptr;
    const int count = doc ? doc->GetFootnoteCount() : 0;
    if (!count || number > count || number < 0) return;
    // An index at or past the line's end starts on the next line: the node before it is not after it.
    if (index < 0) index = 0;
    if (pageNumber <= 0) pageNumber = PageNumberAt(line, index);
    TLPage* page = line->GetPage();
    TLLine* note = nullptr;  // the note of the last renumbered reference
    for (TLLine* l = line; l && !l->m_nNoteNumber; l = l->NextInFlow(), index = 0) {
        if (l->GetPage() != page) {
            page = l->GetPage();
            pageNumber = 1;
        }
        if (l->GetFlag(LF_FOOTNOTE)) {
            for (int i = index; i < l->GetCharCount(); ++i) {
                TLCharNode* node = l->GetNodeAt(i);
                if (!IsNoteReference(node, NOTE_FOOTNOTE)) continue;
                if (!number) number = WORD(node->value);
                if (number > count) return;
                const DWORD value = DWORD(pageNumber) << 16 | WORD(number);
                if (node->value != value) {
                    node->value = value;
                    l->SetFlag(LF_CHANGED, 1);
                }
                TLLine* next = FollowingNote(doc, NOTE_KIND_FOOTNOTE, note, WORD(number));
                note = next ? next : FindNoteLine(doc, NOTE_KIND_FOOTNOTE, WORD(number), page);
                SetFootnoteNumber(WORD(number), WORD(pageNumber), note);
                ++number;
                ++pageNumber;
            }
        }
        if (l == stop) return;
    }
}

void TLTalOp::RenumberEndnotesFrom(TLLine* line, TLLine* stop, int index, int number) {
    CTalDoc* doc = line ? line->GetDocument() : nullptr;
    const int count = doc ? doc->GetEndnoteCount() : 0;
    if (!count || number > count || number < 0) return;
    // An index at or past the line's end starts on the next line: the node before it is not after it.
    if (index < 0) index = 0;
    TLLine* note = nullptr;
    for (TLLine* l = line; l && !l->m_nNoteNumber; l = l->NextInFlow(), index = 0) {
        if (l->GetFlag(LF_ENDNOTE)) {
            for (int i = index; i < l->GetCharCount(); ++i) {
                TLCharNode* node = l->GetNodeAt(i);
                if (!IsNoteReference(node, NOTE_ENDNOTE)) continue;
                if (!number) number = WORD(node->value);
                if (number > count) return;
                SetNoteNodeNumber(node, WORD(number));
                l->SetFlag(LF_CHANGED, 1);
                TLLine* next = FollowingNote(doc, NOTE_KIND_ENDNOTE, note, WORD(number));
                note = next ? next : FindNoteLine(doc, NOTE_KIND_ENDNOTE, WORD(number));
                for (TLLine* n = note; n && n->m_nNoteNumber == WORD(number); n = n->NextInFlow()) {
                    int mark = 0;
                    while (mark < n->GetCharCount() && !IsNoteReference(n->GetNodeAt(mark), 0x08)) ++mark;
                    if (mark == n->GetCharCount()) continue;
                    SetNoteNodeNumber(n->GetNodeAt(mark), WORD(number));
                    break;
                }
                ++number;
            }
        }
        if (l == stop) return;
    }
}
