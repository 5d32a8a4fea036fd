/*
 * Places a position between the character nodes of a line and walks it through a document's text.
 * A position is a line and an index from 0 to the line's node count, and the two single-character
 * moves are the base for the word, count and node searches. With their enter argument set, these
 * moves also go into frames anchored in the text and out again behind or before the anchor.
 * Searches walk on a copy and assign it back on success, so a failed search leaves the position
 * where it was. Line pointers are borrowed from the document.
 */
#include "model/context/position.h"

#include "model/base/error_reporter.h"
#include "model/base/object_services.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/context/text_walk.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"

// Walks over a document's text end after at most this many steps even when damaged anchors make
// the frames refer to each other in a circle.
#define MAX_WALK_STEPS (1 << 24)

TLPosition::TLPosition(TLLine* line, WORD index) {
    Set(line, index);
}

// A null line empties the position and forces the index to 0, so the result also tells whether
// there is a line.
int TLPosition::Set(TLLine* line, WORD index) {
    m_pLine = line;
    m_nIndex = line ? index : 0;
    return line ? 1 : 0;
}

// The index may equal the node count: that is the place behind the last node of the line.
BOOL TLPosition::IsValid() const {
    return m_pLine && m_pLine->m_pNodes && m_nIndex <= m_pLine->GetCharCount();
}

// The end of a line and the start of the next line in its flow are one place with two spellings.
// With a line A of 5 nodes followed by B, (A, 5) and (B, 0) compare as the same, whichever side is
// asked.
BOOL TLPosition::IsSame(const TLPosition& other) const {
    if (m_pLine == other.m_pLine && m_nIndex == other.m_nIndex) return TRUE;
    auto endMeetsStart = [](const TLPosition& end, const TLPosition& start) {
        return end.m_pLine && start.m_pLine && end.m_nIndex == end.m_pLine->GetCharCount() &&
               start.m_nIndex == 0 && end.m_pLine->NextInFlow() == start.m_pLine;
    };
    return endMeetsStart(*this, other) || endMeetsStart(other, *this);
}

CTalDoc* TLPosition::GetDocument() const {
    return IsValid() ? m_pLine->GetDocument() : nullptr;
}

TLFrame* TLPosition::GetFrame() const {
    return m_pLine ? m_pLine->GetFrame() : nullptr;
}

TLCharNode* TLPosition::GetNode() const {
    return IsValid() ? m_pLine->GetNodeAt(m_nIndex) : nullptr;
}

// Looks at the node before the position for dir 1 and at the node after it otherwise, crossing to
// a neighbouring line of the flow when the index is at the line's edge. The position itself stays
// put, as the crossing is done on a copy.
TLCharNode* TLPosition::GetAdjacentNode(BYTE dir) const {
    if (!IsValid()) return nullptr;
    TLPosition copy(*this);
    if (dir == 1) {
        if (m_nIndex > 0) return m_pLine->GetNodeAt(m_nIndex - 1);
        int r = copy.MoveToPrevCharacter(0);
        return r == MOVE_NEXT_LINE || r == MOVE_NEXT_PARA ? copy.GetNode() : nullptr;
    }
    if (m_nIndex < m_pLine->GetCharCount()) return m_pLine->GetNodeAt(m_nIndex);
    int r = copy.MoveToNextCharacter(0);
    // The copy may have landed at index 0 or 1 of the new line, so node 0 is asked for directly.
    return r == MOVE_NEXT_LINE || r == MOVE_NEXT_PARA ? copy.m_pLine->GetNodeAt(0) : nullptr;
}

short TLPosition::GetPageNumber() const {
    TLPage* page = IsValid() ? m_pLine->GetPage() : nullptr;
    return page ? page->GetPageNumber() : 0;
}

int TLPosition::GetLineIndex() const {
    return ::GetLineIndex(m_pLine);
}

