// Measuring the nodes of the line: advance, spacing and height of each, and the line's heights.
#include <algorithm>

#include "layout/field_text.h"
#include "layout/frame_flow.h"
#include "layout/grid_cells.h"
#include "layout/text_metrics.h"
#include "layout/typeset_state.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"

// The arrays hold one entry more than there are nodes, because MeasureNodes accepts from equal to
// count and then reads m_XPos[count]. When the line shrinks, m_nMeasuredEnd is pulled back so that
// it never points past the arrays.
void TETypesetter::SizeMeasures(int count) {
    for (CDWordArray* a : {&m_Advances, &m_Spacings, &m_Heights, &m_XPos}) a->SetSize(count + 1);
    // Entries past the old size come back as 0.
    m_nMeasuredEnd = std::min(m_nMeasuredEnd, count + 1);
}

// Zeroes the measures from `from` up to count, but only as far as m_nMeasuredEnd. With from 5,
// count 10 and m_nMeasuredEnd 8, entries 5 to 7 are cleared and the mark drops to 5. With the mark
// at 11 it stays there, since entry 10 is not cleared here.
void TETypesetter::ClearMeasures(int from, int count) {
    const int end = std::min(count, m_nMeasuredEnd);
    for (int k = from; k < end; ++k) m_Advances[k] = m_Spacings[k] = m_Heights[k] = 0;
    if (m_nMeasuredEnd <= count) m_nMeasuredEnd = std::min(m_nMeasuredEnd, from);
}

