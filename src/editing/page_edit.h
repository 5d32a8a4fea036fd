// The page commands' checks, and the moves that keep the pages of a double-sided document on their
// side after a page was inserted. The page operations themselves are TLTalOp's.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrameList;

// Whether a page may go before (after) page pageNo of the current page array: refused (0) with a
// message when an endnote, a table or a field runs over that edge of the page, silently for a missing
// page. A page without text allows it.
int CanInsertPage(CTalDoc* doc, int pageNo, BOOL bBefore);
// Whether pages firstPage..lastPage may be deleted: refused (0) with a message when one holds notes or
// a table runs over its edge, or a field crosses the range's edges; silently for a missing page.
int CanDeletePages(CTalDoc* doc, int firstPage, int lastPage);
// Double-sided documents: every page from fromPage on whose paper is its side's master paper and
// whose margins are the mirror of that master's changed side with the insertion; its frames move by
// the difference of its margins and it takes the master's column block. Stops at a master with equal
// left and right margins.
void MirrorFollowingPages(CTalDoc* doc, int fromPage);
// Moves every frame rectangle of the list.
void OffsetFrameRects(TLFrameList* list, int dx, int dy);
