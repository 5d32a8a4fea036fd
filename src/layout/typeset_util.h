// Small helpers shared by the typesetter's driver and commit steps: frame flag fields and the page
// array the typesetter reports page-count changes for.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;
class TLPageArray;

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
