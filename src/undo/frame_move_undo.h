// The record of frames moved (8293). The key moves of the selection keep their running offset in
// it; moving the frames back belongs to the frame records, which have no applier yet.
#pragma once

#include <vector>

#include "undo/undo_manager.h"

class TLUndoFrameMove : public TLUndoRecord {
  public:
    struct Item {
        DWORD id;
        DWORD prevId;  // the frame before it in its list, 0 when first
    };

    std::vector<Item> m_frames;
    int m_dx = 0;  // twips
    int m_dy = 0;
    short m_nSourcePage = 0;
    short m_nTargetPage = 0;
};
