// Minimal version of the editing engine's reformat-and-redraw: the lines are laid out again and the
// document is marked modified. Drawing the changed lines belongs to the editing code, which
// replaces this with its full behaviour.
#include "layout/typesetter.h"
#include "model/document.h"
#include "model/line.h"
#include "model/tal_op.h"

void TLTalOp::ReformatAndRedraw(CTalDoc* doc, TLLine* first, TLLine* last, int flags, int) {
    if (!doc || !first) return;
    if (flags & 2) {
        first->SetFlag(LF_CHANGED, 1);
        if (last) last->SetFlag(LF_CHANGED, 1);
    }
    // The text itself did not change, so the line must be told to be laid out again.
    first->SetFlag(LF_DIRTY, 1);
    if (first == last)
        TE::FormatLine(doc, first, 0);
    else
        TE::Reformat(doc, first, last);
    doc->SetModifiedFlag(TRUE);
}
