// Caret moves by character, line and word: the arrow keys, Home and End, and their Ctrl forms.
#include <cstdlib>

#include "editing/caret_steps.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/line.h"

using namespace CaretSteps;

namespace {

// Key codes handed to the scrolling as the direction of a move.
const int kCaretMoveHintUp = 38;
const int kCaretMoveHintDown = 40;
const int kHintEnd = 35;
const int kHintHome = 36;

BOOL IsBreak(const TLCharNode* node) {
    return TLCharNodeArray::IsBreakNode(node, TRUE);
}

}  // namespace

// Gets the caret ready for a visible move. A plain caret is hidden until EndMove or the caller's
// own Show brings it back. A selection is closed instead: toStart puts the position at the anchor,
// which is the earlier end once the ends are in document order, and otherwise the position stays
// at the later end.
void TLCaret::BeginMove(BOOL toStart) {
    m_ptRemembered = {-1, -1};
    if (m_nState != CARET_SELECTION) {
        Hide();
        return;
    }
    // Comes before the position and state change, while the members still describe the old
    // selection.
    UpdateMS();
    if (toStart && m_pAnchorLine) {
        m_pLine = m_pAnchorLine;
        m_nIndex = m_nAnchorIndex;
    }
    m_bColumnSel = FALSE;
    m_nState = CARET_SHOWN;
}

void TLCaret::EndMove(TLLine* line, WORD index, int hint) {
    SetPosition(line, index, 255, TRUE, TRUE);
    Show();
    // Scrolls to the position read back from the members after SetPosition, not to the arguments.
    if (m_pOp) m_pOp->ScrollToCaret(m_pLine, m_nIndex, hint);
}

int TLCaret::MoveCharLeft(BOOL bShow) {
    return MoveOneChar(bShow, TRUE);
}

int TLCaret::MoveCharRight(BOOL bShow) {
    return MoveOneChar(bShow, FALSE);
}

// With bShow this is the whole key move: close a selection, else try to enter or leave a frame,
// else step one character. Without it only m_pLine and m_nIndex change and nothing is drawn, which
// is what ExtendSelection relies on.
int TLCaret::MoveOneChar(BOOL bShow, BOOL bLeft) {
    if (!m_pLine) return 0;
    if (bShow) {
        g_nRememberedCaretX = -1;
        const BOOL wasSelection = m_nState == CARET_SELECTION;
        BeginMove(bLeft);
        if (wasSelection) {
            // A selection collapses to its end on that side.
            EndMove(m_pLine, m_nIndex, 0);
            return 1;
        }
        // Into a table or text frame anchored beside the caret, or out of one at its edge.
        if (m_pOp && (bLeft ? m_pOp->CaretEnterFrameBackward(m_pLine, m_nIndex)
                            : m_pOp->CaretEnterFrameForward(m_pLine, m_nIndex)))
            return 1;
    }
    TLLine* line = m_pLine;
    WORD index = m_nIndex;
    const BOOL moved = bLeft ? CharLeft(DocOf(this), line, index) : CharRight(DocOf(this), line, index);
    if (!bShow) {
        m_pLine = line;
        m_nIndex = index;
        return moved;
    }
    // Runs even when the step failed, because BeginMove has already hidden the caret.
    EndMove(line, index, 0);
    return moved;
}

// One silent step for a repeated key: no Hide, Show or scrolling here, since RepeatCharSteps does
// these once around the whole run. At the edge of the text it returns 0 and leaves the position
// alone.
int TLCaret::StepCharLeft() {
    if (!m_pLine) return 0;
    TLLine* line = m_pLine;
    WORD index = m_nIndex;
    if (!NodeLeft(line, index)) return 0;
    SetPosition(line, index, 255, FALSE, FALSE);
    return 1;
}

int TLCaret::StepCharRight() {
    if (!m_pLine) return 0;
    TLLine* line = m_pLine;
    WORD index = m_nIndex;
    if (!NodeRight(line, index)) return 0;
    SetPosition(line, index, 255, FALSE, FALSE);
    return 1;
}

int TLCaret::MoveLineUp(BOOL bShow) {
    if (!m_pLine) return 0;
    if (bShow) BeginMove(TRUE);
    // A run of visible line moves shares one column. From x 300, a line ending at 120 puts the
    // caret at 120, yet the next move aims at 300 again. Silent moves measure the column each
    // time.
    if (!bShow || g_nRememberedCaretX == -1)
        g_nRememberedCaretX = TLLine::GetCharX(DocOf(this), m_pLine, m_nIndex);
    TLLine* line = m_pLine;
    WORD index = 0;
    // On the first line there is nowhere to go up: the caret moves to index 0 of the same line and
    // the result is 0.
    TLLine* prev = line->PrevInFlow();
    if (prev) {
        line = prev;
        index = GetIndexAtX(prev, g_nRememberedCaretX);
    }
    if (!bShow) {
        m_pLine = line;
        m_nIndex = index;
    } else {
        EndMove(line, index, kCaretMoveHintUp);
    }
    return prev != nullptr;
}

