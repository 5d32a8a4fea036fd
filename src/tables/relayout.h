// Laying a cell's text frame out again after its text changed, and fitting its row to the text.
#pragma once

class CTalDoc;
class CTalView;
class TLFrame;
class TLLine;

// How a row may follow its cell's text after an edit.
enum TLCellFitMode {
    CELL_FIT_BOTH = 0,      // text replaced or attributes changed: grow or shrink
    CELL_FIT_INSERTED = 1,  // text or frames inserted: only grow
    CELL_FIT_REMOVED = 2,   // text or frames removed: only shrink
    CELL_FIT_BOTH_TOO = 3,  // as 0
};

// The cell frame's text from line to stopLine reformatted and redrawn (flags and view as for
// TLTalOp::ReformatAndRedraw), then the cell's row grown or shrunk by mode and the cells below
// placed again. Nothing beyond the reformatting for locked cells or parts, nor while tables are
// imported.
void RelayoutCellFrame(CTalDoc* doc, TLFrame* cellFrame, TLLine* line, TLLine* stopLine, int mode, int flags,
                       CTalView* view);