// Gives -1 when the position has no frame or the frame is on no page.
int TLPosition::GetLineOrdinal() const {
    TLFrame* frame = GetFrame();
    if (!frame || !frame->m_pPage) return -1;
    return GetLineIndexInPage(frame->m_pPage, frame, m_pLine);
}

// UpdateMS has to run while the caret is still in the selection state, before the state is
// overwritten. A caret without a line gives an empty position and still returns 1.
int TLPosition::SetFromCaret(TLCaret* caret) {
    if (!caret) return 0;
    if (caret->m_nState == CARET_SELECTION) caret->UpdateMS();
    caret->m_nState = CARET_SHOWN;
    Set(caret->m_pLine, caret->m_nIndex);
    return 1;
}

int TLPosition::MoveCaretHere(TLCaret* caret) {
    if (!caret || !IsValid()) return 0;
    if (caret->m_nState == CARET_SELECTION) {
        caret->UpdateMS();
        caret->m_nState = CARET_SHOWN;
    }
    caret->SetPosition(m_pLine, m_nIndex, 255, TRUE, TRUE);
    if (caret->m_pOp) caret->m_pOp->ScrollToCaret(m_pLine, m_nIndex, 0);
    return 1;
}

int TLPosition::InsertNodes(const TLCharNode* node) {
    if (!IsValid()) return 0;
    return TLTalOp::InsertChars(GetDocument(), m_pLine, m_nIndex, node, TRUE);
}

int TLPosition::DeleteNextChar() {
    if (!IsValid()) return 0;
    return TLTalOp::DeleteChars(GetDocument(), m_pLine, m_nIndex, 1, 1, TRUE);
}

namespace {

// Turns a move that changed frames into 4, or 5 when the page changed too.
int CompareFrames(int result, const TLLine* from, const TLLine* to) {
    TLFrame* oldFrame = from->GetFrame();
    TLFrame* newFrame = to->GetFrame();
    if (!newFrame || newFrame->m_nKind == FRAME_BODY || newFrame == oldFrame) return result;
    TLPage* oldPage = oldFrame ? oldFrame->m_pPage : nullptr;
    return oldPage != newFrame->m_pPage ? MOVE_OTHER_PAGE : MOVE_OTHER_FRAME;
}

// The frame whose anchor a walk leaves the frame's text by: a cell's table, else the frame.
TLFrame* AnchoredFrameOf(TLFrame* frame) {
    TLFrame* table = frame->m_nKind == FRAME_CELL ? g_ObjectServices.GetCellTableFrame(frame) : nullptr;
    return table ? table : frame;
}

}  // namespace

