/*
 * Fills the shared pointer-tracking record from window messages and classifies button samples. A
 * tracking loop zeroes m_nKeyEnd, then calls TrackMouseModal repeatedly: each call stores one
 * mouse message or ending key in the record, while other messages are dispatched as usual.
 * DetectClickKind shifts its samples into one static history, so its answer depends on the calls
 * before it, whichever record is passed.
 */
#include "objedit/track_state.h"

#include "model/context/tal_op.h"
#include "model/document/shell_services.h"
#include "platform/win/user.h"

namespace {

// The button's last samples (bit 0 newest, 1 = down), whether the present press has moved, and
// where it went down.
struct TrackClickHistory {
    BYTE bits = 0;
    BOOL moved = FALSE;
    POINT ptPress = {0, 0};
};
TrackClickHistory s_TrackClicks;

}  // namespace

TLTrackState g_ClickState;
POINT g_ptTrack = {0, 0};
BOOL g_bTrackingMouse = FALSE;

// The button history in s_TrackClicks is left as it is, so a release after a reset is still
// matched with its press.
void TLTrackState::Reset() {
    m_bDrawn = 0;
    m_nClickKind = CLICK_IDLE;
    m_nPressKind = 0;
    m_nHitKind = 0;
    m_nHitIndex = -1;
    m_pPage = nullptr;
    m_pHitFrame = nullptr;
    m_ptClient = {0, 0};
    m_ptDoc = {0, 0};
    m_ptMsg = {0, 0};
    m_nMsg = 0;
    m_nMsgFlags = 0;
    m_nKeyEnd = 0;
    m_Points.RemoveAll();
    m_pLinkTarget = nullptr;
}

void FollowRulers(const TLTalOp* op, const TLPage* page, POINT client) {
    if (!op || !page || !op->m_pView) return;
    op->ScreenPointToDoc(page, &client);
    g_ShellServices.MoveRulerCaretMarks(op->m_pView, client.x, client.y);
}

BOOL TrackMouseModal(TLTrackState* st) {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            if (got == 0) PostQuitMessage(int(msg.wParam));
            return FALSE;
        }
        if (msg.message >= WM_MOUSEFIRST && msg.message <= 0x020A) {
            st->m_nMsg = msg.message;
            st->m_nMsgFlags = UINT(msg.wParam);
            // The macros give signed values, so a position left of or above the client area stays
            // negative.
            st->m_ptMsg = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            return TRUE;
        }
        if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
            st->m_nMsg = WM_KEYDOWN;
            st->m_nMsgFlags = UINT(msg.wParam);
            st->m_ptMsg = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            st->m_nKeyEnd = msg.wParam == VK_ESCAPE ? TRACK_KEY_ESCAPE : TRACK_KEY_ENTER;
            return TRUE;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

BOOL PenStillAtPress(const TLTrackState* st, POINT press, bool* left) {
    // Once set, *left stays set: coming back to the press point later still counts as having left.
    if (!*left) *left = st->m_ptMsg.x != press.x || st->m_ptMsg.y != press.y;
    return !*left;
}

BYTE DetectClickKind(TLTrackState* st, BOOL bDown) {
    TrackClickHistory& h = s_TrackClicks;
    h.bits = BYTE((h.bits << 1) | (bDown ? 1 : 0));
    BYTE kind = CLICK_IDLE;
    // The last three samples decide: down, down, up is 110 = 6, a release after a longer press;
    // 010 = 2 is a press with a single down sample, a tap even when the release lies elsewhere.
    switch (h.bits & 7) {
        case 1:
        case 5:
            h.moved = FALSE;
            h.ptPress = st->m_ptMsg;
            kind = CLICK_PRESSED;
            break;
        case 2:
            h.moved = FALSE;
            kind = CLICK_TAP;
            break;
        case 3:
        case 7:
            if (!h.moved) h.moved = st->m_ptMsg.x != h.ptPress.x || st->m_ptMsg.y != h.ptPress.y;
            kind = h.moved ? CLICK_DRAGGING : CLICK_HELD;
            break;
        case 6:
            kind = h.moved ? CLICK_RELEASED_AFTER_DRAG : CLICK_TAP;
            break;
        default:
            h.moved = FALSE;
            break;
    }
    st->m_nClickKind = kind;
    return kind;
}
