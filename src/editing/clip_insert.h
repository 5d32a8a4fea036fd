// Inserting a clip's text at a place of a document, for a paste and for a drop.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TLClipData;
class TLLine;

// Where the clip lands.
struct TLClipTarget {
    CTalDoc* doc;
    TLLine* line;
    WORD index;
    BOOL body;    // body text outside the notes: notes come along
    BOOL record;  // the column pieces are recorded for undo, one step each
};

// Records text inserted between two places as one undo step (the history is cleared when the
// places cannot be named).
void RecordInsertedClipText(CTalDoc* doc, TLLine* fromLine, WORD fromIndex, TLLine* toLine, WORD toIndex);
// A copy's text and notes translated into the document; the frames anchored in the text join the
// document's.
void RemapClipText(const TLClipTarget& at, TLClipData* copy);
// A stream: the lines spliced in at the place, the notes numbered in, the caret after them. The last
// inserted line.
TLLine* InsertClipStream(const TLClipTarget& at, TLClipData* copy, TLCaret* caret);
// A column: each line goes into the next line of the flow at the x of the place; the lines left over
// when the text (or, in body text, the body before the endnotes) runs out follow as lines of their
// own. The caret at the place; the last line changed.
TLLine* InsertClipColumn(const TLClipTarget& at, TLClipData* copy, TLCaret* caret);