// First works out the step inside the flow and applies it. With enter set, it then looks at the
// node just passed and goes into the frame anchored there, if that frame has text. At the end of a
// flow it turns to other text frames or to the place behind the anchor. MOVE_NONE must be 0, since
// the loops below test the result as a truth value.
int TLPosition::MoveToNextCharacter(BYTE enter) {
    if (!IsValid()) return MOVE_NONE;
    TLLine* line = m_pLine;
    int n = line->GetCharCount();
    int i = m_nIndex;
    if (i == n - 1 && line->IsParaEnd()) i = n;  // the paragraph mark goes with the character before
    TLLine* newLine = line;
    int newIndex = i + 1;
    int result = MOVE_IN_LINE;
    if (i >= n) {
        result = MOVE_NONE;
        TLLine* next = line->NextInFlow();
        if (next && next->GetCharCount() > 0) {
            newLine = next;
            // On a continued line, index 0 is the same place as the end of the line before, so the
            // step must pass node 0 and land at 1. A new paragraph starts at 0, because the step
            // was over the mark. From index 4 of a 5-node line that ends a paragraph, i becomes 5
            // and the move lands at index 0 of the next line.
            newIndex = next->IsParaStart() ? 0 : 1;
            result = next->IsParaStart() ? MOVE_NEXT_PARA : MOVE_NEXT_LINE;
        }
    }
    if (!enter) {
        if (result != MOVE_NONE) Set(newLine, WORD(newIndex));
        return result;
    }
    CTalDoc* doc = line->GetDocument();
    if (result != MOVE_NONE) {
        Set(newLine, WORD(newIndex));
        // The node behind the new position is the one just passed; at index 0 of a new paragraph
        // there is none to look into.
        const TLCharNode* passed = newIndex > 0 ? newLine->GetNodeAt(newIndex - 1) : nullptr;
        if (passed && passed->IsFrameAnchor()) {
            TLFrame* frame = TLCharNodeArray::GetAnchoredFrame(passed, doc);
            if (TLLine* inner = TLFrame::GetSubtreeFirstLine(frame)) {
                Set(inner, 0);
                result = MOVE_OTHER_FRAME;
            }
        }
        return CompareFrames(result, line, m_pLine);
    }
    // The end of this text: go on in the next text of the document.
    TLFrame* frame = line->GetFrame();
    if (!frame) return MOVE_NONE;
    // Body text comes first in the walk, and the document's text frames follow it.
    TLFrame* target =
        frame->m_nKind == FRAME_BODY ? GetDocumentFirstTextFrame(doc) : TLFrame::GetNextTextFrame(frame);
    if (target) {
        if (TLLine* first = TLFrame::GetSubtreeFirstLine(target)) Set(first, 0);
        return MOVE_OTHER_FRAME;
    }
    TLPosition anchor;
    // Leaving an anchored frame resumes one index behind its anchor; resuming at the anchor would
    // lead into the same frame again. For the last body text with no text frame to follow,
    // SetToFrameAnchor refuses the body frame and the walk ends.
    if (!anchor.SetToFrameAnchor(AnchoredFrameOf(frame)) || anchor.m_nIndex >= anchor.m_pLine->GetCharCount())
        return MOVE_NONE;
    Set(anchor.m_pLine, WORD(anchor.m_nIndex + 1));
    return MOVE_OTHER_FRAME;
}

// Mirrors the forward move, but lands in front of the node it passes. From index 0 it goes to the
// last node of the previous line: with 5 nodes there, to index 4. The results named for the next
// line or paragraph are used for the previous one too.
int TLPosition::MoveToPrevCharacter(BYTE enter) {
    if (!IsValid()) return MOVE_NONE;
    TLLine* line = m_pLine;
    TLLine* newLine = line;
    int newIndex = m_nIndex - 1;
    int result = MOVE_IN_LINE;
    if (m_nIndex == 0) {
        result = MOVE_NONE;
        TLLine* prev = line->PrevInFlow();
        if (prev && prev->GetCharCount() > 0) {
            newLine = prev;
            newIndex = prev->GetCharCount() - 1;
            result = prev->IsParaEnd() ? MOVE_NEXT_PARA : MOVE_NEXT_LINE;
        }
    }
    if (!enter) {
        if (result != MOVE_NONE) Set(newLine, WORD(newIndex));
        return result;
    }
    CTalDoc* doc = line->GetDocument();
    if (result != MOVE_NONE) {
        Set(newLine, WORD(newIndex));
        // Going backwards, the node passed is the one now after the position. Its frame is entered
        // at the end of the text, so that the contents are met in reverse order.
        const TLCharNode* after = newLine->GetNodeAt(newIndex);
        if (after && after->IsFrameAnchor()) {
            TLFrame* frame = TLCharNodeArray::GetAnchoredFrame(after, doc);
            if (TLLine* inner = TLFrame::GetSubtreeLastLine(frame)) {
                MoveToEndOfFrame(inner->GetFrame());
                result = MOVE_OTHER_FRAME;
            }
        }
        return CompareFrames(result, line, m_pLine);
    }
    TLFrame* frame = line->GetFrame();
    // The start of the body is the start of the whole walk.
    if (!frame || frame->m_nKind == FRAME_BODY) return MOVE_NONE;
    if (TLFrame* prev = TLFrame::GetPrevTextFrame(frame)) {
        TLLine* last = TLFrame::GetSubtreeLastLine(prev);
        if (!last) return MOVE_NONE;
        Set(last, 0);
        MoveToEndOfLine();
        return MOVE_OTHER_FRAME;
    }
    TLPosition anchor;
    // Stops in front of the anchor, so the next step back passes what stands before it.
    if (anchor.SetToFrameAnchor(AnchoredFrameOf(frame))) {
        *this = anchor;
        return MOVE_OTHER_FRAME;
    }
    // A frame with neither a previous text frame nor an anchor follows the body text in the walk,
    // so going back leads to the end of the document.
    TLPosition end;
    if (!end.SetPositionToEndOfDoc(doc)) return MOVE_NONE;
    *this = end;
    return MOVE_OTHER_FRAME;
}

