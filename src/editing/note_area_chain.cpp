// The note areas as a chain: finding an area's neighbours and the place of a note line in it, the
// lines that found room, and removing or merging areas the notes no longer need.
#include "editing/note_areas.h"
#include "layout/frame_flow.h"
#include "layout/typesetter.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"

// Keeps note areas paired with body frames through ids held on both sides, where a linked id of 0
// means no partner. The two searches over note lines rely on the lines of one note standing
// together and on numbers rising through the area. Removing empty areas and merging a page's areas
// both delete through DeleteFootnoteArea, which undoes the body's link first, and both rebuild the
// page's run-around afterwards. The search for an earlier area walks back through the body's own
// list to the nearest frame whose link leads to a note frame.
TLFrame* GetPrevFootnoteFrame(TLFrame* body) {
    TLPage* page = body ? body->m_pPage : nullptr;
    TLFrameList* list = body ? body->m_pOwnerList : nullptr;
    if (!page || !list) return nullptr;
    for (TLFrame* f = list->GetPrev(body); f; f = list->GetPrev(f)) {
        if (TLFrame* area = f->m_nLinkedId ? page->GetNoteFrame(f->m_nLinkedId) : nullptr) return area;
    }
    return nullptr;
}

// Returns 0 for the front of the area, 1 for its end and 2 for the place behind the line put in
// after. With lines numbered 1, 1, 2, a prev of 1 gives 2 and the second line, while a prev of 2
// gives 1.
int FindFootnoteInsertPos(TLFrame* area, WORD prev, TLLine** after) {
    if (after) *after = nullptr;
    TLLine* line = area ? area->GetFirstLine() : nullptr;
    if (!line || prev == 0 || line->m_nNoteNumber > prev) return 0;
    for (; line; line = TLLine::GetNextInList(line)) {
        if (line->m_nNoteNumber != prev) continue;
        TLLine* last = line;
        while (TLLine* next = TLLine::GetNextInList(last)) {
            if (next->m_nNoteNumber != prev) break;
            last = next;
        }
        if (!TLLine::GetNextInList(last)) return 1;
        if (after) *after = last;
        return 2;
    }
    return 1;
}

// With lines numbered 1, 2, 2, 3 and the second line of note 2 unplaced, number 2 gives the first
// line of note 2, so a note may be split; number 1 gives the line of note 1. nullptr means that no
// line can stay.
TLLine* FindLastFittingNoteLine(TLFrame* area, WORD number) {
    TLLine* first = area ? area->GetFirstLine() : nullptr;
    if (!first) return nullptr;
    TLLine* unplaced = TE::FindFirstUnformattedLine(area);
    if (unplaced == first) return nullptr;
    if (!unplaced) {
        TLLine* fit = nullptr;
        for (TLLine* l = first; l; l = TLLine::GetNextInList(l))
            if (l->m_nNoteNumber <= number) fit = l;
        return fit;
    }
    TLLineList* lines = area->GetLineList();
    if (unplaced->m_nNoteNumber > number) {
        // Whole notes up to number stay; the later ones wait for their references.
        for (TLLine* l = lines->GetPrev(unplaced); l; l = lines->GetPrev(l))
            if (l->m_nNoteNumber <= number) return l;
        return nullptr;
    }
    return lines->GetPrev(unplaced);
}

void DeleteFootnoteArea(TLFrame* area) {
    if (!area) return;
    if (TLPage* page = area->m_pPage) {
        if (TLFrame* body = page->FindFrameById(area->m_nLinkedId)) {
            // The body may already point to another area, and that link must survive.
            if (body->m_nLinkedId == area->m_nId) body->m_nLinkedId = 0;
            // An area made again below the body takes this one's id back.
            if (CTalDoc* doc = body->GetDocument()) doc->KeepFrameIdAfter(body->m_nId, area->m_nId);
        }
    }
    area->Delete();
}

void RemoveEmptyFootnoteAreas(TLFrame* area) {
    while (area) {
        // The next area is fetched first, since this one may be deleted below.
        TLFrame* next = TLFrame::GetNextLinkedFrame(area);
        TLLineList* lines = area->GetLineList();
        if (!lines || lines->IsEmpty()) {
            TLPage* page = area->m_pPage;
            DeleteFootnoteArea(area);
            if (page) page->RebuildRunAround();
        }
        area = next;
    }
}

void MergeFootnoteAreasOfPage(TLPage* page) {
    TLFrame* first = page ? page->GetFirstNoteFrame() : nullptr;
    TLFrame* body = first ? page->GetFirstBodyFrame() : nullptr;
    if (!body) return;
    for (TLFrame* f = page->m_pAreaFrames->GetNext(first); f;) {
        TLFrame* next = page->m_pAreaFrames->GetNext(f);
        if (f->m_nKind == FRAME_FOOTNOTE) {
            // Areas are taken in list order, so their lines join the first area in that order,
            // before their own frame goes.
            if (TLLineList* lines = f->GetLineList()) TE::EnsureLineList(first)->AppendList(lines);
            DeleteFootnoteArea(f);
        }
        f = next;
    }
    // The old link is cleared before the new one is set; if the old partner is this same body, the
    // reverse order would wipe out the new link.
    if (TLFrame* old = page->FindFrameById(first->m_nLinkedId))
        if (old->m_nLinkedId == first->m_nId) old->m_nLinkedId = 0;
    first->m_nLinkedId = body->m_nId;
    body->m_nLinkedId = first->m_nId;
    // The merged area shrinks to no depth at the body's far edge: a body from 1000 to 9000 leaves
    // it at 9000 to 9000.
    RECT r = body->m_rect;
    if (body->m_bVertical)
        r.right = r.left;
    else
        r.top = r.bottom;
    first->SetRect(&r, TRUE);
    if (TLLineList* lines = first->GetLineList()) {
        for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) {
            // The old positions no longer hold, so each line is marked as not laid out and dirty.
            l->m_nY = -1;
            l->SetFlag(LF_DIRTY, 1);
        }
    }
    page->RebuildRunAround();
}
