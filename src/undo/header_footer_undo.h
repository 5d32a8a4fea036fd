// The record of the header and footer dialog (8495): per page of the range, the header or footer
// frame out of the document and a copy of the page's settings. Each application exchanges them
// with the current ones.
#pragma once

#include "platform/afx/lists.h"
#include "undo/undo_manager.h"

class TLFrame;
class TLHeaderFooter;
class TLPage;

struct TLHeaderFooterItem {
    ~TLHeaderFooterItem();

    short m_nPage = 0;
    TLFrame* m_pFrame = nullptr;            // owned while out of the document; nullptr when the page had none
    DWORD m_nPrevId = 0;                    // the frame before it in the page's area list, 0 when first
    DWORD m_nPrevOtherId = 0;               // the nearest frame before it that is no footnote area, or 0
    TLHeaderFooter* m_pSettings = nullptr;  // owned copy
};

// Items in page order; destroying the list destroys them.
class TLHeaderFooterItemList {
  public:
    TLHeaderFooterItemList() = default;
    ~TLHeaderFooterItemList() { DeleteAll(); }
    TLHeaderFooterItemList(const TLHeaderFooterItemList&) = delete;
    TLHeaderFooterItemList& operator=(const TLHeaderFooterItemList&) = delete;

    void Add(TLHeaderFooterItem* item) { m_items.AddTail(item); }
    BOOL IsEmpty() const { return m_items.IsEmpty(); }
    void DeleteAll();
    // Exchanges the items of the two lists.
    void Swap(TLHeaderFooterItemList& other);

    CPtrList m_items;
};

class TLUndoHeaderFooter : public TLUndoRecord {
  public:
    TLHeaderFooterItemList m_header;
    TLHeaderFooterItemList m_footer;
    short m_nFirst = 0;
    short m_nLast = 0;
    signed char m_nSide = -1;  // -1 every page, else the side of a double-sided document
};

// Puts the page's footer frame at its distance from the paper edge and lets the body reach up to it
// less the gap (and the separator line's width when it is shown); without a footer the body reaches
// the bottom margin (the left margin for a vertical column block).
void PlaceBodyAgainstFooter(TLPage* page);
