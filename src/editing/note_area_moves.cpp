// Moving note lines between note areas while the text referring to them is laid out: the notes stay
// on the page of their references as far as they fit, the rest continues in the next area.
#include <algorithm>

#include "editing/note_areas.h"
#include "layout/frame_flow.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/base/error_reporter.h"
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
#include "platform/win/scoped_override.h"

namespace {

constexpr int kErrNoteMove = 3000;

void MarkForLayout(TLLine* line) {
    line->m_nY = -1;
    line->SetFlag(LF_DIRTY, 1);
}

void LowerFirstDirtyPage(CTalDoc* doc, TLPage* page) {
    const short n = page->GetPageNumber();
    if (doc->m_nPendingPage && doc->m_nPendingPage <= n) return;
    doc->m_nPendingPage = n;
    if (TLLine* first = page->GetFirstLine()) first->SetFlag(LF_DIRTY, 1);
}

// The body frame after body in the text chain; at the end of the document a page is added first.
TLFrame* NextBodyFrame(CTalDoc* doc, TLFrame* body) {
    if (TLFrame* next = TLFrame::GetNextLinkedFrame(body)) return next;
    TLPage* page = body->m_pPage;
    TLPageArray* pages = page ? page->m_pPageArray : nullptr;
    if (!pages || page->GetPageNumber() < pages->GetCount()) return nullptr;
    return TLTalOp::AppendFlowPage(doc, page->GetPageNumber());
}

// The body frame's note area, made one line tall at its foot when it has none, after the area of
// an earlier column of the page or at the head of the page's area list.
TLFrame* EnsureNoteArea(TLFrame* body) {
    TLPage* page = body->m_pPage;
    if (TLFrame* area = body->m_nLinkedId ? page->GetNoteFrame(body->m_nLinkedId) : nullptr) return area;
    RECT rect;
    GetInitialFootnoteAreaRect(body, &rect);
    TLFrame* area = TLTalOp::CreateFootnoteFrame(body, &rect);
    if (!area) return nullptr;
    if (TLFrame* prev = GetPrevFootnoteFrame(body))
        page->m_pAreaFrames->InsertAfter(prev, area);
    else
        page->m_pAreaFrames->AddHead(area);
    TE::EnsureLineList(area);
    page->RebuildRunAround();
    return area;
}

// The area's line from line on, taken out into a list of their own.
TLLineList* CutLinesFrom(TLLine* line) {
    TLLineList* cut = new TLLineList;
    TLLineList* from = line->m_pOwner;
    while (line) {
        TLLine* next = from->GetNext(line);
        from->Remove(line);
        cut->AddTail(line);
        line = next;
    }
    return cut;
}

// The area fitted to its laid-out lines, its foot kept.
void ShrinkToLines(CTalDoc* doc, TLFrame* area, TLLine* last) {
    RECT old = area->m_rect;
    RECT rect = old;
    const int extent = TE::GetMaxLineBottom(area, last);
    if (area->m_bVertical)
        rect.right = rect.left + extent;
    else
        rect.top = rect.bottom - extent;
    area->SetRect(&rect, TRUE);
    // The body text keeps clear of the area as it now stands.
    if (area->m_pPage) area->m_pPage->RebuildRunAround();
    UnionRect(&old, &old, &rect);
    doc->UpdateAllViews(nullptr, LPARAM(&old), area->m_pPage);
}

// The rectangle's foot becomes the body frame's note foot as the page stands now (above the footer
// of the last column group), whatever place earlier layouts and footer changes left it at.
void PutFootAtColumn(TLFrame* body, RECT* rect) {
    RECT foot;
    if (!GetInitialFootnoteAreaRect(body, &foot)) return;
    if (body->m_bVertical)
        rect->left = foot.left;
    else
        rect->bottom = foot.bottom;
}

// Lays the area's lines out again from its first line.
void LayOutArea(CTalDoc* doc, TLFrame* area, WORD number) {
    for (TLLine* l = area->GetFirstLine(); l; l = TLLine::GetNextInList(l))
        if (l->m_nNoteNumber <= number) MarkForLayout(l);
    TLLine* first = area->GetFirstLine();
    if (!first) return;
    // The notes after number were laid out with their references or wait for them: the area's
    // layout ends where its lines stand as before, even inside an edit of many steps, which would
    // otherwise carry it on through the note areas of every later page.
    const ScopedOverride bulk(g_bBulkEdit, BYTE(0));
    TE::Reformat(doc, first, nullptr);
}

// The body lines after line up to the last line of the frame until are to be laid out again.
void MarkBodyLinesAfter(TLLine* line, TLFrame* until) {
    TLLine* last = until->GetLastLine();
    if (!last) return;  // a page just added: its text is still to come
    for (TLLine* l = line->NextInFlow(); l; l = l->NextInFlow()) {
        l->SetFlag(LF_DIRTY, 1);
        if (l == last) break;
    }
}

// The notes from number first on when a layout left them in the area of an earlier page (carried
// on to the next page while their references went further): they move into the new area, the area
// they leave shrinks to its lines or goes. False when they are not behind.
bool TakeNotesLeftBehind(CTalDoc* doc, TLFrame* made, WORD first) {
    TLLine* note = first ? FindNoteLine(doc, NOTE_KIND_FOOTNOTE, first) : nullptr;
    TLFrame* from = note ? note->GetFrame() : nullptr;
    TLPage* page = from ? from->m_pPage : nullptr;
    if (!page || from == made || from->m_nKind != FRAME_FOOTNOTE ||
        page->m_pPageArray != made->m_pPage->m_pPageArray ||
        page->GetPageNumber() >= made->m_pPage->GetPageNumber())
        return false;
    TLLineList* cut = CutLinesFrom(note);
    for (TLLine* l = cut->GetFirst(); l; l = cut->GetNext(l)) MarkForLayout(l);
    TE::EnsureLineList(made)->AppendList(cut);
    delete cut;
    if (from->GetFirstLine()) {
        ShrinkToLines(doc, from, from->GetLastLine());
    } else {
        DeleteFootnoteArea(from);
        page->RebuildRunAround();
    }
    return true;
}

}  // namespace

