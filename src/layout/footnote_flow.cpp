// Footnotes travel with the body text that refers to them: when that text overflows onto the next
// page, the note lines go to the next page's note area, and when it comes back over pages the flow
// left empty, they come back with it.
#include <vector>

#include "layout/frame_flow.h"
#include "layout/line_segments.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

namespace {

WORD FindFootnoteIn(TLLineList* list, TLLine* line) {
    for (; line; line = list->GetNext(line)) {
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (node->kind == NODE_NOTE && node->flags == NOTE_FOOTNOTE) return WORD(node->value);
        }
    }
    return 0;
}

// Takes the area out of its page; the body frame that referred to it no longer does, and an area
// made again below it takes this one's id back.
void RemoveNoteArea(TLPage* page, TLFrame* area) {
    for (TLFrame* f = page->GetFirstBodyFrame(); f; f = page->m_pBodyFrames->GetNext(f)) {
        if (f->m_nLinkedId != area->m_nId) continue;
        f->m_nLinkedId = 0;
        if (CTalDoc* doc = f->GetDocument()) doc->KeepFrameIdAfter(f->m_nId, area->m_nId);
    }
    area->Delete();
}

// The note area of the target page that belongs to its first body frame, made when there is none.
TLFrame* GetTargetNoteArea(TLPage* target) {
    TLFrame* body = target->GetFirstBodyFrame();
    if (TLFrame* area = target->GetNoteFrame(body->m_nLinkedId)) return area;
    RECT rect;
    TLTalOp::LayoutFootnoteArea(body, &rect, 1);
    TLFrame* area = TLTalOp::CreateFootnoteFrame(body, &rect);
    // The first body frame's area comes before the areas of the later columns.
    if (area) target->m_pAreaFrames->AddHead(area);
    return area;
}

}  // namespace

namespace TE {

WORD FindFirstFootnoteFrom(CTalDoc* doc, TLFrame* frame, TLLine* line) {
    if (!doc || !doc->GetFootnoteCount() || !frame || !line) return 0;
    TLLineList* list = frame->GetLineList();
    if (!list || line->m_pOwner != list) return 0;
    return FindFootnoteIn(list, line);
}

WORD FindFirstFootnoteOnPage(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line) {
    if (!page || !frame) return 0;
    if (WORD number = FindFirstFootnoteFrom(doc, frame, line)) return number;
    if (frame->m_pOwnerList != page->m_pBodyFrames) return 0;
    for (TLFrame* f = page->m_pBodyFrames->GetNext(frame); f; f = page->m_pBodyFrames->GetNext(f)) {
        if (WORD number = FindFirstFootnoteFrom(doc, f, f->GetFirstLine())) return number;
    }
    return 0;
}

int MoveFootnotesWithOverflow(CTalDoc* doc, TLPage* page, TLFrame* frame, WORD number) {
    if (!doc || !doc->GetFootnoteCount() || !page || !frame) return 0;
    // The note code lays out and resets lines of its own choosing.
    TE::ForgetMovedRuns();
    if (frame == page->GetLastBodyFrame()) return CarryFootnotesToNextPage(doc, page, number);
    TLLine* note = FindNoteLine(doc, NOTE_KIND_FOOTNOTE, number);
    TLFrame* area = note ? note->GetFrame() : nullptr;
    if (!area || area->m_nKind != FRAME_FOOTNOTE || area->m_pPage != page || !frame->m_nLinkedId ||
        area->m_nId != frame->m_nLinkedId)
        return 0;
    return TLTalOp::MoveFootnotesToNextPage(doc, page, frame, number);
}

int CarryFootnotesToNextPage(CTalDoc* doc, TLPage* page, WORD number) {
    if (!doc || !doc->GetFootnoteCount() || !page || !page->m_pPageArray) return 0;
    TE::ForgetMovedRuns();
    TLLine* note = FindNoteLine(doc, NOTE_KIND_FOOTNOTE, number);
    TLFrame* area = note ? note->GetFrame() : nullptr;
    if (!area || area->m_nKind != FRAME_FOOTNOTE || area->m_pPage != page) return 0;
    TLPageArray* pages = page->m_pPageArray;
    const int pageNumber = page->GetPageNumber();
    if (pageNumber >= pages->GetCount() && !TLTalOp::AppendFlowPage(doc, pageNumber)) return 0;
    TLPage* target = nullptr;
    for (int n = pageNumber + 1; n <= pages->GetCount() && !target; ++n) {
        if (pages->GetPage(n)->GetFirstBodyFrame()) target = pages->GetPage(n);
    }
    TLFrame* targetArea = target ? GetTargetNoteArea(target) : nullptr;
    TLLineList* to = targetArea ? EnsureLineList(targetArea) : nullptr;
    if (!to) return 0;

    // The notes of the later areas of this page follow, in their order, ahead of the target's own.
    std::vector<TLFrame*> later;
    for (TLFrame* f = page->m_pAreaFrames->GetNext(area); f; f = page->m_pAreaFrames->GetNext(f)) {
        if (f->m_nKind == FRAME_FOOTNOTE) later.push_back(f);
    }
    for (auto it = later.rbegin(); it != later.rend(); ++it) {
        if (TLLineList* lines = (*it)->GetLineList()) {
            for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) {
                l->m_nY = 0;
                l->SetFlag(LF_DIRTY, 1);
            }
            to->MoveListToHead(lines);
        }
        RemoveNoteArea(page, *it);
    }
    MoveLinesToFrame(note, targetArea);

    RECT redraw = area->m_rect;
    if (area->GetLineList() && !area->GetLineList()->IsEmpty()) {
        RECT rect = area->m_rect;
        rect.top = rect.bottom - GetMaxLineBottom(area, area->GetLastLine());
        area->SetRect(&rect, TRUE);
    } else {
        RemoveNoteArea(page, area);
    }
    doc->UpdateAllViews(nullptr, LPARAM(&redraw), page);
    page->RebuildRunAround();
    target->RebuildRunAround();
    return 1;
}

int CarryFootnotesBack(TLPage* from, TLPage* to) {
    if (!from || !to || !to->GetFirstBodyFrame() || !from->GetFirstNoteFrame()) return 0;
    TLFrame* targetArea = nullptr;
    std::vector<TLFrame*> areas;
    for (TLFrame* f = from->GetFirstNoteFrame(); f; f = from->m_pAreaFrames->GetNext(f)) {
        if (f->m_nKind == FRAME_FOOTNOTE) areas.push_back(f);
    }
    for (TLFrame* area : areas) {
        if (TLLineList* lines = area->GetLineList(); lines && !lines->IsEmpty()) {
            if (!targetArea && !(targetArea = GetTargetNoteArea(to))) return 0;
            TLLineList* into = EnsureLineList(targetArea);
            if (!into) return 0;
            for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) {
                l->m_nY = 0;
                l->SetFlag(LF_DIRTY, 1);
            }
            into->AppendList(lines);
        }
        RemoveNoteArea(from, area);
    }
    from->RebuildRunAround();
    to->RebuildRunAround();
    return 1;
}

}  // namespace TE
