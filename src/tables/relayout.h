// Laying a frame out again after its text or a table in it changed. The table code owns it; until
// it exists the lines keep their layout.
#pragma once

class CTalDoc;
class TLLine;

void RelayoutFrame(CTalDoc* doc, TLLine* line);
