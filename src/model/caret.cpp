/*
 * Keeps the line and index of the caret and of the selection anchor, and finds the frame and page
 * from the caret's line. CARET_OFF makes both lookups return null even though the line pointer is
 * still stored.
 */
#include "model/caret.h"

#include "model/frame.h"
#include "model/line.h"
#include "model/position.h"

void TLCaret::SetPosition(TLLine* line, WORD index, BYTE state, BOOL, BOOL) {
    m_pLine = line;
    m_nIndex = index;
    if (state != 255) m_nState = state;
}

void TLCaret::SetAnchor(TLLine* line, WORD index) {
    if (TLPosition(line, index).IsValid()) {
        m_pAnchorLine = line;
        m_nAnchorIndex = index;
    } else {
        m_pAnchorLine = nullptr;
        m_nAnchorIndex = 0;
    }
}

void TLCaret::UpdateMS() {
    if (m_nState == CARET_SELECTION) ++m_nMarkingInversions;
}

void TLCaret::SetOwner(TLTalOp* op, BOOL) {
    m_pOp = op;
}

TLFrame* TLCaret::GetLineFrame() const {
    if (m_nState == CARET_OFF || !m_pLine) return nullptr;
    return m_pLine->GetFrame();
}

void TLCaret::Deactivate() {
    // The marking has to be inverted before the state changes, because UpdateMS does nothing
    // outside CARET_SELECTION.
    if (m_nState == CARET_SELECTION) UpdateMS();
    Hide();
    m_nState = CARET_OFF;
}

TLPage* TLCaret::GetCurrentPage() const {
    TLFrame* frame = GetLineFrame();
    return frame ? frame->m_pPage : nullptr;
}

void TLCaret::WrapPastLineEnd(TLCaret* caret, TLLine* line) {
    if (!caret || !line) return;
    TLLine* next = line->NextInFlow();
    if (!next) return;
    const int count = line->GetCharCount();
    // On a line of 5 characters, index 5 moves to index 0 of the next line and index 4 stays. The
    // anchor is tested separately, so one end can move alone.
    if (caret->m_pLine == line && caret->m_nIndex >= count) {
        caret->m_pLine = next;
        caret->m_nIndex = 0;
    }
    if (caret->m_pAnchorLine == line && caret->m_nAnchorIndex >= count) {
        caret->m_pAnchorLine = next;
        caret->m_nAnchorIndex = 0;
    }
}
