// Paragraph alignment of a composed line: right, centred, justified and distributed, segment by
// segment between the frames that text flows around.
#include <algorithm>

#include "layout/typeset_state.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/line.h"
#include "model/format/para_att.h"

namespace {

// The node's kind is tested before its code, so a node that is not text never matches, even where
// its code has the same value.
bool IsTextCode(const TLLine* line, int i, WORD code) {
    const TLCharNode* node = line->GetNodeAt(i);
    return node && IsTextCharNode(node) && node->GetCode() == code;
}

}  // namespace

// Shifts the node positions in m_XPos that the composer has already set. The line is cut into
// runs, one for each filled segment, and AlignSegment places each run; this method then keeps the
// entry behind the last node in step.
void TETypesetter::AlignLine() {
    if (!m_pLine || !m_pParaAtt) return;
    const int align = m_pParaAtt->m_byParaFlags & PA_ALIGNMASK;
    const int count = m_pLine->GetCharCount();
    if (m_nWidth <= 0 || align == PA_LEFT || count == 0) return;
    // Positions need one entry more than there are nodes: m_XPos[count] holds the end of the line.
    if (m_XPos.GetSize() < count + 1 || m_Advances.GetSize() < count) return;

    if (m_bBoxGrown) {
        RECT rc;
        GetLineRectInFrame(&rc);
        // Forced: with no free segment the full one is stored.
        if (!FindLineSegments(&rc, 1)) m_nSegmentCount = 1;
    }
    const int segments = std::min(m_nSegmentCount, int(TE_SEGMENT_SLOTS));
    // The segments the composer filled, from the first one with a width.
    auto nextSegment = [this, segments](int k) {
        for (; k < segments; ++k)
            if (m_SegWidth[k] != 0) return k;
        return -1;
    };
    int seg = nextSegment(0);
    if (seg < 0) return;
    // Segment starts are in the frame's coordinates while m_XPos counts from the frame's edge, so
    // the edge is subtracted. In vertical text the line runs down from the top.
    const int origin = m_bVertical ? m_rcFrame.top : m_rcFrame.left;

    if (segments == 1 || seg == segments - 1) {
        // Set before each call, because AlignSegment reads it to tell whether this is the last
        // segment.
        m_nSegmentIndex = seg;
        AlignSegment(0, count, m_SegStart[seg] - origin, m_SegWidth[seg]);
        m_XPos[count] = m_XPos[count - 1] + m_Advances[count - 1];
        return;
    }

    int i = 0;
    for (; seg >= 0; seg = nextSegment(seg + 1)) {
        const int start = m_SegStart[seg] - origin;
        const int width = m_SegWidth[seg];
        m_nSegmentIndex = seg;
        // A node belongs to the segment whose right edge lies beyond the node's start. With
        // segments at 0 to 3000 and 5000 to 8000, a node at 2900 goes to the first and one at 5000
        // to the second.
        const int runStart = i;
        while (i < count && int(m_XPos[i]) < start + width) ++i;
        if (i >= count) {
            AlignSegment(runStart, count, start, width);
            m_XPos[count] = m_XPos[count - 1] + m_Advances[count - 1];
            return;
        }
        if (i > runStart) AlignSegment(runStart, i, start, width);
        // Nodes starting beyond the last segment have none to go to, so they are gathered at the
        // end of the last placed node.
        if (seg == segments - 1 && i > 0) {
            const DWORD end = m_XPos[i - 1] + m_Advances[i - 1];
            for (int j = i; j <= count; ++j) m_XPos[j] = end;
        }
    }
}

