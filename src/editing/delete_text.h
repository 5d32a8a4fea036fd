// What deleting at the caret shares that is not the caret's own: the balance tests of field marks
// and of note texts over a stretch of text.
#pragma once

#include "platform/win/types.h"

class TLLine;

// Whether every field end in [from, to) closes a field start in it and no start stays open.
BOOL FieldMarksBalanced(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex);
// Whether every note's own text that [from, to) reaches (its mark) goes with the note's reference,
// earlier in the stretch: the endnote text after the body text is not cut off from its reference.
BOOL NoteTextsGoWithReferences(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex);
