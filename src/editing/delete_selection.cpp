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

// The boundary of the line nearest x (ties to the left); past the line its end, before a final
// line feed.
int NearestBoundary(CTalDoc* doc, TLLine* line, int x) {
    const int count = line->GetCharCount();
    if (x < 0) return 0;
    const int last = IsLineFeedNode(line->GetLastNode()) ? count - 1 : count;
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i <= last; ++i) {
        const int at = TLLine::GetCharX(doc, line, WORD(i));
        const int distance = at > x ? at - x : x - at;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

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
    if (!FieldMarksBalanced(fromLine, fromIndex, toLine, toIndex)) return FALSE;
    TLUndoManager* manager = doc->m_pUndoManager.get();
    bool recording = manager && manager->IsRecording(undo);
    TLLine* caretLine = fromLine;
    WORD caretIndex = fromIndex;
    if (m_bColumnSel) {
        // Each line's span between the block's two x values, from the last line back to the first so
        // that the lines above keep their places.
        int left = TLLine::GetCharX(doc, m_pAnchorLine, m_nAnchorIndex);
        int right = TLLine::GetCharX(doc, m_pLine, m_nIndex);
        if (left > right) std::swap(left, right);
        for (TLLine* line = toLine; line; line = line == fromLine ? nullptr : line->PrevInFlow()) {
            const int from = NearestBoundary(doc, line, left);
            const int to = NearestBoundary(doc, line, right);
            if (from < to) DeleteSelectedSpan(doc, manager, &recording, line, WORD(from), line, WORD(to));
            if (line == fromLine) caretIndex = WORD(from);
        }
    } else if (!(fromLine == toLine && fromIndex == toIndex)) {
        if (!DeleteSelectedSpan(doc, manager, &recording, fromLine, fromIndex, toLine, toIndex)) return FALSE;
    }
    SetAnchor(nullptr, 0);
    m_bColumnSel = FALSE;
    SetPosition(caretLine, caretIndex, CARET_SHOWN, TRUE, FALSE);
    return TRUE;
}
