// The pointer-tracking state that every pointer message fills and the hit test completes, the modal
// wait for the next pointer message of a tracking loop, and the click kind of the button's history.
#pragma once

#include "objedit/track_point_array.h"
#include "platform/win/types.h"

class TLFrame;
class TLPage;
class TLTalOp;

// m_nKeyEnd: the key that ended a modal wait.
enum TLTrackKey {
    TRACK_KEY_ESCAPE = 1,
    TRACK_KEY_ENTER = 2,
};

// What DetectClickKind reports.
enum TLClickKind {
    CLICK_IDLE = 0,
    CLICK_PRESSED = 1,
    CLICK_RELEASED_AFTER_DRAG = 3,
    CLICK_TAP = 4,
    CLICK_DRAGGING = 5,
    CLICK_HELD = 6,
};

// m_nPressKind: what a press in frame selection did.
enum TLPressKind {
    PRESS_SELECTED_NEW = 2,
    PRESS_ON_SELECTED = 3,
};

class TLTrackState {
  public:
    TLTrackState() { Reset(); }
    ~TLTrackState() { m_Points.RemoveAll(); }
    TLTrackState(const TLTrackState&) = delete;
    TLTrackState& operator=(const TLTrackState&) = delete;

    // Clears every field and empties the point list; the hit index becomes -1, so a cleared record
    // names no handle or vertex.
    void Reset();

    BYTE m_bDrawn = 0;  // free for the tracking loops: a rubber band is drawn
    BYTE m_nClickKind = CLICK_IDLE;
    BYTE m_nPressKind = 0;
    BYTE m_nHitKind = 0;
    int m_nHitIndex = -1;  // handle, vertex or guide index of the hit; -1 for none
    TLPage* m_pPage = nullptr;
    TLFrame* m_pHitFrame = nullptr;
    POINT m_ptClient = {0, 0};
    POINT m_ptDoc = {0, 0};
    POINT m_ptMsg = {0, 0};
    UINT m_nMsg = 0;
    UINT m_nMsgFlags = 0;
    BYTE m_nKeyEnd = 0;
    TLTrackPointArray m_Points;        // page twips
    TLFrame* m_pLinkTarget = nullptr;  // frame whose template handle a connector end is over
};

// The click state of the view's pointer input, filled by its window procedure and the hit test.
extern TLTrackState g_ClickState;
// The last pointer position stored by the tracking operations; (0, 0) when none.
extern POINT g_ptTrack;
// Set while a pointer operation runs.
extern BOOL g_bTrackingMouse;
// A resize by a handle: its resize code (1-4 corners, 5 top, 6 right, 7 bottom, 8 left edge) and the
// reference point (client pixels) that the held handle started from; g_ptTrack holds the fixed
// anchor (objedit/frame_resize.cpp).
extern int g_nTrackHandle;
extern POINT g_ptTrackStart;
// The page under the pointer at the last move outline; no move outline stands while it is null.
extern TLPage* g_pTrackTarget;
// A resize keeps the frame's centre: the settings' centre flag, or Ctrl held.
BOOL IsResizeFromCentre();

// Dispatches every other message until a mouse message, or Escape or Enter, arrives and stores it in
// st; the message it returns for is neither translated nor dispatched, so a consumed Enter leaves no
// character behind. FALSE when the message loop ends; the quit message is posted again so the
// program still ends.
BOOL TrackMouseModal(TLTrackState* st);

// Until the pen leaves the point it went down on (client pixels), a tracking loop skips its samples
// there: a press and release in one place is a tap, whatever the grid or guides make of the point.
// TRUE while the pen has stayed; *left keeps that it has gone.
BOOL PenStillAtPress(const TLTrackState* st, POINT press, bool* left);

// The caret marks of the context's view's rulers follow a drag to the client point, in the twips of
// the page.
void FollowRulers(const TLTalOp* op, const TLPage* page, POINT client);

// Adds one button sample to the history and returns the click kind, also stored in st. A press
// whose later sample differs from the press point by one unit is a drag; there is no time limit.
BYTE DetectClickKind(TLTrackState* st, BOOL bDown);
