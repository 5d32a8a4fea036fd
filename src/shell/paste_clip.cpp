// Pasting the internal clip into the view: one frame anchored at the caret, frames dropped onto the
// page, a cell block into a selected block, or text spliced in as a stream or a column.
#include <memory>

#include "layout/text_metrics.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"
#include "res/string_ids.h"
#include "shell/tal_view.h"
#include "undo/frame_list_undo.h"
#include "undo/undo_manager.h"

namespace {

// Margin codes of the column block.
constexpr int kMarginLeft = 0;
constexpr int kMarginRight = 1;

// Whether the caret's line lies in the text of a table cell.
bool IsCaretInCell(const TLCaret* caret) {
    const TLFrame* frame = caret && caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr;
    return frame && frame->m_nKind == FRAME_CELL;
}

}  // namespace

void CTalView::PasteClipData() {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc || !op->m_pCaret || !g_pInternalClip) return;
    std::unique_ptr<TLClipData> copy = std::make_unique<TLClipData>();
    if (!copy->CopyFrom(g_pInternalClip)) return;
    // The table engine works in this view's context. The emptying of a selected cell block before a
    // text paste comes with the engine's block operations.
    const BOOL cellBlock = HasCellBlock(op);

    BOOL pasted = FALSE;
    switch (copy->m_nKind) {
        case CLIP_TEXT:
        case CLIP_COLUMN_TEXT:
            if (!cellBlock) pasted = PasteClipText(copy.get());
            break;
        case CLIP_FRAMES:
            pasted = PasteClipFrames(copy.get());
            break;
        case CLIP_CELLS: {
            // Without a cell block the copied table goes in as a frame, unless the caret stands in
            // a cell, where a table cannot go.
            const BYTE state = op->m_pCaret->m_nState;
            if (cellBlock)
                pasted = PasteClipCells(copy.get());
            else if ((state == CARET_OFF || state == CARET_FRAMES || !IsCaretInCell(op->m_pCaret)))
                pasted = PasteClipFrames(copy.get());
            break;
        }
        default:
            break;
    }

    // The attribute tables the copy shares stay the clip's.
    copy->ReleaseAttributeTables();
    if (pasted) doc->SetModifiedFlag(TRUE);
}

BOOL CTalView::DeleteSelectionForPaste() {
    TLTalOp* op = m_pTalOp.get();
    TLCaret* caret = op ? op->m_pCaret : nullptr;
    CTalDoc* doc = GetDocument();
    if (!caret || !doc) return FALSE;
    TLLine* from = caret->m_pAnchorLine;
    WORD fromIndex = caret->m_nAnchorIndex;
    TLLine* to = caret->m_pLine;
    WORD toIndex = caret->m_nIndex;
    if (from && to) {
        TE::OrderLinePositions(from, fromIndex, to, toIndex);
        TLTalOp::InvalidateLines(doc, from, to, 0, this);
    }
    if (caret->DeleteSelectedText(TRUE)) return TRUE;
    TalMessageBoxId(IDS_ERR_NOT_IN_SELECTION, 0, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CTalView::ClearFrameSelectionForPaste() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !op->m_pSelection) return;
    // The marks are drawn with the pages: the picture under them is drawn again without them.
    if (op->m_pSelection->GetFirst() && GetSafeHwnd()) InvalidateDocRect(nullptr, FALSE);
    op->DeselectAll();
}

BOOL CTalView::CreatePasteTextFrame() {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc || !op->m_pCaret) return FALSE;
    TLPage* page = op->GetCurPage(TRUE);
    if (!page || !page->m_pPaper || !page->m_pColumn) return FALSE;
    RECT client = {0, 0, 0, 0};
    if (GetSafeHwnd()) GetClientRect(&client);
    RECT rect;
    rect.left = page->m_pColumn->GetMargin(kMarginLeft);
    rect.right = page->m_pPaper->m_nWidth - page->m_pColumn->GetMargin(kMarginRight);
    rect.top = op->ScreenYToDoc(page, client.top + (client.bottom - client.top) / 3);
    rect.bottom = op->ScreenYToDoc(page, client.bottom);
    if (rect.right <= rect.left || rect.bottom <= rect.top) return FALSE;
    TLFrame* frame = op->CreateTextFrame(page, rect, FALSE, FALSE);
    if (!frame) return FALSE;
    // While recording is off nothing is recorded and the history stays as it is.
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (manager && manager->IsRecording(TRUE)) {
        TLUndoFrameInsert* record = TLUndoManager::MakeFrameInsertRecord(op, frame, FALSE);
        if (!record || !manager->AddUndo(UNDO_INSERT_FRAMES, record)) {
            delete record;
            manager->Reset();
        }
    }
    return TRUE;
}

BOOL CTalView::ScrollRectIntoView(const RECT& rc) {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !GetSafeHwnd()) return FALSE;
    RECT client;
    GetClientRect(&client);
    RECT overlap;
    if (IntersectRect(&overlap, &rc, &client)) return FALSE;
    // The corner goes to the middle of the client: the distance in twips from the scroll position
    // there, in pixels.
    const POINT middle = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    if (rc.left < client.left || rc.left >= client.right) {
        const int twips = op->ScreenToDocX(rc.left) - op->ScreenToDocX(middle.x);
        OnScrollBy(CSize(op->DocToScreenX(twips), 0));
    }
    if (rc.top < client.top || rc.top >= client.bottom) {
        const int twips = op->ScreenToDocY(rc.top) - op->ScreenToDocY(middle.y);
        OnScrollBy(CSize(0, op->DocToScreenY(twips)));
    }
    return TRUE;
}
