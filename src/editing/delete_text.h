// What deleting at the caret shares that is not the caret's own: the balance test of field marks
// over a stretch of text.
#pragma once

#include "platform/win/types.h"

class TLLine;

// Whether every field end in [from, to) closes a field start in it and no start stays open.
BOOL FieldMarksBalanced(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex);
