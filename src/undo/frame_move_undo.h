// The record of frames moved (8293), by the pen or by keys (a run of key moves keeps its running
// offset in one entry). It names the moved frames, their places in the list they left, the offset
// and both pages; each application moves them and turns the record round for the next one.
#pragma once

#include <memory>
#include <vector>

#include "undo/frame_shape_undo.h"
#include "undo/undo_manager.h"

class TLUndoFrameMove : public TLUndoRecord {
  public:
    struct Item {
        DWORD id;
        DWORD prevId;  // the nearest earlier frame not moved in the source list, kNoFrame at its head
        int place;     // the frame's place in the source list, from 0
    };
    static constexpr DWORD kNoFrame = 0xFFFFFFFF;

    std::vector<Item> m_frames;  // in selection order
    int m_dx = 0;                // twips
    int m_dy = 0;
    short m_nSourcePage = 0;  // where the next application takes the frames from
    short m_nTargetPage = 0;  // and where it puts them
    short m_nHomePage = 0;    // the page the frames were moved from when recorded
    // The moved frames' geometry before the move: moving by the offset alone does not give back to
    // the twip what a frame whose corners are not its rectangle had.
    std::unique_ptr<TLUndoFrameShape> m_pShapes;
};
