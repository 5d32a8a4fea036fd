// The typesetter entry points that the text model calls. Laying lines out belongs to the layout code;
// until it exists, reformatting leaves the lines as they are.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLPage;
class TLPosition;

namespace TE {

// Lays the text out again from the line on.
void ReformatFrom(CTalDoc* doc, TLLine* line);
// The first line of the frame that has not been laid out (baseline -1), or nullptr.
TLLine* FindFirstUnformattedLine(TLFrame* frame);
// The frame with that id anywhere in the document: pages (both arrays, every list, into groups) and
// the frames anchored in text.
TLFrame* FindFrameById(CTalDoc* doc, DWORD id);
// The position of the anchor node of frame id in the text of the page (and of the frames anchored
// there); 1 when found.
int GetAnchorPositionInPageOne(CTalDoc* doc, TLPage* page, DWORD id, TLPosition* out, DWORD flags);

}  // namespace TE
