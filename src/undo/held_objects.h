// What a text or page record takes out of the document along with its text: the frames anchored in
// it (out of the document's anchored-frame list) and the bookmarks lying wholly in it (out of the
// bookmark list). Each keeps the place it had in its list, so that putting it back restores the
// lists exactly as they were.
#pragma once

#include <vector>

#include "platform/afx/arrays.h"
#include "platform/win/types.h"

class CTalDoc;
class TLBkMkArray;
class TLCharNodeArray;
class TLFrameList;

class TLHeldFrames {
  public:
    TLHeldFrames() = default;
    ~TLHeldFrames();
    TLHeldFrames(const TLHeldFrames&) = delete;
    TLHeldFrames& operator=(const TLHeldFrames&) = delete;

    // Checks that every frame the anchor nodes name is in the document's anchored-frame list.
    static BOOL CanTake(CTalDoc* doc, const TLCharNodeArray* anchors);
    // Takes the frames named by the anchor nodes out of the document's list, in node order; 0 when
    // one is missing (those taken so far stay held).
    BOOL Take(CTalDoc* doc, const TLCharNodeArray* anchors);
    // Puts the frames back at their places, in the reverse order of taking.
    void PutBack(CTalDoc* doc);
    BOOL IsEmpty() const { return m_prevIds.empty(); }
    TLFrameList* GetFrames() const { return m_pFrames; }

  private:
    TLFrameList* m_pFrames = nullptr;  // owned, with its frames
    std::vector<DWORD> m_prevIds;      // per frame, the id of the one before it when taken, 0 first
};

class TLHeldBookmarks {
  public:
    TLHeldBookmarks() = default;
    ~TLHeldBookmarks();
    TLHeldBookmarks(const TLHeldBookmarks&) = delete;
    TLHeldBookmarks& operator=(const TLHeldBookmarks&) = delete;

    // Takes the bookmarks whose two markers are both among the nodes (RemoveEnclosedBookmarks);
    // afterwards the nodes hold only the markers of the bookmarks reaching outside.
    void Take(CTalDoc* doc, TLCharNodeArray* markers);
    void PutBack(CTalDoc* doc);
    BOOL IsEmpty() const { return m_indices.GetSize() == 0; }
    TLBkMkArray* GetBookmarks() const { return m_pBookmarks; }

  private:
    TLBkMkArray* m_pBookmarks = nullptr;  // owned, with its bookmarks
    CDWordArray m_indices;                // per bookmark, its index in the list when taken
};
