// The caret's look at the input queue (typing waits in it while the layout runs), and what it tells
// the rest of the editor: the table engine hears which cell holds the caret, and the note areas keep
// their notes.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/user.h"
#include "tables/table_op.h"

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

void TLCaret::SyncTableCell() {
    TLTableOP* tables = m_pOp ? m_pOp->SetActive() : nullptr;
    TLFrame* frame = m_pLine ? m_pLine->GetFrame() : nullptr;
    if (!tables || !frame) return;
    if (frame->m_nKind == FRAME_CELL) {
        tables->EnterCellFrame(frame);
    } else if (tables->HasCurrentTable() && !tables->m_bBlock) {
        tables->LeaveTable(nullptr);
    }
}

void TLCaret::ReflowPendingNotes() {
    m_nPendingFootnote = 0;
    m_nPendingEndnote = 0;
}
