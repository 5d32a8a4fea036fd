// Moving lines between the frames of a text chain and between pages, splitting and joining lines,
// deleting empty lines, and carrying footnotes along with the text that refers to them.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TLFrame;
class TLLine;
class TLLineList;
class TLPage;
class TLPosition;

namespace TE {

// 2 when the line holds a page-break paragraph mark, 1 a column-break one, else 0; a break at the
// line's end decides over one inside it.
int GetLineBreakKind(const TLLine* line);

// The frame's line list, made when a text frame has none; nullptr for other frames.
TLLineList* EnsureLineList(TLFrame* frame);
int MoveLinesToFrame(TLLine* line, TLFrame* frame);
int MergeFrameLines(TLFrame* dst, TLFrame* src);
int MoveOverflowToNextFrame(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line);
int MoveOverflowToNextPage(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line);
// The text after a page break on the page (line, first in frame, and the rest of its frame) goes
// back to the page right after it when the flow left the pages in between empty; 1 when it moved.
int PullBackOverEmptyPages(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line);
TLLine* SplitLine(TLLine* line, int index, TLLine* next, TLCaret* caret);
TLLine* MoveHeadToPreviousLine(TLLine* line, int count, TLLine* prev, TLCaret* caret);
void InvalidateLinesFrom(CTalDoc* doc, TLFrame* frame, TLLine* line);
int DeleteEmptyLines(TLLine* line, TLCaret* caret, int bPull);
int DeleteEmptyLine(TLLine* line, TLCaret* caret, int bPull);
WORD FindFirstFootnoteFrom(CTalDoc* doc, TLFrame* frame, TLLine* line);
WORD FindFirstFootnoteOnPage(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line);
int MoveFootnotesWithOverflow(CTalDoc* doc, TLPage* page, TLFrame* frame, WORD number);
int CarryFootnotesToNextPage(CTalDoc* doc, TLPage* page, WORD number);
int MoveToPrevWordStart(TLPosition& pos);
int MoveToNextWordEnd(TLPosition& pos);

}  // namespace TE
