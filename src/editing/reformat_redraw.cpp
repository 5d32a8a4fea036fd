// Typesetting a run of changed lines and announcing what changed on screen.
#include "layout/invalidate.h"
#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"

void TLTalOp::ReformatAndRedraw(CTalDoc* doc, TLLine* first, TLLine* last, int flags, CTalView* view) {
    if (!doc || !first) return;
    TLLine* start = first->GetCharCount() == 0 ? TLLine::GetNextNonEmptyLine(first) : first;
    if (!start) start = first;
    if (flags & RR_MOVED) TLLayout::InvalidateLineSpan(doc, first, last, 0, nullptr);
    const LONG yBefore = first->m_nY;
    // Callers also use this after the frames around the text changed, when the nodes did not.
    first->SetFlag(LF_DIRTY, 1);
    TLLine* changed = first == last ? TE::ReformatFrom(doc, first) : TE::Reformat(doc, first, last);
    if (start->m_nY != -1 && yBefore != -1 && start->m_nY < yBefore) flags |= RR_MOVED;
    InvalidateLines(doc, start, changed, flags, view);
    doc->SetModifiedFlag(TRUE);
}
