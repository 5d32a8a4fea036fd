// Text selection by dragging the pen: every move inverts only the strip between the end last
// highlighted and the new one.
#include <utility>

#include "editing/highlight.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "objedit/hit_cursor.h"
#include "objedit/text_pointer.h"
#include "objedit/track_state.h"

namespace {

// How far one move outside the view scrolls a drag selection, in pixels.
const int kDragSelectScrollStep = 48;

}  // namespace

// Returns 0 when the frame, its page or the caret is missing. The point is converted on the page
// of the frame passed in, not the page under the pen, so it may lie outside that frame. ptClient
// is a copy, so the caller keeps its client point.
int TLTalOp::PlaceCaretAtClient(TLFrame* frame, POINT ptClient, BOOL bShow) {
    if (!frame || !frame->m_pPage || !m_pCaret) return 0;
    ScreenPointToDoc(frame->m_pPage, &ptClient);
    return m_pCaret->SetFromPoint(frame, ptClient, bShow);
}

// A press in a table cell can also record a host frame and set anchoredHit, so the FRAME_TEXTBOX
// test is what keeps cells out.
BOOL TLTalOp::IsAnchoredShapeTextHit() const {
    const TLTextPointer& tp = g_TextPointer;
    return tp.anchoredHit && tp.hitFrame && tp.hostFrame && tp.hitFrame->m_nKind == FRAME_TEXTBOX;
}

int TLTalOp::ClientToFrameAcross(const TLFrame* frame, POINT ptClient) const {
    return frame->m_bVertical ? ScreenYToFrame(frame, ptClient.y) : ScreenXToFrame(frame, ptClient.x);
}

// The anchor goes to the press point g_ptTrack and the caret to pt, and the whole span between
// them is inverted once. The end reached is left in tp.lastLine and tp.lastIndex, from where
// ExtendDragSelect carries on.
void TLTalOp::BeginDragSelect(HDC hdc, POINT pt) {
    TLCaret* caret = m_pCaret;
    TLTextPointer& tp = g_TextPointer;
    TLFrame* frame = caret->m_pFrame;
    if (!frame) return;
    PlaceCaretAtClient(frame, g_ptTrack, FALSE);
    caret->SetAnchor(caret->m_pLine, caret->m_nIndex);
    // A drag from the text in a shape out into the text that holds the shape selects there.
    if (IsAnchoredShapeTextHit() && IsSameTextFlow(HitTestAtScreenPoint(&pt), tp.hostFrame)) {
        tp.inHitFrame = FALSE;
        PlaceCaretAtClient(tp.hostFrame, g_ptTrack, FALSE);
        caret->SetAnchor(caret->m_pLine, caret->m_nIndex);
        // The frame is read again because the second placement and the block edges must be
        // measured in the host frame.
        frame = caret->m_pFrame;
    }
    if (tp.altHeld) {
        caret->m_nBlockLeftX = ClientToFrameAcross(frame, g_ptTrack);
        g_SelectionHighlightState.active = TRUE;
    }
    PlaceCaretAtClient(frame, pt, FALSE);
    g_ptAutoScroll = pt;
    if (tp.altHeld) caret->m_nBlockRightX = ClientToFrameAcross(frame, pt);
    caret->m_nState = CARET_SELECTION;
    caret->KeepSelectionInNote();
    // Read after KeepSelectionInNote, so that the recorded end is the one InvertSelection draws
    // to.
    tp.lastLine = caret->m_pLine;
    tp.lastIndex = caret->m_nIndex;
    InvertSelection(hdc, caret->m_pAnchorLine, caret->m_pLine, caret->m_nAnchorIndex, caret->m_nIndex);
}

