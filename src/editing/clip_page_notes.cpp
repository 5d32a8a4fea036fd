// The notes of pasted pages: endnote text copied at the end of the pages becomes body text,
// references whose note text stayed behind become marks, and the footnotes that came along join the
// document's numbering.
#include <functional>

#include "editing/clip_page_steps.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/note_settings.h"
#include "undo/page_undo.h"

namespace {

// Every line of the footnote areas of the clip pages, in order; the visit returns false to stop.
void ForEachFootnoteLine(TLPageArray* pages, const std::function<bool(TLLine*)>& visit) {
    for (int n = 1; n <= pages->GetSize(); ++n) {
        TLPage* page = pages->GetPage(n);
        for (TLFrame* f = page->m_pAreaFrames->GetFirst(); f; f = page->m_pAreaFrames->GetNext(f)) {
            TLLineList* lines = f->m_nKind == FRAME_FOOTNOTE ? f->GetLineList() : nullptr;
            for (TLLine* l = lines ? lines->GetFirst() : nullptr; l; l = lines->GetNext(l))
                if (!visit(l)) return;
        }
    }
}

// Each body line from first to last.
void ForEachBodyLine(TLLine* first, TLLine* last, const std::function<void(TLLine*)>& visit) {
    for (TLLine* l = first; l; l = l->NextInFlow()) {
        visit(l);
        if (l == last) return;
    }
}

void NoteMarked(TLClipFootnotes* notes, TLLine* line) {
    if (!notes->firstMarked) notes->firstMarked = line;
    notes->lastMarked = line;
    line->SetFlag(LF_DIRTY, 1);
}

}  // namespace

TLClipFootnotes PrepareClipNotes(TLPageArray* clipPages, TLLine* first, TLLine* last) {
    TLClipFootnotes notes;
    if (!clipPages) return notes;
    // Endnote text lies at the end of the body flow: copied, it is body text.
    if (last && last->m_nNoteNumber) {
        for (TLLine* l = last; l && l->m_nNoteNumber; l = l->PrevInFlow()) {
            l->m_nNoteNumber = 0;
            l->SetFlag(LF_DIRTY, 1);
            if (l == first) break;
        }
    }
    ForEachFootnoteLine(clipPages, [&](TLLine* l) {
        if (!notes.first) notes.first = l->m_nNoteNumber;
        if (l->m_nNoteNumber) notes.last = l->m_nNoteNumber;
        return true;
    });
    if (!notes.first) notes.last = 0;
    if (!first) return notes;

    bool firstReference = true;
    ForEachBodyLine(first, last, [&](TLLine* l) {
        if (!l->GetFlag(LF_FOOTNOTE) && !l->GetFlag(LF_ENDNOTE)) return;
        for (int i = 0; i < l->GetCharCount(); ++i) {
            TLCharNode* node = l->GetNodeAt(i);
            if (node->kind != NODE_NOTE) continue;
            if (node->flags == NOTE_ENDNOTE) {
                node->flags = NOTE_ENDNOTE_MARK;
                NoteMarked(&notes, l);
                continue;
            }
            if (node->flags != NOTE_FOOTNOTE) continue;
            const int number = WORD(node->value);
            // The copied pages may begin with the end of a note whose reference stayed behind: that
            // text joins the first note referred to.
            if (firstReference && notes.first && number > notes.first && number <= notes.last) {
                ForEachFootnoteLine(clipPages, [&](TLLine* n) {
                    if (n->m_nNoteNumber >= number) return false;
                    n->m_nNoteNumber = WORD(number);
                    return true;
                });
                notes.first = number;
            } else if (!notes.first || number > notes.last || number < notes.first) {
                node->flags = NOTE_FOOTNOTE_MARK;
                node->value = WORD(node->value);
                NoteMarked(&notes, l);
            }
            firstReference = false;
        }
    });
    return notes;
}

int JoinClipFootnotes(CTalDoc* doc, TLPageArray* clipPages, TLLine* first, TLLine* last,
                      const TLClipFootnotes& notes, int firstNew) {
    const int count = notes.GetCount();
    if (!doc || !clipPages || count <= 0) return 0;
    int number = 1;
    if (doc->GetFootnoteCount() && firstNew > 1) {
        TLLine* before = GetLastLineBeforePage(doc->m_pBodyPages.get(), firstNew);
        if (before)
            number = TLTalOp::FindPrevFootnoteNumber(before, before->GetCharCount(), nullptr, nullptr);
    }
    const int delta = number - notes.first;
    ForEachFootnoteLine(clipPages, [&](TLLine* l) {
        if (l->m_nNoteNumber) l->m_nNoteNumber = WORD(l->m_nNoteNumber + delta);
        for (int i = 0; i < l->GetCharCount(); ++i) {
            TLCharNode* node = l->GetNodeAt(i);
            if (node->kind == NODE_NOTE && node->flags == NOTE_FOOTNOTE_MARK)
                node->value = (node->value & 0xFFFF0000u) | WORD(WORD(node->value) + delta);
        }
        return true;
    });
    if (first) {
        ForEachBodyLine(first, last, [&](TLLine* l) {
            if (!l->GetFlag(LF_FOOTNOTE)) return;
            for (int i = 0; i < l->GetCharCount(); ++i) {
                TLCharNode* node = l->GetNodeAt(i);
                if (node->kind == NODE_NOTE && node->flags == NOTE_FOOTNOTE)
                    node->value = (node->value & 0xFFFF0000u) | WORD(WORD(node->value) + delta);
            }
        });
    }
    ShiftFootnoteNumbers(doc, number, count);
    TLNote* settings = doc->m_pTypesetInfo->m_pFootnote.get();
    settings->m_wCount = WORD(settings->m_wCount + count);
    return number;
}
