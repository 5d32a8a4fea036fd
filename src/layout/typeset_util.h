// Small helpers shared by the typesetter's driver and commit steps: frame flag fields and the page
// array the typesetter reports page-count changes for.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;
class TLPageArray;

// Frame flag fields the typesetter reads.
#define TSF_VALIGN_MASK 0x0000000C  // vertical alignment: 1 centre, 2 bottom
#define TSF_VALIGN_SHIFT 2
#define TSF_WRAP_MASK 0x00000030    // text flows around the frame
#define TSF_ANCHOR_MASK 0x00000300  // anchored in the text
#define TSF_AUTO_HEIGHT 0x00001000  // a text box whose height follows its text

#define TSF_UPDATE_PAGES 16  // UpdateAllViews hint: the page count changed

namespace TE {

int GetVerticalAlign(const TLFrame* frame);
// The page array of the page, else the document's current one.
TLPageArray* GetPageArrayOf(CTalDoc* doc, TLPage* page);
int GetPageCountOf(TLPageArray* pages);
// Tells the views that pages were added or removed when the count differs from before.
void NotifyPageCountChange(CTalDoc* doc, TLPageArray* pages, int countBefore);
// Numbers the footnotes again from the first line of start's page to the last line of result's page
// (to the end of the flow when result is nullptr).
void RenumberFootnotesOver(TLLine* start, TLLine* result);

}  // namespace TE