// Steps back until the node before the position is a break node or the flow begins. Anchored
// frames are not entered, and a position already next to a break does not move.
int TLPosition::MoveToWordStart() {
    if (!IsValid()) return 0;
    for (int steps = 0; steps < MAX_WALK_STEPS; ++steps) {
        const TLCharNode* node = GetAdjacentNode(1);
        if (!node || TLCharNodeArray::IsBreakNode(node, FALSE) || !MoveToPrevCharacter(0)) break;
    }
    return 1;
}

int TLPosition::MoveToWordEnd() {
    if (!IsValid()) return 0;
    for (int steps = 0; steps < MAX_WALK_STEPS; ++steps) {
        const TLCharNode* node = GetAdjacentNode(0);
        if (!node || TLCharNodeArray::IsBreakNode(node, FALSE) || !MoveToNextCharacter(0)) break;
    }
    return 1;
}

int TLPosition::MoveToStartOfLine() {
    if (!IsValid()) return 0;
    m_nIndex = 0;
    return 1;
}

int TLPosition::MoveToEndOfLine() {
    if (!IsValid()) return 0;
    int n = m_pLine->GetCharCount();
    // The last line of a flow ends with the final paragraph mark: stay before it.
    if (!m_pLine->NextInFlow() && n > 0) --n;
    m_nIndex = WORD(n);
    return 1;
}

// Follows the flow back over continued lines, and returns 0 without moving if no paragraph start
// is met.
int TLPosition::MoveToStartOfPara() {
    if (!IsValid()) return 0;
    TLLine* line = m_pLine;
    while (line && !line->IsParaStart()) line = line->PrevInFlow();
    if (!line) return 0;
    return Set(line, 0);
}

// Ends in front of the paragraph mark: in a last line of 5 nodes, at index 4. A line without nodes
// gives index 0.
int TLPosition::MoveToEndOfPara() {
    if (!IsValid()) return 0;
    TLLine* line = m_pLine;
    while (line && !line->IsParaEnd()) line = line->NextInFlow();
    if (!line) return 0;
    int n = line->GetCharCount();
    return Set(line, WORD(n > 0 ? n - 1 : 0));
}

int TLPosition::MoveToNextPara() {
    TLPosition end(*this);
    if (!end.MoveToEndOfPara()) return 0;
    TLLine* next = end.m_pLine->NextInFlow();
    if (!next) return 0;
    return Set(next, 0);
}

int TLPosition::MoveToStartOfFrame(TLFrame* frame) {
    if (!frame) {
        if (!IsValid()) return 0;
        frame = GetFrame();
    }
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    return first ? Set(first, 0) : 0;
}

int TLPosition::MoveToEndOfFrame(TLFrame* frame) {
    if (!frame) {
        if (!IsValid()) return 0;
        frame = GetFrame();
    }
    TLLine* last = frame ? frame->GetLastLine() : nullptr;
    if (!last) return 0;
    int n = last->GetCharCount();
    // Text that flows on has no final mark here, so the full count is kept; at the end of the flow
    // the position stays before the mark.
    if (!last->NextInFlow() && n > 0) --n;
    return Set(last, WORD(n));
}

