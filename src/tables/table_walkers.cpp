// Table walkers: table frames found by link id through pages, groups, cells and anchors in text; the
// current table and the part that holds a global row.
#include "tables/table_walkers.h"

#include <array>

#include "model/context/anchor_search.h"
#include "model/context/position.h"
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
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

// The kind test is what makes the cast valid. The result is null for a null frame, for another
// kind and when EnsureContent yields nothing, so callers test the part and not the frame.
TLTable* TablePartOf(TLFrame* frame) {
    return frame && frame->m_nKind == FRAME_TABLE ? static_cast<TLTable*>(frame->EnsureContent()) : nullptr;
}

// A depth-first search in which lists, frames, cells and text call each other until a part with
// linkId turns up. The first hit ends the whole walk. Every one of the four steps checks the depth
// itself, because the recursion can enter through more than one of them.
struct TableSearch {
    CTalDoc* doc;
    int linkId;

    TLFrame* InFrame(TLFrame* f, TLPosition* pos, int depth);

    TLFrame* InList(TLFrameList* list, TLPosition* pos, int depth) {
        if (!list || depth > kMaxTableNesting) return nullptr;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
            if (TLFrame* hit = InFrame(f, pos, depth)) return hit;
        return nullptr;
    }

    // Walks from the cell at 0, 0 along GetNextCell and searches the text of each cell that has a
    // frame. That text counts as one level deeper than the table, which is how a table nested in
    // itself runs into the limit.
    TLFrame* InCells(TLFrame* tableFrame, TLPosition* pos, int depth) {
        TLTable* part = TablePartOf(tableFrame);
        if (!part || depth > kMaxTableNesting) return nullptr;
        for (TLCell* cell = part->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell))
            if (cell->m_pFrame)
                if (TLFrame* hit = InText(cell->m_pFrame, pos, depth + 1)) return hit;
        return nullptr;
    }

    TLFrame* InText(TLFrame* text, TLPosition* pos, int depth) {
        TLLineList* lines = text->GetLineList();
        if (!lines || depth > kMaxTableNesting) return nullptr;
        for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
            // Lines that cannot hold an anchor are passed over without looking at their nodes.
            if (!line->MayContainAnchors()) continue;
            for (int i = 0; i < line->GetCharCount(); ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (!node->IsFrameAnchor()) continue;
                TLFrame* anchored = doc->FindAnchoredFrame(node->value);
                if (!anchored) continue;
                // The match is tested here, before the descent, because only this loop knows the
                // line and index of the anchor. InFrame would find the same table but leave pos
                // unset.
                if (TLTable* part = TablePartOf(anchored); part && part->m_nLinkId == linkId) {
                    if (pos) pos->Set(line, WORD(i));
                    return anchored;
                }
                // The anchored frame is no match itself, but a group, table or text frame can hold
                // the table further in. A hit there sets pos to the inner anchor, not to this one.
                if (TLFrame* hit = InFrame(anchored, pos, depth + 1)) return hit;
            }
        }
        return nullptr;
    }
};

// A table is compared with the link id before its cells are searched, so an outer table wins over
// one nested in it. For a group the content is ensured before the child list is read. A match made
// here leaves pos alone, since the frame was not reached through an anchor of its own.
TLFrame* TableSearch::InFrame(TLFrame* f, TLPosition* pos, int depth) {
    if (depth > kMaxTableNesting) return nullptr;
    if (f->m_nKind == FRAME_GROUP)
        return f->EnsureContent() ? InList(f->GetChildList(), pos, depth + 1) : nullptr;
    if (TLTable* part = TablePartOf(f)) {
        if (part->m_nLinkId == linkId) return f;
        return InCells(f, pos, depth);
    }
    if (IsTextFrameKind(f)) return InText(f, pos, depth);
    return nullptr;
}

