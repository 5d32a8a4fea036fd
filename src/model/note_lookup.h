// Finding the lines of a note in the text of the note areas. The note code owns the lookup: it is
// declared here for the model and the layout and defined in editing/notes.cpp.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLLine;

enum TLNoteKind {
    NOTE_KIND_FOOTNOTE = 1,
    NOTE_KIND_ENDNOTE = 4,
};

// The first line of note number in the footnote areas (kind 1); endnotes are not kept yet, so kind 4
// finds nothing.
TLLine* FindNoteLine(CTalDoc* doc, BYTE kind, WORD number);
