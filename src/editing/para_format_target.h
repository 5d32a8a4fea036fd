// What the paragraph-formatting changes and queries work on: the text selection in document order,
// the selected span of each of its lines, and the body text of a page form.
#pragma once

#include "model/context/caret.h"
#include "model/document/line.h"
#include "platform/win/types.h"

class TLTalOp;

// The two ends of a selection (or the caret alone) in document order.
struct TLSelectedRange {
    TLLine* fromLine = nullptr;
    WORD fromIndex = 0;
    TLLine* toLine = nullptr;
    WORD toIndex = 0;
};

// The caret's selection ordered; the caret position twice without an anchor.
TLSelectedRange GetOrderedSelection(const TLCaret* caret);

// Calls fn(line, from, to) for the selected nodes of every line of the range: the part between the
// ends, or each line's block span in a column selection.
template <class Fn>
void ForEachSelectedSpan(TLCaret* caret, const TLSelectedRange& range, Fn fn) {
    for (TLLine* line = range.fromLine; line; line = line->NextInFlow()) {
        WORD from = line == range.fromLine ? range.fromIndex : 0;
        WORD to = line == range.toLine ? range.toIndex : WORD(line->GetCharCount());
        if (caret->m_bColumnSel) caret->GetLineSelSpan(line, &from, &to);
        if (from < to) fn(line, from, to);
        if (line == range.toLine) break;
    }
}

// The caret stands in a body column of a document with a page form of at least minColumns
// characters per line: the form fixes the paragraph's spacing there.
bool IsCaretInFormBody(const TLTalOp* op, int minColumns);
