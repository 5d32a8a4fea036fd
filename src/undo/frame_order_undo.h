// The records of the stacking order (8403-8406), grouping (8401), ungrouping (8402) and flipping
// (8492) of the selected frames. They name frames by id and pages by number; the appliers redo
// the change through the frame operations themselves.
#pragma once

#include <vector>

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
    std::vector<DWORD> m_members;  // the group's children, filled by undo and emptied by redo
    DWORD m_nGroupId = 0;
    int m_nPage = 0;
};

class TLUndoUngroup : public TLUndoRecord {
  public:
    struct Item {
        std::vector<DWORD> members;  // in child order
        DWORD groupId;
        int page;
    };
    std::vector<Item> m_items;
};

class TLUndoFrameFlip : public TLUndoRecord {
  public:
    std::vector<DWORD> m_ids;
    int m_nVertical = 0;
    int m_nHorizontal = 0;
};
