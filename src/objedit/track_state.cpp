#include "objedit/track_state.h"

#include "platform/win/user.h"

TLTrackState g_ClickState;
POINT g_ptTrack = {0, 0};
BOOL g_bTrackingMouse = FALSE;

void TLTrackState::Reset() {
    *this = TLTrackState();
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
            st->m_ptMsg = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            return TRUE;
        }
        if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
            st->m_nMsg = WM_KEYDOWN;
            st->m_nMsgFlags = UINT(msg.wParam);
            st->m_nKeyEnd = msg.wParam == VK_ESCAPE ? TRACK_KEY_ESCAPE : TRACK_KEY_ENTER;
            return TRUE;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