// The page's lists the flags name, in the order object, body, areas.
TLFrame* SearchPage(TableSearch& s, TLPage* page, TLPosition* pos, DWORD flags) {
    if (flags & ANCHOR_OBJECT_LIST)
        if (TLFrame* hit = s.InList(page->m_pObjectFrames, pos, 0)) return hit;
    if (flags & ANCHOR_BODY_LIST)
        if (TLFrame* hit = s.InList(page->m_pBodyFrames, pos, 0)) return hit;
    if (flags & ANCHOR_AREA_LISTS)
        if (TLFrame* hit = s.InList(page->m_pAreaFrames, pos, 0)) return hit;
    return nullptr;
}

// A page array the search walks, with the lists it searches on each page.
struct SearchedPages {
    TLPageArray* pages = nullptr;
    DWORD flags = 0;
    bool master = false;
};

// The page arrays of the flags, in search order: with ANCHOR_CUR_PAGES the current one (its object
// lists alone for the master pages), else the master pages' object lists, then the body pages.
std::array<SearchedPages, 2> PagesOfFlags(CTalDoc* doc, DWORD flags) {
    TLPageArray* masters = doc->m_pMasterPages.get();
    // With the current pages only the first entry is filled. The second keeps its null page array,
    // which the loops over the result skip.
    if (flags & ANCHOR_CUR_PAGES) {
        const bool master = doc->GetCurPageArray() == masters;
        return {{{doc->GetCurPageArray(), master ? (flags & ~DWORD(0x001F0000)) | ANCHOR_OBJECT_LIST : flags,
                  master}}};
    }
    // Both entries start out empty, and a flag that is not set leaves its entry so. With both
    // flags set the master pages come first, and there the object list alone is searched whatever
    // lists the flags name.
    std::array<SearchedPages, 2> searched;
    if (flags & ANCHOR_MASTER_PAGES) searched[0] = {masters, ANCHOR_OBJECT_LIST, true};
    if (flags & ANCHOR_BODY_PAGES) searched[1] = {doc->m_pBodyPages.get(), flags, false};
    return searched;
}

// The table where the document's engine last found it, when it is still there. Link ids name one
// table each, and its parts are met in the order of their run of anchors: a part found on that page
// leads back along the run to the first part, which is what the walk over the pages finds first.
TLFrame* FindAtKnownPlace(TableSearch& s, const std::array<SearchedPages, 2>& searched, TLPosition* pos) {
    const TLTableOP* engine = s.doc->m_pTableOP.get();
    bool master = false;
    // Find gives the page number and tells whether it belongs to the master pages. Page numbers
    // start at 1, so 0 stands for a table with no known place.
    const short number = engine ? engine->m_foundTables.Find(s.linkId, &master) : 0;
    if (number < 1) return nullptr;
    for (const SearchedPages& where : searched) {
        // The known page counts only if this call searches that kind of page array and the array
        // still reaches that far: page 7 is passed over when 5 pages are left.
        if (!where.pages || where.master != master || number > where.pages->GetSize()) continue;
        TLPage* page = where.pages->GetPage(number);
        // A local position is used because pos may be null, while the walk back along the run
        // needs the anchor in any case.
        TLPosition at;
        TLFrame* hit = page ? SearchPage(s, page, &at, where.flags) : nullptr;
        // A table that stands directly in a page list has no anchor line, so there is no run to
        // follow and the caller's position stays as it was.
        if (hit && at.m_pLine) {
            hit = FirstPartOfAnchorRun(s.doc, s.linkId, hit, &at);
            if (pos) *pos = at;
        }
        // A table no longer on its known page gives nullptr here, and the caller goes on to the
        // full walk.
        return hit;
    }
    return nullptr;
}

}  // namespace