// With the last end at index 10, a move to 14 inverts 10 to 14, and a move back to 8 then inverts
// 14 to 8, which clears 10 to 14 and highlights 8 to 10. This works only while tp.lastLine and
// tp.lastIndex match what is on the screen.
void TLTalOp::ExtendDragSelect(HDC hdc, POINT pt) {
    TLCaret* caret = m_pCaret;
    TLTextPointer& tp = g_TextPointer;
    if (!IsPointInClient(&pt, 0, 0)) {
        // A column block is taken off the screen for the scroll and put back after it: the view
        // paints what the scroll uncovers without it, and it is drawn whole again.
        TLBlockDragHighlight& block = g_SelectionHighlightState;
        const bool column = tp.altHeld && block.active && block.prevLine && caret->m_pAnchorLine;
        // The block is inverted with block.prevX as its right edge, and the caret's own value is
        // put back afterwards.
        auto invertBlock = [&] {
            const int x = caret->m_nBlockRightX;
            caret->m_nBlockRightX = block.prevX;
            InvertBlockSelectionDelta(hdc, caret->m_pAnchorLine, block.prevLine);
            caret->m_nBlockRightX = x;
        };
        if (column) {
            invertBlock();
            caret->m_nState = CARET_OFF;
        }
        ScrollToPoint(hdc, &pt, kDragSelectScrollStep, 0);
        RestoreCursor();
        if (column) {
            caret->m_nState = CARET_SELECTION;
            invertBlock();
        }
    } else if (pt.x == g_ptAutoScroll.x && pt.y == g_ptAutoScroll.y) {
        // Inside the view an unmoved pen leaves nothing to invert. Outside it this branch is not
        // reached, so a still pen goes on scrolling and extending with each call.
        caret->m_nState = CARET_SELECTION;
        return;
    }
    // Looked up after the scroll, which can bring another page under the same client point.
    TLPage* page = PageFromPoint(pt.x, pt.y, TRUE);
    if (!page || !caret->m_pFrame) return;
    if (IsAnchoredShapeTextHit()) {
        // The selection starts again at the press point when the pen crosses between the shape's
        // text and the text that holds the shape.
        TLFrame* under = HitTestAtScreenPoint(&pt);
        // The two cases need opposite values of tp.inHitFrame, so at most one of them holds.
        const BOOL toHit = !tp.inHitFrame && IsSameTextFlow(under, tp.hitFrame);
        const BOOL toHost = tp.inHitFrame && IsSameTextFlow(under, tp.hostFrame);
        if (toHit || toHost) {
            // The old highlight must go before the anchor and the last end are overwritten, as
            // they are the record of what was drawn.
            InvertSelection(hdc, caret->m_pAnchorLine, tp.lastLine, caret->m_nAnchorIndex, tp.lastIndex);
            tp.inHitFrame = toHit;
            PlaceCaretAtClient(toHit ? tp.hitFrame : tp.hostFrame, g_ptTrack, FALSE);
            tp.lastLine = caret->m_pLine;
            tp.lastIndex = caret->m_nIndex;
            caret->SetAnchor(caret->m_pLine, caret->m_nIndex);
        }
    }
    // The caret follows the pen into the next frame of its text flow: a column, another page.
    POINT doc = pt;
    ScreenPointToDoc(page, &doc);
    // The frame has to change before the caret is placed, because PlaceCaretAtClient converts the
    // point on the page of the frame it is given.
    if (page != caret->m_pFrame->m_pPage || !caret->m_pFrame->PtInFrame(&doc, 0)) {
        TLFrame* under = HitTestAtScreenPoint(&pt);
        if (under && under != caret->m_pFrame && IsSameTextFlow(under, caret->m_pFrame))
            caret->SetFrame(under);
    }
    PlaceCaretAtClient(caret->m_pFrame, pt, FALSE);
    g_ptAutoScroll = pt;
    if (tp.altHeld) caret->m_nBlockRightX = ClientToFrameAcross(caret->m_pFrame, pt);
    caret->KeepSelectionInNote();
    InvertSelection(hdc, tp.lastLine, caret->m_pLine, tp.lastIndex, caret->m_nIndex);
    tp.lastLine = caret->m_pLine;
    tp.lastIndex = caret->m_nIndex;
    caret->m_nState = CARET_SELECTION;
}

// Draws the last strip, then leaves either a plain caret, when the drag came back to its anchor,
// or a selection with its ends put in order.
void TLTalOp::EndDragSelect(HDC hdc, POINT pt) {
    TLCaret* caret = m_pCaret;
    TLTextPointer& tp = g_TextPointer;
    if (!caret->m_pFrame) return;
    PlaceCaretAtClient(caret->m_pFrame, pt, FALSE);
    if (tp.altHeld) caret->m_nBlockRightX = ClientToFrameAcross(caret->m_pFrame, pt);
    caret->KeepSelectionInNote();
    InvertSelection(hdc, tp.lastLine, caret->m_pLine, tp.lastIndex, caret->m_nIndex);
    g_SelectionHighlightState = TLBlockDragHighlight();
    if (caret->m_pAnchorLine == caret->m_pLine && caret->m_nAnchorIndex == caret->m_nIndex) {
        tp.altHeld = FALSE;
        PlaceCaretAtClient(caret->m_pFrame, pt, TRUE);
        return;
    }
    caret->m_nState = CARET_SELECTION;
    caret->NormalizeSelection();
    caret->SetPosition(caret->m_pLine, caret->m_nIndex, CARET_SELECTION, TRUE, TRUE);
    // A block dragged leftwards has its edges reversed: a press at 300 and a release at 120 give
    // left 300 and right 120, swapped here to 120 and 300.
    if (tp.altHeld && caret->m_nBlockLeftX > caret->m_nBlockRightX)
        std::swap(caret->m_nBlockLeftX, caret->m_nBlockRightX);
    caret->m_bColumnSel = tp.altHeld;
    tp.altHeld = FALSE;
}

// An existing selection keeps its anchor, while a plain caret becomes the anchor. The last end is
// recorded here because further moves continue in ExtendDragSelect.
void TLTalOp::ShiftExtendSelect(HDC hdc, POINT pt) {
    TLCaret* caret = m_pCaret;
    TLTextPointer& tp = g_TextPointer;
    // A column block is not extended: with its state set to CARET_SHOWN, the else branch below
    // anchors a new selection at the block's caret end.
    if (caret->m_nState == CARET_SELECTION && caret->m_bColumnSel) {
        caret->UpdateMS();
        caret->m_bColumnSel = FALSE;
        caret->m_nState = CARET_SHOWN;
    }
    if (caret->m_nState == CARET_SELECTION) {
        tp.lastLine = caret->m_pLine;
        tp.lastIndex = caret->m_nIndex;
    } else {
        caret->Hide();
        tp.lastLine = caret->m_pLine;
        tp.lastIndex = caret->m_nIndex;
        caret->SetAnchor(caret->m_pLine, caret->m_nIndex);
    }
    PlaceCaretAtClient(caret->m_pFrame, pt, FALSE);
    g_ptAutoScroll = pt;
    caret->m_nState = CARET_SELECTION;
    caret->KeepSelectionInNote();
    InvertSelection(hdc, tp.lastLine, caret->m_pLine, tp.lastIndex, caret->m_nIndex);
    tp.lastLine = caret->m_pLine;
    tp.lastIndex = caret->m_nIndex;
}
