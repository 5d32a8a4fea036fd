/*
 * Small lookups and notifications around a reflow. The caller takes the page count before laying
 * out and hands it to NotifyPageCountChange afterwards, so both counts must come from the same
 * page array.
 */
#include "layout/typeset_util.h"

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

namespace TE {

// A null frame gives 0, which the reflow code takes as nothing to align.
int GetVerticalAlign(const TLFrame* frame) {
    return frame ? int((frame->m_dwFlags & FF_VALIGN_MASK) >> FF_VALIGN_SHIFT) : 0;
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

void RenumberFootnotesOver(TLLine* start, TLLine* result) {
    TLPage* first = start ? start->GetPage() : nullptr;
    TLPage* last = result ? result->GetPage() : nullptr;
    // When start has no page, numbering begins at start itself.
    TLTalOp::RenumberFootnotesFrom(first ? first->GetFirstLine() : start,
                                   last ? last->GetLastLine() : nullptr, 0, 0, 1);
}

}  // namespace TE
