// What deleting at the caret shares that is not the caret's own: the balance tests of field marks
// and of note texts over a stretch of text.
#pragma once

#include "platform/win/types.h"

class TLLine;

// Whether every field end in [from, to) closes a field start in it and no start stays open.
BOOL FieldMarksBalanced(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex);
// Whether [from, to) lies in one text, the body's or one note's, and holds no note's mark: a note's
// text goes only with its reference (by the note code), and the endnotes after the body text are
// not joined to it.
BOOL StaysInOneText(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex);
