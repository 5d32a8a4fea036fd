// A cell block on the clipboard: copied out as a table frame of its own, pasted into a selected
// block cell by cell in reading order.
#include "model/context/caret.h"
#include "model/context/deep_copy.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_undo_services.h"

namespace {

// The frame's text becomes lines; a caret in the old text goes to the start of the new.
void ReplaceCellText(CTalDoc* doc, TLFrame* frame, TLLineList* lines) {
    if (!lines) return;
    frame->SetLineList(lines);
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    if (!caret || caret->m_pFrame != frame) return;
    caret->m_pLine = caret->m_pAnchorLine = frame->GetFirstLine();
    caret->m_nIndex = caret->m_nAnchorIndex = 0;
}

}  // namespace

int TLTableOP::CopyBlockToFrame(CTalDoc* doc, TLFrameList* list, TLClipData* ctx) {
    if (!doc || !list || !m_pPart) return 0;
    const int top = m_Block[0], left = m_Block[1], bottom = m_Block[2], right = m_Block[3];
    TLCell* topLeft = GetCell(top, left);
    TLCell* bottomRight = GetCell(bottom, right);
    if (!topLeft || !bottomRight || !topLeft->m_pFrame || !bottomRight->m_pFrame) return 0;
    TLPage* page = GetCurrentPage();
    // A block over two parts has its cells on two pages: the size is summed over its rows and
    // columns from the top-left cell.
    long long width = 0, height = 0;
    for (int c = left; c <= right; ++c)
        if (TLCell* cell = GetCell(top, c)) width += cell->m_nWidth;
    for (int r = top; r <= bottom; ++r)
        if (TLCell* cell = GetCell(r, left)) height += cell->m_nHeight;
    const RECT rect = {topLeft->m_nX, topLeft->m_nY, int(topLeft->m_nX + width), int(topLeft->m_nY + height)};
    TLTable* part = TLTable::CreatePart(doc, page, rect.left, rect.top, rect.right, rect.bottom,
                                        bottom - top + 1, right - left + 1, TRUE);
    if (!part) return 0;
    TLCell* to = part->GetCell(0, 0);
    for (int r = top; r <= bottom; ++r) {
        TLCell* from = GetCell(r, left);
        for (int c = left; c <= right && from && to;
             ++c, from = TLCell::GetNextCell(from), to = TLCell::GetNextCell(to)) {
            TLCell::CopyFrom(to, from, TRUE, TRUE, TRUE);
            if (from->m_pFrame && to->m_pFrame)
                ReplaceCellText(nullptr, to->m_pFrame,
                                CloneLineList(doc, from->m_pFrame->GetLineList(), ctx));
        }
    }
    TLFrame* frame = doc->NewFrame(FRAME_TABLE);
    if (!frame) {
        delete part;
        return 0;
    }
    frame->m_pContent = part;
    part->m_pFrame = frame;
    part->SetName(m_pPart->m_szName);
    part->m_nLinkId = m_pPart->m_nLinkId;
    frame->m_pPage = page;
    frame->SetRect(&rect, TRUE);
    frame->ResetCorners();
    part->UpdateBounds();
    list->AddTail(frame);
    return 1;
}

TLCell* TLTableOP::GetNthCellInRange(TLTable* part, const int range[4], int n) {
    if (!part || n < 0) return nullptr;
    for (int r = range[0]; r <= range[2]; ++r) {
        TLCell* cell = part->GetCell(r, range[1]);
        for (int c = range[1]; c <= range[3] && cell; ++c, cell = TLCell::GetNextCell(cell))
            if (n-- == 0) return cell;
    }
    return nullptr;
}

int TLTableOP::PasteIntoBlock(TLTable* source) {
    if (!source) return 0;
    CTalDoc* doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    const int block[4] = {m_Block[0], m_Block[1], m_Block[2], m_Block[3]};
    const int whole[4] = {0, 0, source->m_nRows - 1, source->m_nCols - 1};
    TLTableUndoStep step(this, g_TableUndoServices.MakeCellContentRecord(m_pOwner));
    int k = 0;
    for (int r = block[0]; r <= block[2]; ++r) {
        TLCell* dst = GetCell(r, block[1]);
        for (int c = block[1]; c <= block[3] && dst; ++c, dst = GetNextCell(dst), ++k) {
            TLCell* src = GetNthCellInRange(source, whole, k);
            if (!src || src->IsCovered() || dst->IsCovered()) continue;
            // The anchors of the pasted text name frames of this document, under new ids; the
            // frames anchored in the text it replaces leave with that text.
            if (src->m_pFrame && dst->m_pFrame) {
                TLLineList* lines = CloneLineList(doc, src->m_pFrame->GetLineList(), nullptr);
                if (lines) step.ReleaseFrames(doc, dst->m_pFrame);
                ReplaceCellText(doc, dst->m_pFrame, lines);
            }
            TLCell::FreeFormula(dst);
            TLCell::CopyFrom(dst, src, FALSE, FALSE, FALSE);
        }
    }
    if (doc) {
        ReformatRangeCells(doc, block);
        RelayoutTable(doc);
        doc->SetModifiedFlag(TRUE);
    }
    step.Done();
    return 1;
}
