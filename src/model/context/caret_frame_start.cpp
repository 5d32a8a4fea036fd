// Putting the caret at the start of a frame's text, and back on its line after a relayout.
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"

namespace {
// The unexpected-error code of a text frame that has no line.
const int kErrFrameWithoutLine = 1000;
}  // namespace

void TLCaret::SetToFrameStart(TLFrame* frame, BOOL notify) {
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    if (!first) {
        if (frame) TLErrorReporter().ShowUnexpectedError(kErrFrameWithoutLine);
        Reset();
        return;
    }
    SetAnchor(nullptr, 0);
    SetPosition(first, 0, CARET_SHOWN, TRUE, notify);
}

void TLCaret::RestoreAfterLayout() {
    if (!m_pLine || m_pLine->m_nY == -1 || !m_pLine->m_pOwner) return;
    int limit = m_pLine->GetCharCount();
    if (m_pLine->IsParaEnd() && limit > 0) --limit;
    if (m_nIndex > limit) m_nIndex = WORD(limit);
    TLFrame* frame = m_pLine->GetFrame();
    SetFrame(frame);
    int pos = 0;
    m_nSavedLineNumber = m_pLine->m_pOwner->GetIndex(m_pLine, &pos) ? DWORD(pos) : 0;
    m_nState = CARET_SHOWN;
    Show();
    // In a cell the caret's table becomes current again.
    if (frame && frame->m_nKind == FRAME_CELL) SyncTableCell();
}
