/*
 * Answers two questions from the caret without changing it: which stretch of text it covers, put
 * in document order, and whether it stands in body text ruled by a page form.
 */
#include "editing/para_format_target.h"

#include "layout/text_metrics.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/settings/page_form.h"

TLSelectedRange GetOrderedSelection(const TLCaret* caret) {
    TLSelectedRange range;
    range.toLine = caret->m_pLine;
    range.toIndex = caret->m_nIndex;
    if (caret->m_nState == CARET_SELECTION && caret->m_pAnchorLine) {
        range.fromLine = caret->m_pAnchorLine;
        range.fromIndex = caret->m_nAnchorIndex;
        // Swaps the ends in place when the anchor lies after the caret, so a selection dragged
        // backwards also runs from first to last.
        TE::OrderLinePositions(range.fromLine, range.fromIndex, range.toLine, range.toIndex);
    } else {
        range.fromLine = range.toLine;
        range.fromIndex = range.toIndex;
    }
    return range;
}

bool IsCaretInFormBody(const TLTalOp* op, int minColumns) {
    const CTalDoc* doc = op->m_pDoc;
    const TLCaret* caret = op->m_pCaret;
    if (!doc || !caret || !caret->m_pLine || !(doc->m_dwFlags & DOC_PAGE_FORM) || !doc->m_pFormInfo)
        return false;
    const TLFrame* frame = caret->m_pLine->GetFrame();
    // Text in a header or a cell gives false; with minColumns 20, a form of 20 columns passes and
    // one of 19 does not.
    return frame && frame->m_nKind == FRAME_BODY && doc->m_pFormInfo->m_wColumns >= minColumns;
}
