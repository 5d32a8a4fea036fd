// The caret's look at the input queue (typing waits in it while the layout runs), and what it tells
// the rest of the editor. Minimal until the editing code owns the caret: the current attribute and
// the table cell are not followed yet, and the note areas keep their notes.
#include "model/caret.h"
#include "platform/win/user.h"

BOOL TLCaret::IsInputPending() {
    MSG msg;
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_CHAR), UINT(WM_IME_COMPOSITION)}) {
        if (PeekMessageW(&msg, nullptr, message, message, PM_NOREMOVE)) return TRUE;
    }
    return FALSE;
}

void TLCaret::LoadCurrentAtt() {}

void TLCaret::SyncTableCell() {}

void TLCaret::ReflowPendingNotes() {
    m_nPendingFootnote = 0;
    m_nPendingEndnote = 0;
}
