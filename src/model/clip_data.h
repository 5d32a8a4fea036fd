// The clipboard's own data object as far as deep copies fill it: its kind, the bookmarks it
// carries, the frames anchored in its text and whether it needs the bullet table. The clipboard
// code grows this class.
#pragma once

#include "platform/win/types.h"

class TLBkMkArray;
class TLFrameList;

// Kind of a copy that takes new frame ids and carries no bookmarks.
#define CLIP_NEW_IDS 2

class TLClipData {
  public:
    BYTE m_nKind = 0;
    TLBkMkArray* m_pBookmarks = nullptr;       // nullptr: the clip takes no bookmarks
    TLFrameList* m_pAnchoredFrames = nullptr;  // nullptr: anchored copies go to the document's list
    DWORD m_bNeedsBullets = 0;
};
