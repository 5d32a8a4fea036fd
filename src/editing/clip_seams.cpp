// The paragraph attributes at the two seams of pasted lines: a pasted paragraph that is completed
// by the text around it takes the attributes of the paragraph it joins.
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node.h"
#include "model/document/line.h"

namespace {

BOOL EndsParagraph(const TLLine* line) {
    const TLCharNode* last = line ? line->GetLastNode() : nullptr;
    return last && IsTextCharNode(last) && last->GetCode() == CODE_LINEEND;
}

BOOL FirstNodeIsBulletText(const TLLine* line) {
    const TLCharNode* first = line ? line->GetFirstNode() : nullptr;
    return first && first->kind == NODE_CHAR && (first->flags & NODE_BULLET_CHAR);
}

void TakePair(TLLine* line, const TLLine* from) {
    if (!line || !from) return;
    if (line->m_nParaAtt == from->m_nParaAtt && line->m_nStyleId == from->m_nStyleId) return;
    line->m_nParaAtt = from->m_nParaAtt;
    line->m_nStyleId = from->m_nStyleId;
    line->SetFlag(LF_DIRTY, 1);
}

void TakePairFromTo(TLLine* first, TLLine* last, const TLLine* from) {
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        TakePair(line, from);
        if (line == last) break;
    }
}

// The lines after the last paragraph end of the paste (from last back to the line after x) join the
// paragraph that follows the paste. A paragraph end met on the way, x's own included, is the seam:
// the lines before it keep their attributes. Only when x does not end its paragraph (it qualified by
// its bullet text) does the whole paste join the following paragraph.
void JoinFollowingParagraph(TLLine* first, TLLine* x, TLLine* last, const TLLine* next) {
    for (TLLine* line = last; line && line != x; line = line->PrevInFlow()) {
        if (line->IsParaEnd() || EndsParagraph(line)) return;
        TakePair(line, next);
    }
    if (x->IsParaEnd() || EndsParagraph(x)) return;
    TakePairFromTo(first, last, next);
}

}  // namespace

void TLTalOp::SpreadParaAttAfterPaste(TLClipData* /*clip*/, TLLine* first, TLLine* last) {
    if (!first || !last) return;
    TLLine* prev = first->PrevInFlow();
    TLLine* next = last->NextInFlow();
    if (!prev) {
        if (EndsParagraph(last) || FirstNodeIsBulletText(last)) return;
        for (TLLine* line = last; line; line = line->PrevInFlow()) {
            if (line->IsParaEnd() && EndsParagraph(line)) break;
            TakePair(line, next);
            if (line == first) break;
        }
        return;
    }
    for (TLLine* x = first; x; x = x->NextInFlow()) {
        if (x->GetCharCount() && (EndsParagraph(x) || FirstNodeIsBulletText(x))) {
            // The paragraph the paste completes before its first paragraph end takes the pasted
            // paragraph's attributes.
            if (!EndsParagraph(prev)) {
                TLLine* line = prev;
                while (line) {
                    TakePair(line, x);
                    if (line->IsParaStart()) break;
                    line = line->PrevInFlow();
                }
            }
            if (x == last || EndsParagraph(last)) return;
            JoinFollowingParagraph(first, x, last, next);
            return;
        }
        if (x == last) break;
    }
    TakePairFromTo(first, last, next);
}