int TLPosition::MoveToStartOfPage() {
    if (!IsValid()) return 0;
    TLLine* first = GetFirstLineOfPage(m_pLine->GetPage());
    return first ? Set(first, 0) : 0;
}

int TLPosition::MoveToEndOfPage() {
    if (!IsValid()) return 0;
    TLLine* last = GetLastLineOfPage(m_pLine->GetPage());
    if (!last) return 0;
    int n = last->GetCharCount();
    if (!last->NextInFlow() && n > 0) --n;
    return Set(last, WORD(n));
}

int TLPosition::SetPositionToStartOfDoc(CTalDoc* doc) {
    if (!doc) return 0;
    TLLine* first = GetDocumentFirstLine(doc);
    // Without a first line for the document, the first text frame supplies the start.
    if (!first) first = TLFrame::GetSubtreeFirstLine(GetDocumentFirstTextFrame(doc));
    return first ? Set(first, 0) : 0;
}

// Rests before a closing paragraph mark. A last line that counts as a paragraph end but has no
// nodes is reported as an error, and index 0 keeps the subtraction from going below zero.
int TLPosition::SetPositionToEndOfDoc(CTalDoc* doc) {
    TLLine* last = GetDocumentLastLine(doc);
    if (!last) return 0;
    int n = last->GetCharCount();
    if (last->IsParaEnd()) {
        if (n == 0) {
            g_ErrorReporter.ShowUnexpectedError(kErrEndOfDocNoNodes);
            return Set(last, 0);
        }
        --n;
    }
    return Set(last, WORD(n));
}

// Finds the node that anchors the frame, searching the frame's page by its id. Body and cell
// frames and frames without a page are refused, and the position changes only when a valid anchor
// was found.
int TLPosition::SetToFrameAnchor(TLFrame* frame) {
    if (!frame || frame->m_nKind == FRAME_BODY || frame->m_nKind == FRAME_CELL || !frame->m_pPage) return 0;
    TLPosition found;
    // A frame found as a member of a page list has no anchor: found stays empty.
    if (!TE::GetAnchorPositionInPageOne(frame->GetDocument(), frame->m_pPage, frame->m_nId, &found,
                                        0x9F0300) ||
        !found.IsValid())
        return 0;
    *this = found;
    return 1;
}

namespace {

// A text character: kinds 0 and 7, or a field node that stands for text.
BOOL IsTextChar(const TLCharNode* node) {
    return node->kind == NODE_CHAR || node->kind == NODE_CHAR7 ||
           (node->kind == NODE_FIELD && (node->flags & FIELD_TEXT) && !(node->flags & FIELD_INLINE));
}

// Kind and flags must each be equal or a wildcard, and a value other than ANY_VALUE is then
// compared in its low 16 bits.
BOOL Matches(const TLCharNode* node, BYTE kind, BYTE flags, WORD value) {
    BOOL match = (kind == ANY_KIND || node->kind == kind) && (flags == ANY_FLAGS || node->flags == flags);
    // A node of the asked kind also matches when it shares one flag bit: asked for flags 1, a node
    // with flags 3 is accepted although 3 is not 1.
    if (node->kind == kind && (node->flags & flags)) match = TRUE;
    if (match && value != ANY_VALUE) {
        match = WORD(node->value) == value;
        // A search by value alone is limited to text characters, so a control node that happens to
        // carry the same number is passed over.
        if (kind == ANY_KIND && flags == ANY_FLAGS) match = match && IsTextChar(node);
    }
    return match;
}

// The tests run in order and later ones override earlier ones. Asked for NODE_FIELD with flags 1,
// a field node with flags 2 first counts as equal by kind, then as different because no flag bit
// is shared; an equal value would make it equal again.
BOOL DiffersForward(const TLCharNode* node, BYTE kind, BYTE flags, WORD value) {
    BOOL differs = TRUE;
    if (kind != ANY_KIND && node->kind == kind) differs = FALSE;
    if (flags != ANY_FLAGS && node->flags == flags) differs = FALSE;
    if (kind == NODE_FIELD && !(node->flags & flags)) differs = TRUE;
    if (value != ANY_VALUE && WORD(node->value) == value) differs = FALSE;
    return differs;
}

// Here one equal criterion is enough to make a node not differ. The field node with flags 2 from
// the forward case is therefore not a hit in this direction.
BOOL DiffersBackward(const TLCharNode* node, BYTE kind, BYTE flags, WORD value) {
    return !((kind != ANY_KIND && node->kind == kind) || (flags != ANY_FLAGS && node->flags == flags) ||
             (value != ANY_VALUE && WORD(node->value) == value));
}

}  // namespace

