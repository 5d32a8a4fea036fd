// The lines of a text frame: a circular list around a sentinel line. Walking to the next or previous
// line of a body text or a footnote area crosses into the chained frames.
#pragma once

#include <cstdint>

#include "model/document/line.h"
#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/afx/spare_blocks.h"
#include "platform/win/types.h"

class TLFrame;

class TLLineList : public CObject {
    DECLARE_SERIAL(TLLineList)
  public:
    TLLineList();
    ~TLLineList() override;
    // A list per cell of a table: freed lists are kept for the next ones.
    DECLARE_SPARE_BLOCKS(TLLineList)

    void Serialize(CArchive& ar) override;

    TLLine* GetFirst() const;
    TLLine* GetLast() const;
    TLLine* GetNext(const TLLine* line) const;
    TLLine* GetPrev(const TLLine* line) const;
    TLLine* GetNextLine(const TLLine* line) const;
    TLLine* GetPrevLine(const TLLine* line) const;
    // Counted in 32 bits, so that long lists survive a save. Kept as lines are linked and unlinked.
    int GetCount() const;
    BOOL IsEmpty() const;
    // The n-th line from 1 (n 0 counts as 1); nullptr and *pos = count when the list is shorter.
    TLLine* GetAt(int n, int* pos) const;
    // 1 and the 1-based position, or 0 and *pos = count when the line is not in the list.
    int GetIndex(const TLLine* line, int* pos) const;
    DWORD GetStoredSize() const;

    void AddTail(TLLine* line);
    void AddHead(TLLine* line);
    void InsertAfter(TLLine* after, TLLine* line);
    void InsertBefore(TLLine* before, TLLine* line);

    // Unlinks the line; it is left in no list, pointing at itself.
    virtual void Remove(TLLine* line);
    virtual void RemoveAll();
    virtual void DeleteLine(TLLine* line);

    // The lines of src move here in their order; src ends empty.
    void AppendList(TLLineList* src);
    void MoveListToHead(TLLineList* src);
    void MoveListBefore(TLLine* before, TLLineList* src);
    void MoveListAfter(TLLine* after, TLLineList* src);
    // Inserts src at a character index of the line, splitting the line when the index is inside it.
    void InsertListAt(TLLine* line, int index, TLLineList* src);
    // The lines from line to the end move to the empty list `to`, in their order, at a cost that
    // depends on the lines before it only: the run keeps its owner records, which `to` takes over.
    // Nothing else about the lines changes; the caller sees that the flow order stays the same.
    void HandOverTail(TLLine* line, TLLineList* to);
    // The record that lines linked here take.
    TLLineOwner* GetLinkRecord() const { return m_pRecords; }

    TLFrame* m_pOwnerFrame = nullptr;
    // Kept by the layout: the stamp under which every line of this list past the line the layout
    // is placing waits to be laid out again after a move (TEFlowFront, layout/frame_flow.h).
    uint64_t m_nMovedRunStamp = 0;

  private:
    void Link(TLLine* prev, TLLine* line);
    // Held in the list, as its first record is, so that a list costs its own block only.
    TLLine m_sentinel;
    TLLine* const m_pSentinel = &m_sentinel;
    // Deletes the records but the one held in this list.
    void FreeRecords(TLLineOwner* records);
    // The list's first record, which only lines of this list ever name; a list that hands lines
    // over (HandOverTail) names them through records of their own from then on.
    TLLineOwner m_ownRecord;
    // Chained through TLLineOwner::next: the list's own record, or records it owns; the first is
    // the one new lines take.
    TLLineOwner* m_pRecords;
    int m_nCount = 0;
};