int TLCaret::MoveLineDown(BOOL bShow) {
    if (!m_pLine) return 0;
    if (bShow) BeginMove(FALSE);
    if (!bShow || g_nRememberedCaretX == -1)
        g_nRememberedCaretX = TLLine::GetCharX(DocOf(this), m_pLine, m_nIndex);
    TLLine* line = m_pLine;
    WORD index;
    TLLine* next = line->NextInFlow();
    if (next) {
        line = next;
        index = GetIndexAtX(next, g_nRememberedCaretX);
    } else if (bShow) {
        // The last line: on its last node, before the final line feed.
        const int count = line->GetCharCount();
        index = WORD(count > 0 ? count - 1 : 0);
    } else {
        index = LineEnd(line);
    }
    if (!bShow) {
        m_pLine = line;
        m_nIndex = index;
    } else {
        EndMove(line, index, kCaretMoveHintDown);
    }
    return next != nullptr;
}

// Gives the index whose left edge lies nearest to x. With edges at 0, 10, 20 and 30, x 14 stops
// the scan at i = 2 and gives 1, as 4 is less than 6; x 15 is a tie and also gives 1; x 16 gives
// 2.
WORD TLCaret::GetIndexAtX(TLLine* line, int x) {
    if (!line) return 0;
    const int count = line->GetCharCount();
    if (count == 0) return 0;
    // Lays the line out when its positions are stale.
    TLLine::GetCharX(line->GetDocument(), line, 0);
    // A line of count nodes needs count + 1 edges, the last being its right end; with fewer the
    // scan below would read past the array.
    if (line->m_XPos.GetSize() <= count) return 0;
    auto at = [line](int i) { return int(line->m_XPos[i]); };
    int i = 0;
    while (i <= count && at(i) <= x) ++i;
    int index;
    if (i > count) {
        index = count;
    } else if (i == 0) {
        index = 0;
    } else {
        index = x - at(i - 1) <= at(i) - x ? i - 1 : i;
    }
    // At a paragraph's end the caret stays before the final node. The loop after this steps back
    // over nodes of no width to the first index sharing the same edge.
    if (line->IsParaEnd() && index >= count) index = count - 1;
    while (index > 0 && at(index) == at(index - 1)) --index;
    const WORD bullets = BulletEnd(line);
    if (index < bullets) index = bullets;
    return WORD(index);
}

int TLCaret::MoveLineStart() {
    if (!m_pLine) return 0;
    g_nRememberedCaretX = -1;
    // With a selection this moves to the anchor first, so Home acts on the line where the
    // selection starts.
    BeginMove(TRUE);
    EndMove(m_pLine, 0, kHintHome);
    return 1;
}

int TLCaret::MoveLineEnd() {
    if (!m_pLine) return 0;
    g_nRememberedCaretX = -1;
    BeginMove(FALSE);
    EndMove(m_pLine, LineEnd(m_pLine), kHintEnd);
    return 1;
}

int TLCaret::MoveParaStart() {
    if (!m_pLine) return 0;
    g_nRememberedCaretX = -1;
    BeginMove(TRUE);
    EndMove(TLLine::GetParaFirstLine(m_pLine), 0, kCaretMoveHintUp);
    return 1;
}

int TLCaret::MoveParaEnd() {
    if (!m_pLine) return 0;
    g_nRememberedCaretX = -1;
    BeginMove(FALSE);
    TLLine* last = TLLine::GetParaLastLine(m_pLine);
    EndMove(last, LineEnd(last), kCaretMoveHintDown);
    return 1;
}

int TLCaret::MoveWordLeft() {
    if (!m_pLine) return 0;
    g_nRememberedCaretX = -1;
    BeginMove(TRUE);
    TLLine* line = m_pLine;
    int index = m_nIndex;
    // At a line's start the search goes on from the end of the previous line. With no such line,
    // EndMove still runs to show the caret again.
    if (index == 0) {
        TLLine* prev = line->PrevInFlow();
        if (!prev) {
            EndMove(line, 0, 0);
            return 0;
        }
        line = prev;
        index = LineEnd(prev);
    }
    // Scans back over breaks, then over the word, and stops just after the break before it. In "ab
    // cd" from index 5, the space at 2 gives target 3; from 3 the scan reaches the line's start
    // and gives 0.
    BOOL inWord = FALSE;
    int target = 0;
    for (int i = index - 1; i >= 0; --i) {
        if (!IsBreak(line->GetNodeAt(i))) {
            inWord = TRUE;
        } else if (inWord) {
            target = i + 1;
            break;
        }
    }
    EndMove(line, WORD(target), 0);
    return 1;
}

int TLCaret::MoveWordRight() {
    if (!m_pLine) return 0;
    g_nRememberedCaretX = -1;
    BeginMove(FALSE);
    TLLine* line = m_pLine;
    int index = m_nIndex;
    if (index >= LineEnd(line)) {
        TLLine* next = line->NextInFlow();
        if (!next) {
            EndMove(line, WORD(index), 0);
            return 0;
        }
        line = next;
        index = 0;
    }
    const int end = LineEnd(line);
    // The target is the first non-break that follows a break: in "ab cd" from index 0 that is 3.
    // When none is left, the caret goes to the line's end.
    int target = end;
    for (int i = index + 1; i < end; ++i) {
        if (!IsBreak(line->GetNodeAt(i)) && IsBreak(line->GetNodeAt(i - 1))) {
            target = i;
            break;
        }
    }
    EndMove(line, WORD(target), 0);
    return 1;
}