// Tests the node ahead before stepping and stops in front of the hit. A second call from there
// finds the same node, so a caller that wants the next one must step over it first. The walk
// enters anchored frames.
int TLPosition::MoveToNextNodeBy(BYTE kind, BYTE flags, WORD value, BOOL invert) {
    if (!IsValid()) return 0;
    TLPosition copy(*this);
    for (int steps = 0; steps < MAX_WALK_STEPS; ++steps) {
        const TLCharNode* node = copy.GetAdjacentNode(0);
        if (node && (invert ? DiffersForward(node, kind, flags, value) : Matches(node, kind, flags, value))) {
            *this = copy;
            return 1;
        }
        if (!copy.MoveToNextCharacter(1)) return 0;
    }
    return 0;
}

// Stops just behind the hit, with the matching node before the position.
int TLPosition::MoveToPrevNodeBy(BYTE kind, BYTE flags, WORD value, BOOL invert) {
    if (!IsValid()) return 0;
    TLPosition copy(*this);
    for (int steps = 0; steps < MAX_WALK_STEPS; ++steps) {
        const TLCharNode* node = copy.GetAdjacentNode(1);
        if (node &&
            (invert ? DiffersBackward(node, kind, flags, value) : Matches(node, kind, flags, value))) {
            *this = copy;
            return 1;
        }
        if (!copy.MoveToPrevCharacter(1)) return 0;
    }
    return 0;
}

// Passes n nodes, counting plain ones only unless allNodes is set; the others are stepped over
// uncounted. The step after the last counted node must succeed too, otherwise the result is 0 and
// the position stays.
int TLPosition::MoveToNext(int n, BOOL allNodes, BYTE enter) {
    if (!IsValid()) return 0;
    TLPosition walk(*this);
    int counted = 0;
    for (int steps = 0; counted < n; ++steps) {
        if (steps >= MAX_WALK_STEPS) return 0;
        const TLCharNode* node = walk.GetAdjacentNode(0);
        if (node && (allNodes || TLCharNodeArray::IsPlainNode(node))) ++counted;
        if (!walk.MoveToNextCharacter(enter)) return 0;
    }
    // The end of a line is the start of the next one: rest there.
    if (walk.m_nIndex == walk.m_pLine->GetCharCount()) {
        if (TLLine* next = walk.m_pLine->NextInFlow()) walk.Set(next, 0);
    }
    *this = walk;
    return 1;
}

// Steps behind the node it found, so that repeated calls go from one field to the next. The result
// is the node's value, or 0 when the search finds nothing.
DWORD TLPosition::MoveToNextFieldStart() {
    if (!MoveToNextNodeBy(NODE_FIELD, 1, ANY_VALUE, FALSE)) return 0;
    const TLCharNode* node = GetAdjacentNode(0);
    if (!node || node->kind != NODE_FIELD || !(node->flags & 1)) return 0;
    DWORD value = node->value;
    MoveToNextCharacter(0);
    return value;
}

namespace {

// With a table, the style id is looked up per node from its text attributes. Without one, the
// line's style is compared, and the hit is placed at a line-end node.
struct StyleSearch {
    WORD styleId;
    const TLTextAttArray* table;
    CTalDoc* doc;

