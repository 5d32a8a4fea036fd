// Where a frame being placed in text goes: the innermost text frame under a point of the page,
// looking into table cells and into the frames already placed in text.
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "tables/table.h"
#include "tables/table_cell.h"

namespace {

// Searches depth first for the text frame that will take an anchor at a page point. The page's
// lists are tried in turn, and each frame hit is handed to mutually recursive helpers that go down
// through table cells and anchors in text until nothing deeper contains the point. The skipped
// frame is never entered, so nothing inside it can be found through it.
TLFrame* AnchorTargetInText(CTalDoc* doc, TLFrame* frame, TLFrame* skip, POINT pt, int depth);

// A table frame under the point gives the cell's text frame there (or what is placed in it); a text
// frame the deepest frame placed in its text, else itself. Nothing for other frames.
TLFrame* AnchorTargetInFrame(CTalDoc* doc, TLFrame* frame, TLFrame* skip, POINT pt, int depth);

TLFrame* AnchorTargetInCells(CTalDoc* doc, TLFrame* tableFrame, TLFrame* skip, POINT pt, int depth) {
    if (!tableFrame || depth > kMaxFrameNesting) return nullptr;
    TLTable* table = static_cast<TLTable*>(tableFrame->EnsureContent());
    if (!table) return nullptr;
    // The first cell whose text frame contains the point settles the search; later cells are not
    // tried.
    for (TLCell* cell = table->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell)) {
        TLFrame* text = cell->m_pFrame;
        if (!text || text == skip || !text->PtInFrame(&pt, 0)) continue;
        TLFrame* deeper = AnchorTargetInText(doc, text, skip, pt, depth + 1);
        // With nothing deeper hit, or the nesting limit reached below, the cell's own text takes
        // the anchor.
        return deeper ? deeper : text;
    }
    return nullptr;
}

TLFrame* AnchorTargetInText(CTalDoc* doc, TLFrame* frame, TLFrame* skip, POINT pt, int depth) {
    // Depth grows by one from text to a placed frame and again from a cell to its text: a table
    // anchored in text at depth 0 is searched at 1, its cell text at 2.
    if (!doc || !frame || depth > kMaxFrameNesting) return nullptr;
    frame->EnsureContent();
    TLLineList* lines = frame->GetLineList();
    if (!lines) return nullptr;
    // The walk ends at the first line whose m_nY is -1, so anchors from there on are not
    // considered.
    for (TLLine* line = lines->GetFirst(); line && line->m_nY != -1; line = lines->GetNext(line)) {
        // Only flagged lines are scanned, so code that inserts an anchor must set LF_ANCHOR, as
        // DropInlineFrame does.
        if (!line->GetFlag(LF_ANCHOR)) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            TLFrame* anchored = doc->FindAnchoredFrame(node->value);
            if (!anchored || anchored == skip || anchored == frame) continue;
            if (TLFrame* found = AnchorTargetInFrame(doc, anchored, skip, pt, depth + 1)) return found;
        }
    }
    return nullptr;
}

TLFrame* AnchorTargetInFrame(CTalDoc* doc, TLFrame* frame, TLFrame* skip, POINT pt, int depth) {
    if (!frame->PtInFrame(&pt, 0)) return nullptr;
    if (frame->m_nKind == FRAME_TABLE) {
        TLFrame* cell = AnchorTargetInCells(doc, frame, skip, pt, depth);
        // A table hit outside its cells' text yields null, which lets the callers go on to other
        // frames.
        return cell != frame ? cell : nullptr;
    }
    if (!IsTextFrameKind(frame)) return nullptr;
    TLFrame* inner = AnchorTargetInText(doc, frame, skip, pt, depth);
    return inner && inner != frame ? inner : frame;
}

}  // namespace

TLFrame* TLTalOp::FindFrameInPageLists(TLPage* page, TLFrame* skip, POINT pt) {
    if (!page) return nullptr;
    // List order decides overlaps: an object frame lying over body text wins.
    for (TLFrameList* list : {page->m_pObjectFrames, page->m_pAreaFrames, page->m_pBodyFrames})
        if (TLFrame* found = FindFrameInList(list, skip, pt)) return found;
    return nullptr;
}

TLFrame* TLTalOp::FindFrameInList(TLFrameList* list, TLFrame* skip, POINT pt) {
    if (!list) return nullptr;
    // Runs from the tail because the last frame in the list is the topmost.
    for (TLFrame* f = list->GetLast(); f; f = list->GetPrev(f)) {
        if (f == skip) continue;
        if (TLFrame* found = AnchorTargetInFrame(m_pDoc, f, skip, pt, 0)) return found;
    }
    return nullptr;
}

// Unlike the list search, this gives null when no placed frame is hit, never the given frame as a
// fallback, and does not test the point against it.
TLFrame* TLTalOp::FindInlineFrameAtPoint(TLFrame* frame, TLFrame* skip, POINT pt) {
    return AnchorTargetInText(m_pDoc, frame, skip, pt, 0);
}

// The caller must pass a table frame, since its content is cast to a table without checking the
// kind.
TLFrame* TLTalOp::FindCellFrameAtPoint(TLFrame* tableFrame, TLFrame* skip, POINT pt) {
    return AnchorTargetInCells(m_pDoc, tableFrame, skip, pt, 0);
}
