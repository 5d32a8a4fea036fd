// Walks over a document in reading order: frame to frame into groups and tables and out again, on
// to the next page; the text flow of chained frames; paragraphs across lines.
#include "model/base/object_services.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"

namespace {

// The walks need the frame's page in a page array of a document.
BOOL IsPlaced(const TLFrame* f) {
    return f->m_pPage && f->m_pPage->m_pPageArray && f->m_pPage->m_pPageArray->m_pDocument;
}

// The document's list of frames anchored in text is a boundary of every walk.
BOOL IsAnchoredList(const TLFrameList* list) {
    return list && list->m_pOwnerDoc;
}

// Footnote frames are left out, so the text walks below pass over them.
BOOL IsTextBearing(const TLFrame* f) {
    return f->m_nKind == FRAME_BODY || f->m_nKind == FRAME_TEXTBOX || f->m_nKind == FRAME_CELL;
}

// EnsureContent has to run before the child list is read. FirstOf and LastOf accept a null list,
// so callers need no test of their own.
TLFrameList* ChildrenOf(TLFrame* group) {
    group->EnsureContent();
    return group->GetChildList();
}

TLFrame* FirstOf(TLFrameList* list) {
    return list ? list->GetFirst() : nullptr;
}

TLFrame* LastOf(TLFrameList* list) {
    return list ? list->GetLast() : nullptr;
}

// Null means either the end of the list or a frame anchored in text. The result does not tell the
// two apart, so Past checks for the anchored list before it calls this.
TLFrame* SiblingAfter(TLFrame* f) {
    if (!f->m_pOwnerList || IsAnchoredList(f->m_pOwnerList)) return nullptr;
    return f->m_pOwnerList->GetNext(f);
}

TLFrame* SiblingBefore(TLFrame* f) {
    if (!f->m_pOwnerList || IsAnchoredList(f->m_pOwnerList)) return nullptr;
    return f->m_pOwnerList->GetPrev(f);
}

// Up through the owners of f's list to the first frame after (before) an owner; bAnchored is set
// when the climb reaches the anchored-frame list.
TLFrame* Climb(TLFrame* f, BOOL bForward, BOOL* bAnchored) {
    // The climb lasts while the list belongs to a group. A page's list has no owner frame, so it
    // ends the loop with bAnchored untouched, and Past then goes on to the other pages.
    for (TLFrameList* list = f->m_pOwnerList; list && list->m_pOwnerFrame;) {
        TLFrame* owner = list->m_pOwnerFrame;
        TLFrameList* up = owner->m_pOwnerList;
        if (!up) break;
        // This test comes before the neighbour is fetched. Otherwise the next anchored frame would
        // be returned as though it followed in reading order.
        if (IsAnchoredList(up)) {
            *bAnchored = TRUE;
            return nullptr;
        }
        if (TLFrame* next = bForward ? up->GetNext(owner) : up->GetPrev(owner)) return next;
        list = up;
    }
    return nullptr;
}

// Body frames continue only in the body lists of other pages, and all other kinds in the object
// lists. The kind is that of f itself, even when Climb has gone up through groups. Pages count
// from 1: from page 3 of 5 the walk tries 4 and 5 forward, or 2 and 1 backward, passing pages
// whose list is null or empty.
TLFrame* OtherPages(TLFrame* f, BOOL bForward) {
    TLPageArray* pages = f->m_pPage->m_pPageArray;
    const BOOL body = f->m_nKind == FRAME_BODY;
    const int count = int(pages->GetCount());
    const int from = f->m_pPage->GetPageNumber() + (bForward ? 1 : -1);
    for (int n = from; bForward ? n <= count : n >= 1; n += bForward ? 1 : -1) {
        TLPage* page = pages->GetPage(n);
        if (!page) continue;
        TLFrameList* list = body ? page->m_pBodyFrames : page->m_pObjectFrames;
        if (TLFrame* found = bForward ? FirstOf(list) : LastOf(list)) return found;
    }
    return nullptr;
}

// The frame after (before) f and all it holds: in f's list, in the lists above it, then on the other
// pages.
TLFrame* Past(TLFrame* f, BOOL bForward) {
    if (!IsPlaced(f) || IsAnchoredList(f->m_pOwnerList)) return nullptr;
    if (TLFrame* sibling = bForward ? SiblingAfter(f) : SiblingBefore(f)) return sibling;
    BOOL anchored = FALSE;
    TLFrame* found = Climb(f, bForward, &anchored);
    // Reaching the anchored list ends the walk here; without the flag it would wrongly go on to
    // the next page.
    if (found || anchored) return found;
    return OtherPages(f, bForward);
}

// One step of the walk: into what f holds if there is anything, otherwise past f. A group or table
// is met before its contents in both directions, so the way back is not the exact reverse. With A,
// a group G holding x and y, then B, forward gives A, G, x, y, B and backward gives B, G, y, x, A.
TLFrame* Step(TLFrame* f, BOOL bForward) {
    if (!f || !IsPlaced(f) || IsAnchoredList(f->m_pOwnerList)) return nullptr;
    TLFrame* found = nullptr;
    switch (f->m_nKind) {
        case FRAME_GROUP:
            // An empty group is passed like any other frame.
            found = bForward ? FirstOf(ChildrenOf(f)) : LastOf(ChildrenOf(f));
            break;
        case FRAME_TABLE:
            // Walking back enters a table from its end, and -1, -1 asks for the last cell.
            found = bForward ? g_ObjectServices.GetCellTextFrame(f, 0, 0)
                             : g_ObjectServices.GetCellTextFrame(f, -1, -1);
            break;
        case FRAME_CELL:
            found = bForward ? g_ObjectServices.GetNextCellTextFrame(f)
                             : g_ObjectServices.GetPrevCellTextFrame(f);
            // After the last (before the first) cell the walk goes on past the table.
            if (!found) {
                // The walk leaves from the table and not from the cell, because the table is what
                // has a place among the page's frames. A cell whose table is not found is passed
                // like a plain frame below.
                if (TLFrame* table = g_ObjectServices.GetCellTableFrame(f)) return Past(table, bForward);
            }
            break;
        default:
            break;
    }
    return found ? found : Past(f, bForward);
}

// Repeats Step until a frame with text turns up, opening groups and tables on the way. The result
// is null only when the walk itself has ended.
TLFrame* StepText(TLFrame* f, BOOL bForward) {
    TLFrame* g = Step(f, bForward);
    while (g) {
        if (IsTextBearing(g)) return g;
        if (g->m_nKind == FRAME_GROUP) {
            TLFrame* child = bForward ? FirstOf(ChildrenOf(g)) : LastOf(ChildrenOf(g));
            // A group without children: the walk goes on after it.
            g = child ? child : Step(g, bForward);
            // The child goes back to the top of the loop to be tested itself; the Step at the
            // bottom would pass it over.
            continue;
        }
        if (g->m_nKind == FRAME_TABLE) {
            if (TLFrame* cell = bForward ? g_ObjectServices.GetCellTextFrame(g, 0, 0)
                                         : g_ObjectServices.GetCellTextFrame(g, -1, -1))
                return cell;
        }
        // Frames without text come here, and so do tables that gave no cell.
        g = Step(g, bForward);
    }
    return nullptr;
}

// A text frame or table settles the answer at once, even when it has no line. In a group the first
// (last) child is tried by recursion. If that gives nothing, the search follows the text walk,
// which does not stop at the group's end, so the line can come from beyond f.
TLLine* SubtreeLine(TLFrame* f, BOOL bFirst) {
    while (f) {
        if (IsTextBearing(f)) return bFirst ? f->GetFirstLine() : f->GetLastLine();
        if (f->m_nKind == FRAME_TABLE) {
            TLFrame* cell = bFirst ? g_ObjectServices.GetCellTextFrame(f, 0, 0)
                                   : g_ObjectServices.GetCellTextFrame(f, -1, -1);
            return cell ? (bFirst ? cell->GetFirstLine() : cell->GetLastLine()) : nullptr;
        }
        if (f->m_nKind != FRAME_GROUP) return nullptr;
        TLFrame* c = bFirst ? FirstOf(ChildrenOf(f)) : LastOf(ChildrenOf(f));
        if (!c) {
            f = StepText(f, bFirst);
            continue;
        }
        if (TLLine* line = SubtreeLine(c, bFirst)) return line;
        f = StepText(c, bFirst);
    }
    return nullptr;
}

// A null document means the active one; the result is null when there is none.
TLPageArray* CurrentPages(CTalDoc* doc) {
    if (!doc) doc = g_ShellServices.GetActiveDocument();
    return doc ? doc->GetCurPageArray() : nullptr;
}

}  // namespace

