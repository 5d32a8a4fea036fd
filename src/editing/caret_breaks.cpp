// Column and page breaks typed into body text: a line feed that also ends the column or the page,
// recorded for undo as typing.
#include "layout/invalidate.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"

namespace {

// Breaks go only at a caret in the body text, outside notes.
bool MayBreakHere(const TLCaret* caret) {
    if (caret->m_nState != CARET_SHOWN || !caret->m_pLine || !caret->m_pOp) return false;
    const TLFrame* frame = caret->m_pLine->GetFrame();
    return frame && frame->m_nKind == FRAME_BODY && caret->m_pLine->m_nNoteNumber == 0;
}

}  // namespace

int TLCaret::InsertColumnBreak() {
    if (!MayBreakHere(this)) return 0;
    // Everything after the break moves on: the rest of the column.
    TLLayout::InvalidateLineSpan(m_pOp->m_pDoc, m_pLine, m_pLine->GetFrame()->GetLastLine(), 0, nullptr);
    InsertChar(CODE_LINEEND, NODE_CHAR, NODE_COLUMN_BREAK, TRUE);
    if (m_pLine) SetFrame(m_pLine->GetFrame());
    return 1;
}

int TLCaret::InsertPageBreak() {
    if (!MayBreakHere(this)) return 0;
    // The rest of the page.
    TLPage* page = m_pLine->GetFrame()->m_pPage;
    TLLayout::InvalidateLineSpan(m_pOp->m_pDoc, m_pLine, page ? page->GetLastLine() : m_pLine, 0, nullptr);
    InsertChar(CODE_LINEEND, NODE_CHAR, NODE_PAGE_BREAK, TRUE);
    if (m_pLine) SetFrame(m_pLine->GetFrame());
    return 1;
}
