// Keeping the pages of a double-sided document on their side after an insertion: a page whose margins
// still show its old side moves its frames over and takes its new side's column block.
#include "editing/page_edit.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"

namespace {

void OffsetFramesWithText(CTalDoc* doc, TLFrameList* list, int dx) {
    if (!list) return;
    OffsetFrameRects(list, dx, 0);
    for (TLFrame* frame = list->GetFirst(); frame; frame = list->GetNext(frame))
        TLTalOp::OffsetFrameText(doc, frame, dx, 0, 0);  // the lines went with their frame
}

}  // namespace

void OffsetFrameRects(TLFrameList* list, int dx, int dy) {
    if (!list || (!dx && !dy)) return;
    for (TLFrame* frame = list->GetFirst(); frame; frame = list->GetNext(frame)) {
        RECT rc = frame->m_rect;
        OffsetRect(&rc, dx, dy);
        frame->SetRect(&rc, TRUE);
    }
}

void MirrorFollowingPages(CTalDoc* doc, int fromPage) {
    if (!doc || !doc->m_pPagination || !doc->m_pPagination->m_byDoubleSided || !doc->m_pMasterPages) return;
    TLPageArray* pages = doc->GetCurPageArray();
    const TLPage* masters[2] = {doc->m_pMasterPages->GetPage(2), doc->m_pMasterPages->GetPage(1)};
    for (int n = fromPage < 1 ? 1 : fromPage; pages && n <= pages->GetSize(); ++n) {
        TLPage* page = pages->GetPage(n);
        const TLPage* master = masters[n & 1];
        if (!page || !master) continue;
        const TLColumn* own = page->m_pColumn.get();
        const TLColumn* side = master->m_pColumn.get();
        const bool samePaper = page->m_pPaper->m_nWidth == master->m_pPaper->m_nWidth &&
                               page->m_pPaper->m_nHeight == master->m_pPaper->m_nHeight;
        if (!samePaper || own->m_wRight != side->m_wLeft || own->m_wLeft != side->m_wRight) continue;
        // Equal margins look the same on both sides: nothing further on needs moving.
        if (side->m_wLeft == side->m_wRight) break;
        const int dx = int(own->m_wRight) - int(own->m_wLeft);
        OffsetFramesWithText(doc, page->m_pBodyFrames, dx);
        OffsetFramesWithText(doc, page->m_pObjectFrames, dx);
        BYTE block[COLUMN_BLOCK_SIZE];
        side->ToBytes(block);
        page->m_pColumn->FromBytes(block);
    }
}
