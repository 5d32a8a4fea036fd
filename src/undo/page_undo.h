// The record of the page commands: pages inserted (8398), deleted (8399) and pasted (8528). While
// the pages are out of the document it holds them with the frames anchored in their text and the
// bookmarks that lay wholly in them.
#pragma once

#include <vector>

#include "undo/held_objects.h"
#include "undo/undo_manager.h"

class TLPage;
class TLCharNodeArray;

struct TLPageItem {
    short m_nPage = 0;
    TLPage* m_pPage = nullptr;  // owned while out of the document
};

class TLUndoPage : public TLUndoRecord {
  public:
    ~TLUndoPage() override;
    // Deletes the pages held.
    void DeleteItems();

    std::vector<TLPageItem> m_items;  // one per page of the range, in page order
    TLHeldFrames m_frames;
    TLHeldBookmarks m_bookmarks;
    short m_nFirst = 0;
    short m_nLast = 0;
    // What the delete command did to the last text line before the range: 0 nothing, 1 changed the
    // page-break mark of its line feed, 2 appended a line feed.
    DWORD m_nLineRepair = 0;
};