int TLTalOp::ReflowFootnotesOnPages(CTalDoc* doc, TLFrame* body, TLLine* ref, WORD first, WORD number) {
    if (!doc || !body || !ref || !body->m_pPage) {
        g_ErrorReporter.ShowUnexpectedError(kErrNoteMove);
        return 0;
    }
    // The two signals of a note move, taken back on every way out.
    const ScopedOverride moving(g_bMovingNotes, BYTE(1));
    const ScopedOverride moveCount(g_nNoteMoveCount, number);
    doc->SetNoteLayoutMark(number);
    const int extent = TE::GetMaxLineBottom(body, ref);
    if (extent == 0) return 0;
    const int separator = GetNoteSeparatorHeight(doc);
    const bool vertical = body->m_bVertical != 0;
    const LONG limit =
        vertical ? body->m_rect.right - extent - separator : body->m_rect.top + extent + separator;
    TLPage* page = body->m_pPage;

    TLFrame* area = body->m_nLinkedId ? page->GetNoteFrame(body->m_nLinkedId) : nullptr;
    if (!area) {
        // An area of the page that no column claims is this column's own.
        for (TLFrame* f = page->GetFirstNoteFrame(); f && !area; f = page->m_pAreaFrames->GetNext(f)) {
            const TLFrame* owner =
                f->m_nKind == FRAME_FOOTNOTE ? page->FindFrameById(f->m_nLinkedId) : nullptr;
            if (f->m_nKind == FRAME_FOOTNOTE && (!owner || owner->m_nKind != FRAME_BODY)) area = f;
        }
        if (area) {
            area->m_nLinkedId = body->m_nId;
            body->m_nLinkedId = area->m_nId;
        }
    }
    if (!area) {
        // The notes of this frame's references wait at the head of the next area, or were left
        // behind on an earlier page.
        TLFrame* made = EnsureNoteArea(body);
        if (made && TakeNotesLeftBehind(doc, made, first)) {
            page->RebuildRunAround();
        } else {
            TLFrame* next = made ? TLFrame::GetNextLinkedFrame(made) : nullptr;
            if (!next || !next->GetLineList()) {
                if (made) DeleteFootnoteArea(made);
                page->RebuildRunAround();
                return 0;
            }
            TLPage* nextPage = next->m_pPage;
            TE::EnsureLineList(made)->AppendList(next->GetLineList());
            DeleteFootnoteArea(next);
            page->RebuildRunAround();
            if (nextPage != page) nextPage->RebuildRunAround();
        }
        area = made;
    }

    // What stays under the text, and from which line on the notes move.
    TLLine* moveFrom = area->GetFirstLine();
    if (!moveFrom) return 1;
    const int lineHeight =
        std::max(GetFootnoteLineHeight(doc), int(moveFrom->m_nAscent + moveFrom->m_nExtra));
    RECT rect = area->m_rect;
    PutFootAtColumn(body, &rect);
    // Room for the first line between the limit and the area's foot, the area's own inset included.
    const bool roomForOne = vertical ? rect.left + area->m_rcMargin.right + lineHeight <= limit
                                     : rect.bottom - area->m_rcMargin.top - lineHeight >= limit;
    if (roomForOne) {
        if (vertical)
            rect.right = limit;
        else
            rect.top = limit;
        area->SetRect(&rect, TRUE);
        LayOutArea(doc, area, number);
        if (TLLine* fit = FindLastFittingNoteLine(area, number)) {
            ShrinkToLines(doc, area, fit);
            moveFrom = TLLine::GetNextInList(fit);
        }
    }

    TLFrame* from = area;
    TLLine* after = ref;
    TLPage* lastPage = page;
    while (moveFrom) {
        const bool carry = moveFrom->m_nNoteNumber > number;
        TLFrame* nextBody = NextBodyFrame(doc, body);
        if (!nextBody) {
            // Nowhere to go: the lines stay in their area, to be laid out again.
            for (TLLine* l = moveFrom; l; l = TLLine::GetNextInList(l)) MarkForLayout(l);
            return 0;
        }
        TLLineList* cut = CutLinesFrom(moveFrom);
        // Areas emptied further on are gone before the carried notes take the next one.
        if (carry) RemoveEmptyFootnoteAreas(TLFrame::GetNextLinkedFrame(from));
        if (!from->GetFirstLine()) {
            TLPage* fromPage = from->m_pPage;
            DeleteFootnoteArea(from);
            fromPage->RebuildRunAround();
        }
        TLFrame* target = EnsureNoteArea(nextBody);
        if (!target) {
            delete cut;
            return 0;
        }
        from = target;
        for (TLLine* l = cut->GetFirst(); l; l = cut->GetNext(l)) MarkForLayout(l);
        TE::EnsureLineList(target)->MoveListToHead(cut);
        delete cut;
        lastPage = nextBody->m_pPage;
        MarkBodyLinesAfter(after, nextBody);
        LowerFirstDirtyPage(doc, lastPage);
        // An area the notes move into stands at its column's foot, as one made there anew would.
        RECT rect = target->m_rect;
        PutFootAtColumn(nextBody, &rect);
        if (carry) {
            // Laid out when their references are.
            if (target->m_bVertical)
                rect.right = rect.left;
            else
                rect.top = rect.bottom;
            target->SetRect(&rect, TRUE);
            lastPage->RebuildRunAround();
            break;
        }
        // All the room under the new column's text, then back to the lines that fit.
        if (target->m_bVertical) {
            rect.right = nextBody->m_rect.right - separator;
            if (TLFrame* header = lastPage->GetHeaderFrame())
                rect.right = std::min(rect.right, header->m_rect.left);
        } else {
            rect.top = nextBody->m_rect.top + separator;
            if (TLFrame* header = lastPage->GetHeaderFrame())
                rect.top = std::max(rect.top, header->m_rect.bottom);
        }
        target->SetRect(&rect, TRUE);
        LayOutArea(doc, target, number);
        TLLine* fit = FindLastFittingNoteLine(target, number);
        if (!fit) fit = target->GetFirstLine();
        ShrinkToLines(doc, target, fit);
        moveFrom = TLLine::GetNextInList(fit);
        body = nextBody;
        // A page the move just added has no text yet: the notes go on past it all the same.
        if (TLLine* last = nextBody->GetLastLine()) after = last;
    }
    // The last area used keeps the notes; those after it that they left are removed, and so are the
    // empty pages they leave at the end. An empty page with text after it is one the body text is
    // still to flow into (a relayout in progress): it stays in its place.
    RemoveEmptyFootnoteAreas(TLFrame::GetNextLinkedFrame(from));
    if (TLPageArray* pages = lastPage->m_pPageArray) {
        int end = int(pages->GetCount()) + 1;
        while (end - 1 > lastPage->GetPageNumber() && pages->GetPage(end - 1)->IsEmpty(FALSE)) --end;
        TE::DeleteEmptyPagesFrom(doc, end);
    }
    return 1;
}

