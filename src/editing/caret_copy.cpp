// Copying the selected text out of the document, line by line, for the clipboard and page copies.
#include "layout/text_metrics.h"
#include "model/context/caret.h"
#include "model/document/char_node_array.h"
#include "model/document/line.h"
#include "model/document/line_list.h"

namespace {

// A copy of line holding nodes [from, to) of it; the layout fields stay, the x positions go with
// the nodes they measured.
TLLine* CopySpan(const TLLine* line, int from, int to) {
    TLLine* copy = new TLLine(*line);
    TLCharNodeArray* nodes = copy->EnsureNodes();
    nodes->SetSize(0, -1);
    nodes->CopyNodes(line->m_pNodes, from, to, TRUE);
    copy->m_XPos.RemoveAll();
    copy->SetFlag(LF_XPOSVALID, 0);
    return copy;
}

// A line of a column selection ends with a line feed of the attribute of its last copied node (the
// line's first node when nothing of it was copied).
void EndWithLineFeed(TLLine* copy, const TLLine* source) {
    TLCharNodeArray* nodes = copy->EnsureNodes();
    if (IsLineFeedNode(copy->GetLastNode())) return;
    const TLCharNode* from = nodes->GetSize() ? copy->GetLastNode() : source->GetFirstNode();
    nodes->Add(TLCharNode{NODE_CHAR, 0, WORD(from ? from->attr : 0), CODE_LINEEND});
}

}  // namespace

void TLCaret::CopySelectedLines(TLLineList* dest) {
    if (!dest || m_nState != CARET_SELECTION || !m_pLine || !m_pAnchorLine) return;
    TLLine* first = m_pAnchorLine;
    WORD firstIndex = m_nAnchorIndex;
    TLLine* last = m_pLine;
    WORD lastIndex = m_nIndex;
    TE::OrderLinePositions(first, firstIndex, last, lastIndex);
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        const int count = line->GetCharCount();
        int from = 0, to = count;
        if (m_bColumnSel) {
            WORD a = 0, b = 0;
            GetLineSelSpan(line, &a, &b);
            from = a;
            to = b;
        } else {
            if (line == first) from = firstIndex;
            if (line == last) to = lastIndex;
        }
        if (to > count) to = count;
        if (from > to) from = to;
        // A stream selection's end that touches a line only at its edge copies nothing of it.
        if (m_bColumnSel || from < to) {
            TLLine* copy = CopySpan(line, from, to);
            if (m_bColumnSel) EndWithLineFeed(copy, line);
            copy->SetFlag(LF_PARAPOS, IsLineFeedNode(copy->GetLastNode()) ? 2 : 0);
            dest->AddTail(copy);
        }
        if (line == last) break;
    }
}
