// Laying text out again after an edit, by the kind of its frame.
#pragma once

class CTalDoc;
class CTalView;
class TLLine;

// The text changed by an edit from first to last laid out again by the kind of its frame (cells by
// the table code, other text reformatted, redrawn and its frames and note areas fitted). fitMode says
// how a cell's row may follow (TLCellFitMode: 1 after inserting, 2 after removing, 0 after replacing
// text or changing attributes), flags are the reformat-and-redraw flags, view the view that made the
// change (may be nullptr).
// Code below the editing engine calls it through the layout services.
void RelayoutFrame(CTalDoc* doc, TLLine* first, TLLine* last, int fitMode, int flags, CTalView* view);