    BOOL Hit(const TLLine* line, const TLCharNode* node) const {
        if (table) return TLCharNodeArray::GetNodeStyleId(node, table) == styleId;
        return node->IsLineEndNode() && line->m_nStyleId == styleId;
    }

    // Scans a flow from (line, index), entering anchored frames; the last line seen goes to *last.
    BOOL Scan(TLLine* line, int index, TLPosition* out, TLLine** last, int depth) const {
        // The start index applies to the first line alone; later lines are scanned from 0.
        for (; line; line = line->NextInFlow(), index = 0) {
            *last = line;
            for (int i = index; i < line->GetCharCount(); ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (Hit(line, node)) {
                    out->Set(line, WORD(i));
                    return TRUE;
                }
                // A node is tested before its frame is searched, so an anchor is found ahead of
                // its contents. The depth limit ends the recursion when anchors lead in a circle.
                if (node->IsFrameAnchor() && depth < 16) {
                    TLFrame* frame = TLCharNodeArray::GetAnchoredFrame(node, doc);
                    TLLine* innerLast = nullptr;
                    if (Scan(TLFrame::GetSubtreeFirstLine(frame), 0, out, &innerLast, depth + 1)) return TRUE;
                }
            }
        }
        return FALSE;
    }
};

}  // namespace

// Scans from the position to the end of its flow, then picks the place to go on from by the frame
// in which the flow ended. The node at the position itself is included, so a caller looking for a
// further hit has to step on first.
int TLPosition::FindNextPositionOfStyleID(WORD styleId, const TLTextAttArray* table) {
    if (!IsValid()) return 0;
    StyleSearch search{styleId, table, GetDocument()};
    TLLine* line = m_pLine;
    int index = m_nIndex;
    BOOL inObjects = FALSE;
    for (int rounds = 0; line && rounds < MAX_WALK_STEPS; ++rounds) {
        TLPosition hit;
        TLLine* last = line;
        if (search.Scan(line, index, &hit, &last, 0)) {
            *this = hit;
            return 1;
        }
        TLFrame* frame = last->GetFrame();
        if (!frame) return 0;
        TLPosition anchor;
        if (frame->m_nKind == FRAME_BODY) {
            // The body hands over to the text frames once; reaching the end of a body a second
            // time ends the search instead of starting another round.
            if (inObjects) return 0;
            inObjects = TRUE;
            line = TLFrame::GetSubtreeFirstLine(GetDocumentFirstTextFrame(search.doc));
            index = 0;
        } else if (anchor.SetToFrameAnchor(frame)) {
            line = anchor.m_pLine;
            // Going on behind the anchor avoids scanning the frame just left again.
            index = anchor.m_nIndex + 1;
        } else {
            line = TLFrame::GetSubtreeFirstLine(TLFrame::GetNextTextFrame(frame));
            index = 0;
        }
    }
    return 0;
}

// Moves past a run of flagged field nodes, but only when the node before the position is itself a
// flagged field node without FIELD_START. With such a node at 2, flagged ones at 3 and 4 and a
// text node at 5, index 3 becomes 5.
void TLPosition::SkipFieldMarks() {
    if (!m_pLine) return;
    const TLCharNode* before = GetNodeBeforeInFlow(m_pLine, m_nIndex);
    if (!before || before->kind != NODE_FIELD || before->flags == 0 || (before->flags & FIELD_START)) return;
    // The run of flagged control nodes that begins here, continuing on the following lines.
    TLLine* line = m_pLine;
    int index = m_nIndex;
    for (;;) {
        if (index >= line->GetCharCount()) {
            TLLine* next = line->NextInFlow();
            // At the end of the flow the position rests behind the last node of the last line.
            if (!next) break;
            line = next;
            index = 0;
            continue;
        }
        const TLCharNode* node = line->GetNodeAt(index);
        if (node->kind != NODE_FIELD || node->flags == 0) break;
        ++index;
    }
    m_pLine = line;
    m_nIndex = WORD(index);
}
