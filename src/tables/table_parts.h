// The parts of a table split over pages: making a new part, deleting a part with its anchor, and
// finding a table's first part by its link id.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;
class TLTable;

// A new table frame (kind 15, in no list) with an empty part carrying the link id, the name and the
// column count and settings of part.
TLFrame* CreateTableFrame(CTalDoc* doc, TLPage* page, TLTable* part, const WCHAR* name, int linkId, int left,
                          int top, int right, int bottom, int spare1, int spare2);
// Deletes the frame anchored by the node at index of the line, and the node.
void DeleteAnchorCharAndFrame(CTalDoc* doc, TLLine* line, int index);
// The same for a line that holds only the anchor: frame and line go.
void DeleteAnchorLineAndFrame(CTalDoc* doc, TLLine* line);
// The first table frame of the link id in document order, or nullptr.
TLFrame* FindTableFrameById(CTalDoc* doc, int linkId, DWORD flags);
