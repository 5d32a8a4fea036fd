// How much room the run-around frames, the header, the note area and the footer leave a frame's
// text.
#include "layout/line_segments.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "model/settings/page_form.h"

namespace {

// The page's note area that belongs to the frame, else its footer.
TLFrame* GetAreaBelow(TLPage* page, TLFrame* frame) {
    // A linked id of 0 means no note area is looked up; the footer also serves when the lookup
    // finds none.
    if (!page || !frame) return nullptr;
    TLFrame* note = frame->m_nLinkedId ? page->GetNoteFrame(frame->m_nLinkedId) : nullptr;
    return note ? note : page->GetFooterFrame();
}

}  // namespace

namespace TE {

// y is the distance from where the text starts: the top edge, or the right edge when the frame is
// vertical. The result can be negative when y lies beyond the frame.
int GetRoomBelow(CTalDoc* doc, TLPage* page, TLFrame* frame, int y) {
    if (!frame) return 0;
    const bool vertical = frame->m_bVertical != 0;
    int room = vertical ? frame->m_rect.right - y - frame->m_rect.left
                        : frame->m_rect.bottom - (frame->m_rect.top + y);
    const TLFormInfo* form = doc && (doc->m_dwFlags & DOC_PAGE_FORM) ? doc->m_pFormInfo.get() : nullptr;
    // On a page form the last row ends the body, not the frame: with that row at 5000, a cell
    // height of 300 and y at 4800, the room is 500.
    if (form && frame->m_nKind == FRAME_BODY && form->m_wRows > 0 &&
        form->m_yPositions.GetSize() >= form->m_wRows)
        room = int(form->m_yPositions[form->m_wRows - 1]) + form->m_nCellHeight - y;
    if (!page || !page->m_pRunAround) return room;
    // Nothing is set beside an above-and-below frame: the room ends at the first one after y.
    const int at = vertical ? frame->m_rect.right - y : frame->m_rect.top + y;
    for (const TLRunAroundEntry& e : page->m_pRunAround->m_entries) {
        if (e.flowMode != RUNAROUND_ABOVE_BELOW) continue;
        const int distance = vertical ? at - e.rect.right : e.rect.top - at;
        // Takes the nearest frame whatever the order of the list. From a room of 1000, frames 600
        // and 300 away leave 300; one that starts at or before y is passed over.
        if (distance > 0 && distance < room) room = distance;
    }
    return room;
}

// An earlier line can reach lower than the given one, so the maximum is kept: ends at 500, 700 and
// 600 give 700 for the third line. The scan stops at a line not laid out.
int GetMaxLineBottom(TLFrame* frame, TLLine* line) {
    TLLineList* lines = frame ? frame->GetLineList() : nullptr;
    if (!lines || !line) return 0;
    int bottom = 0;
    for (TLLine* l = lines->GetFirst(); l && l->m_nY != -1; l = lines->GetNext(l)) {
        if (l->m_nY + l->m_nExtra > bottom) bottom = l->m_nY + l->m_nExtra;
        if (l == line) break;
    }
    return bottom;
}

// How far the header reaches into the frame: a header ending at 1200 over a frame starting at 1000
// gives 200. A gap counts as 0.
int GetHeaderIntrusion(TLPage* page, TLFrame* frame) {
    TLFrame* header = page && frame ? page->GetHeaderFrame() : nullptr;
    if (!header) return 0;
    const int d = frame->m_bVertical ? frame->m_rect.right - header->m_rect.left
                                     : header->m_rect.bottom - frame->m_rect.top;
    return d > 0 ? d : 0;
}

// The same measure at the other end of the text, against the note area or footer.
int GetBodyOverflow(TLPage* page, TLFrame* frame) {
    TLFrame* below = GetAreaBelow(page, frame);
    if (!below) return 0;
    const int d = frame->m_bVertical ? below->m_rect.right - frame->m_rect.left
                                     : frame->m_rect.bottom - below->m_rect.top;
    return d > 0 ? d : 0;
}

int GetNoteAreaTop(TLPage* page, TLFrame* frame) {
    TLFrame* below = GetAreaBelow(page, frame);
    if (!below) return 0;
    // The edge that faces the text, in page coordinates; vertical text runs leftwards and so meets
    // the right edge. A null frame has already returned, since GetAreaBelow gives nullptr for it.
    return frame->m_bVertical ? below->m_rect.right : below->m_rect.top;
}

}  // namespace TE
