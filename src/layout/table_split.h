// Tables whose rows are split over several linked parts while the text is laid out: finding runs of
// linked table anchors, moving rows to the next part and pulling them back.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TETypesetter;
class TLFrame;
class TLLine;
class TLPage;
class TLPosition;
class TLTable;
struct TLTableRow;

namespace TE {

// 1 when both are table frames of one table split into parts.
int IsSameLinkedTable(TLFrame* a, TLFrame* b);
// 1 when the nodes on both sides of the position anchor parts of one table.
int IsBetweenLinkedTables(CTalDoc* doc, TLLine* line, int index);
// prevLine's table frame when prevLine ends and line starts with parts of one table.
TLFrame* ContinuesTableRun(CTalDoc* doc, TLLine* prevLine, TLLine* line);
// The part that continues a table of the line, in the line or in the next non-empty line.
TLFrame* NextLineContinuesTable(CTalDoc* doc, TLLine* line);
TLLine* GetFirstLineOfTableRun(CTalDoc* doc, TLLine* line);
TLLine* GetLastLineOfTableRun(CTalDoc* doc, TLLine* line);
// 1 and the anchor position of the earliest part that directly precedes the frame's part.
int GetLastAnchorOfLinkedTable(CTalDoc* doc, TLPage* page, TLFrame* frame, DWORD linkId, TLPosition& out);
// The first table frame anchored in the line that has more than one row.
TLFrame* FindMultiRowTable(CTalDoc* doc, TLLine* line);
// A paragraph laid out again from a single line holds all the parts of its table in that line, side
// by side when they are narrow. The line is split behind the first part that the next one follows
// there, as the typesetter left them: each part then starts a line of its own and rows move between
// parts from one line to the next, where the room below each part is known. 1 when it was split.
int SeparateLinkedParts(CTalDoc* doc, TLLine* line, TLCaret* caret);
// Moves the rows of the line's table that do not fit in room to the next part (mode 1: only when
// one row fits, mode 2: no room at all, one row stays); 1 when rows moved.
int SplitTableToRoom(TETypesetter* state, int room, int mode);
// Takes rows back from the following parts while they fit in room; 1 when the line's part changed.
int PullRowsIntoTable(TETypesetter* state, int room);

// The steps of the two above.
TLFrame* FindTableToSplit(TETypesetter* state, int room, int* height, int* title, int* index, int mode);
TLFrame* FindTableToJoin(TETypesetter* state, int room, int* height, int* title, TLFrame** next,
                         TLLine** nextLine);
int MoveRowsToNextPart(TETypesetter* state, TLFrame* part, TLFrame* next, int room, int title, int mode);
int MoveRowsFromNextPart(TETypesetter* state, TLFrame* part, TLFrame* next, int room, int title);
int InsertTablePartAnchor(TETypesetter* state, TLFrame* part, TLFrame* newFrame, int index);
// The number of leading rows whose heights together stay within room.
int CountRowsThatFit(TLTable* table, int room);
// Rows from index first on (the first count rows) leave the part in a new ring; nullptr when
// there is nothing to take or memory runs out.
TLTableRow* DetachRowsFrom(TLTable* table, int first);
TLTableRow* DetachFirstRows(TLTable* table, int count);

}  // namespace TE
