#include "layout/typeset_util.h"

#include <algorithm>

#include "files/tal_doc.h"
#include "layout/run_around.h"
#include "model/frame.h"
#include "model/line.h"
#include "model/line_list.h"
#include "model/page.h"
#include "model/page_array.h"

namespace TE {

int GetVerticalAlign(const TLFrame* frame) {
    return frame ? int((frame->m_dwFlags & TSF_VALIGN_MASK) >> TSF_VALIGN_SHIFT) : 0;
}

int GetLinesBottom(TLFrame* frame, TLLine* line) {
    TLLineList* lines = frame ? frame->GetLineList() : nullptr;
    if (!lines || !line) return 0;
    int bottom = 0;
    for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) {
        if (l->m_nY == -1) break;
        bottom = std::max(bottom, int(l->m_nY + l->m_nExtra));
        if (l == line) break;
    }
    return bottom;
}

int GetRoomBelowLine(CTalDoc*, TLPage* page, TLFrame* frame, int y) {
    if (!frame) return 0;
    const RECT& rc = frame->m_rect;
    if (frame->m_bVertical) return rc.right - y - rc.left;
    int room = rc.bottom - (rc.top + y);
    // Frames that text may not flow beside end the room above them.
    if (page && page->m_pRunAround) {
        for (const TLRunAroundEntry& e : page->m_pRunAround->m_entries) {
            if (e.flowMode != 2 || e.rect.left >= rc.right || e.rect.right <= rc.left) continue;
            int d = e.rect.top - (rc.top + y);
            if (d > 0 && d < room) room = d;
        }
    }
    return room;
}

TLPageArray* GetPageArrayOf(CTalDoc* doc, TLPage* page) {
    if (page && page->m_pPageArray) return page->m_pPageArray;
    return doc ? doc->GetCurPageArray() : nullptr;
}

int GetPageCountOf(TLPageArray* pages) {
    return pages ? int(pages->GetCount()) : 0;
}

void NotifyPageCountChange(CTalDoc* doc, TLPageArray* pages, int countBefore) {
    if (doc && pages && GetPageCountOf(pages) != countBefore)
        doc->UpdateAllViews(nullptr, TSF_UPDATE_PAGES, pages);
}

}  // namespace TE
