// The clipboard's own data object as far as deep copies fill it and a closing document asks it:
// its kind, the bookmarks it carries, the frames anchored in its text, whether it needs the bullet
// table, whether it is still offered on the system clipboard and which document it came from. The
// clipboard code grows this class.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLBkMkArray;
class TLFrameList;

// Kind of a copy that takes new frame ids and carries no bookmarks.
#define CLIP_NEW_IDS 2

class TLClipData {
  public:
    // Minimal until the clipboard code owns it: 1 when the clip holds copied frames (or embedded
    // objects among its anchored frames) and the system clipboard can be opened, else 0.
    int NeedsRenderOnClose(CTalDoc* closing) const;
    // The clip's text as code page 949 with CR LF line ends, in a moveable local memory block that
    // ends in a zero byte and belongs to the caller; nullptr unless the clip holds text (kinds 2
    // and 3) or when the block cannot be had.
    HLOCAL MakePlainText() const;

    BYTE m_nKind = 0;
    TLBkMkArray* m_pBookmarks = nullptr;       // nullptr: the clip takes no bookmarks
    TLFrameList* m_pAnchoredFrames = nullptr;  // nullptr: anchored copies go to the document's list
    DWORD m_bNeedsBullets = 0;
    TLFrameList* m_pFrames = nullptr;  // the copied frames, nullptr when none
    BOOL m_bOffered = FALSE;           // still offered on the system clipboard
    DWORD m_nSourceDoc = 0;            // serial number of the document it was copied from
};

// The clip of the last Copy or Cut, nullptr when none.
extern TLClipData* g_pInternalClip;