// Steps back one node at a time on a copy of the position, and moves part and *at only when that
// node anchors a part with the same link id. With parts A, B and C anchored side by side and C
// given, it passes B, stops at A and leaves *at on A's anchor. The step count is bounded by
// MAX_PAGES, so the loop ends even on a damaged run.
TLFrame* FirstPartOfAnchorRun(CTalDoc* doc, int linkId, TLFrame* part, TLPosition* at) {
    for (int steps = 0; steps <= MAX_PAGES; ++steps) {
        TLPosition before = *at;
        const TLCharNode* node = before.GetPrevNode(TRUE);
        TLFrame* prev = node && node->IsFrameAnchor() ? doc->FindAnchoredFrame(node->value) : nullptr;
        const TLTable* earlier = TablePartOf(prev);
        if (!earlier || earlier->m_nLinkId != linkId) break;
        part = prev;
        *at = before;
    }
    return part;
}

// Searches the one list given, from depth 0. Link ids below 1 name no table, and the flags are not
// used.
TLFrame* FindTableFrameInList(CTalDoc* doc, TLFrameList* list, int linkId, TLPosition* pos, DWORD) {
    if (!doc || linkId < 1) return nullptr;
    TableSearch s = {doc, linkId};
    return s.InList(list, pos, 0);
}

TLFrame* FindTableFrameByIdEx(CTalDoc* doc, int linkId, TLPosition* pos, DWORD flags) {
    if (!doc || linkId < 1) return nullptr;
    TableSearch s = {doc, linkId};
    const std::array<SearchedPages, 2> searched = PagesOfFlags(doc, flags);
    if (TLFrame* hit = FindAtKnownPlace(s, searched, pos)) return hit;
    // The full walk, used when the known place gave nothing. The first page with a hit in search
    // order decides, so a table split over several pages is reported by its earliest part.
    for (const SearchedPages& where : searched) {
        for (int n = 1; where.pages && n <= int(where.pages->GetSize()); ++n) {
            TLPage* page = where.pages->GetPage(n);
            TLFrame* hit = page ? SearchPage(s, page, pos, where.flags) : nullptr;
            if (!hit) continue;
            // The page is noted only after a full walk, so the next search for this id can start
            // from it. A document without a table engine simply walks each time.
            if (TLTableOP* engine = doc->m_pTableOP.get())
                engine->m_foundTables.Note(linkId, where.master, short(n));
            return hit;
        }
    }
    return nullptr;
}

// The flags choose the lists looked at on the given page, and then the pages and lists of the full
// search. A hit on the page is returned as it is, without going back along the run of anchors.
TLFrame* FindTableFrameNear(CTalDoc* doc, TLPage* page, int linkId, TLPosition* pos, DWORD flags) {
    if (doc && page && linkId >= 1) {
        TableSearch s = {doc, linkId};
        if (TLFrame* hit = SearchPage(s, page, pos, flags)) return hit;
    }
    return FindTableFrameByIdEx(doc, linkId, pos, flags);
}

// Flags of 0 mean a search of everything. The position is needed for the call only and is dropped.
TLFrame* FindTableFrameById(CTalDoc* doc, int linkId, DWORD flags) {
    TLPosition pos;
    return FindTableFrameByIdEx(doc, linkId, &pos, flags ? flags : ANCHOR_SEARCH_ALL);
}

// The search goes by the frame's own id, and the link id parameter is unused. This matters for a
// table in several parts, which share one link id but have an anchor each.
TLLine* GetTableAnchorPosition(int, TLFrame* tableFrame, WORD* index) {
    if (!tableFrame || !tableFrame->m_pPage) return nullptr;
    CTalDoc* doc = tableFrame->GetDocument();
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages) return nullptr;
    for (int n = 1; n <= int(pages->GetSize()); ++n) {
        TLPage* page = pages->GetPage(n);
        // Pages before the frame's own are skipped and later ones are still tried. For a frame on
        // page 4 the search covers page 4 and then those after it, up to the end of the current
        // page array.
        if (!page ||
            (page != tableFrame->m_pPage && page->GetPageNumber() < tableFrame->m_pPage->GetPageNumber()))
            continue;
        TLPosition pos;
        if (TE::GetAnchorPositionInPageOne(doc, page, tableFrame->m_nId, &pos, ANCHOR_SEARCH_PAGE)) {
            if (index) *index = pos.m_nIndex;
            return pos.m_pLine;
        }
    }
    return nullptr;
}

