// Laying a cell's frame out again after its text changed. The table code owns it; until it exists
// the lines keep their layout.
#pragma once

class CTalDoc;
class TLFrame;
class TLLine;

// Lays out a cell's text frame again from the changed line and fits its row.
void RelayoutCellFrame(CTalDoc* doc, TLFrame* cellFrame, TLLine* changed);
