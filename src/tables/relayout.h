// Laying a frame out again after its text or a table in it changed (RelayoutFrame is declared in
// model/document/relayout.h). The table code owns it; until it exists the lines keep their layout.
#pragma once

#include "model/document/relayout.h"

class CTalDoc;
class TLFrame;
class TLLine;

// Lays out a cell's text frame again from the changed line and fits its row.
void RelayoutCellFrame(CTalDoc* doc, TLFrame* cellFrame, TLLine* changed);
