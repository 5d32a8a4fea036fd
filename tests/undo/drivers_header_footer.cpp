// The header and footer dialog's work as far as undo sees it: the record of the old areas, then new
// header and footer frames with the new distance on the chosen pages.
#include <algorithm>

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "undo/header_footer_undo.h"
#include "undo/undo_drivers.h"

namespace undodrv {

namespace {

const int kAreaExtent = 567;  // a new area's height (its width in vertical text): 1 cm

bool OnSide(CTalDoc* doc, int number, int side) {
    const TLPagination* pagination = doc->m_pPagination.get();
    return side < 0 || !pagination || pagination->m_byDoubleSided != 1 ||
           pagination->GetPageSide(number) == side;
}

// Without a record nothing keeps the old frame: it goes.
void DropFrame(TLPage* page, TLFrame* frame) {
    if (!frame) return;
    page->m_pAreaFrames->Remove(frame);
    frame->m_pNext = frame->m_pPrev = frame;
    frame->m_pOwnerList = nullptr;
    delete frame;
}

// A new header or footer frame with one empty paragraph, at the page's edge (the footer is placed
// against the body afterwards).
void AddAreaFrame(CTalDoc* doc, TLPage* page, BYTE kind, int distance) {
    const TLColumn* column = page->m_pColumn.get();
    const LONG width = page->m_pPaper->m_nWidth, height = page->m_pPaper->m_nHeight;
    const bool header = kind == FRAME_HEADER;
    RECT r;
    if (column->m_bVertical == 1) {
        r.top = column->m_wTop;
        r.bottom = height - column->m_wBottom;
        r.right = header ? width - distance : distance + kAreaExtent;
        r.left = r.right - kAreaExtent;
    } else {
        r.left = column->m_wLeft;
        r.right = width - column->m_wRight;
        r.top = header ? distance : height - distance - kAreaExtent;
        r.bottom = r.top + kAreaExtent;
    }
    TLFrame* frame = doc->NewFrame(kind);
    frame->m_bVertical = column->m_bVertical;
    frame->SetRect(&r, TRUE);
    page->m_pAreaFrames->AddTail(frame);
    frame->SetPage(page, 0);
    doc->CreateEmptyLineList(frame, FALSE);
}

}  // namespace

bool ApplyHeaderFooter(TLTalOp* op, int first, int last, int mask, int side, int distance) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || first > last || !(mask & 3)) return false;
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (manager && !manager->IsRecording(TRUE)) manager = nullptr;
    TLUndoHeaderFooter* record =
        manager ? TLUndoManager::MakeHeaderFooterRecord(doc, first, last, mask, side) : nullptr;

    const int count = int(pages->GetSize());
    for (int n = std::max(first, 1); n <= std::min(last, count); ++n) {
        TLPage* page = pages->GetPage(n);
        if (!page || !OnSide(doc, n, side)) continue;
        if (mask & 1) {
            if (!record) DropFrame(page, page->GetHeaderFrame());
            page->m_pHeader->m_nDistance = DWORD(distance);
            AddAreaFrame(doc, page, FRAME_HEADER, distance);
        }
        if (mask & 2) {
            if (!record) DropFrame(page, page->GetFooterFrame());
            page->m_pFooter->m_nDistance = DWORD(distance);
            AddAreaFrame(doc, page, FRAME_FOOTER, distance);
            PlaceBodyAgainstFooter(page);
        }
        page->RebuildRunAround();
    }
    doc->SetModifiedFlag(TRUE);
    if (manager) {
        if (!record)
            manager->Reset();
        else if (!manager->AddUndo(UNDO_HEADER_FOOTER, record))
            delete record;
    }
    return true;
}

}  // namespace undodrv
