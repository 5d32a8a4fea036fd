// The pointer-tracking state that a pointer operation fills and the hit test completes, and the
// modal wait for the next pointer message of a rubber band.
#pragma once

#include <vector>

#include "platform/win/types.h"

class TLFrame;
class TLPage;

// m_nKeyEnd
enum TLTrackKey {
    TRACK_KEY_ESCAPE = 1,
    TRACK_KEY_ENTER = 2,
};

class TLTrackState {
  public:
    void Reset();

    BYTE m_bDrawn = 0;  // a rubber band is drawn
    BYTE m_nFlag2 = 0;
    BYTE m_nFlag3 = 0;
    BYTE m_nHitKind = 0;
    int m_nHitIndex = 0;
    WORD m_wSpare1 = 0;
    TLPage* m_pPage = nullptr;
    TLFrame* m_pHitFrame = nullptr;
    WORD m_wSpare2 = 0;
    POINT m_ptClient = {0, 0};
    POINT m_ptDoc = {0, 0};
    POINT m_ptMsg = {0, 0};
    UINT m_nMsg = 0;
    UINT m_nMsgFlags = 0;
    BYTE m_nKeyEnd = 0;
    std::vector<POINT> m_Points;       // page twips
    TLFrame* m_pLinkTarget = nullptr;  // frame whose template handle a connector end is over
};

// The click state of the view's pointer input, filled by its window procedure and the hit test.
extern TLTrackState g_ClickState;
// The last pointer position stored by the tracking operations; (0, 0) when none.
extern POINT g_ptTrack;
// Set while a pointer operation runs.
extern BOOL g_bTrackingMouse;

// Dispatches every other message until a mouse message, or Escape or Enter, arrives and stores it in
// st. FALSE when the message loop ends; the quit message is posted again so the program still ends.
BOOL TrackMouseModal(TLTrackState* st);
