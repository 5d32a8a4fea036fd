// Growing a text selection by keys, keeping it in document order and inside one note or the body,
// and selecting whole texts.
#include <algorithm>
#include <utility>

#include "editing/caret_steps.h"
#include "layout/frame_flow.h"
#include "layout/text_metrics.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"

using namespace CaretSteps;

namespace {

// Key codes of the moving end; the Ctrl forms carry bit 15.
enum : UINT {
    kPageUp = 33,
    kPageDown = 34,
    kEnd = 35,
    kHome = 36,
    kLeftKey = 37,
    kUp = 38,
    kRightKey = 39,
    kDown = 40,
    // 0x8023 is bit 15 plus 35, the code of kEnd; 0x8024, 0x8025 and 0x8027 are kHome, kLeftKey
    // and kRightKey in the same way.
    kFlowEnd = 0x8023,
    kFlowStart = 0x8024,
    kWordLeft = 0x8025,
    kWordRight = 0x8027,
};

// Text of a footnote or endnote, as against the body's.
BOOL IsNoteLine(const TLLine* line) {
    // Either sign is enough: a note number on the line itself, or a frame of the footnote kind.
    const TLFrame* frame = line->GetFrame();
    return line->m_nNoteNumber != 0 || (frame && frame->m_nKind == FRAME_FOOTNOTE);
}

// Before the final node of the flow's last line.
WORD BeforeFinalNode(const TLLine* line) {
    // Five nodes give index 4; an empty line gives 0 and not -1.
    const int count = line->GetCharCount();
    return WORD(count > 0 ? count - 1 : 0);
}

// The strip by which the selection changed.
void InvertBetween(TLTalOp* op, TLLine* fromLine, WORD fromIndex, TLLine* toLine, WORD toIndex) {
    if (!op) return;
    if (HDC hdc = op->GetDC()) {
        op->InvertSelection(hdc, fromLine, toLine, fromIndex, toIndex);
        op->ReleaseDC(hdc);
    }
}

}  // namespace

