// Tables whose rows are split over several linked parts while the text is laid out: finding runs of
// linked table anchors, moving rows to the next part and pulling them back.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TETypesetter;
class TLFrame;
class TLLine;
class TLPage;
class TLPosition;

namespace TE {

int IsSameLinkedTable(TLFrame* a, TLFrame* b);
int IsBetweenLinkedTables(CTalDoc* doc, TLLine* line, int index);
TLFrame* ContinuesTableRun(CTalDoc* doc, TLLine* prevLine, TLLine* line);
TLFrame* NextLineContinuesTable(CTalDoc* doc, TLLine* line);
TLLine* GetFirstLineOfTableRun(CTalDoc* doc, TLLine* line);
TLLine* GetLastLineOfTableRun(CTalDoc* doc, TLLine* line);
int GetLastAnchorOfLinkedTable(CTalDoc* doc, TLPage* page, TLFrame* frame, DWORD linkId, TLPosition& out);
TLFrame* FindMultiRowTable(CTalDoc* doc, TLLine* line);
int SplitTableToRoom(TETypesetter* state, int room, int mode);
int PullRowsIntoTable(TETypesetter* state, int room);

}  // namespace TE
