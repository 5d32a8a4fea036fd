// The free stretches of a line between the frames that text flows around, and the reflow after such
// frames change.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;

#define TE_MAX_SEGMENTS 50

struct TELineSegment {
    int start;
    int end;
};

namespace TE {

// Fills the line's segments (box in page twips) and returns their number.
int GetLineSegments(CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line, const RECT* box,
                    bool snapToForm, bool skipPageObjects);
int MakeSingleSegment(int start, int end);
// The first segment from i on with a non-zero width; -1 when none.
int FindNextSegment(int count, int i);
// Segment i's start and length; 0 for i outside 0..50.
int GetSegment(int i, int* start, int* length);
// Reflows the text of the page's body frames around its run-around frames.
void ReflowPage(CTalDoc* doc, TLPage* page);
// Reflows the text around a frame placed in the text.
void ReflowAroundInlineFrame(CTalDoc* doc, TLFrame* frame);

}  // namespace TE
