// Frames anchored to a cell: their ids and positions in percent of the cell's size, in a ring around
// a sentinel node.
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

#define TABLE_ATTACH_RECORD_SIZE 12

class TLTableAttach : public CObject {
    DECLARE_SERIAL(TLTableAttach)
  public:
    TLTableAttach() = default;
    void Serialize(CArchive& ar) override;

    TLTableAttach* m_pPrev = this;
    TLTableAttach* m_pNext = this;
    int m_nFrameId = 0;
    int m_nOffsetX = 0;  // percent of the cell width from its left edge
    int m_nOffsetY = 0;  // percent of the cell height from its top edge
};

// One frame's entry in a cell's list as an attach or detach command changed it: the table by link id,
// the cell by global row and column, the entry's place in the list and its values.
struct TLCellAttachChange {
    int tableId = 0;
    int row = 0, col = 0;
    int index = 0;
    int frameId = 0, offsetX = 0, offsetY = 0;
};

class TLTableAttachList {
  public:
    // The sentinel linked to itself; m_pHead stays nullptr when memory runs out.
    TLTableAttachList();
    ~TLTableAttachList();
    TLTableAttachList(const TLTableAttachList&) = delete;
    TLTableAttachList& operator=(const TLTableAttachList&) = delete;

    // A list with its sentinel, or nullptr when memory runs out.
    static TLTableAttachList* Create();

    TLTableAttach* GetFirst() const { return m_pHead->m_pNext != m_pHead ? m_pHead->m_pNext : nullptr; }
    TLTableAttach* GetNext(const TLTableAttach* node) const {
        return node->m_pNext != m_pHead ? node->m_pNext : nullptr;
    }
    int GetCount() const;
    void AddTail(TLTableAttach* node);
    void Unlink(TLTableAttach* node);
    void DeleteAll();
    // Whether an entry names the frame; Remove unlinks and deletes it (1 when found).
    BOOL Contains(int frameId) const;
    BOOL Remove(int frameId);
    // The place of the frame's entry from the head, or -1; the entry at a place, or nullptr.
    int IndexOf(int frameId) const;
    TLTableAttach* GetAt(int index) const;
    // Links the node in at the place (at the tail when the list is shorter).
    void InsertAt(TLTableAttach* node, int index);

    // Reads n entries appended at the end; storing writes every entry in list order.
    void Load(CArchive& ar, int n);
    void Store(CArchive& ar);

    TLTableAttach* m_pHead;
};
