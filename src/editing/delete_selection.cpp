// Deleting the selection: a stream selection as one block, a block (column) selection line by line,
// each recorded as its own undo entry when undo is wanted.
#include <utility>

#include "editing/delete_text.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "undo/text_block_undo.h"
#include "undo/undo_manager.h"

namespace {

// Deletes [from, to) of the text, as an undo entry of its own when recording; false when recording
// failed (the text is then deleted without undo, which clears the history) or nothing was deleted.
bool DeleteSelectedSpan(CTalDoc* doc, TLUndoManager* manager, bool* recording, TLLine* fromLine,
                        WORD fromIndex, TLLine* toLine, WORD toIndex) {
    if (*recording) {
        TLUndoTextBlock* record = new TLUndoTextBlock;
        if (TLUndoManager::CutTextBlock(doc, fromLine, toLine, fromIndex, toIndex, record)) {
            // Not taken, the record goes with what it holds: the text is gone all the same.
            if (!manager->AddUndo(UNDO_DELETE_BLOCK, record)) {
                delete record;
                manager->Reset();
                *recording = false;
            }
            return true;
        }
        delete record;
        *recording = false;
    }
    return TLTalOp::DeleteTextBlock(doc, fromLine, toLine, fromIndex, toIndex) != 0;
}

}  // namespace

BOOL TLCaret::DeleteSelectedText(BOOL undo) {
    if (m_nState != CARET_SELECTION || !m_pLine || !m_pAnchorLine || !m_pOp || !m_pOp->m_pDoc) return FALSE;
    CTalDoc* doc = m_pOp->m_pDoc;
    // The range runs from the earlier of anchor and caret to the later one.
    TLLine* fromLine = m_pAnchorLine;
    WORD fromIndex = m_nAnchorIndex;
    TLLine* toLine = m_pLine;
    WORD toIndex = m_nIndex;
    if ((fromLine == toLine && fromIndex > toIndex) || (fromLine != toLine && !fromLine->LeadsTo(toLine))) {
        std::swap(fromLine, toLine);
        std::swap(fromIndex, toIndex);
    }
    if (!FieldMarksBalanced(fromLine, fromIndex, toLine, toIndex) ||
        !StaysInOneText(fromLine, fromIndex, toLine, toIndex))
        return FALSE;
    TLUndoManager* manager = doc->m_pUndoManager.get();
    bool recording = manager && manager->IsRecording(undo);
    TLLine* caretLine = fromLine;
    WORD caretIndex = fromIndex;
    if (m_bColumnSel) {
        // Each line's span of the block, the one its highlight and its copy cover, from the last line
        // back to the first so that the lines above keep their places.
        for (TLLine* line = toLine; line; line = line == fromLine ? nullptr : line->PrevInFlow()) {
            WORD from = 0, to = 0;
            GetLineSelSpan(line, &from, &to);
            if (from < to) DeleteSelectedSpan(doc, manager, &recording, line, from, line, to);
            if (line == fromLine) caretIndex = from;
        }
    } else if (!(fromLine == toLine && fromIndex == toIndex)) {
        if (!DeleteSelectedSpan(doc, manager, &recording, fromLine, fromIndex, toLine, toIndex)) return FALSE;
    }
    SetAnchor(nullptr, 0);
    m_bColumnSel = FALSE;
    SetPosition(caretLine, caretIndex, CARET_SHOWN, TRUE, FALSE);
    return TRUE;
}