int TLTalOp::MoveFootnotesToNextPage(CTalDoc* doc, TLPage* page, TLFrame* body, WORD number) {
    if (!doc || !page || !body) return 0;
    TLFrame* area = body->m_nLinkedId ? page->GetNoteFrame(body->m_nLinkedId) : nullptr;
    TLLine* note = nullptr;
    for (TLLine* l = area ? area->GetFirstLine() : nullptr; l && !note; l = TLLine::GetNextInList(l))
        if (l->m_nNoteNumber == number) note = l;
    if (!note) return 0;
    TLFrame* next = TLFrame::GetNextLinkedFrame(area);
    if (!next) {
        // The chain ends here: the notes go to the next page, added when this is the last.
        TLPageArray* pages = page->m_pPageArray;
        if (!pages) return 0;
        const int n = page->GetPageNumber();
        TLFrame* nextBody = n < pages->GetCount() ? pages->GetPage(n + 1)->GetFirstBodyFrame()
                                                  : TLTalOp::AppendFlowPage(doc, n);
        next = nextBody ? EnsureNoteArea(nextBody) : nullptr;
        if (!next) return 0;
    }
    TE::MoveLinesToFrame(note, next);
    for (TLLine* l = next->GetFirstLine(); l; l = TLLine::GetNextInList(l))
        if (l->m_nNoteNumber >= number) MarkForLayout(l);
    if (area->GetFirstLine()) {
        ShrinkToLines(doc, area, area->GetLastLine());
    } else {
        RECT old = area->m_rect;
        DeleteFootnoteArea(area);
        doc->UpdateAllViews(nullptr, LPARAM(&old), page);
    }
    page->RebuildRunAround();
    return 1;
}
