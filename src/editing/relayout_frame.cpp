// Laying the text changed by an edit out again by the kind of its frame.
#include "editing/relayout_frame.h"
#include "layout/line_segments.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "tables/relayout.h"

void RelayoutFrame(CTalDoc* doc, TLLine* first, TLLine* last, int fitMode, int flags, CTalView* view) {
    // A line left without characters by the edit is where the layout starts too: the typesetter
    // takes it out of its frame there. Starting at the next line instead would leave it behind,
    // over the lines laid out after it.
    TLFrame* frame = first ? first->GetFrame() : nullptr;
    if (!doc || !frame) return;
    if (frame->m_nKind == FRAME_CELL) {
        RelayoutCellFrame(doc, frame, first, last, fitMode, flags, view);
        return;
    }
    // The typesetter places the frames anchored in the lines as it lays them out.
    const WORD note = first->m_nNoteNumber;
    TLTalOp::ReformatAndRedraw(doc, first, last, flags, view);
    // A frame standing in text (a text box placed at the caret) that grew or shrank with its text
    // moves the text around its anchor.
    if (frame->GetAnchoringMode()) {
        TE::ReflowAroundInlineFrame(doc, frame);
        return;
    }
    switch (frame->m_nKind) {
        case FRAME_FOOTNOTE: {
            // Notes with no place left in the area make the page lay them out again from their
            // reference; notes that left room make it take the next ones up.
            const TLLine* end = frame->GetLastLine();
            if (end && end->m_nY == -1)
                TLTalOp::ReflowFootnotesOfFrame(doc, frame, note);
            else
                TLTalOp::ReflowFootnotesIfOverflow(doc, frame, note);
            break;
        }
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
