// Hit tests of frames placed in text, the frame that holds a frame's anchor, putting a frame back
// into a page, and frame ids in the selection.
#include "layout/anchor_hit.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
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
#include "tables/table_cells.h"

namespace {

// An anchored frame's point test is this lenient, and a line counts this far below its bottom.
const int kHitSlack = 60;
// Frames anchored in frames anchored in text: a damaged file can make this a cycle.
const int kAnchorHitMaxNesting = 32;

TLFrame* HitInText(CTalDoc* doc, TLFrame* frame, POINT pt, int depth);

// Gives tableFrame back when no cell's text has an anchored frame under the point. Each table
// nested through text costs two levels, one here and one for the cell's text: text at depth 0
// reaches its table at 1 and the cell at 2, so the limit of 32 admits sixteen tables inside each
// other.
TLFrame* HitInTable(CTalDoc* doc, TLFrame* tableFrame, POINT pt, int depth) {
    if (depth > kAnchorHitMaxNesting || !tableFrame) return nullptr;
    TLTable* table = static_cast<TLTable*>(tableFrame->EnsureContent());
    if (!table) return nullptr;
    // Every cell is asked, not only the one under the point: a frame anchored in one cell may
    // reach into its neighbours.
    for (TLCell* cell = table->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell)) {
        TLFrame* text = cell->m_pFrame;
        if (!text) continue;
        TLFrame* deeper = HitInText(doc, text, pt, depth + 1);
        // Null from a cell's text means the nesting limit was passed or the frame is not a text
        // kind, and it ends the search of the whole table. The cell's own frame coming back only
        // means nothing was hit in that cell.
        if (!deeper) return nullptr;
        if (deeper != text) return deeper;
    }
    return tableFrame;
}

// Getting the passed frame back means no anchored frame was hit, so callers compare the result
// with what they passed in. Null is kept for a missing document, a frame that is not a text kind
// and nesting past the limit.
TLFrame* HitInText(CTalDoc* doc, TLFrame* frame, POINT pt, int depth) {
    if (depth > kAnchorHitMaxNesting || !doc || !IsTextFrameKind(frame)) return nullptr;
    if (!frame->EnsureContent()) return frame;
    TLLineList* lines = frame->GetLineList();
    if (!lines) return frame;
    // Distance of the point into the text in the direction the lines follow each other: down from
    // the top, or leftwards from the right edge in a vertical frame. With right at 1000 and pt.x
    // at 700, d is 300.
    const int d = frame->m_bVertical ? frame->m_rect.right - pt.x : pt.y - frame->m_rect.top;
    for (TLLine* line = lines->GetFirst(); line && line->m_nY != -1; line = lines->GetNext(line)) {
        // A line with m_nY 200 and m_nExtra 30 reaches 290 with the slack, so it is skipped at d
        // 300. Lines beyond the point are still looked at, because the anchored frame's own area
        // decides the hit.
        if (!line->GetFlag(LF_ANCHOR) || line->m_nY + line->m_nExtra + kHitSlack < d) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            TLFrame* anchored = doc->FindAnchoredFrame(node->value);
            if (!anchored || !anchored->PtInFrame(&pt, kHitSlack)) continue;
            TLFrame* deeper = anchored;
            if (anchored->m_nKind == FRAME_TABLE)
                deeper = HitInTable(doc, anchored, pt, depth + 1);
            else if (IsTextFrameKind(anchored))
                deeper = HitInText(doc, anchored, pt, depth + 1);
            // The first anchored frame under the point in text order wins; later anchors are not
            // tried, even when the nested search gave null.
            return deeper;
        }
    }
    return frame;
}

int IsIdInList(TLFrameList* list, DWORD id, int depth) {
    if (!list || depth > kAnchorHitMaxNesting) return 0;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if (f->m_nId == id) return 1;
        // The child list is read only once EnsureContent has succeeded for the group.
        if (f->m_nKind == FRAME_GROUP && f->EnsureContent() && IsIdInList(f->GetChildList(), id, depth + 1))
            return 1;
    }
    return 0;
}

}  // namespace

