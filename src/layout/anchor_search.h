// Finding frames by id and the text positions of their anchors; hit testing of frames placed in
// text.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLFrameList;
class TLPage;
class TLPosition;

namespace TE {

int GetAnchorPositionInPage(CTalDoc* doc, DWORD frameId, TLPosition* out, DWORD flags);
// The position of the anchor node of frame id in the text of the page (and of the frames anchored
// there); 1 when found.
int GetAnchorPositionInPageOne(CTalDoc* doc, TLPage* page, DWORD frameId, TLPosition* out, DWORD flags);
void ResetAnchorCache();
// The frame with that id anywhere in the document: pages (both arrays, every list, into groups) and
// the frames anchored in text.
TLFrame* FindFrameById(CTalDoc* doc, DWORD id);
TLFrame* FindFrameByIdEx(CTalDoc* doc, DWORD id, TLPosition* out, DWORD flags);
TLFrame* FindFrameInList(CTalDoc* doc, TLFrameList* list, DWORD id, TLPosition* out, DWORD flags);
TLFrame* HitAnchoredFrameOnPage(CTalDoc* doc, TLPage* page, POINT pt);
TLFrame* HitAnchoredFrame(CTalDoc* doc, TLFrame* textFrame, POINT pt);
TLFrame* HitAnchoredFrameInTable(CTalDoc* doc, TLFrame* tableFrame, POINT pt);
TLFrame* FindAnchorHostFrame(CTalDoc* doc, TLFrame* frame);
TLFrame* GetAnchorTextFrame(CTalDoc* doc, TLFrame* frame);
void InsertFrameIntoPage(CTalDoc* doc, SHORT pageNo, DWORD afterId, TLFrame* frame);
int IsFrameIdSelected(CTalDoc* doc, DWORD id);

}  // namespace TE