// Returns groups and tables themselves as well as what they hold, while GetNextTextFrame returns
// only frames with text. A null frame, or one not placed on a document's page, gives null.
TLFrame* TLFrame::GetNextInDocument(TLFrame* f) {
    return Step(f, TRUE);
}

TLFrame* TLFrame::GetPrevInDocument(TLFrame* f) {
    return Step(f, FALSE);
}

TLFrame* TLFrame::GetNextTextFrame(TLFrame* f) {
    return StepText(f, TRUE);
}

TLFrame* TLFrame::GetPrevTextFrame(TLFrame* f) {
    return StepText(f, FALSE);
}

TLLine* TLFrame::GetSubtreeFirstLine(TLFrame* f) {
    return SubtreeLine(f, TRUE);
}

TLLine* TLFrame::GetSubtreeLastLine(TLFrame* f) {
    return SubtreeLine(f, FALSE);
}

// Unlike SiblingAfter, this also gives the neighbours of a frame in the anchored list.
TLFrame* TLFrame::GetNextSibling(TLFrame* f) {
    return f && f->m_pOwnerList ? f->m_pOwnerList->GetNext(f) : nullptr;
}

TLFrame* TLFrame::GetPrevSibling(TLFrame* f) {
    return f && f->m_pOwnerList ? f->m_pOwnerList->GetPrev(f) : nullptr;
}

