// The records of the stacking order (8403-8406), grouping (8401), ungrouping (8402) and flipping
// (8492) of the selected frames. They name frames by id and pages by number; the appliers redo
// the change through the frame operations themselves, but for the flip, which exchanges geometry.
#pragma once

#include <memory>
#include <vector>

#include "undo/frame_shape_undo.h"
#include "undo/undo_manager.h"

class TLUndoZOrder : public TLUndoRecord {
  public:
    struct Item {
        DWORD id;
        DWORD prevId;  // the frame before it in the page's object list, kNoFrame when first
        int place;     // its place in that list when recorded, from 0
        BOOL behind;   // it stood behind the text
    };
    static constexpr DWORD kNoFrame = 0xFFFFFFFF;

    std::vector<Item> m_items;  // in selection order
    short m_nPage = 0;          // the first selected frame's page
};

class TLUndoGroup : public TLUndoRecord {
  public:
    std::vector<DWORD> m_members;            // the group's children, filled by undo and emptied by redo
    std::unique_ptr<TLUndoZOrder> m_places;  // the members' places before they were grouped
    DWORD m_nGroupId = 0;
    DWORD m_nPrevId = TLUndoZOrder::kNoFrame;  // the frame before the group in the page's list
    int m_nPage = 0;
};

class TLUndoUngroup : public TLUndoRecord {
  public:
    struct Item {
        std::vector<DWORD> members;  // in child order
        DWORD groupId;
        int page;
        // The group's own geometry and flags: a group scaled with its members is no longer the
        // union of their rectangles to the twip. Exchanged with the group made again by undo and
        // with the group taken apart by redo.
        std::unique_ptr<TLUndoFrameShape> fields;
    };
    std::vector<Item> m_items;
};

// A flip keeps the geometry of the flipped frames as the shape record does: flipping about an odd
// size does not come back to the twip by flipping again.
class TLUndoFrameFlip : public TLUndoFrameShape {
  public:
    int m_nVertical = 0;
    int m_nHorizontal = 0;
};