void TETypesetter::AlignSegment(int from, int to, int segStart, int segWidth) {
    if (!m_pLine || !m_pParaAtt || from < 0 || to <= from) return;
    const int count = m_pLine->GetCharCount();
    if (to > count || m_XPos.GetSize() < count + 1 || m_Advances.GetSize() < count) return;
    const int align = m_pParaAtt->m_byParaFlags & PA_ALIGNMASK;

    // White space at the end takes no part: spaces, and for justification the line feed too.
    int trailing = 0;
    // The loop stops before the first node, so at least one node counts as content even in a run
    // of spaces alone, and last is never below from.
    for (int i = to - 1; i > from; --i) {
        const bool space = IsTextCode(m_pLine, i, CODE_SPACE);
        const bool lineFeed = align >= PA_JUSTIFY && IsTextCode(m_pLine, i, CODE_LINEEND);
        if (!space && !lineFeed) break;
        ++trailing;
    }
    const int last = to - trailing - 1;
    const int used = int(m_XPos[last]) + int(m_Advances[last]) - int(m_XPos[from]);
    // Negative when the content is wider than the segment; the cases below then return without
    // moving anything.
    int slack = segWidth - used;

    auto x = [this](int i) -> int { return int(m_XPos[i]); };
    auto shift = [this](int i, int by) { m_XPos[i] = DWORD(int(m_XPos[i]) + by); };

    switch (align) {
        case PA_RIGHT:
            if (slack < 1 || to <= trailing) return;
            for (int i = from; i < to; ++i) shift(i, slack);
            break;
        case PA_CENTER: {
            const int s = slack >> 1;
            if (s < 1) return;
            for (int i = from; i < to; ++i) shift(i, s);
            break;
        }
        case PA_DISTRIBUTE: {
            // Space is shared among the gaps between content nodes. A slack of 10 over 4 gaps
            // gives q 2 and r 2, so the nodes shift by 3, 6, 8 and 10, and the last one reaches
            // the edge.
            const int gaps = last - from;
            if (slack < 1 || gaps <= 0) return;
            const int q = slack / gaps;
            int r = slack % gaps;
            int c = 0;
            for (int i = from + 1; i < to; ++i) {
                c += q;
                if (r > 0) {
                    ++c;
                    --r;
                }
                shift(i, c);
            }
            break;
        }
        case PA_JUSTIFY:
        case PA_DISTRIBUTEALL: {
            if (to - from == 1 || to - trailing - from == 1) return;
            const int nSpaces = int(m_SpaceIndices.GetSize());
            if (nSpaces == 0 || nSpaces == count) return;
            const bool lastSegment = m_nSegmentIndex >= std::min(m_nSegmentCount, int(TE_SEGMENT_SLOTS)) - 1;
            // Under PA_JUSTIFY a line with this bit keeps its natural spacing in its last segment,
            // while its earlier segments are still widened. PA_DISTRIBUTEALL makes no such
            // exception.
            if (align == PA_JUSTIFY && (m_pLine->GetFlag(LF_PARAPOS) & 2) && lastSegment) return;
            int first = 0;
            while (first < nSpaces && m_SpaceIndices[first] < from) ++first;
            int n = 0;
            while (first + n < nSpaces && m_SpaceIndices[first + n] < last) ++n;
            // Only spaces before the last content node can widen the run. Nothing is done without
            // such a space, or with a single node besides the spaces.
            if (n == 0 || (last - from + 1) - n == 1 || slack < 1) return;
            // The remainder goes to the first spaces, one unit each: a slack of 10 over 3 spaces
            // gives 4, 3 and 3.
            const int q = slack / n;
            int r = slack % n;
            auto share = [&]() {
                int s = q;
                if (r > 0) {
                    ++s;
                    --r;
                }
                return s;
            };
            int c = 0;
            int k = first;
            // The loop below starts one node later, so the share of a space that opens the run has
            // to be taken here.
            if (m_SpaceIndices[k] == from) {
                c = share();
                ++k;
            }
            for (int i = from + 1; i < to; ++i) {
                // The shift comes before the share is added: a space moves by the shares of
                // earlier spaces, and its own widens the gap behind it.
                shift(i, c);
                if (k < first + n && m_SpaceIndices[k] == i) {
                    c += share();
                    ++k;
                }
            }
            break;
        }
        default:
            return;
    }

    // A node pushed to the segment end is pinned to the end of the node before it, and so is every
    // node after it.
    const int end = segStart + segWidth;
    bool pinned = false;
    DWORD pin = 0;
    for (int i = from + 1; i < to; ++i) {
        if (!pinned && x(i) >= end) {
            pinned = true;
            // Taken once, from a neighbour that still has its aligned place; the nodes after it
            // share this value and so add no width to the line.
            pin = m_XPos[i - 1] + m_Advances[i - 1];
        }
        if (pinned) m_XPos[i] = pin;
    }
}
