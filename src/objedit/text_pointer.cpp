// Pen input in text mode: press, drag, release and tap decide between placing the caret and
// selecting by drag.
#include "objedit/text_pointer.h"

#include "editing/highlight.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"

TLTextPointer g_TextPointer;
POINT g_ptAutoScroll = {0, 0};

namespace {

const UINT kTextPointerShift = 0x0004;
const UINT kTextPointerCtrl = 0x0008;

}  // namespace

BOOL TLTalOp::IsSameTextFlow(const TLFrame* a, const TLFrame* b) const {
    if (!a || !b) return FALSE;
    if (a == b) return TRUE;
    if (a->m_nKind == FRAME_BODY && b->m_nKind == FRAME_BODY) return TRUE;
    return a->m_nKind == FRAME_FOOTNOTE && b->m_nKind == FRAME_FOOTNOTE;
}

void TLTalOp::OnMouseDown(HDC hdc, BYTE& clickKind, int x, int y, UINT keyFlags) {
    TLCaret* caret = m_pCaret;
    if (!hdc || !m_pDoc || !caret) return;
    TLTextPointer& tp = g_TextPointer;
    const POINT pt = {x, y};
    switch (clickKind) {
        case CLICK_PRESSED: {
            g_SelectionHighlightState = TLBlockDragHighlight();
            g_nRememberedCaretX = -1;
            caret->m_ptRemembered = {-1, -1};
            tp.altHeld = FALSE;
            ForgetDropPosition();
            TLFrame* frame = HitTestAtScreenPoint(&pt);
            // A press on the selection takes hold of it to drag it; one whose field marks are not
            // balanced cannot be dragged and changes nothing.
            if (frame && caret->m_nState == CARET_SELECTION && caret->HasSelection() &&
                IsPointInSelection(frame, pt)) {
                BeginSelectionDrag(pt, keyFlags);
                return;
            }
            tp.hitFrame = frame;
            if (!frame) {
                caret->SetFrame(nullptr);
                ClearSelection();
                tp.mode = TEXT_POINTER_IDLE;
                g_ptTrack = pt;
                return;
            }
            caret->SetFrame(frame);
            if (caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_SELECTION) {
                if (!IsSameTextFlow(frame, caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr)) {
                    ClearSelection();
                } else if (keyFlags & kTextPointerShift) {
                    ShiftExtendSelect(hdc, pt);
                    tp.mode = TEXT_POINTER_SELECTING;
                    return;
                } else if (caret->m_nState == CARET_SELECTION) {
                    caret->UpdateMS();
                } else {
                    caret->Hide();
                }
            }
            caret->m_nState = CARET_OFF;
            caret->m_bColumnSel = FALSE;
            tp.mode = TEXT_POINTER_PRESSED;
            tp.altHeld = ::GetKeyState(VK_MENU) < 0;
            g_ptTrack = pt;
            return;
        }
        case CLICK_DRAGGING:
            if (tp.mode == TEXT_POINTER_DRAGGING) {
                MoveSelectionDrag(hdc, pt, keyFlags);
            } else if (tp.mode == TEXT_POINTER_PRESSED) {
                BeginDragSelect(hdc, pt);
                tp.mode = TEXT_POINTER_SELECTING;
            } else if (tp.mode == TEXT_POINTER_SELECTING) {
                ExtendDragSelect(hdc, pt);
            }
            return;
        case CLICK_RELEASED_AFTER_DRAG:
            if (tp.mode == TEXT_POINTER_DRAGGING) {
                EndSelectionDrag(hdc, pt, keyFlags);
                return;
            }
            if (tp.mode != TEXT_POINTER_PRESSED && tp.mode != TEXT_POINTER_SELECTING) return;
            if ((keyFlags & kTextPointerCtrl) && caret->m_nState == CARET_SELECTION) {
                caret->NormalizeSelection();
                caret->SelectAll();
                return;
            }
            if (tp.mode == TEXT_POINTER_SELECTING) EndDragSelect(hdc, pt);
            tp.mode = TEXT_POINTER_IDLE;
            SyncCaretFrameState();
            return;
        case CLICK_TAP:
            if (tp.mode == TEXT_POINTER_IDLE) return;
            if (tp.mode == TEXT_POINTER_DRAGGING) {
                TapInSelection(pt);
                return;
            }
            if (caret->m_nState == CARET_SELECTION) caret->NormalizeSelection();
            if (tp.mode == TEXT_POINTER_PRESSED && caret->m_pFrame &&
                PlaceCaretAtClient(caret->m_pFrame, pt, TRUE))
                ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
            if (keyFlags & kTextPointerCtrl) caret->SelectAll();
            tp.mode = TEXT_POINTER_IDLE;
            SyncCaretFrameState();
            return;
        default:
            return;
    }
}