TLCell* GetTableFirstCell(TLFrame* tableFrame) {
    TLTable* part = TablePartOf(tableFrame);
    return part ? part->GetCell(0, 0) : nullptr;
}

// Both row and col must be given, or the result is nullptr. They first receive the bottom right
// corner, for example 4 and 2 in a part of 5 rows and 3 columns.
TLCell* GetTableLastCell(TLFrame* tableFrame, int* row, int* col, bool owner) {
    TLTable* part = TablePartOf(tableFrame);
    if (!part || !row || !col) return nullptr;
    *row = part->m_nRows - 1;
    *col = part->m_nCols - 1;
    TLCell* cell = part->GetCell(*row, *col);
    // The merge fields are offsets added to the cell's own position. With offsets -1 and -2 the
    // corner at row 4, column 2 leads to the owner at row 3, column 0. If no cell is found there,
    // row and col keep the corner and the merged cell itself is returned.
    if (owner && cell && cell->IsMerged()) {
        const int r = *row + cell->m_nMergeTop, c = *col + cell->m_nMergeLeft;
        if (TLCell* o = part->GetCell(r, c)) {
            *row = r;
            *col = c;
            return o;
        }
    }
    return cell;
}

// The arguments are checked before the reset, so a call refused for them leaves the current table
// alone. A failure after the reset does not bring the former table back.
int TLTableOP::SetCurrentTable(int linkId, TLFrame* tableFrame, int) {
    if (!m_pOwner || !tableFrame || tableFrame->m_nKind != FRAME_TABLE || linkId < 1) return 0;
    ResetCurrentTable();
    TLTable* part = TablePartOf(tableFrame);
    if (!tableFrame->m_pPage || !part) return 0;
    if (tableFrame->GetAnchoringMode()) {
        CTalDoc* doc = tableFrame->GetDocument();
        if (!doc) doc = m_pOwner->m_pDoc;
        // The anchor is looked for on the frame's own page first: a walk over every page for each
        // cell entered would grow with the document.
        TLPosition anchor;
        if (!doc || !TE::GetFrameAnchorPosition(doc, tableFrame, &anchor, ANCHOR_SEARCH_ALL) ||
            !anchor.m_pLine)
            return 0;
        // Back to the first of the run of anchors of this table's parts.
        TLFrame* text = anchor.m_pLine->GetFrame();
        // Only the moved anchor is wanted, so the returned frame is ignored: tableFrame stays the
        // current part, while the anchor tells where the run begins. Text outside a body frame is
        // not searched for further parts.
        if (text && text->m_nKind == FRAME_BODY) FirstPartOfAnchorRun(doc, linkId, tableFrame, &anchor);
        if (!SetCurrentAnchoredTable(linkId, tableFrame, &anchor)) return 0;
    } else {
        // A floating table is a single part, so the first and the current part are the same and
        // its rows are all the rows.
        m_nTableId = linkId;
        m_nTableState = TABLE_FLOATING;
        m_nFirstRow = 0;
        m_pPart = m_pFirstPart = part;
        m_nTotalRows = part->m_nRows;
        m_nCols = part->m_nCols;
        for (int i = 0; i < 16; ++i) m_szName[i] = part->m_szName[i];
    }
    return m_pPart && m_nTableId > 0;
}

