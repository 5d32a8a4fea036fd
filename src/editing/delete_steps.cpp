// The caret's steps over the nodes it does not stop at (bookmark markers, field marks), shared by
// deleting and the character moves.
#include "editing/caret_steps.h"
#include "model/context/caret.h"
#include "model/document/char_node.h"
#include "model/document/line.h"

// The node looked at is the one beside the caret across line ends too: at index 0 the previous
// line's last node, at or past the count the next line's first. At either end of the flow the
// answer is FALSE, which ends the step loops.
BOOL TLCaret::IsSkippableNode(BOOL before) const {
    if (!m_pLine) return FALSE;
    TLLine* line = m_pLine;
    const int index = m_nIndex;
    if (before) {
        if (index > 0) return CaretSteps::IsSkippable(line->GetNodeAt(index - 1), TRUE);
        TLLine* prev = line->PrevInFlow();
        return prev ? CaretSteps::IsSkippable(prev->GetLastNode(), TRUE) : FALSE;
    }
    if (index < line->GetCharCount()) return CaretSteps::IsSkippable(line->GetNodeAt(index), FALSE);
    TLLine* next = line->NextInFlow();
    return next ? CaretSteps::IsSkippable(next->GetFirstNode(), FALSE) : FALSE;
}

void TLCaret::StepRight(BOOL skip) {
    if (!m_pLine) return;
    do {
        TLLine* line = m_pLine;
        const int next = m_nIndex + 1;
        if (next < line->GetCharCount()) {
            m_nIndex = WORD(next);
        } else if (line->NextInFlow()) {
            m_pLine = line->NextInFlow();
            m_nIndex = 0;
        } else {
            if (m_nIndex >= line->GetCharCount()) return;  // the end of the flow
            // Only the flow's last line lets the caret rest after its last node: with 5 nodes,
            // index 4 becomes 5, and a further step returns above.
            m_nIndex = WORD(next);
        }
    } while (skip && IsSkippableNode(FALSE));
}

void TLCaret::StepLeft(BOOL skip) {
    if (!m_pLine) return;
    do {
        if (m_nIndex > 0) {
            m_nIndex = WORD(m_nIndex - 1);
        } else {
            TLLine* prev = m_pLine->PrevInFlow();
            if (!prev) return;  // the start of the flow
            m_pLine = prev;
            const int count = prev->GetCharCount();
            // Lands on the last node, not after it, since the place after it equals index 0 of the
            // line just left: 5 nodes give index 4.
            m_nIndex = WORD(count > 0 ? count - 1 : 0);
        }
    } while (skip && IsSkippableNode(TRUE));
}
