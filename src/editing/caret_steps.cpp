/*
 * Moves a text position, held by the caller as a line pointer and an index, through the flow.
 * CharLeft and CharRight take visible characters as their unit and lean on the skip and bullet
 * tests, while NodeLeft and NodeRight count raw nodes. A step that needs a neighbouring line and
 * finds none returns FALSE and leaves the line as it was.
 */
#include "editing/caret_steps.h"

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node.h"
#include "model/document/line.h"
#include "model/document/line_end.h"

namespace CaretSteps {

namespace {

constexpr BYTE kMarkerShown = 0x40;

}  // namespace

BOOL IsSkippable(const TLCharNode* node, BOOL before) {
    if (!node) return FALSE;
    if (node->kind == NODE_MARKER) return TRUE;
    if (node->kind != NODE_FIELD) return FALSE;
    if (node->flags & FIELD_START) return !before;
    if (node->flags & FIELD_END) return before;
    // Starts and ends are settled above, so only the other fields get this far.
    if (node->flags < FIELD_OTHER) return TRUE;
    return (node->flags & kMarkerShown) == 0;
}

WORD LineEnd(const TLLine* line) {
    return LastCaretIndex(line);
}

BOOL IsBulletText(const TLCharNode* node) {
    return node && node->kind == NODE_CHAR && (node->flags & NODE_BULLET_CHAR);
}

WORD BulletEnd(const TLLine* line) {
    int i = line->GetBulletNodeCount();
    while (IsBulletText(line->GetNodeAt(i))) ++i;
    return WORD(i);
}

BOOL CharLeft(CTalDoc* doc, TLLine*& line, WORD& index) {
    if (index > 0) {
        --index;
        while (index > 0 && IsJoinedCharAt(doc, line, index - 1)) --index;
        // A bullet is passed whole: with BulletEnd 3, a step from index 3 gives 2, which lies
        // inside the bullet and becomes 0.
        if (index < BulletEnd(line)) index = 0;
    } else {
        TLLine* prev = line->PrevInFlow();
        if (!prev) return FALSE;
        line = prev;
        index = LineEnd(prev);
    }
    while (index > 0 && IsSkippable(line->GetNodeAt(index - 1), TRUE)) --index;
    return TRUE;
}

BOOL CharRight(CTalDoc* doc, TLLine*& line, WORD& index) {
    const int count = line->GetCharCount();
    while (index < count && IsSkippable(line->GetNodeAt(index), FALSE)) ++index;
    const TLCharNode* at = line->GetNodeAt(index);
    // At a line feed, or with no node left, the step goes on to the next line, so the caret does
    // not stop behind the feed.
    if (at && !IsLineFeedNode(at)) {
        ++index;
        while (index < count && IsJoinedCharAt(doc, line, index - 1)) ++index;
        const WORD bullets = BulletEnd(line);
        // The mirror of CharLeft: with BulletEnd 3, a step from 0 gives 1 and is moved on to 3.
        if (index < bullets) index = bullets;
        return TRUE;
    }
    TLLine* next = line->NextInFlow();
    if (!next) return FALSE;
    line = next;
    index = 0;
    return TRUE;
}

BOOL NodeLeft(TLLine*& line, WORD& index) {
    if (index > 0) {
        --index;
        return TRUE;
    }
    TLLine* prev = line->PrevInFlow();
    if (!prev) return FALSE;
    line = prev;
    index = LineEnd(prev);
    return TRUE;
}

BOOL NodeRight(TLLine*& line, WORD& index) {
    // LineEnd lies before a closing line feed, so a step from there crosses to the next line.
    if (index < LineEnd(line)) {
        ++index;
        return TRUE;
    }
    TLLine* next = line->NextInFlow();
    if (!next) return FALSE;
    line = next;
    index = 0;
    return TRUE;
}

CTalDoc* DocOf(const TLCaret* caret) {
    if (!caret) return nullptr;
    if (caret->m_pLine)
        if (CTalDoc* doc = caret->m_pLine->GetDocument()) return doc;
    return caret->m_pOp ? caret->m_pOp->m_pDoc : nullptr;
}

}  // namespace CaretSteps
