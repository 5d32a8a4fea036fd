// Word steps of the keyboard selection: to the start of the next word and back to the start of the
// word before, across line ends, treating a field as one unit.
#include "layout/frame_flow.h"
#include "layout/line_break.h"
#include "model/context/position.h"
#include "model/document/char_node_array.h"
#include "model/document/line.h"

namespace {

// Marks the nodes of a field's shown text (kind 4).
const BYTE kFieldMarker = 0x80;

// A control of a field, or a node of its shown text; frames placed in text are anchors, not fields.
BOOL IsFieldPart(const TLCharNode* node) {
    return TE::IsFieldStart(node) || TE::IsFieldEnd(node) ||
           (node->kind == NODE_FIELD && (node->flags & kFieldMarker));
}

BOOL IsWordChar(const TLCharNode* node) {
    return TLCharNodeArray::IsPlainNode(node) && !TLCharNodeArray::IsBreakNode(node, FALSE);
}

}  // namespace

namespace TE {

int MoveToNextWordEnd(TLPosition& pos) {
    TLLine* line = pos.m_pLine;
    if (!line) return 0;
    int i = pos.m_nIndex;
    if (line->IsParaEnd() && i + 1 >= line->GetCharCount()) {
        TLLine* next = line->NextInFlow();
        if (!next) return 0;
        pos.Set(next, 0);
        return 1;
    }
    if (i >= line->GetCharCount()) {
        TLLine* next = line->NextInFlow();
        if (!next) return 0;
        pos.Set(next, 0);
        if (next->IsParaEnd() && next->GetCharCount() < 2) return 1;
        line = next;
        i = 0;
    }
    // 0 before any word, 1 inside a word, 2 in the gap after it.
    int state = 0;
    for (; i < line->GetCharCount(); ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (IsFieldPart(node)) {
            const BOOL startAfterWord = state != 0 && TE::IsFieldStart(node);
            pos.Set(line, WORD(startAfterWord ? i : TE::FindFieldEnd(line->m_pNodes, i)));
            return 1;
        }
        if (!TLCharNodeArray::IsPlainNode(node)) {
            if (node->IsFrameAnchor() || state != 0) break;
            continue;
        }
        if (IsWordChar(node)) {
            if (state == 2) break;
            state = 1;
        } else if (state != 0) {
            state = 2;
        }
    }
    if (i >= line->GetCharCount() && !line->NextInFlow() && i > 0) i = line->GetCharCount() - 1;
    pos.Set(line, WORD(i));
    return 1;
}

int MoveToPrevWordStart(TLPosition& pos) {
    TLLine* line = pos.m_pLine;
    if (!line) return 0;
    int i = pos.m_nIndex < line->GetCharCount() ? pos.m_nIndex : line->GetCharCount();
    if (i == 0) {
        TLLine* prev = line->PrevInFlow();
        if (!prev) return 0;
        line = prev;
        i = line->GetCharCount();
        if (line->IsParaEnd()) {
            // A paragraph's end: in front of its line feed.
            pos.Set(line, WORD(i > 0 ? i - 1 : 0));
            return 1;
        }
    }
    BOOL inWord = FALSE;
    for (; i > 0; --i) {
        const TLCharNode* node = line->GetNodeAt(i - 1);
        if (IsFieldPart(node)) {
            const BOOL endAfterWord = inWord && TE::IsFieldEnd(node);
            pos.Set(line, WORD(endAfterWord ? i : TE::FindFieldStart(line->m_pNodes, i - 1)));
            return 1;
        }
        if (!TLCharNodeArray::IsPlainNode(node)) {
            if (node->IsFrameAnchor() || inWord) break;
            continue;
        }
        if (IsWordChar(node)) {
            inWord = TRUE;
        } else if (inWord) {
            break;
        }
    }
    pos.Set(line, WORD(i));
    return 1;
}

}  // namespace TE
