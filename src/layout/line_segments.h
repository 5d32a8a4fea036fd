// The free stretches of a line between the frames that text flows around, the room those frames
// leave below a line, and the reflow after such frames change.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;

// At most this many rectangles block one line; they leave at most one segment more.
#define TE_MAX_RUNAROUND_RECTS 50
#define TE_MAX_SEGMENTS 50

struct TELineSegment {
    int start;
    int end;
};

// The work area of a segment computation: the rectangles that block the line and the free
// segments they leave. Each typesetter depth and each drawing pass keeps its own.
struct TELineSegments {
    RECT rects[TE_MAX_RUNAROUND_RECTS];
    TELineSegment segments[TE_MAX_SEGMENTS + 1];
};

namespace TE {

// Fills the line's segments (box in page twips) and returns their number.
int GetLineSegments(TELineSegments& work, CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line,
                    const RECT* box, bool snapToForm, bool skipPageObjects);
// The page's flow frames that block the box into work.rects; an above-and-below frame makes the box
// itself the only rectangle.
int CollectRunAroundRects(TELineSegments& work, TLPage* page, const RECT* box);
// Appends, from index n, the frames anchored in earlier lines of the frame that reach into the box.
int CollectInlineFrameRects(TELineSegments& work, CTalDoc* doc, TLFrame* frame, TLLine* line, const RECT* box,
                            int n);
// Cuts [start, end] by the first count rectangles of work.rects (left and right edges, or top and
// bottom for vertical lines) into work.segments; the number of segments left.
int SplitSegments(TELineSegments& work, int count, int start, int end);
int SplitSegmentsVertical(TELineSegments& work, int count, int start, int end);
int MakeSingleSegment(TELineSegments& work, int start, int end);
// The first segment from i on with a non-zero width; -1 when none.
int FindNextSegment(const TELineSegments& work, int count, int i);
// Segment i's start and length; 0 for i outside 0..50.
int GetSegment(const TELineSegments& work, int i, int* start, int* length);

// Room from y (in the frame) to the end of the frame, shortened by above-and-below frames.
int GetRoomBelow(CTalDoc* doc, TLPage* page, TLFrame* frame, int y);
// The lowest bottom (y + extra height) of the frame's laid-out lines up to the line.
int GetMaxLineBottom(TLFrame* frame, TLLine* line);
// How far the page's header reaches into the frame.
int GetHeaderIntrusion(TLPage* page, TLFrame* frame);
// How far the frame reaches into its note area, or into the footer without one.
int GetBodyOverflow(TLPage* page, TLFrame* frame);
// The top of that note area or footer; 0 without either.
int GetNoteAreaTop(TLPage* page, TLFrame* frame);

// Reflows the text of the page's body frames around its run-around frames.
void ReflowPage(CTalDoc* doc, TLPage* page);
// Reflows the text around a frame placed in the text.
void ReflowAroundInlineFrame(CTalDoc* doc, TLFrame* frame);

}  // namespace TE
