// The records that name frames of the page lists: frames pasted (8531) and frames created (8493).
// They are made by the commands that put the frames in; taking the frames back out and putting them
// back belongs to the frame records' appliers, which have none yet.
#pragma once

#include <vector>

#include "model/context/text_pos.h"
#include "undo/undo_manager.h"

class TLFrame;

// One frame of a record: where it stood and, while it is out of the document, the frame itself.
struct TLUndoFrameItem {
    DWORD prevId = 0;          // the frame before it in its list, 0 when it was the first
    int page = 0;              // the page that held it
    TLFrame* frame = nullptr;  // owned while out of the document
    DWORD id = 0;
    TLTextPos anchor;     // the anchor character of a frame anchored in text
    BYTE anchorMode = 0;  // the frame's anchoring bits when recorded, 0 for a free frame
};

// Codes UNDO_PASTE_FRAMES (and, with the frame deletion, UNDO_DELETE_FRAMES).
class TLUndoFrameDelete : public TLUndoRecord {
  public:
    ~TLUndoFrameDelete() override;

    std::vector<TLUndoFrameItem> m_items;
};

// Code UNDO_INSERT_FRAMES.
class TLUndoFrameInsert : public TLUndoRecord {
  public:
    ~TLUndoFrameInsert() override;

    std::vector<TLUndoFrameItem> m_items;
};
