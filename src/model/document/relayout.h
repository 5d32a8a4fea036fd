// Laying text out again after the model changed it. The typesetter (layout) and the table code do
// that work; the model calls these entry points, which those folders define.
#pragma once

class CTalDoc;
class CTalView;
class TLFrame;
class TLLine;

// The text changed by an edit from first to last laid out again by the kind of its frame (cells by
// the table code, other text reformatted, redrawn and its frames and note areas fitted;
// editing/relayout_frame.cpp); selDeleted tells whether a selection was deleted, mode is the
// reformat-and-redraw flags, view the view that made the change (may be nullptr).
void RelayoutFrame(CTalDoc* doc, TLLine* first, TLLine* last, int selDeleted, int mode, CTalView* view);

namespace TE {

// Lays the text out again from the line on, until the first stop status (layout/typesetter.cpp).
TLLine* ReformatFrom(CTalDoc* doc, TLLine* from);
// The first line of the frame that has not been laid out (baseline -1), or nullptr.
TLLine* FindFirstUnformattedLine(TLFrame* frame);

}  // namespace TE
