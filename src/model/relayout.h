// Laying text out again after the model changed it. The typesetter (layout) and the table code do
// that work; the model calls these entry points, which those folders define.
#pragma once

class CTalDoc;
class TLFrame;
class TLLine;

// Lays a frame out again after its text or a table in it changed (tables/relayout.cpp).
void RelayoutFrame(CTalDoc* doc, TLLine* line);

namespace TE {

// Lays the text out again from the line on, until the first stop status (layout/typesetter.cpp).
TLLine* ReformatFrom(CTalDoc* doc, TLLine* from);
// The first line of the frame that has not been laid out (baseline -1), or nullptr.
TLLine* FindFirstUnformattedLine(TLFrame* frame);

}  // namespace TE
