// Text positions as offsets from the start of their text flow, counted in nodes across lines and
// paragraphs: they survive the lines being cut, joined and laid out again.
#pragma once

#include "platform/win/types.h"

class TLLine;
class TLPosition;

DWORD TextFlowOffset(TLLine* line, WORD index);
// The position offset nodes into the flow that starts with first; false past its end.
bool TextFlowPosition(TLLine* first, DWORD offset, TLPosition* out);
