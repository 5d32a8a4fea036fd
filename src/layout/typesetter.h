// The typesetter's entry points: laying out one line, reflowing after an edit, resuming the layout
// that stopped early, and the follow-up work on text boxes and vertically aligned frames.
#pragma once

#include <vector>

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;
class TLTalOp;

// Statuses of TE::FormatLine and of the composer steps.
enum TLTypesetResult {
    TE_FAILED = 0,
    TE_DONE = 1,
    TE_OVERFLOW = 4,
    TE_NEXT = 6,
    TE_STOP = 7,
    TE_STOPPED_EARLY = 8,
    TE_SPLIT_TABLE = 9,
};

// Number of the page of the line being laid out; the page-number field and drawing read it.
extern int g_nLayoutPageNumber;
// Set when an auto-height text box was grown to the paper.
extern BYTE g_bTextBoxGrown;
// Set by multi-step edits and by TE::FormatToPage: no line ends with the early stop while it is set.
extern BYTE g_bBulkEdit;
// Set while the note code moves notes between pages.
extern BYTE g_bMovingNotes;
// Set while a document is built by appending to its body text: a reflow of the body ends where the
// endnotes begin, which the builder lays out once, when it is done, rather than after every insert.
extern BYTE g_bHoldEndnotes;
// While notes are moved: the highest note number whose lines a note area keeps typesetting.
extern WORD g_nNoteMoveCount;

namespace TE {

// Lays the text out again from the line on, until the first stop status.
TLLine* ReformatFrom(CTalDoc* doc, TLLine* from);
// The first line of the frame that has not been laid out (baseline -1), or nullptr.
TLLine* FindFirstUnformattedLine(TLFrame* frame);
int FormatLine(CTalDoc* doc, TLLine* line, int bPull);
TLLine* Reformat(CTalDoc* doc, TLLine* from, TLLine* stop);
void ReformatFrame(CTalDoc* doc, TLFrame* frame);
void FormatToPage(TLTalOp* op, int page);
// Lays out what the early stop left of the document's body, to its end: before anything that reads
// every page (a save, the page counts of the page dialogs).
void FormatToEnd(CTalDoc* doc);
// The first body page whose text a file keeps in no order a layout gives (a line of a body frame
// above the line before it): a document saved while its layout had stopped early, the lines pushed
// on keeping their old places. 0 when none.
int FindStaleBodyPage(const CTalDoc* doc);
// Whether the line's place can be read: it was laid out, and it does not stand on or past the body
// page where the layout stopped early (those lines keep places the text has since pushed them from).
bool IsLineLaidOut(const CTalDoc* doc, const TLLine* line);
int ReformatAfterFrameChange(TLTalOp* op, TLFrame* frame);
// Text frames whose text changed as a whole (its attributes): with reformat, each is laid out again
// (a cell fits its row); then the text around the last one, when it stands in text, or the page
// of wrapping ones flows again.
void RefitTextFrames(CTalDoc* doc, const std::vector<TLFrame*>& frames, bool reformat);
int DeleteEmptyPagesFrom(CTalDoc* doc, int page);

// The follow-up steps of the reflow loops.
TLLine* ContinueFrom(CTalDoc* doc, TLLine* line);
TLLine* PullLinesUp(CTalDoc* doc, TLFrame* frame);
void ApplyVerticalAlign(CTalDoc* doc, TLFrame* frame);
int GrowTextBoxToPaper(TLPage* page, TLFrame* frame);
void FitTextBoxToText(TLPage* page, TLFrame* frame);
void RefitShapeText(CTalDoc* doc, TLPage* page, TLFrame* frame);
TLLine* ApplyWidowOrphanControl(CTalDoc* doc, TLLine* from, TLLine* stop);

}  // namespace TE
