// Deleting a selected block and pasting lines, recorded as the editing commands record them.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "undo/text_block_undo.h"
#include "undo/undo_drivers.h"
#include "undo/undo_manager.h"

namespace undodrv {

// Deletes through the caret's own selection, with the anchor at the start and the caret at the
// end. No record is built here; the TRUE goes to DeleteSelectedText.
bool DeleteBlock(TLTalOp* op, TLLine* fromLine, WORD fromIndex, TLLine* toLine, WORD toIndex) {
    TLCaret* caret = op && op->m_pDoc ? op->m_pDoc->m_pCaret.get() : nullptr;
    if (!caret || !fromLine || !toLine) return false;
    caret->SetPosition(fromLine, fromIndex, CARET_SHOWN, FALSE, FALSE);
    caret->SetAnchor(fromLine, fromIndex);
    caret->SetPosition(toLine, toIndex, CARET_SELECTION, FALSE, FALSE);
    if (!caret->DeleteSelectedText(TRUE)) return false;
    // The caret's line is read after the deletion, as toLine may have gone with the text.
    TLTalOp::ReformatAndRedraw(op->m_pDoc, caret->m_pLine, caret->m_pLine, 0, 0);
    return true;
}

// The lines are the caller's; they leave the list.
bool PasteLines(TLTalOp* op, TLLineList* lines) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    if (!caret || !caret->m_pLine || !lines) return false;
    TLTextPos start;
    // Taken before the insertion, which moves the caret; the end is read from the caret
    // afterwards. A failure here matters only if the paste is to be recorded.
    const int startMade = start.SetFrom(doc, caret->m_pLine->GetFrame(), caret->m_pLine, caret->m_nIndex);
    if (!op->InsertLineList(lines, TRUE, 0, 4)) return false;
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (!manager || !manager->IsRecording(TRUE)) return true;
    TLTextPos end;
    if (!startMade || !end.SetFrom(doc, caret->m_pLine->GetFrame(), caret->m_pLine, caret->m_nIndex)) {
        // The lines are already in the document, so the paste still succeeds, but without both
        // ends it cannot be recorded and the history is cleared.
        manager->Reset();
        return true;
    }
    TLUndoTextBlock* record = new TLUndoTextBlock;
    record->m_start = start;
    record->m_end = end;
    if (!manager->AddUndo(UNDO_INSERT_BLOCK, record)) {
        delete record;
        // The paste stands without an entry, so earlier entries no longer fit the text.
        manager->Reset();
    }
    return true;
}

}  // namespace undodrv
