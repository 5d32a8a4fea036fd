// A list of frames: circular and doubly linked through the frames' own links around a sentinel
// frame. The list owns its frames. Its owner is a page, a group frame, or the document (the frames
// anchored in text).
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CDC;
class CTalDoc;
class TLFrame;
class TLPage;
class TLRecordBlock;
struct TLDrawScale;

// HasFrameOfKind classes.
enum TLFrameClass {
    FRAMECLASS_TEXT = 3,
    FRAMECLASS_DRAWING = 4,
    FRAMECLASS_OLE = 14,
};

class TLFrameList : public CObject {
    DECLARE_SERIAL(TLFrameList)
  public:
    TLFrameList();
    ~TLFrameList() override;
    TLFrameList(const TLFrameList&) = delete;
    TLFrameList& operator=(const TLFrameList&) = delete;

    void Serialize(CArchive& ar) override;
    // Storing writes the list record and the frames; loading reads the frames after the list record
    // already read into block.
    virtual void SerializeRecord(CArchive& ar, TLRecordBlock& block);

    // Walks return nullptr at the ends, never the sentinel.
    TLFrame* GetFirst() const;
    TLFrame* GetLast() const;
    TLFrame* GetNext(const TLFrame* frame) const;
    TLFrame* GetPrev(const TLFrame* frame) const;
    int GetCount() const;
    TLFrame* FindById(DWORD id) const;

    // Insertions set the frame's owner list and do not check that the frame is free.
    void AddHead(TLFrame* frame);
    void AddTail(TLFrame* frame);
    void InsertAfter(TLFrame* after, TLFrame* frame);
    void InsertBefore(TLFrame* before, TLFrame* frame);
    // Joins the neighbours; the frame's own links are left as they were.
    virtual void Remove(TLFrame* frame);
    virtual void RemoveAll();
    virtual void DeleteFrame(TLFrame* frame);

    // The frames of source move here in their order; source ends empty.
    void MoveListAfter(TLFrame* after, TLFrameList* source);
    void MoveListBefore(TLFrame* before, TLFrameList* source);
    void MoveListToHead(TLFrameList* source);
    void AppendList(TLFrameList* source);

    // Sets the owner, then the page of the sentinel (alone) and of every frame (with flags).
    void SetPage(TLPage* page, CObject* owner, int flags);
    // Moves every frame by -delta, cell texts and group children included.
    void OffsetAll(const POINT* delta);
    // Union of the frames' bounding rectangles; out is left alone when there is no frame.
    void GetBoundRect(RECT* out, int mode) const;
    void GetUnionRect(RECT* out) const;
    BOOL HasFrameOfKind(int kindClass) const;
    // Draws the frames head to tail: layer -1 all, 1 those behind the text, 0 the others.
    void DrawFrames(CDC* pDC, TLDrawScale* scale, int layer);

    TLFrame* m_pSentinel;              // owned
    TLFrame* m_pOwnerFrame = nullptr;  // group that holds the list
    TLPage* m_pOwnerPage = nullptr;    // page that holds the list
    CTalDoc* m_pOwnerDoc = nullptr;    // set for the document's anchored-frame list

  private:
    void Link(TLFrame* prev, TLFrame* frame);
};
