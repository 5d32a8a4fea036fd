// Where the notes of a document live and how their numbers move: the note code's shared helpers.
#pragma once

#include <vector>

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
struct TLNoteAreaPlace;
class TLLine;
class TLNote;
class TLPage;
struct TLCharNode;

// The settings of a note kind (1 footnotes, 4 endnotes); null without them.
TLNote* GetNoteSettings(CTalDoc* doc, BYTE kind);
// The lines of the notes of a kind in text order: the lines of the footnote areas page by page, or
// the note lines of the body text.
std::vector<TLLine*> CollectNoteLines(CTalDoc* doc, BYTE kind);
// The node's number (the low 16 bits of its value) becomes number.
void SetNoteNodeNumber(TLCharNode* node, WORD number);
// The marks in the line take number (the low 16 bits of their value).
void NumberNoteMarks(TLLine* line, BYTE kind, WORD number);
// The first note line of the kind (in text order) numbered number or higher: the place before which
// notes numbered below it go. Null when there is none (a note whose text was joined into the body
// text has no line of its own).
TLLine* FindNoteLineFrom(CTalDoc* doc, BYTE kind, WORD number);
// Every note of the kind numbered from `from` on moves by delta: its lines, their marks and its
// reference in the body text.
void ShiftNotes(CTalDoc* doc, BYTE kind, WORD from, int delta);
// 1 when the node's code is A-Z or a-z.
BOOL IsAsciiLetter(const TLCharNode* node);
// Whether the note line stands on a later page of the same page list than `page`: a layout carried
// it on from there.
bool IsNoteOnLaterPage(const TLLine* note, const TLPage* page);
// The footnote area linked to a body frame, or null.
TLFrame* GetLinkedNoteArea(TLFrame* body);
// Puts a new footnote area into its page's area list: after the area of an earlier body frame of
// the page, else at the head.
void LinkNoteArea(TLPage* page, TLFrame* body, TLFrame* area);
// A new footnote area below the body frame, in its page's list, holding no lines; null when none
// can be made. It takes the id and rectangle of the place given (an area of the document that went)
// when that area stood below the same body frame, else an id as the layout gives one and the
// rectangle the body frame leaves it.
TLFrame* AddNoteAreaBelow(TLFrame* body, const TLNoteAreaPlace* place = nullptr);
// A footnote area left without lines goes from its page, and its body frame's link with it; true
// when it went.
bool DropEmptyNoteArea(TLFrame* area);
