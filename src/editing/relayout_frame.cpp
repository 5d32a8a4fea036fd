// Laying the text changed by an edit out again by the kind of its frame.
#include "editing/relayout_frame.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "tables/relayout.h"

void RelayoutFrame(CTalDoc* doc, TLLine* first, TLLine* last, int fitMode, int flags, CTalView* view) {
    TLFrame* frame = first ? first->GetFrame() : nullptr;
    if (!doc || !frame) return;
    if (frame->m_nKind == FRAME_CELL) {
        RelayoutCellFrame(doc, frame, first, last, fitMode, flags, view);
        return;
    }
    // The typesetter places the frames anchored in the lines as it lays them out.
    const WORD note = first->m_nNoteNumber;
    TLTalOp::ReformatAndRedraw(doc, first, last, flags, view);
    switch (frame->m_nKind) {
        case FRAME_FOOTNOTE:
            TLTalOp::ReflowFootnotesIfOverflow(doc, frame, note);
            break;
        case FRAME_HEADER:
            TLTalOp::FitHeaderFrame(doc, frame);
            break;
        case FRAME_FOOTER:
            TLTalOp::FitFooterFrame(doc, frame);
            break;
        default:
            break;
    }
}