// Moves the free end of the selection by one key while the anchor stays. Between calls the two
// ends are stored in document order, so the free end may be sitting in the anchor's members; it is
// put back first, moved, and the pair ordered again. Returns 1 only when the position changed.
int TLCaret::ExtendSelection(UINT vk) {
    if ((m_nState != CARET_SHOWN && m_nState != CARET_SELECTION) || !m_pLine) return 0;
    m_ptRemembered = {-1, -1};
    BOOL swapped = FALSE;
    if (m_nState == CARET_SHOWN || !m_pAnchorLine) {
        // A plain caret becomes the anchor. The state stays CARET_SHOWN until the move is known to
        // have worked, and the code below uses that to recognise a selection just being started.
        m_pAnchorLine = m_pLine;
        m_nAnchorIndex = m_nIndex;
        m_nState = CARET_SHOWN;
    } else if (m_bColumnSel) {
        // A column selection is closed, and a text selection starts afresh from its current
        // position.
        UpdateMS();
        m_bColumnSel = FALSE;
        m_pAnchorLine = m_pLine;
        m_nAnchorIndex = m_nIndex;
        m_nState = CARET_SHOWN;
    } else if (g_bExtendingSelection) {
        // The flag says that ordering swapped the ends. With the anchor at 5 and the free end at
        // 3, the members hold 3 as anchor and 5 as position; swapping makes 3 the moving end
        // again, so Left goes on to 2.
        std::swap(m_pLine, m_pAnchorLine);
        std::swap(m_nIndex, m_nAnchorIndex);
        swapped = TRUE;
    }
    TLLine* const oldLine = m_pLine;
    const WORD oldIndex = m_nIndex;
    const TLFrame* frame = m_pLine->GetFrame();
    const BOOL vertical = frame && frame->m_bVertical;

    switch (vk) {
        case kHome:
            m_nIndex = 0;
            break;
        case kEnd: {
            const int count = m_pLine->GetCharCount();
            // End stops before the final node at a paragraph's or flow's end, so six nodes give 5;
            // on a line that runs on into the next it gives 6.
            const BOOL beforeLineFeed = (m_pLine->IsParaEnd() || !m_pLine->NextInFlow()) && count > 0;
            m_nIndex = WORD(beforeLineFeed ? count - 1 : count);
            break;
        }
        case kPageUp: {
            TLLine* first = frame ? frame->GetFirstLine() : nullptr;
            // The first press goes to the start of this frame, and a press made there goes to the
            // start of the previous linked frame.
            if (first && (m_pLine != first || m_nIndex != 0)) {
                m_pLine = first;
            } else if (TLFrame* prev =
                           frame ? TLFrame::GetPrevLinkedFrame(const_cast<TLFrame*>(frame)) : nullptr) {
                if (TLLine* line = prev->GetFirstLine()) m_pLine = line;
            }
            m_nIndex = 0;
            break;
        }
        case kPageDown: {
            TLLine* last = frame ? frame->GetLastLine() : nullptr;
            if (last && (m_pLine != last || m_nIndex != last->GetCharCount())) {
                m_pLine = last;
            } else if (TLFrame* next =
                           frame ? TLFrame::GetNextLinkedFrame(const_cast<TLFrame*>(frame)) : nullptr) {
                if (TLLine* line = next->GetLastLine()) m_pLine = line;
            }
            m_nIndex = WORD(m_pLine->NextInFlow() ? m_pLine->GetCharCount() : BeforeFinalNode(m_pLine));
            break;
        }
        case kLeftKey:
            // FALSE keeps these moves silent: the visible form calls BeginMove, which would close
            // the selection being grown.
            vertical ? MoveLineDown(FALSE) : MoveCharLeft(FALSE);
            break;
        case kUp:
            vertical ? MoveCharLeft(FALSE) : MoveLineUp(FALSE);
            break;
        case kRightKey:
            vertical ? MoveLineUp(FALSE) : MoveCharRight(FALSE);
            break;
        case kDown:
            vertical ? MoveCharRight(FALSE) : MoveLineDown(FALSE);
            break;
        case kFlowEnd:
            m_pLine = TLLine::GetLastLineOfFlow(m_pLine);
            m_nIndex = BeforeFinalNode(m_pLine);
            break;
        case kFlowStart:
            m_pLine = TLLine::GetFirstLineOfFlow(m_pLine);
            m_nIndex = 0;
            break;
        case kWordLeft:
        case kWordRight: {
            // Works on a separate position, so a failed word move leaves the caret's members as
            // they were.
            TLPosition pos(m_pLine, m_nIndex);
            if (vk == kWordLeft ? TE::MoveToPrevWordStart(pos) : TE::MoveToNextWordEnd(pos)) {
                m_pLine = pos.m_pLine;
                m_nIndex = pos.m_nIndex;
            }
            break;
        }
        default:
            break;
    }
    // Comes before the comparison below, because pulling the end back into the anchor's text can
    // turn the key into no move at all.
    KeepSelectionInNote();

    if (m_pLine == oldLine && m_nIndex == oldIndex) {
        // Nothing moved, so the stored order is restored, and an anchor set above for a plain
        // caret is dropped again.
        if (swapped) {
            std::swap(m_pLine, m_pAnchorLine);
            std::swap(m_nIndex, m_nAnchorIndex);
        }
        if (m_nState == CARET_SHOWN) m_pAnchorLine = nullptr, m_nAnchorIndex = 0;
        return 0;
    }
    // Kept aside because ordering the ends may exchange m_pLine with the anchor, while scrolling
    // has to follow the end the user moved.
    TLLine* const movedLine = m_pLine;
    const WORD movedIndex = m_nIndex;
    // Only the stretch between the old and new free end is inverted, which adds highlight when the
    // selection grows and removes it when it shrinks.
    InvertBetween(m_pOp, oldLine, oldIndex, movedLine, movedIndex);
    if (m_nState == CARET_SHOWN) Hide();

    // The free end has come back to the anchor: the empty selection turns into a plain caret, with
    // no anchor and the flag cleared.
    if (TLPosition(m_pAnchorLine, m_nAnchorIndex).IsSame(TLPosition(m_pLine, m_nIndex))) {
        g_bExtendingSelection = FALSE;
        SetPosition(m_pLine, m_nIndex, CARET_SHOWN, TRUE, TRUE);
        m_pAnchorLine = nullptr;
        m_nAnchorIndex = 0;
        Show();
    } else {
        g_bExtendingSelection =
            TE::OrderLinePositions(m_pAnchorLine, m_nAnchorIndex, m_pLine, m_nIndex) ? TRUE : FALSE;
        SetPosition(m_pLine, m_nIndex, CARET_SELECTION, TRUE, TRUE);
    }
    if (m_pOp) m_pOp->ScrollToCaret(movedLine, movedIndex, 0);
    return 1;
}

