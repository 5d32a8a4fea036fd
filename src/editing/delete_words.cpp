// Shift+Delete, Ctrl+Backspace and Ctrl+Delete: the caret line, the word before and the word after
// the caret, each deleted as a selection of one undo entry.
#include "editing/caret_steps.h"
#include "editing/relayout_frame.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"

namespace {

bool DeleteWordsIsCode(const TLCharNode* node, WORD code) {
    return node && node->kind == NODE_CHAR && WORD(node->value) == code;
}

bool IsBlank(const TLCharNode* node) {
    return DeleteWordsIsCode(node, CODE_SPACE) || DeleteWordsIsCode(node, CODE_TAB);
}

// A selection is deleted as such, with the key that deletes one (true).
bool DeletedSelection(TLCaret* caret) {
    if (caret->m_nState != CARET_SELECTION) return false;
    caret->DeleteChar(FALSE, TRUE);
    return true;
}

bool Usable(const TLCaret* caret) {
    return caret && caret->m_pLine && caret->m_pOp && caret->m_pOp->m_pDoc &&
           (caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_SELECTION);
}

// Deletes [from, to) of the caret line as a selection with undo and lays the line out again; an
// empty range only shows the caret.
void DeleteWordSpan(TLCaret* caret, WORD from, WORD to) {
    TLLine* line = caret->m_pLine;
    if (from < to) {
        caret->SetAnchor(line, from);
        caret->m_bColumnSel = FALSE;
        caret->SetPosition(line, to, CARET_SELECTION, FALSE, FALSE);
        if (caret->DeleteSelectedText(TRUE)) {
            TLLine* next = caret->m_pLine->NextInFlow();
            RelayoutFrame(caret->m_pOp->m_pDoc, caret->m_pLine, next ? next : caret->m_pLine, 2,
                          TLTalOp::RR_POSTPONE | TLTalOp::RR_MOVED, caret->m_pOp->m_pView);
        }
    }
    caret->Show();
    caret->m_pOp->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
}

}  // namespace

void TLCaret::DeleteCurrentLine() {
    if (!Usable(this) || DeletedSelection(this)) return;
    TLLine* line = m_pLine;
    const int count = line->GetCharCount();
    const bool lastOfFlow = line->NextInFlow() == nullptr;
    if (lastOfFlow && count <= 1) return;
    // The flow keeps its final line feed.
    const int end = lastOfFlow && DeleteWordsIsCode(line->GetLastNode(), CODE_LINEEND) ? count - 1 : count;
    DeleteWordSpan(this, 0, WORD(end));
}

void TLCaret::DeleteWordBefore() {
    if (!Usable(this) || DeletedSelection(this)) return;
    if (m_nIndex == 0) {
        // The previous line's end is before its line feed: the paragraphs stay apart.
        TLLine* prev = m_pLine->PrevInFlow();
        if (!prev) return;
        SetPosition(prev, CaretSteps::LineEnd(prev), 255, FALSE, FALSE);
    }
    const TLLine* line = m_pLine;
    int from = m_nIndex;
    while (from > 0 && IsBlank(line->GetNodeAt(from - 1))) --from;
    while (from > 0 && !IsBlank(line->GetNodeAt(from - 1))) --from;
    DeleteWordSpan(this, WORD(from), m_nIndex);
}

void TLCaret::DeleteWordAfter() {
    if (!Usable(this) || DeletedSelection(this)) return;
    if (m_nIndex >= m_pLine->GetCharCount()) {
        TLLine* next = m_pLine->NextInFlow();
        if (!next) return;
        SetPosition(next, 0, 255, FALSE, FALSE);
    }
    const TLLine* line = m_pLine;
    if (DeleteWordsIsCode(line->GetNodeAt(m_nIndex), CODE_LINEEND)) {
        DeleteChar(TRUE, TRUE);  // the paragraph's end: the next paragraph joins it
        return;
    }
    const int count = line->GetCharCount();
    int to = m_nIndex;
    while (to < count && IsBlank(line->GetNodeAt(to))) ++to;
    while (to < count && !IsBlank(line->GetNodeAt(to)) &&
           !DeleteWordsIsCode(line->GetNodeAt(to), CODE_LINEEND))
        ++to;
    DeleteWordSpan(this, m_nIndex, WORD(to));
}