// The state is first set as if this part were the whole table. Each early return of 1 below
// therefore leaves a complete one-part table behind, and the walk over the run only refines it.
int TLTableOP::SetCurrentAnchoredTable(int linkId, TLFrame* tableFrame, TLPosition* firstAnchor) {
    TLTable* part = TablePartOf(tableFrame);
    if (!part) return 0;
    m_nFirstRow = 0;
    m_nTableState = TABLE_ANCHORED;
    m_nTableId = linkId;
    m_pPart = m_pFirstPart = part;
    m_nTotalRows = part->m_nRows;
    m_nCols = part->m_nCols;
    for (int i = 0; i < 16; ++i) m_szName[i] = part->m_szName[i];
    if (!firstAnchor || !firstAnchor->m_pLine) return 1;
    TLFrame* text = firstAnchor->m_pLine->GetFrame();
    if (!text || text->m_nKind != FRAME_BODY) return 1;
    CTalDoc* doc = tableFrame->GetDocument();
    if (!doc) doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    if (!doc) return 1;
    const TLCharNode* node = firstAnchor->m_pLine->GetNodeAt(firstAnchor->m_nIndex);
    TLTable* first =
        node && node->IsFrameAnchor() ? TablePartOf(doc->FindAnchoredFrame(node->value)) : nullptr;
    // The anchor must lead to a part of this very table, otherwise the rows would be counted from
    // a foreign one.
    if (!first || first->m_nLinkId != linkId) return 1;
    m_pFirstPart = first;
    TLPosition at = *firstAnchor;
    long long rows = 0;
    // Adds up the rows along the run of anchors. With parts of 10, 8 and 5 rows and the third one
    // current, m_nFirstRow becomes 18 and m_nTotalRows 23. The walk ends at the first node that is
    // not an anchor of this table.
    for (int steps = 0; node && steps <= MAX_PAGES; ++steps) {
        TLTable* p = node->IsFrameAnchor() ? TablePartOf(doc->FindAnchoredFrame(node->value)) : nullptr;
        if (!p || p->m_nLinkId != linkId) break;
        if (p == part) m_nFirstRow = int(rows);
        rows += p->m_nRows;
        m_nTotalRows = int(rows);
        node = at.GetNextNode(TRUE);
    }
    return 1;
}

// With a usable part this makes the table current as a side effect and takes the first part from
// there. Without one, or when that fails, the frame is searched for over all pages.
TLFrame* TLTableOP::FirstPartFrame(CTalDoc* doc, int linkId, TLFrame* part) {
    if (part && SetCurrentTable(linkId, part, 0) && m_pFirstPart && m_pFirstPart->m_pFrame)
        return m_pFirstPart->m_pFrame;
    return FindTableFrameById(doc, linkId, ANCHOR_SEARCH_ALL);
}

// Takes a row counted over the whole table and makes the part that holds it the current one. A row
// past the last part gives nullptr.
TLTable* TLTableOP::FindPart(int linkId, int row) {
    if (!m_pOwner || linkId < 1 || row < 0) return nullptr;
    if (linkId == m_nTableId && m_pPart) {
        // The loops work only because NextPart and PrevPart move m_pPart and m_nFirstRow along. If
        // the current part starts at row 10 and has 8 rows, row 20 is beyond 18, so the next part
        // is tried. The sum is taken in long long so that large row counts cannot overflow.
        for (int steps = 0; m_pPart && row >= (long long)m_nFirstRow + m_pPart->m_nRows; ++steps)
            if (steps > MAX_PAGES || !NextPart(m_pPart)) return nullptr;
        for (int steps = 0; m_pPart && row < m_nFirstRow; ++steps)
            if (steps > MAX_PAGES || !PrevPart(m_pPart)) return nullptr;
        return m_pPart;
    }
    CTalDoc* doc = m_pOwner->m_pDoc;
    TLFrame* firstFrame = FindTableFrameById(doc, linkId, ANCHOR_SEARCH_ALL);
    TLTable* part = TablePartOf(firstFrame);
    if (!part) return nullptr;
    // Its parts follow the first one as a run of anchors in the text.
    m_pPart = part;
    m_nFirstRow = 0;
    for (int steps = 0; row >= (long long)m_nFirstRow + m_pPart->m_nRows; ++steps)
        if (steps > MAX_PAGES || !NextPart(m_pPart)) return nullptr;
    return m_pPart;
}
