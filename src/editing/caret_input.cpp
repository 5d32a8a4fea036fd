// The caret's look at the input queue (typing waits in it while the layout runs), and what it tells
// the rest of the editor. The table engine keeps no current cell yet, and the note areas keep their
// notes.
#include "model/context/caret.h"
#include "platform/win/user.h"

namespace {

BOOL IsWaiting(UINT first, UINT last) {
    MSG msg;
    return PeekMessageW(&msg, nullptr, first, last, PM_NOREMOVE);
}

}  // namespace

BOOL TLCaret::IsInputPending() {
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_CHAR), UINT(WM_IME_COMPOSITION)}) {
        if (IsWaiting(message, message)) return TRUE;
    }
    return FALSE;
}

BOOL TLCaret::IsUserInputPending() {
    return IsInputPending() || IsWaiting(WM_LBUTTONDOWN, WM_RBUTTONDOWN) || IsWaiting(WM_COMMAND, WM_COMMAND);
}

void TLCaret::SyncTableCell() {}

void TLCaret::ReflowPendingNotes() {
    m_nPendingFootnote = 0;
    m_nPendingEndnote = 0;
}
