// Pasting copied text at the caret, after the selection it replaces; the paste is one undo step (a
// column one step per line).
#include "editing/clip_insert.h"
#include "editing/relayout_frame.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "platform/win/scoped_override.h"
#include "shell/tal_view.h"
#include "tables/relayout.h"
#include "undo/undo_manager.h"

// Once the first checks pass, a return without inserted text still answers TRUE if a box was made
// or a selection deleted, since the document has changed by then.
BOOL CTalView::PasteClipText(TLClipData* copy) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    TLCaret* caret = op ? op->m_pCaret : nullptr;
    if (!caret || !doc || !copy || !copy->m_pLines || copy->m_pLines->IsEmpty()) return FALSE;
    BOOL newBox = FALSE;
    if (caret->m_nState == CARET_OFF) {
        if (!CreatePasteTextFrame()) return FALSE;
        newBox = TRUE;
    }
    BOOL selDeleted = FALSE;
    // The state is read again here, because making the text frame may have changed it.
    if (caret->m_nState == CARET_SELECTION) {
        if (!DeleteSelectionForPaste()) return newBox;
        selDeleted = TRUE;
    } else if (caret->m_nState == CARET_FRAMES) {
        ClearFrameSelectionForPaste();
        SetTextEditMode(FALSE);
        caret->SetPosition(caret->m_pLine, caret->m_nIndex, CARET_SHOWN, FALSE, FALSE);
    }

    caret->Hide();
    TLPosition pos(caret->m_pLine, caret->m_nIndex);
    pos.SkipFieldMarks();
    TLFrame* frame = pos.m_pLine ? pos.m_pLine->GetFrame() : nullptr;
    if (!frame || !pos.m_pLine->m_pOwner) {
        // The caret was hidden above, so this early return has to show it again.
        if (caret->m_nState != CARET_OFF) caret->Show();
        return newBox || selDeleted;
    }
    // The fourth value is true only for a body line with note number 0. The last one is false for
    // a box made by this paste, which keeps the block below from being recorded.
    const TLClipTarget at = {doc, pos.m_pLine, pos.m_nIndex,
                             frame->m_nKind == FRAME_BODY && pos.m_pLine->m_nNoteNumber == 0, !newBox};
    RemapClipText(at, copy);

    // The place before the paste is named before the text changes.
    TLTextPos start;
    const BOOL startMade = start.SetFrom(doc, frame, at.line, at.index);
    // Found before the insertion, so that a paste into the third line of a paragraph is laid out
    // from its first. Without one, the layout starts at the target line.
    TLLine* paraFirst = TLLine::GetParaFirstLine(at.line);
    TLLine* last = copy->m_nKind == CLIP_COLUMN_TEXT ? InsertClipColumn(at, copy, caret)
                                                     : InsertClipStream(at, copy, caret);
    RelayoutFrame(doc, paraFirst ? paraFirst : at.line, last, selDeleted ? CELL_FIT_BOTH : CELL_FIT_INSERTED,
                  0, this);
    op->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 40);

    // A column has its own step for each line, so only stream text is recorded as one block.
    if (copy->m_nKind == CLIP_TEXT && at.record) {
        TLUndoManager* manager = doc->m_pUndoManager.get();
        TLTextPos end;
        // The block ends where the insertion left the caret, so the caret must not be moved
        // elsewhere before this.
        const bool made = startMade && caret->m_pLine &&
                          end.SetFrom(doc, caret->m_pLine->GetFrame(), caret->m_pLine, caret->m_nIndex);
        if (manager) manager->RecordInsertedBlock(made ? &start : nullptr, made ? &end : nullptr);
    }
    caret->Show();
    return TRUE;
}
