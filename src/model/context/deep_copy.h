// Deep copies of frames, line lists, pages and page arrays that share nothing with their source.
// The clone family works for a document (new ids, anchored frames, bookmarks, a clipboard object
// being filled); the plain family needs none and keeps ids as they are.
#pragma once

#include <vector>

#include "platform/win/types.h"

class CTalDoc;
class TLCharNodeArray;
class TLClipData;
class TLFrame;
class TLFrameList;
class TLLine;
class TLLineList;
class TLPage;
class TLPageArray;

TLFrameList* CloneFrameList(CTalDoc* doc, TLFrameList* source, TLClipData* context);
TLLineList* CloneLineList(CTalDoc* doc, TLLineList* source, TLClipData* context);
TLPage* ClonePage(CTalDoc* doc, TLPage* source, TLClipData* context);

TLFrame* CopyFrame(TLFrame* source);
TLFrameList* CopyFrameList(TLFrameList* source);
TLLineList* CopyLineList(TLLineList* source);
TLPage* CopyPage(TLPage* source);
// The paper, column block, header and footer settings and run-around list of source, into copy.
void CopyPageSettings(TLPage* copy, const TLPage* source);
TLPageArray* CopyPageArray(TLPageArray* source);

// The looks at copied text that the clone family and the clip's copy walk share.

// A line whose first node after its leading marks is bullet text.
BOOL StartsWithBulletText(const TLLine* line);
// A line that is not laid out, is marked for layout or holds content markers: its nodes need a look.
BOOL NeedsNodeScan(const TLLine* line);
// The frame that nodes[index] anchors is cloned for context: into the clip's anchored frames (after
// the last one there, before the frames anchored in the clone's own text) with the node taking the
// clone's id, or, without a clip list, attached to the document. A clone that fails leaves a space.
void CloneAnchorNode(CTalDoc* doc, TLCharNodeArray* nodes, INT_PTR index, TLClipData* context);
// A bookmark marker at nodes[index] against the ids whose start was met: a start opens its id, an
// end closes it and copies the bookmark into the clip's bookmarks, an end without its start is
// removed (FALSE; otherwise TRUE).
BOOL KeepBookmarkMarker(CTalDoc* doc, TLCharNodeArray* nodes, INT_PTR index, TLClipData* context,
                        std::vector<WORD>& open);