namespace TE {

TLFrame* HitAnchoredFrame(CTalDoc* doc, TLFrame* textFrame, POINT pt) {
    return HitInText(doc, textFrame, pt, 0);
}

TLFrame* HitAnchoredFrameInTable(CTalDoc* doc, TLFrame* tableFrame, POINT pt) {
    return HitInTable(doc, tableFrame, pt, 0);
}

TLFrame* HitAnchoredFrameOnPage(CTalDoc* doc, TLPage* page, POINT pt) {
    if (!doc || !page || !page->m_pBodyFrames) return nullptr;
    for (TLFrame* body = page->GetFirstBodyFrame(); body; body = page->m_pBodyFrames->GetNext(body)) {
        if (!body->PtInFrame(&pt, 0)) continue;
        TLFrame* hit = HitAnchoredFrame(doc, body, pt);
        // HitAnchoredFrame answers with the body itself when only plain text lies there; that is
        // no hit here, and the next body frame is tried.
        if (hit && hit != body) return hit;
    }
    return nullptr;
}

// Looks only at the body frames' own lines and does not go down into anchored frames, so a frame
// anchored inside another anchored frame gives null. GetAnchorTextFrame does go down.
TLFrame* FindAnchorHostFrame(CTalDoc* doc, TLFrame* frame) {
    if (!doc || !frame || !frame->m_pPage) return nullptr;
    if (!frame->GetAnchoringMode() && frame->m_nKind != FRAME_CELL) return nullptr;
    // A cell's text is placed through its table's anchor.
    TLFrame* anchored = frame->m_nKind == FRAME_CELL ? GetCellTableFrame(frame) : frame;
    if (!anchored) return nullptr;
    TLPage* page = frame->m_pPage;
    for (TLFrame* body = page->GetFirstBodyFrame(); body; body = page->m_pBodyFrames->GetNext(body)) {
        TLLineList* lines = body->GetLineList();
        if (!lines) continue;
        for (TLLine* line = lines->GetFirst(); line && line->m_nY != -1; line = lines->GetNext(line)) {
            for (int i = 0; i < line->GetCharCount(); ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (node->IsFrameAnchor() && node->value == anchored->m_nId) return body;
            }
        }
    }
    return nullptr;
}

TLFrame* GetAnchorTextFrame(CTalDoc* doc, TLFrame* frame) {
    if (!doc || !frame || !frame->GetAnchoringMode()) return nullptr;
    TLPosition pos;
    // pos is set only when the anchor is found, so it must not be read after a 0. The search
    // enters anchored frames, so the result can be a text frame nested in another.
    if (!GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, &pos, ANCHOR_SEARCH_PAGE))
        return nullptr;
    return pos.GetFrame();
}

void InsertFrameIntoPage(CTalDoc* doc, SHORT pageNo, DWORD afterId, TLFrame* frame) {
    if (!doc || !frame || pageNo <= 0) return;
    TLPageArray* pages = doc->GetCurPageArray();
    TLPage* page = pages ? pages->GetPage(pageNo) : nullptr;
    if (!page) return;
    frame->SetPage(page, SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN);
    const BOOL area =
        frame->m_nKind == FRAME_FOOTNOTE || frame->m_nKind == FRAME_HEADER || frame->m_nKind == FRAME_FOOTER;
    TLFrameList* list = area ? page->m_pAreaFrames : page->m_pObjectFrames;
    if (!list) return;
    if (!afterId) {
        list->AddHead(frame);
        return;
    }
    TLPosition pos;
    // The frame found may belong to another list, such as that of a group, and InsertAfter needs a
    // neighbour in this very list. In that case, or when afterId is not found, the frame goes to
    // the tail.
    TLFrame* after = FindFrameInList(doc, list, afterId, &pos, ANCHOR_SEARCH_ALL);
    if (after && after->m_pOwnerList == list)
        list->InsertAfter(after, frame);
    else
        list->AddTail(frame);
}

int IsFrameIdInList(TLFrameList* list, DWORD id) {
    return IsIdInList(list, id, 0);
}

int IsFrameIdSelected(CTalDoc* doc, DWORD id) {
    TLSelectionSet* selection = doc ? doc->m_pSelectionSet.get() : nullptr;
    if (!selection) return 0;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame) continue;
        if (frame->m_nId == id) return 1;
        // A frame inside a selected group counts as selected too, though the selection has a node
        // only for the group.
        if (frame->m_nKind == FRAME_GROUP && frame->EnsureContent() &&
            IsFrameIdInList(frame->GetChildList(), id))
            return 1;
    }
    return 0;
}

}  // namespace TE
