// Finding table frames by their link id over pages, groups, cells and text anchors, and the first and
// last cells of a table frame.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLCell;
class TLFrame;
class TLFrameList;
class TLLine;
class TLPage;
class TLPosition;

// Tables nest in groups, cells and text anchors; the walks go this deep, as page drawing does, so
// that a frame anchored in its own cell ends the walk.
constexpr int kMaxTableNesting = 8;

// The first table frame (kind 15) whose part has the link id, over the pages and lists of flags
// (the anchor search flags); pos gets the anchor position when found through an anchor. The page
// where the document's engine last found the table is looked at first (TLTablePlaces).
TLFrame* FindTableFrameByIdEx(CTalDoc* doc, int linkId, TLPosition* pos, DWORD flags);
TLFrame* FindTableFrameById(CTalDoc* doc, int linkId, DWORD flags);
// As FindTableFrameByIdEx for a table of one part, looked for on the page first (where it was just
// made); the walk over every page only when it is not there.
TLFrame* FindTableFrameNear(CTalDoc* doc, TLPage* page, int linkId, TLPosition* pos, DWORD flags);
TLFrame* FindTableFrameInList(CTalDoc* doc, TLFrameList* list, int linkId, TLPosition* pos, DWORD flags);
// From a part of the table whose anchor stands at *at, back along the run of anchors of its parts:
// the first part's frame, *at moved to its anchor.
TLFrame* FirstPartOfAnchorRun(CTalDoc* doc, int linkId, TLFrame* part, TLPosition* at);
// The line that holds the table frame's anchor, and its index; nullptr when not found.
TLLine* GetTableAnchorPosition(int linkId, TLFrame* tableFrame, WORD* index);
TLCell* GetTableFirstCell(TLFrame* tableFrame);
// The last cell, with owner set its merge owner; row and col receive its position.
TLCell* GetTableLastCell(TLFrame* tableFrame, int* row, int* col, bool owner);
