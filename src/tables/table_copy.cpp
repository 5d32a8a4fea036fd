// Copies of tables: a part with its cells for a copied table frame, a clone keeping every id, and
// the format of one cell into another.
#include <new>

#include "model/context/deep_copy.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "shapes/template.h"
#include "tables/content_copy.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

// Copies a cell's diagonal, borders and lock in every case, and its geometry, merge state and
// frame format only when the matching switch is set. Both table copies below pass bFrameAttrs
// FALSE, because they give the new cell a copy of the whole source frame afterwards. A null cell
// on either side leaves everything as it was.
void TLCell::CopyFrom(TLCell* dst, const TLCell* src, BOOL bFrameAttrs, BOOL bMerge, BOOL bGeometry) {
    if (!dst || !src) return;
    dst->m_Diagonal = src->m_Diagonal;
    dst->m_nDiagonalKind = src->m_nDiagonalKind;
    for (int i = 0; i < 4; ++i) dst->m_Border[i] = src->m_Border[i];
    dst->m_bLocked = src->m_bLocked;
    if (bGeometry) {
        dst->m_nX = src->m_nX;
        dst->m_nY = src->m_nY;
        dst->m_nWidth = src->m_nWidth;
        dst->m_nHeight = src->m_nHeight;
        dst->m_nMinHeight = src->m_nMinHeight;
    }
    if (bMerge) {
        dst->m_nMergeState = src->m_nMergeState;
        dst->m_nMergeTop = src->m_nMergeTop;
        dst->m_nMergeLeft = src->m_nMergeLeft;
        dst->m_nMergeBottom = src->m_nMergeBottom;
        dst->m_nMergeRight = src->m_nMergeRight;
    }
    TLFrame* to = dst->m_pFrame;
    const TLFrame* from = src->m_pFrame;
    if (!bFrameAttrs || !to || !from) return;
    // Both frames must already have a shape: a target without one stays without one.
    if (to->m_pShape && from->m_pShape) to->m_pShape->Assign(*from->m_pShape);
    to->m_pPage = from->m_pPage;
    to->m_bVertical = from->m_bVertical;
    // Only the vertical alignment bits come from the source; the target frame keeps its other
    // flags.
    to->m_dwFlags = (to->m_dwFlags & ~DWORD(FF_VALIGN_MASK)) | (from->m_dwFlags & FF_VALIGN_MASK);
    to->m_rcInset = from->m_rcInset;
    to->m_rect = from->m_rect;
    TLLine* fromLine = from->GetFirstLine();
    TLLine* toLine = to->GetFirstLine();
    if (!fromLine || !toLine) return;
    // Text is not copied. Its format is taken from the first line alone, and the character
    // attribute from that line's first node, provided the source's node is a character.
    toLine->m_nParaAtt = fromLine->m_nParaAtt;
    toLine->m_nStyleId = fromLine->m_nStyleId;
    toLine->m_nExtra = fromLine->m_nExtra;
    const TLCharNode* first = fromLine->GetFirstNode();
    TLCharNode* target = toLine->GetFirstNode();
    if (first && target && first->kind == NODE_CHAR) target->attr = first->attr;
}

// Builds a fresh part with the source's row and column counts over the new frame's rectangle, then
// overwrites its cells one by one. With bKeepIds the name and link id are the source's; otherwise
// the document's table object supplies a new pair.
int TLTable::CopyFrom(CTalDoc* doc, TLPage* page, TLFrame* newFrame, TLClipData* ctx, TLTable* srcPart,
                      BOOL bKeepIds) {
    if (!doc || !newFrame || !srcPart) return 1;
    // A frame held by the clipboard has no page: the part is made all the same.
    const RECT& r = newFrame->m_rect;
    // The last argument leaves the empty cell texts without layout, since clones replace most or
    // all of these frames below.
    TLTable* part = TLTable::CreatePart(doc, page, r.left, r.top, r.right, r.bottom, srcPart->m_nRows,
                                        srcPart->m_nCols, TRUE);
    if (!part) return 1;
    // The old content goes only once the new part exists, so a failed CreatePart leaves the frame
    // as it was.
    delete newFrame->m_pContent;
    newFrame->m_pContent = part;
    part->m_pFrame = newFrame;
    part->UpdateBounds();
    part->m_nTitleRows = srcPart->m_nTitleRows;
    part->m_bLocked = srcPart->m_bLocked;
    if (bKeepIds || !doc->m_pTableOP) {
        part->SetName(srcPart->m_szName);
        part->m_nLinkId = srcPart->m_nLinkId;
    } else {
        WCHAR name[32] = {};
        int number = 0;
        doc->m_pTableOP->MakeTableName(name, &number);
        part->SetName(name);
        part->m_nLinkId = number;
    }
    TLCell* to = part->GetCell(0, 0);
    // Source and copy are walked in step and the loop stops when either runs out, because
    // CreatePart may have made fewer rows than it was asked for.
    for (TLCell* from = srcPart->GetCell(0, 0); from && to;
         from = TLCell::GetNextCell(from), to = TLCell::GetNextCell(to)) {
        // The copied geometry replaces the equal rows and columns that CreatePart laid out.
        TLCell::CopyFrom(to, from, FALSE, TRUE, TRUE);
        TLCell::CopyFormulaFrom(to, from);
        TLFrame* clone = from->m_pFrame ? TLFrame::Clone(doc, from->m_pFrame, ctx) : nullptr;
        // When the source has no frame or its clone fails, the cell keeps the empty frame from
        // CreatePart.
        if (!clone) continue;
        delete to->m_pFrame;
        to->m_pFrame = clone;
        clone->m_pOwnerCell = to;
        clone->SetPage(page, bKeepIds ? 0 : SETPAGE_ANCHORED | SETPAGE_CHILDREN);
        clone->m_pPage = page;
    }
    return 1;
}

