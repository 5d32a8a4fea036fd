// Where a line lies in its frame: its horizontal room, and its rectangles for drawing, redrawing and
// paragraph boxes, in page twips.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;

namespace TE {

int GetLineAvailWidth(CTalDoc* doc, TLFrame* frame, TLLine* line, int* startX, int* width, int bFirst);
int GetLineRect(CTalDoc* doc, TLFrame* frame, TLLine* line, RECT* out);
int GetLineSpanRect(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD from, WORD to, RECT* out);
int GetLineRedrawRect(CTalDoc* doc, TLFrame* frame, TLLine* line, RECT* out);
int GetLineBoxRect(CTalDoc* doc, TLFrame* frame, TLLine* line, RECT* out);
int GetTextHeight(CTalDoc* doc, TLFrame* frame);
int GetTextBottom(CTalDoc* doc, TLFrame* frame);

}  // namespace TE
