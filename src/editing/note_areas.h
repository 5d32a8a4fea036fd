// Footnote areas: the frames (kind 18) at the foot of the body columns that hold the footnote text,
// their rectangles, where a note line goes in one, and the areas the notes no longer need.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;

// Room kept between the body text and its note area: the footnote settings' distance and the
// separator pen's width when the separator is shown.
int GetNoteSeparatorHeight(CTalDoc* doc);
// One footnote line: the larger character size of the footnote style plus its paragraph's line
// spacing, space before and space after, as they stand.
int GetFootnoteLineHeight(CTalDoc* doc);
// One footnote line at the foot of the body frame, above the page's footer when the frame belongs
// to the last column group (vertical pages: at the left edge, right of the footer). 1.
int GetInitialFootnoteAreaRect(TLFrame* body, RECT* out);
// The area's rectangle grown by one footnote line towards the body text. 1.
int GrowFootnoteAreaRect(TLFrame* area, RECT* out);
// The note area of the nearest earlier body frame of the body frame's list that has one.
TLFrame* GetPrevFootnoteFrame(TLFrame* body);
// Where a new line of the note after number prev goes: 0 at the head, 1 appended, 2 after *after.
int FindFootnoteInsertPos(TLFrame* area, WORD prev, TLLine** after);
// The last laid-out line of the area that belongs to a note up to number, or nullptr when none of
// its lines found room.
TLLine* FindLastFittingNoteLine(TLFrame* area, WORD number);
// Deletes every area without lines from this one on along the chain of note areas, clearing the
// links of their body frames.
void RemoveEmptyFootnoteAreas(TLFrame* area);
// Deletes the area from its page; its body frame no longer refers to it.
void DeleteFootnoteArea(TLFrame* area);
// After the page's columns changed: its first note area takes every other area's lines, belongs to
// the first body frame and is collapsed at its foot, its lines to be laid out again.
void MergeFootnoteAreasOfPage(TLPage* page);
