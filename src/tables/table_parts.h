// The parts of a table split over pages: deleting a part with its anchor. Making a part is in
// table_create.h, finding a table's first part in table_walkers.h.
#pragma once

#include "platform/win/types.h"
#include "tables/table_create.h"
#include "tables/table_walkers.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;
class TLTable;

// Deletes the frame anchored by the node at index of the line, and the node.
void DeleteAnchorCharAndFrame(CTalDoc* doc, TLLine* line, int index);
// The same for a line that holds only the anchor (exactly one node): frame and line go.
void DeleteAnchorLineAndFrame(CTalDoc* doc, TLLine* line);
