/*
 * Grows redraw rectangles, picks the layout call for a changed area, and climbs from a frame to
 * the area its anchor stands in. The three functions do not call each other and keep no state
 * here. The climb goes through the anchor search, which may rewrite the document's anchor cache,
 * so even this lookup can change the last anchor answer.
 */
#include "model/context/area_frames.h"

#include <algorithm>

#include "model/base/object_services.h"
#include "model/base/rect_union.h"
#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "platform/win/rect.h"

namespace {

// Anchors nest; the bound keeps a damaged document from looping.
const int kMaxAnchorDepth = 32;

}  // namespace

// The margin holds four distances, not a rectangle: 100, 100, 500, 500 with margins of 50 becomes
// 50, 50, 550, 550, then -150, -150, 750, 750.
void UnionRectWithMargin(RECT* r, const RECT* add, const RECT* margin) {
    if (!r) return;
    if (add) UniteRect(r, *add);
    if (margin) {
        r->left -= margin->left;
        r->top -= margin->top;
        r->right += margin->right;
        r->bottom += margin->bottom;
    }
    InflateRect(r, 200, 200);
}

void RefreshFrameAreas(CTalDoc* doc, TLFrame* area) {
    if (!doc || !area) return;
    TLLine* last = area->GetLastLine();
    if (!last) return;
    switch (area->m_nKind) {
        case FRAME_FOOTNOTE:
            // With m_nY at -1 the note number comes from the first unformatted line instead, and
            // without such a line nothing is done.
            if (last->m_nY != -1) {
                TLTalOp::ReflowFootnotesIfOverflow(doc, area, last->m_nNoteNumber);
            } else if (TLLine* first = g_LayoutServices.FindFirstUnformattedLine(area)) {
                TLTalOp::ReflowFootnotesOfFrame(doc, area, first->m_nNoteNumber);
            }
            break;
        case FRAME_HEADER:
        case FRAME_FOOTER:
            if (last->m_nY == -1)
                TLTalOp::FitHeaderFrame(doc, area);
            else
                TLTalOp::FitFooterFrame(doc, area);
            break;
        default:
            break;
    }
}

TLFrame* FindAnchorTextFrame(CTalDoc* doc, TLFrame* frame) {
    if (!doc) return nullptr;
    for (int depth = 0; frame && depth < kMaxAnchorDepth; ++depth) {
        TLPosition pos;
        // ANCHOR_GROUP_MEMBERS is left out, so a group member, which has no anchor of its own,
        // gives nullptr. A cached answer is not tied to the flags, so the owner's kind is still
        // tested below.
        if (!TE::GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, &pos, ANCHOR_AREA_LISTS))
            return nullptr;
        if (!pos.IsValid()) return nullptr;
        TLFrame* owner = pos.GetFrame();
        if (!owner) return nullptr;
        if (owner->m_nKind == FRAME_FOOTNOTE || owner->m_nKind == FRAME_HEADER ||
            owner->m_nKind == FRAME_FOOTER)
            return owner;
        if (owner->GetAnchoringMode()) {
            frame = owner;
        } else if (owner->m_nKind == FRAME_CELL) {
            // A cell's anchor is followed through its table.
            TLFrame* table = g_ObjectServices.GetCellTableFrame(owner);
            if (!table || !table->GetAnchoringMode()) return nullptr;
            frame = table;
        } else {
            return nullptr;
        }
    }
    return nullptr;
}
