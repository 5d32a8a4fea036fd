// Finding the lines of a note: the footnotes' text in the note areas, the endnotes' after the body
// text.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLLine;
class TLPage;
struct TLCharNode;

enum TLNoteKind {
    NOTE_KIND_FOOTNOTE = 1,
    NOTE_KIND_ENDNOTE = 4,
};

// A note reference node of the subkind (its flags).
bool IsNoteReference(const TLCharNode* node, BYTE subkind);
// The next line of the footnote areas in text order: across chained areas, then on later pages.
TLLine* NextFootnoteLine(CTalDoc* doc, TLLine* line);
// The first line of note number of the kind, or null. A footnote is looked for from page from on
// first, when given (its reference's page).
TLLine* FindNoteLine(CTalDoc* doc, BYTE kind, WORD number, TLPage* from = nullptr);
// The last line carrying the note number of a note's line.
TLLine* GetNoteLastLine(TLLine* line);
// The lines of a footnote from its first line on take number and their marks the value number
// (low 16 bits) with pageNumber (high 16 bits).
void SetFootnoteNumber(WORD number, WORD pageNumber, TLLine* first);
// The line's footnote and endnote reference flags set from the references it holds.
void UpdateNoteFlags(TLLine* line);