// Follows the chain of body or footnote frames; other kinds have no chain here and give null. A
// neighbour of another kind ends the chain on this page, and the search moves to the first
// matching frame on a later page.
TLFrame* TLFrame::GetNextLinkedFrame(TLFrame* f) {
    if (!f || (f->m_nKind != FRAME_BODY && f->m_nKind != FRAME_FOOTNOTE)) return nullptr;
    TLFrame* next = GetNextSibling(f);
    if (next && next->m_nKind == f->m_nKind) return next;
    if (!f->m_pPage || !f->m_pPage->m_pPageArray) return nullptr;
    TLPageArray* pages = f->m_pPage->m_pPageArray;
    for (int n = f->m_pPage->GetPageNumber() + 1; n <= pages->GetCount(); ++n) {
        TLPage* page = pages->GetPage(n);
        TLFrame* first = f->m_nKind == FRAME_BODY ? FirstOf(page->m_pBodyFrames) : page->GetFirstNoteFrame();
        if (first) return first;
    }
    return nullptr;
}

// Mirror of GetNextLinkedFrame, except that on earlier pages a body frame must also pass
// EnsureContent.
TLFrame* TLFrame::GetPrevLinkedFrame(TLFrame* f) {
    if (!f || (f->m_nKind != FRAME_BODY && f->m_nKind != FRAME_FOOTNOTE)) return nullptr;
    TLFrame* prev = GetPrevSibling(f);
    if (prev && prev->m_nKind == f->m_nKind) return prev;
    if (!f->m_pPage || !f->m_pPage->m_pPageArray) return nullptr;
    TLPageArray* pages = f->m_pPage->m_pPageArray;
    for (int n = f->m_pPage->GetPageNumber() - 1; n >= 1; --n) {
        TLPage* page = pages->GetPage(n);
        if (f->m_nKind == FRAME_FOOTNOTE) {
            if (TLFrame* last = page->GetLastNoteFrame()) return last;
            continue;
        }
        // The last body frame that has its text.
        for (TLFrame* b = LastOf(page->m_pBodyFrames); b; b = page->m_pBodyFrames->GetPrev(b)) {
            // A frame that fails is passed over for the one before it on the page, and then for
            // those of the page before.
            if (b->EnsureContent()) return b;
        }
    }
    return nullptr;
}

// Looks only at the object frames. The first page that has one decides where the search starts; if
// no line is found there, the text walk goes on from that frame.
TLFrame* GetDocumentFirstTextFrame(CTalDoc* doc) {
    TLPageArray* pages = CurrentPages(doc);
    if (!pages) return nullptr;
    for (int n = 1; n <= pages->GetCount(); ++n) {
        TLFrame* f = FirstOf(pages->GetPage(n)->m_pObjectFrames);
        if (!f) continue;
        if (TLLine* line = TLFrame::GetSubtreeFirstLine(f)) return line->GetFrame();
        return TLFrame::GetNextTextFrame(f);
    }
    return nullptr;
}

// Pages without a line are passed, so null means that no page has one.
TLLine* GetDocumentFirstLine(CTalDoc* doc) {
    TLPageArray* pages = CurrentPages(doc);
    if (!pages) return nullptr;
    for (int n = 1; n <= pages->GetCount(); ++n) {
        if (TLLine* line = pages->GetPage(n)->GetFirstLine()) return line;
    }
    return nullptr;
}

TLLine* GetDocumentLastLine(CTalDoc* doc) {
    TLPageArray* pages = CurrentPages(doc);
    if (!pages) return nullptr;
    for (int n = int(pages->GetCount()); n >= 1; --n) {
        if (TLLine* line = pages->GetPage(n)->GetLastLine()) return line;
    }
    return nullptr;
}

// Pages count from 1. The number is handed on without a range check here.
TLPage* GetPageByNumber(int n, CTalDoc* doc) {
    TLPageArray* pages = CurrentPages(doc);
    return pages ? pages->GetPage(n) : nullptr;
}

// A line that is not null never gives null: one in no list is returned as it is, and when the flow
// begins without a start mark, its first line is the answer.
TLLine* TLLine::GetParaFirstLine(TLLine* line) {
    while (line && line->m_pOwner && !line->IsParaStart()) {
        TLLine* prev = line->m_pOwner->GetPrevLine(line);
        if (!prev) break;
        line = prev;
    }
    return line;
}

// For three lines whose LF_PARAPOS is 1, 0 and 2, each of them leads to the third. If the flow
// ends before an end mark, its last line is returned.
TLLine* TLLine::GetParaLastLine(TLLine* line) {
    while (line && line->m_pOwner && !line->IsParaEnd()) {
        TLLine* next = line->m_pOwner->GetNextLine(line);
        if (!next) break;
        line = next;
    }
    return line;
}
