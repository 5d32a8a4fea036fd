// The header and footer areas of pages: their frames (kind 19 and 20 in the page's area list) made,
// placed, copied and fitted to their text.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLHeaderFooter;
class TLPage;

// The room between the area and the body: the gap, and the separator pen's width when it is shown.
int GetHeaderFooterClearance(const TLHeaderFooter& settings);
// The outer margins of a header (header TRUE) or footer frame from its settings, as the page's
// text runs (vertical TRUE for a vertical column block).
void SetHeaderFooterMargins(TLFrame* frame, const TLHeaderFooter& settings, BOOL header, BOOL vertical);
// The union of the page's body frames (1), or without them the paper less the four margins (0).
int GetPageBodyRect(TLPage* page, RECT* out);
// A new header (which 1) or footer (2) frame of one line's height on the page, spanning its body,
// with the header or footer style (made when missing) and that style's two tab stops at the middle
// and the end of the frame. nullptr without a document or the style.
TLFrame* CreateHeaderFooterFrame(TLPage* page, int which);
// A new frame of the kind (19 or 20) at rect in the page's writing direction holding one empty line
// of the attributes, appended to the page's area list.
TLFrame* NewHeaderFooterFrame(TLPage* page, int kind, const RECT* rect, WORD paraAtt, WORD styleId,
                              WORD textAtt);
// Turns a header or footer frame into the page's writing direction: it spans the page between the
// margins at its distance from the top (right) or bottom (left) edge, its old width its height.
void TurnHeaderFooterFrame(TLPage* page, TLFrame* frame);
// Deletes the headers (which bit 1) and footers (bit 2) of the pages first..last that exist and lie
// on the side (-1 every page; one side counts only in a double-sided document). A caret in a deleted
// frame is turned off; the body and note areas of a page losing its footer reach the page foot again.
void RemoveHeaderFooterFrames(CTalDoc* doc, int first, int last, int which, int side);
// The source page's settings and a copy of its header (which bit 1) and footer (bit 2) frames go to
// page number n, turned to its writing direction. 0 when there is no such page.
int CopyHeaderFooterToPage(CTalDoc* doc, int n, TLPage* source, int which);
// The text's extent from the frame's top (right) edge including the far inset; -1 when no line is
// laid out.
int GetHeaderFooterContentExtent(TLFrame* frame);
// The text's extent less the frame's: negative when the frame is larger than its text.
int GetHeaderFooterSlack(TLFrame* frame);
// Lays the frame's text out with kHeaderFooterMaxExtent twips of extra room, then gives the frame
// its rectangle back.
void LayoutHeaderFooterWithRoom(TLFrame* frame);
