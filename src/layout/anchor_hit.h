// Hit tests of frames placed in text, the frame that holds a frame's anchor, putting a frame back
// into a page, and frame ids in the selection.
#pragma once

#include "model/context/anchor_search.h"
#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLFrameList;
class TLPage;

namespace TE {

// The innermost frame anchored in text under the point.
TLFrame* HitAnchoredFrameOnPage(CTalDoc* doc, TLPage* page, POINT pt);
TLFrame* HitAnchoredFrame(CTalDoc* doc, TLFrame* textFrame, POINT pt);
TLFrame* HitAnchoredFrameInTable(CTalDoc* doc, TLFrame* tableFrame, POINT pt);
// The body frame of the frame's page whose laid-out lines anchor the frame.
TLFrame* FindAnchorHostFrame(CTalDoc* doc, TLFrame* frame);
// The frame that owns the line of the frame's anchor.
TLFrame* GetAnchorTextFrame(CTalDoc* doc, TLFrame* frame);
// Puts a frame back into page pageNo (1-based) after the frame afterId, at the head for 0.
void InsertFrameIntoPage(CTalDoc* doc, SHORT pageNo, DWORD afterId, TLFrame* frame);
int IsFrameIdSelected(CTalDoc* doc, DWORD id);
// 1 when the list or a group in it, at any depth, holds a frame with that id.
int IsFrameIdInList(TLFrameList* list, DWORD id);

}  // namespace TE
