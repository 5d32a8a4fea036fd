// Walks over lines: the first and last text line of a page, line numbering within a text, and
// whether a line belongs to a page, a frame list or a frame tree.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLFrameList;
class TLLine;
class TLPage;

TLLine* GetFirstLineOfPage(TLPage* page);
TLLine* GetLastLineOfPage(TLPage* page);

// 1-based number of the line in its text: over every page of its page array for body text, else
// within its frame. -1 when not found; 0 for body text whose page is in no document.
int GetLineIndex(TLLine* line);
// The n-th line (1-based) in the same numbering, or nullptr.
TLLine* GetLineAtIndex(TLFrame* frame, int n);
// Body text only: the 1-based number of the line over the body frames of the page, else -1.
int GetLineIndexInPage(TLPage* page, TLFrame* frame, TLLine* line);

// The first body frame of the first page of the current page array that has one.
TLFrame* GetFirstBodyFrame(CTalDoc* doc);
BOOL IsLineOnPage(CTalDoc* doc, TLPage* page, TLLine* line);
BOOL IsLineInFrameList(CTalDoc* doc, TLFrameList* list, TLLine* line);
BOOL IsLineInFrameTree(CTalDoc* doc, TLFrame* frame, TLLine* line);
BOOL IsLineInTextFrame(CTalDoc* doc, TLFrame* frame, TLLine* line);
