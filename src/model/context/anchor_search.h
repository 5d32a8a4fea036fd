// Finding frames by id and the text positions of their anchors in the document's text.
#pragma once

#include <memory>
#include <unordered_map>

#include "model/context/position.h"
#include "model/document/line_watch.h"
#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLFrameList;
class TLPage;

// Search flags.
enum TLAnchorSearch {
    ANCHOR_CUR_PAGES = 0x80000000,  // the document's current page array; the two bits below ignored
    ANCHOR_MASTER_PAGES = 0x02000000,
    ANCHOR_BODY_PAGES = 0x01000000,
    ANCHOR_GROUP_MEMBERS = 0x00800000,  // a direct list member counts; group members give the group's anchor
    ANCHOR_AREA_LISTS = 0x001C0000,
    ANCHOR_OBJECT_LIST = 0x00020000,
    ANCHOR_BODY_LIST = 0x00010000,
    ANCHOR_SEARCH_ALL = 0x031F0300,
    ANCHOR_SEARCH_PAGE = 0x001F0300,
};

// The last anchor question answered for a document, which owns it: the frame, where its anchor was
// found and the document's edit count then. Once the count moved on, the line may be freed and a new
// line may have its address: the watch says whether the line found still lives.
struct TLAnchorCache {
    DWORD id = 0;
    TLPosition pos;
    DWORD editCount = 0;
    std::unique_ptr<TLLineWatch> watch;
};

namespace TE {

// 1 and out = the position of the frame's anchor node, searched over the page arrays the flags name.
int GetAnchorPositionInPage(CTalDoc* doc, DWORD frameId, TLPosition* out, DWORD flags);
// The position of the anchor node of frame id in the text of the page (and of the frames anchored
// there); 1 when found. The document's anchor cache keeps the last answer.
int GetAnchorPositionInPageOne(CTalDoc* doc, TLPage* page, DWORD frameId, TLPosition* out, DWORD flags);
// As GetAnchorPositionInPage for a frame with a page: its own page is searched first, the others
// only when the anchor is not there.
int GetFrameAnchorPosition(CTalDoc* doc, TLFrame* frame, TLPosition* out, DWORD flags);
// Forgets the document's last anchor answer: for moves that take anchors out of lines and put them
// back while the edit count stands still.
void ResetAnchorCache(CTalDoc* doc);
// Keeps where frame id was just anchored as the last answer, held to the checks of an answer from
// before an edit.
void NoteAnchorPosition(CTalDoc* doc, DWORD id, TLLine* line, WORD index);
// The frame with that id anywhere in the master and body pages: every list, into groups, tables and
// the frames anchored in text.
TLFrame* FindFrameById(CTalDoc* doc, DWORD id);
// As FindFrameById, looked for first on the pages of that number (of the current page array, then of
// the other), where a record of the frame says it stood: a document's frames have ids of their own,
// so a frame found there is the one the walk over every page would find (of two frames sharing an
// id, the one on that page).
TLFrame* FindFrameByIdNear(CTalDoc* doc, DWORD id, int pageNumber);
// For every id of the map, the frame FindFrameById gives (nullptr for none), all found in one walk
// of the document that ends when the last is found.
void FindFramesById(CTalDoc* doc, std::unordered_map<DWORD, TLFrame*>* frames);
// As FindFrameById over the page arrays and lists of the flags; out is the anchor position when the
// frame was found through an anchor in text, else left as it was.
TLFrame* FindFrameByIdEx(CTalDoc* doc, DWORD id, TLPosition* out, DWORD flags);
TLFrame* FindFrameInList(CTalDoc* doc, TLFrameList* list, DWORD id, TLPosition* out, DWORD flags);
}  // namespace TE
