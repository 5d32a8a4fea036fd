// Table frames that are parts of a table split over pages are never selected as frames: they move,
// copy and delete only as the whole table.
#include "tables/linked_part_selection.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"

// Goes by the place of the frame's anchor in the text: the positions just before and just after it
// are both tried, and one lying between linked tables is enough. A frame whose anchor or anchor
// line cannot be found counts as no part.
BOOL IsLinkedTablePart(TLTalOp* op, TLFrame* frame) {
    TLPosition anchor;
    return op && op->m_pDoc && frame && frame->m_nKind == FRAME_TABLE && frame->GetAnchoringMode() &&
           TE::GetAnchorPositionInPageOne(op->m_pDoc, frame->m_pPage, frame->m_nId, &anchor,
                                          ANCHOR_SEARCH_ALL) &&
           anchor.m_pLine &&
           (g_LayoutServices.IsBetweenLinkedTables(op->m_pDoc, anchor.m_pLine, anchor.m_nIndex) ||
            g_LayoutServices.IsBetweenLinkedTables(op->m_pDoc, anchor.m_pLine, anchor.m_nIndex + 1));
}

int TLTalOp::UnselectLinkedTableFrames(TLTalOp* op) {
    TLSelectionSet* set = op ? op->m_pSelection : nullptr;
    if (!set || !op->m_pDoc) return 0;
    int removed = 0;
    for (TLSelectionNode* node = set->GetFirst(); node;) {
        // Fetched first, because the node may be deleted below.
        TLSelectionNode* next = set->GetNext(node);
        if (IsLinkedTablePart(op, node->m_pFrame)) {
            set->Unlink(node);
            delete node;
            // A flag, not a count: the result is 1 however many nodes were dropped.
            removed = 1;
        }
        node = next;
    }
    // The caret leaves its frame state only if a node was really removed; other caret states are
    // kept.
    if (removed && op->m_pCaret && op->m_pCaret->m_nState == CARET_FRAMES) op->m_pCaret->m_nState = CARET_OFF;
    return removed;
}
