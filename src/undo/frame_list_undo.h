// The records that take frames of the page lists out of the document and put them back: frames
// deleted (8226), frames pasted (8531) and frames created, pasted at a point, dropped or duplicated
// (8493). A record names its frames by id and page and holds them only while they are out.
#pragma once

#include <memory>
#include <vector>

#include "model/context/text_pos.h"
#include "undo/connector_ties.h"
#include "undo/held_objects.h"
#include "undo/undo_manager.h"

class CTalDoc;
class TLFrame;
class TLPosition;

// One frame of a record: where it stood and, while it is out of the document, the frame itself.
struct TLUndoFrameItem {
    DWORD prevId = 0;          // the frame before it in its list, 0 when it was the first
    int page = 0;              // the page that held it
    TLFrame* frame = nullptr;  // owned while out of the document
    DWORD id = 0;
    TLTextPos anchor;     // the anchor character of a frame anchored in text
    BYTE anchorMode = 0;  // the frame's anchoring bits when recorded, 0 for a free frame
};

// Codes UNDO_DELETE_FRAMES and UNDO_PASTE_FRAMES. While the frames are out, the record also holds
// the frames anchored in their text and the bookmarks lying wholly in it, and the connector ties
// their going cut.
class TLUndoFrameDelete : public TLUndoRecord {
  public:
    ~TLUndoFrameDelete() override;

    std::vector<TLUndoFrameItem> m_items;  // in the order the frames were taken out
    std::unique_ptr<TLHeldFrames> m_pHeldFrames;
    std::unique_ptr<TLHeldBookmarks> m_pHeldBookmarks;
    TLCutTies m_cutTies;
};

// Code UNDO_INSERT_FRAMES. While the frames are out (undone), the record also holds the frames
// anchored in their text and the bookmarks lying wholly in it: a copied text box brings copies of
// what its text holds. It also keeps the connector ties their going cut.
class TLUndoFrameInsert : public TLUndoRecord {
  public:
    ~TLUndoFrameInsert() override;

    std::vector<TLUndoFrameItem> m_items;
    std::unique_ptr<TLHeldFrames> m_pHeldFrames;
    std::unique_ptr<TLHeldBookmarks> m_pHeldBookmarks;
    TLCutTies m_cutTies;
};

// A text position resolved, moving on to the start of the next line from the end of one.
BOOL ResolveAnchor(CTalDoc* doc, const TLTextPos& pos, TLPosition* out);
// A frame of the anchored-frame list moved to its recorded place: after the frame prevId, or first
// for 0.
void PlaceInAnchoredList(CTalDoc* doc, TLFrame* frame, DWORD prevId);
