// The attribute the next typed character gets: that of the character the caret follows.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/format/text_att_array.h"

namespace {

BOOL IsBulletMark(const TLCharNode* node) {
    return node->kind == NODE_MARKER && node->flags;
}

BOOL IsBulletText(const TLCharNode* node) {
    return node->kind == NODE_CHAR && (node->flags & NODE_BULLET_CHAR);
}

// The node whose attribute the caret takes, nullptr for none.
const TLCharNode* SourceNode(TLLine* line, int index) {
    const int count = line->GetCharCount();
    if (index == 0) {
        const TLCharNode* first = line->GetNodeAt(0);
        if (!TLCharNodeArray::IsBreakNode(first, TRUE)) return first;
        if (IsBulletMark(first)) {
            const int after = line->GetBulletNodeCount();
            return after < count ? line->GetNodeAt(after) : first;
        }
        // A line that continues a paragraph goes on in the previous line's last character.
        TLLine* prev = line->m_pOwner ? line->m_pOwner->GetPrev(line) : nullptr;
        if (prev && prev->GetCharCount() > 0 && !prev->IsParaEnd()) return prev->GetLastNode();
        return first;
    }
    const TLCharNode* before = line->GetNodeAt(index - 1);
    if (index < count) {
        const TLCharNode* at = line->GetNodeAt(index);
        // After a bullet or its text the caret types in the paragraph's own attribute.
        if (IsBulletText(before) || IsBulletMark(before)) return at;
        if (TLCharNodeArray::IsBreakNode(before, TRUE) && !TLCharNodeArray::IsBreakNode(at, TRUE)) return at;
    }
    return before;
}

}  // namespace

void TLCaret::LoadCurrentAtt() {
    if (!m_pLine) return;
    const int count = m_pLine->GetCharCount();
    if (m_nIndex > count) m_nIndex = WORD(count);
    if (count == 0) return;
    CTalDoc* doc = m_pLine->GetDocument();
    if (!doc && m_pOp) doc = m_pOp->m_pDoc;
    if (!doc || !doc->m_pTextAttArray) return;
    const TLCharNode* node = SourceNode(m_pLine, m_nIndex);
    if (!node) return;
    m_CurrentAtt = doc->m_pTextAttArray->GetAtOrDefault(node->attr);
    // What belongs to the typed character alone: its advance and field bits, its spacing marks.
    m_CurrentAtt.m_byFlags = 0;
    m_CurrentAtt.m_wStyle &= WORD(~(TS_NARROWSPACE | TS_WORDSPACE));
}
