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

// The reflow loop's place while it lays a flow out line by line (TE::Reformat, TE::ReformatFrom).
// A run of lines that the overflow carries on to the next body frame waits there in the moved state
// (baseline 0, dirty) until the loop reaches it; while nothing but the loop touches the flow, the
// next move of the same run visits only the lines around the loop's place, and hands the rest over
// whole (TLLineList::HandOverTail). Laying out any other line, or resetting lines, forgets what is
// known of the runs (TE::ForgetMovedRuns). Scopes nest; each one starts knowing nothing.
class TEFlowFront {
  public:
    TEFlowFront();
    ~TEFlowFront();
    TEFlowFront(const TEFlowFront&) = delete;
    TEFlowFront& operator=(const TEFlowFront&) = delete;
    // The line the loop lays out next.
    void SetLine(TLLine* line);

  private:
    TLLine* m_pOuter;
};

namespace TE {

// The line the innermost reflow loop is laying out, or nullptr.
TLLine* GetFlowFrontLine();
void ForgetMovedRuns();
// Off: every move visits each line it moves, as the tests compare with. On by default.
extern bool g_bHandOverMovedRuns;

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
// back to the page right after it when the flow left the pages in between empty, with the footnotes
// of its page; 1 when it moved.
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
// The footnote lines of the page's areas go, in their order, to the area of the earlier page's
// first body frame (made when it has none), and the page's areas go; 1 when they moved.
int CarryFootnotesBack(TLPage* from, TLPage* to);
int MoveToPrevWordStart(TLPosition& pos);
int MoveToNextWordEnd(TLPosition& pos);

}  // namespace TE
