// A list of frames with a typed owner: a group frame, a page, or the document (the frames anchored in
// text). The list owns its frames. The list record and the rest of the list operations belong to the
// frame code.
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLPage;

class TLFrameList : public CObject {
  public:
    TLFrameList() = default;
    ~TLFrameList() override;

    // Links the frame at the tail; it takes the list's page (and so do the frames of its subtree).
    void AddTail(TLFrame* frame);
    // Unlinks the frame without deleting it.
    void Remove(TLFrame* frame);

    TLFrame* GetFirst() const { return m_frames.empty() ? nullptr : m_frames.front(); }
    TLFrame* GetLast() const { return m_frames.empty() ? nullptr : m_frames.back(); }
    TLFrame* GetNext(const TLFrame* frame) const;
    TLFrame* GetPrev(const TLFrame* frame) const;
    int GetCount() const { return int(m_frames.size()); }
    TLFrame* FindById(DWORD id) const;
    const std::vector<TLFrame*>& Frames() const { return m_frames; }

    // Sets the page of every frame in the list and in the lists below it.
    void SetPage(TLPage* page);

    TLFrame* m_pOwnerFrame = nullptr;  // group that holds the list
    TLPage* m_pOwnerPage = nullptr;    // page that holds the list
    CTalDoc* m_pOwnerDoc = nullptr;    // set for the document's anchored-frame list

  private:
    int IndexOf(const TLFrame* frame) const;
    std::vector<TLFrame*> m_frames;
};