// Measures from node `from` on, until the nodes run out, the line is overfull or a line feed ends
// it. A start past 0 resumes an earlier pass: m_XPos[from] and the line's height members must
// still hold what that pass left. Returns 0 when there is nothing to work on or an anchored frame
// is not found, and 1 otherwise.
int TETypesetter::MeasureNodes(int from) {
    if (!m_pNodes || !m_pTextAtts || !m_pDoc || from < 0) return 0;
    if (m_bGridMode) return TE::MeasureGridLine(this, WORD(from));
    int count = int(m_pNodes->GetSize());
    SizeMeasures(count);
    // A start equal to count is let through: the loop does not run, but the line's heights below
    // are still brought up to date.
    if (from > count) return 0;
    bool leadingSpaces = false;
    int x = 0;
    if (from == 0) {
        // Only a start at node 0 resets the extremes. A resumed pass keeps them, as they include
        // nodes that are not visited again.
        m_bTableLine = 0;
        m_nSmallestHeight = 0;
        m_nTallestText = 0;
        m_nTallestObject = 0;
        TLLine* prev = m_pLine->PrevInFlow();
        leadingSpaces = prev && !prev->IsParaEnd();
    } else {
        // m_XPos counts from m_nStartX, while x is compared with m_nWidth and so has to start at
        // 0.
        x = int(m_XPos[from]) - m_nStartX;
    }
    const bool vertical = m_bVertical != 0;
    int attIndex = -1;
    const TLTextAtt* att = nullptr;
    TE::CharMeasurer chars(m_pDoc);
    int pairFirst = -1;  // vertical text: the open half of a pair of narrow letters
    // Nothing in the loop resizes the arrays but the split at a line feed, which ends it.
    const TLCharNode* nodes = m_pNodes->GetData();
    DWORD* advances = m_Advances.GetData();
    DWORD* spacings = m_Spacings.GetData();
    DWORD* heights = m_Heights.GetData();
    for (int i = from; i < count; ++i) {
        const TLCharNode& node = nodes[i];
        // Attributes are fetched again only when the index changes, so att stays valid across a
        // run of nodes that share one.
        if (node.attr != attIndex) {
            attIndex = node.attr;
            att = &m_pTextAtts->GetAtOrDefault(attIndex);
        }
        int advance = 0, spacing = 0, height = 0;
        if (node.IsFrameAnchor()) {
            TLFrame* frame = m_pDoc->FindAnchoredFrame(node.value);
            // Leaves at once: the nodes before the anchor keep their new measures, but m_nAscent
            // and m_nExtraHeight are not updated.
            if (!frame) return 0;
            height = frame->GetHeight(TRUE);
            advance = frame->GetWidth(TRUE);
            // In vertical text the advance runs down the column, so the frame's height becomes its
            // advance and its width counts as height.
            if (vertical) std::swap(height, advance);
            chars.Forget();
            spacing = att->m_nCharSpace;
            // Inline objects are tracked apart from the text, so a tall one adds to m_nExtraHeight
            // at the end instead of raising m_nAscent.
            if (frame->IsInlinePlaced())
                m_nTallestObject = std::max(m_nTallestObject, height);
            else
                m_nTallestText = std::max(m_nTallestText, height);
            if (frame->m_nKind == FRAME_TABLE) m_bTableLine = 1;
            leadingSpaces = false;
            pairFirst = -1;
        } else if (node.kind == NODE_NOTE && node.flags) {
            advance = TE::MeasureNode(m_pDoc, m_pPage, &node, vertical);
            chars.Forget();
            height = att->m_wLatSize;
            // An upright note mark lies across the column: its measured width becomes the height,
            // but not less than m_wLatSize. With m_wLatSize 20 it advances 11 when raised and 20
            // otherwise.
            if (vertical && !att->IsRotatedInVertical()) {
                height = std::max<int>(advance, att->m_wLatSize);
                advance = TE::IsNoteRefRaised(m_pDoc, &node) ? att->m_wLatSize / 2 + 1 : att->m_wLatSize;
            }
            spacing = att->m_nCharSpace;
            m_nTallestText = std::max(m_nTallestText, height);
            leadingSpaces = false;
            pairFirst = -1;
        } else if (!TLCharNodeArray::IsPlainNode(&node)) {
            // Bookmark marks and controls take no room.
        } else {
            const WORD code = node.GetCode();
            const int smallSize = std::min<int>(att->m_wHanSize, att->m_wLatSize);
            // Blanks take the smallest height met so far, so a space in a large size does not make
            // the line taller. Before any height is known, the smaller of the node's own two sizes
            // serves.
            const int smallest = m_nSmallestHeight ? m_nSmallestHeight : smallSize;
            if (code == CODE_TAB || code == CODE_SPACE) {
                height = smallest;
            } else if (code == CODE_LINEEND) {
                const bool afterBullet =
                    i > 0 && nodes[i - 1].kind == NODE_CHAR && (nodes[i - 1].flags & NODE_BULLET_CHAR);
                height = afterBullet ? smallSize : smallest;
            } else {
                height = code < 256 ? att->m_wLatSize : att->m_wHanSize;
            }
            int measured;
            if (node.kind == NODE_CHAR && (node.flags & (NODE_FIELD_PAGE | NODE_FIELD_DATE))) {
                measured = TE::FormatFieldText(m_pDoc, m_pPage, att, &node);
                chars.Forget();
            } else {
                measured = chars.Measure(att, code, &node);
            }
            advance = measured;
            bool pairing = false;
            if (!vertical && att->TakesNoAdvance()) advance = 0;
            if (vertical) {
                if (code == CODE_SPACE) {
                    // A vertical space is square: m_wHanSize 20 gives 10, or 5 with
                    // TS_NARROWSPACE. This replaces the smallest height chosen above.
                    advance = height = att->m_wHanSize / ((att->m_wStyle & TS_NARROWSPACE) ? 4 : 2);
                } else if (code == CODE_TAB || code == CODE_LINEEND) {
                    // At node 0 the height is kept, so that a line starting with a tab or line end
                    // still has one.
                    if (i > 0) height = 0;
                } else if (!att->IsRotatedInVertical()) {
                    if (code == '.' || code == ',') {
                        // The mark is measured again in its mapped form, because the width taken
                        // above belongs to the ASCII character and would give the wrong height
                        // here.
                        const WORD full = MapAsciiPunctuation(code, m_pNodes->GetPrevCode(i));
                        measured = chars.Measure(att, full, &node);
                    }
                    // Must come before the branches below, which turn this height into the
                    // advance.
                    if (att->m_wStyle & TS_SCRIPT) height /= 2;
                    const bool pairs = att->IsPairedInVertical() && IsHalfWidthAlnum(code, att->m_byDaySec);
                    pairing = pairs;
                    // Take two digits of height 20, widths 9 and 10, spacing 2. The first is laid
                    // as a full cell and x grows by 22. The second takes those 22 back, zeroes the
                    // first one's advance and spacing, and gets advance 20 and height 9 + 10 = 19.
                    // Clearing pairFirst makes a third digit open a new cell.
                    if (pairs && pairFirst >= 0) {
                        // Two narrow letters share one upright cell.
                        x -= int(advances[pairFirst]) + int(spacings[pairFirst]);
                        advance = height;
                        const int firstWidth = int(heights[pairFirst]);
                        advances[pairFirst] = 0;
                        spacings[pairFirst] = 0;
                        height = firstWidth + measured;
                        pairFirst = -1;
                    } else if (pairs) {
                        advance = height;
                        height = measured;
                        pairFirst = i;
                    } else if (att->TakesNoAdvance()) {
                        height = measured;
                        advance = 0;
                    } else {
                        // Upright characters follow each other by their size, and their width is
                        // what they take up across the column.
                        advance = height;
                        height = measured;
                    }
                } else if (att->TakesNoAdvance()) {
                    advance = 0;
                } else if (GetCharBreakClass(code, att->m_byDaySec) == 0) {
                    // Characters of break class 0 are laid upright even when the attribute asks
                    // for rotation.
                    advance = height;
                    height = measured;
                } else {
                    advance = measured;  // lies rotated
                }
            }
            // Anything measured in this branch that is not half of a pair closes the open one.
            // Bookmark marks and controls do not come through here, so two letters can still pair
            // across them.
            if (!pairing) pairFirst = -1;
            if (code == CODE_TAB || code == CODE_LINEEND) {
                spacing = 0;
                leadingSpaces = false;
            } else if (code == CODE_SPACE) {
                spacing = att->m_nWordSpace;
                // Spaces that carry a wrapped line over take no room at its start.
                if (leadingSpaces) spacing = advance = 0;
            } else {
                spacing = att->m_nCharSpace;
                leadingSpaces = false;
            }
            m_nTallestText = std::max(m_nTallestText, height);
        }
        advances[i] = DWORD(advance);
        spacings[i] = DWORD(spacing);
        heights[i] = DWORD(height);
        NoteMeasured(i);
        // Zero heights are left out, or one mark without room would become the height of the
        // blanks after it.
        if (height > 0 && (m_nSmallestHeight == 0 || height < m_nSmallestHeight)) m_nSmallestHeight = height;
        x += spacing + advance;
        // A node that ends exactly at m_nWidth still fits. The one that overruns keeps its
        // measures; those after it are cleared.
        if (x > m_nWidth) {
            // The rest cannot be on this line; it is measured again where it goes.
            ClearMeasures(i + 1, count);
            break;
        }
        // A line feed with nodes behind it sends them to another line. The split changes the node
        // count and may move the arrays, so the count is read again and the loop must end before
        // nodes or advances is used once more.
        if (TLCharNodeArray::IsPlainNode(&node) && node.GetCode() == CODE_LINEEND && i + 1 < count) {
            TE::SplitLine(m_pLine, i + 1, nullptr, m_pCaret);
            count = int(m_pNodes->GetSize());
            SizeMeasures(count);
            break;
        }
    }
    if (count == 1) {
        NoteMeasured(0);
        const TLCharNode& only = m_pNodes->GetAt(0);
        // A lone line end would otherwise have no width at all, and the next step likewise gives
        // it a height of at least 1.
        if (TLCharNodeArray::IsPlainNode(&only) && only.GetCode() == CODE_LINEEND && m_Advances[0] == 0)
            m_Advances[0] = 1;
        if (m_Heights[0] == 0) m_nSmallestHeight = m_nTallestText = int(m_Heights[0] = 1);
    }
    m_nSmallestHeight = std::max(m_nSmallestHeight, 1);
    if (m_nTallestText == 0) m_nTallestText = m_nSmallestHeight;
    m_nAscent = m_nTallestText;
    // Text of 20 with an inline object of 50 gives ascent 20 and extra height 30; an object of 15
    // adds nothing.
    m_nExtraHeight = std::max(0, m_nTallestObject - m_nTallestText);
    return 1;
}
