// Double taps in text: the word under the pen, with Shift its paragraph; on a note reference, a jump
// between the reference and its note.
#include <algorithm>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "objedit/text_pointer.h"

namespace {

// Whether the node at index of the line ends a word.
BOOL IsWordEndAt(const TLLine* line, int index) {
    return TLCharNodeArray::IsBreakNode(line->GetNodeAt(index), FALSE);
}

// A note reference or note mark a double tap jumps from.
BOOL IsNoteJumpNode(const TLCharNode* node) {
    if (!node || node->kind != NODE_NOTE) return FALSE;
    return node->flags == 1 || node->flags == 2 || node->flags == 4 || node->flags == 8;
}

}  // namespace

void TLTalOp::OnDoubleTap(HDC hdc, POINT pt, BOOL bShift) {
    TLCaret* caret = m_pCaret;
    if (!hdc || !caret || caret->m_nState == CARET_OFF) return;
    g_TextPointer.altHeld = FALSE;
    if (!bShift && caret->m_nState == CARET_SHOWN && caret->m_pLine) {
        TLLine* line = caret->m_pLine;
        int index = caret->m_nIndex;
        if (index > 0 && index >= line->GetCharCount()) --index;
        if (index < line->GetCharCount() && IsNoteJumpNode(line->GetNodeAt(index))) {
            JumpNoteReference(line, index);
            return;
        }
    }
    if (caret->m_nState == CARET_SELECTION)
        caret->UpdateMS();
    else
        caret->Hide();
    caret->m_nState = CARET_OFF;
    if (bShift)
        SelectParagraphAtPoint(hdc, pt);
    else
        SelectWordAtPoint(hdc, pt);
    SyncCaretFrameState();
}

void TLTalOp::SelectWordAtPoint(HDC hdc, POINT pt) {
    TLCaret* caret = m_pCaret;
    TLLine* line = caret->m_pLine;
    if (!line) return;
    const int count = line->GetCharCount();
    int start = std::min<int>(caret->m_nIndex, count);
    while (start > 0 && !IsWordEndAt(line, start - 1)) --start;
    int end = std::min<int>(caret->m_nIndex, count);
    while (end < count && !IsWordEndAt(line, end)) ++end;
    if (start == end) {
        PlaceCaretAtClient(caret->m_pFrame ? caret->m_pFrame : line->GetFrame(), pt, TRUE);
        return;
    }
    caret->SetAnchor(line, WORD(start));
    caret->SetPosition(line, WORD(end), CARET_SELECTION, TRUE, TRUE);
    InvertSelection(hdc, line, line, WORD(start), WORD(end));
}

void TLTalOp::SelectParagraphAtPoint(HDC hdc, POINT pt) {
    TLCaret* caret = m_pCaret;
    if (!caret->m_pLine) return;
    TLFrame* frame = caret->m_pLine->GetFrame();
    PlaceCaretAtClient(frame, pt, FALSE);
    TLLine* first = TLLine::GetParaFirstLine(caret->m_pLine);
    TLLine* last = TLLine::GetParaLastLine(caret->m_pLine);
    if (!first || !last) return;
    // The paragraph mark goes with the paragraph unless nothing follows it; a line without nodes
    // ends at 0.
    const int count = last->GetCharCount();
    const WORD end = WORD(last->NextInFlow() ? count : std::max(count - 1, 0));
    if (first == last && end == 0) {
        PlaceCaretAtClient(frame, pt, TRUE);
        return;
    }
    g_bExtendingSelection = FALSE;
    caret->SetAnchor(first, 0);
    caret->SetPosition(last, end, CARET_SELECTION, TRUE, TRUE);
    InvertSelection(hdc, first, last, 0, end);
}