// Copies without a document, building the part apart from newFrame and hanging it in only at the
// end. On a return of 0 newFrame still has its former content.
int TLTable::Clone(TLFrame* newFrame, TLFrame* srcFrame) {
    if (!newFrame || !srcFrame || srcFrame->m_nKind != FRAME_TABLE || !srcFrame->m_pContent) return 0;
    const TLTable* src = static_cast<const TLTable*>(srcFrame->m_pContent);
    TLTable* part = new (std::nothrow) TLTable;
    if (!part) return 0;
    part->SetName(src->m_szName);
    part->m_nLinkId = src->m_nLinkId;
    part->m_nCols = src->m_nCols;
    part->m_bLocked = src->m_bLocked;
    part->m_nTitleRows = src->m_nTitleRows;
    part->m_rcBounds = src->m_rcBounds;
    part->m_pFrame = newFrame;
    part->m_pRows = TLTableRow::Create(part);
    if (!part->m_pRows) {
        delete part;
        return 0;
    }
    for (TLTableRow* row = TLTableRowList::GetFirst(src->m_pRows); row;
         row = TLTableRowList::GetNext(src->m_pRows, row)) {
        TLTableRow* copy = TLTableRow::New(part);
        TLCell* ring = copy ? TLCell::CreateRing(copy) : nullptr;
        // The row is not in the part yet, so it has to be deleted separately; copy may be null
        // here, which delete accepts.
        if (!ring) {
            delete copy;
            delete part;
            return 0;
        }
        copy->m_pCells = ring;
        // Linked before its cells are made, so a failure further down has only the part to delete.
        // m_nRows is counted up with each linked row instead of being taken from the source.
        TLTableRow::InsertBefore(part->m_pRows, copy);
        ++part->m_nRows;
        // row->m_pCells is the ring's sentinel, not a cell; coming back to it ends the row.
        for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells); cell && cell != row->m_pCells;
             cell = cell->m_pNext) {
            TLCell* c = new (std::nothrow) TLCell(copy);
            if (!c) {
                delete part;
                return 0;
            }
            TLCell::Append(ring, c);
            TLCell::CopyFrom(c, cell, FALSE, TRUE, TRUE);
            c->m_nMinHeight = cell->m_nMinHeight;
            TLCell::CopyFormulaFrom(c, cell);
            if (cell->m_pFrame) {
                // A frame that cannot be copied leaves the cell without one, and the clone still
                // succeeds.
                c->m_pFrame = CopyFrame(cell->m_pFrame);
                if (c->m_pFrame) c->m_pFrame->m_pOwnerCell = c;
            }
        }
    }
    delete newFrame->m_pContent;
    newFrame->m_pContent = part;
    return 1;
}

// Picks Clone without a document and CopyFrom with one. After CopyFrom the content is read back
// from the frame, as its return value is 1 even when no part was made.
CObject* CopyTableContent(CTalDoc* doc, TLFrame* copy, TLFrame* source, TLClipData* context) {
    if (!copy || !source || !source->m_pContent) return nullptr;
    if (!doc) return TLTable::Clone(copy, source) ? copy->m_pContent : nullptr;
    // A copy for the clipboard keeps its name and link, which the paste renames for the whole table;
    // any other copy is a new table.
    TLTable::CopyFrom(doc, source->m_pPage, copy, context, static_cast<TLTable*>(source->m_pContent),
                      context != nullptr);
    return copy->m_pContent;
}
