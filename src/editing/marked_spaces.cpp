// Alt+Space and Ctrl+Space: a space that carries a mark of its own in its attribute, a narrow space
// or one that belongs to its word (the line is not broken there).
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/format/text_att.h"

namespace {

// The space takes the mark; the caret drops it again, so the next character is plain.
void TypeMarkedSpace(TLTalOp* op, WORD mark) {
    TLCaret* caret = op->m_pCaret;
    if (!caret || caret->m_nState != CARET_SHOWN) return;
    caret->m_CurrentAtt.m_wStyle |= mark;
    op->OnChar(' ', 1);
    caret->m_CurrentAtt.m_wStyle &= WORD(~mark);
}

}  // namespace

void TLTalOp::InsertSpecialSpaceA() {
    TypeMarkedSpace(this, TS_NARROWSPACE);
}

void TLTalOp::InsertSpecialSpaceB() {
    TypeMarkedSpace(this, TS_WORDSPACE);
}
