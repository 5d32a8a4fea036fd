// The movement keys as the caret takes them.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/user_defs.h"

namespace {

// Left or Right pressed count times: one redraw for all the steps.
void RepeatCharSteps(TLCaret* caret, BOOL right, int count) {
    // UpdateMS has to run while the state still says selection. The steps then start from m_pLine
    // and m_nIndex, without the jump to the anchor that BeginMove can make.
    if (caret->m_nState == CARET_SELECTION) {
        caret->UpdateMS();
        caret->m_nState = CARET_SHOWN;
    }
    caret->Hide();
    for (int i = 0; i < count; ++i) {
        // Stops at the first step that fails, so a large count at the edge of the text does no
        // harm.
        if (!(right ? caret->StepCharRight() : caret->StepCharLeft())) break;
    }
    caret->LoadCurrentAtt();
    caret->Show();
    if (caret->m_pOp) caret->m_pOp->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
}

}  // namespace

void TLCaret::OnKeyDown(UINT vk, LPARAM lParam) {
    // The low word of a key message's lParam is its repeat count.
    const int repeat = int(LOWORD(lParam));
    if (vk == VK_INSERT) {
        g_bOverwrite = !g_bOverwrite;
        return;
    }
    if (vk == VK_DELETE) {
        if (m_pOp) m_pOp->OnDeleteKey(repeat);
        return;
    }
    // Page keys keep the remembered screen point, so a run of them aims at one spot; the other
    // movement keys make the next page move measure again.
    if (vk != VK_PRIOR && vk != VK_NEXT) m_ptRemembered = {-1, -1};
    if ((m_nState != CARET_SHOWN && m_nState != CARET_SELECTION) || !m_pLine) {
        if (m_pOp) m_pOp->ScrollByArrowKey(vk);
        return;
    }
    const TLFrame* frame = m_pLine->GetFrame();
    const BOOL vertical = frame && frame->m_bVertical;
    switch (vk) {
        case VK_PRIOR:
            MovePageUp();
            break;
        case VK_NEXT:
            MovePageDown();
            break;
        case VK_END:
            MoveLineEnd();
            break;
        case VK_HOME:
            MoveLineStart();
            break;
        case VK_LEFT:
            // Vertical lines stack leftwards, so Left means the next line and Up the previous
            // character.
            if (vertical) {
                MoveLineDown(TRUE);
            } else {
                // Sideways steps drop the remembered column, and the next line move measures it
                // from the new place.
                g_nRememberedCaretX = -1;
                repeat > 1 ? RepeatCharSteps(this, FALSE, repeat) : void(MoveCharLeft(TRUE));
            }
            break;
        case VK_UP:
            vertical ? MoveCharLeft(TRUE) : MoveLineUp(TRUE);
            break;
        case VK_RIGHT:
            if (vertical) {
                MoveLineUp(TRUE);
            } else {
                g_nRememberedCaretX = -1;
                repeat > 1 ? RepeatCharSteps(this, TRUE, repeat) : void(MoveCharRight(TRUE));
            }
            break;
        case VK_DOWN:
            vertical ? MoveCharRight(TRUE) : MoveLineDown(TRUE);
            break;
        default:
            break;
    }
}
