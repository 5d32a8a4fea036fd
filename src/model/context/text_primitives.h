// Text primitives that work on lines alone, for the editing code and the undo appliers. The
// primitives that need a document are members of TLTalOp (editing/text_primitives.cpp).
#pragma once

#include "platform/win/types.h"

class CWordArray;
class TLCharNodeArray;
class TLLine;
class TLLineList;
class TLPosition;

// Moves count nodes from (line, index) to the end of dest, continuing at the start of the following
// lines of the flow; every changed line is marked for layout. 0 when line, count or dest is
// missing or the flow ends before count nodes were moved.
int CutCharsFromLines(TLLine* line, WORD index, WORD count, TLCharNodeArray* dest);
// Mode 0 appends the text-attribute index of every node of [start, end) to the array; mode 1
// writes the array back into the same nodes in order. 0 for an invalid position or mode, or when
// the walk ends early.
int SaveCharAttIndices(const TLPosition& start, const TLPosition& end, CWordArray* indices, int mode);
// Collecting appends the paragraph-attribute index of every paragraph-start line from the start
// line to the end line; restoring gives each paragraph the next entry (the last one once they are
// used up), all its lines alike.
int SaveParaAttIndices(const TLPosition& start, const TLPosition& end, CWordArray* indices, BOOL restore);
// The same for the level nibble of the paragraphs' lines (the high half of the third flag byte).
int SaveParaLevels(const TLPosition& start, const TLPosition& end, CWordArray* levels, BOOL restore);
// CP949 text as new lines of kind-0 nodes with the attribute: carriage returns are dropped, a line
// feed ends its line, a line holds at most 100 codes. A lead byte joins only a trail byte after it
// (0x41-0x5A, 0x61-0x7A, 0x81-0xFE); any other byte is a code of its own. The list is the caller's.
TLLineList* SplitTextIntoLines(const char* text, int length, WORD attr);