void TLCaret::NormalizeSelection() {
    if (m_nState != CARET_SELECTION || !m_pLine || !m_pAnchorLine) return;
    g_bExtendingSelection =
        TE::OrderLinePositions(m_pAnchorLine, m_nAnchorIndex, m_pLine, m_nIndex) ? TRUE : FALSE;
}

// Acts only when one end is in a note and the other in the body. The free end then returns to the
// anchor's line, at its start for a note and before its final node for the body.
void TLCaret::KeepSelectionInNote() {
    if (!m_pLine || !m_pAnchorLine) return;
    const BOOL anchorInNote = IsNoteLine(m_pAnchorLine);
    if (anchorInNote == IsNoteLine(m_pLine)) return;
    m_pLine = m_pAnchorLine;
    m_nIndex = anchorInNote ? 0 : BeforeFinalNode(m_pAnchorLine);
}

namespace {

// Selects from (first, from) to before the final node of last: state 2, or a plain caret when that
// is empty.
int SelectSpan(TLCaret* caret, TLLine* first, WORD from, TLLine* last) {
    if (caret->m_nState == CARET_SELECTION) {
        caret->UpdateMS();
    } else {
        caret->Hide();
    }
    const WORD to = BeforeFinalNode(last);
    // A single line holding one node gives to = 0; with from = 0 there is nothing to select, so a
    // plain caret is shown there.
    if (first == last && to <= from) {
        caret->m_pAnchorLine = nullptr;
        caret->m_nAnchorIndex = 0;
        caret->SetPosition(first, from, CARET_SHOWN, TRUE, TRUE);
        caret->Show();
        return 0;
    }
    // The ends are already in document order here, so the flag is cleared and not worked out.
    caret->m_pAnchorLine = first;
    caret->m_nAnchorIndex = from;
    caret->m_bColumnSel = FALSE;
    g_bExtendingSelection = FALSE;
    caret->SetPosition(last, to, CARET_SELECTION, FALSE, TRUE);
    caret->KeepSelectionInNote();
    // Called for the new selection once its ends are final; the call at the top dealt with the old
    // one.
    caret->UpdateMS();
    caret->LoadCurrentAtt();
    return 1;
}

}  // namespace

int TLCaret::SelectAll() {
    if (!m_pLine) return 0;
    return SelectSpan(this, TLLine::GetFirstLineOfFlow(m_pLine), 0, TLLine::GetLastLineOfFlow(m_pLine));
}

int TLCaret::SelectFrameText() {
    TLFrame* frame = m_pLine ? m_pLine->GetFrame() : nullptr;
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    if (!first) return 0;
    // Starts at the first line's BulletEnd, so nodes before that index stay out of the selection.
    return SelectSpan(this, first, BulletEnd(first), frame->GetLastLine());
}

// Gives the part of one line covered by a column selection, as the node edges nearest to the
// block's two sides. A null line, or one without a full set of edges, gives the empty span 0 to 0.
void TLCaret::GetLineSelSpan(TLLine* line, WORD* from, WORD* to) {
    *from = *to = 0;
    if (!line) return;
    const int count = line->GetCharCount();
    // Called for its effect on m_XPos, not its result; the edges are read directly below.
    TLLine::GetCharX(line->GetDocument(), line, 0);
    if (line->m_XPos.GetSize() <= count) return;
    // The two sides may be stored in either order, so they are sorted first.
    const int left = std::min(m_nBlockLeftX, m_nBlockRightX);
    const int right = std::max(m_nBlockLeftX, m_nBlockRightX);
    auto nearest = [line, count](int x) {
        int best = 0;
        for (int i = 1; i <= count; ++i) {
            // The strict comparison leaves a tie with the lower index: with edges 0, 10 and 20, x
            // 15 gives 1.
            if (std::abs(int(line->m_XPos[i]) - x) < std::abs(int(line->m_XPos[best]) - x)) best = i;
        }
        return best;
    };
    const int end = int(line->m_XPos[count]);
    *from = WORD(left < 0 ? 0 : left > end ? count : nearest(left));
    // A side beyond the line's end stops before a closing line feed. With edges 0, 10, 20 and 30,
    // a block from 12 to 50 covers 1 to 3, or 1 to 2 when the last node is a line feed.
    const BOOL endsWithLineFeed = count > 0 && line->GetNodeAt(count - 1)->kind == NODE_CHAR &&
                                  line->GetNodeAt(count - 1)->GetCode() == CODE_LINEEND;
    *to = WORD(right > end ? (endsWithLineFeed ? count - 1 : count) : nearest(right));
}
