/*
 * Works out where a line of text may end. The node tests recognise fields, bookmarks, notes and
 * plain characters; CountNodesThatFit uses them while it adds up the widths of the next line's
 * nodes against the room left. The break rules and word protection take the index of the node that
 * would begin the next line and return it unchanged or a smaller one, so a correction can shorten
 * a line but not lengthen it. They read the typesetter's nodes and attributes without changing
 * them.
 */
#include "layout/line_break.h"

#include <algorithm>

#include "layout/field_text.h"
#include "layout/text_metrics.h"
#include "layout/typeset_state.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/format/para_att.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/app_env.h"
#include "model/settings/text_convert.h"

namespace {

const BYTE kFieldStartFlag = 0x01;
const BYTE kFieldEndFlag = 0x02;
const BYTE kFieldNotField = 0x40;
const BYTE kBookmarkStart = 0x01;
const BYTE kBookmarkEnd = 0x02;

// The set ends at its first zero or after size entries, so code 0 is not found in it.
bool LineBreakInSet(const WORD* set, int size, WORD code) {
    for (int i = 0; i < size && set[i]; ++i) {
        if (set[i] == code) return true;
    }
    return false;
}

bool IsBookmarkMark(const TLCharNode& node) {
    return node.kind == NODE_MARKER && node.flags;
}

// Nodes that CountNodesThatFit measures as objects with MeasureNode, not as characters.
bool IsAnchorOrNote(const TLCharNode& node) {
    return node.IsFrameAnchor() || (node.kind == NODE_NOTE && node.flags);
}

}  // namespace

namespace TE {

bool IsFieldNode(const TLCharNode* node) {
    return node->kind == NODE_FIELD && node->flags && !(node->flags & kFieldNotField);
}

bool IsFieldStart(const TLCharNode* node) {
    return node->kind == NODE_FIELD && (node->flags & kFieldStartFlag) && !(node->flags & kFieldNotField);
}

bool IsFieldEnd(const TLCharNode* node) {
    return node->kind == NODE_FIELD && (node->flags & kFieldEndFlag);
}

bool IsTextCode(const TLCharNode* node, WORD code) {
    return IsTextCharNode(node) && node->GetCode() == code;
}

// From a run of space, space, line feed, "A" the result is 3: the line feed is counted and ends
// the run. A bookmark start hangs just when another bookmark mark follows it directly; otherwise
// it stays with the text it opens.
int CountHangingNodes(const TLCharNodeArray* nodes, int from, int bStrict) {
    if (!nodes || from < 0) return 0;
    const int count = int(nodes->GetSize());
    int n = 0;
    for (int k = from; k < count; ++k) {
        const TLCharNode& node = nodes->GetAt(k);
        if (IsTextCode(&node, CODE_LINEEND)) return n + 1;
        const bool hangs = IsTextCode(&node, CODE_SPACE) || IsFieldEnd(&node) ||
                           (node.kind == NODE_MARKER && (node.flags & kBookmarkEnd)) ||
                           (node.kind == NODE_MARKER && (node.flags & kBookmarkStart) && k + 1 < count &&
                            IsBookmarkMark(nodes->GetAt(k + 1))) ||
                           (bStrict && node.kind == NODE_CHAR && (node.flags & NODE_BULLET_CHAR));
        if (!hangs) break;
        ++n;
    }
    return n;
}

// An index past the end is pulled back to the last node. A result of 0 may mean a start at node 0
// or none at all, so a caller that cares must test node 0 itself.
int FindFieldStart(const TLCharNodeArray* nodes, int index) {
    if (!nodes) return 0;
    for (int k = std::min<int>(index, int(nodes->GetSize()) - 1); k >= 0; --k) {
        if (IsFieldStart(&nodes->GetAt(k))) return k;
    }
    return 0;
}

// The result is an exclusive bound: with the end control at node 7 it is 8.
int FindFieldEnd(const TLCharNodeArray* nodes, int index) {
    if (!nodes) return 0;
    const int count = int(nodes->GetSize());
    for (int k = std::max(index, 0); k < count; ++k) {
        if (IsFieldEnd(&nodes->GetAt(k))) return k + 1;
    }
    return count;
}

}  // namespace TE

int TETypesetter::CanHangPunctuation(int index) {
    if (!m_pNodes || index < 0 || index >= m_pNodes->GetSize()) return 0;
    const TLCharNode& node = m_pNodes->GetAt(index);
    if (!IsTextCharNode(&node) ||
        !LineBreakInSet(g_AppEnv.m_wHangingMarks, ENV_HANGING_COUNT, node.GetCode()))
        return 0;
    // Only one mark hangs: the second of ".." goes down.
    if (index > 0 && TE::IsTextCode(&m_pNodes->GetAt(index - 1), node.GetCode())) return 0;
    return 1;
}

// index is the node that would begin the next line. With "ab)" and index 2, the closing bracket
// may not begin a line, so b moves to 1 and the "b" goes down with it. The no-end test then looks
// at the node in front of the new break, which is why it comes second.
int TETypesetter::ApplyLineBreakRules(int index) {
    // At node 0 there is no node in front to take down.
    if (!m_pNodes || index <= 0 || index >= m_pNodes->GetSize()) return index;
    auto isIn = [this](int k, const WORD* set) {
        const TLCharNode& node = m_pNodes->GetAt(k);
        return IsTextCharNode(&node) && LineBreakInSet(set, ENV_BREAK_SET_COUNT, node.GetCode());
    };
    if (!IsTextCharNode(&m_pNodes->GetAt(index))) return index;
    int b = index;
    // A run of no-begin marks takes the character in front of it down with it.
    while (isIn(b, g_AppEnv.m_wLineStartSet)) {
        // Marks reaching back to node 0 would leave nothing on the line, so the break stays where
        // it was proposed.
        if (--b <= 0) return index;
    }
    // A no-end mark goes down with what follows it.
    while (isIn(b - 1, g_AppEnv.m_wLineEndSet)) {
        if (--b <= 0) return index;
    }
    return b;
}

// Moves a break inside a protected word back to the word's first node. In "to the" with index 4
// the walk passes the "t" at 3, stops at the space at 2 and returns 3.
int TETypesetter::ApplyWordProtection(int index) {
    if (!m_pNodes || !m_pParaAtt || index < 0 || index >= m_pNodes->GetSize()) return index;
    const TLCharNode& at = m_pNodes->GetAt(index);
    if (!TLCharNodeArray::IsPlainNode(&at)) return index;
    // Codes from 256 up count as wide. Wide and narrow characters have separate protection flags,
    // and a change between them ends the word.
    const bool wide = at.GetCode() >= 256;
    const BYTE protect = m_pParaAtt->m_byParaFlags & (wide ? PA_HANPROTECT : PA_ENGPROTECT);
    if (!protect) return index;
    auto inWord = [this, wide](int k) {
        const TLCharNode& node = m_pNodes->GetAt(k);
        if (!TLCharNodeArray::IsPlainNode(&node)) return false;
        const WORD code = node.GetCode();
        if ((code >= 256) != wide) return false;
        if (!IsWordBreakChar(code, TRUE)) return true;
        // A space marked as part of the word does not break it.
        return code == CODE_SPACE && m_pTextAtts &&
               (m_pTextAtts->GetAtOrDefault(node.attr).m_wStyle & TS_WORDSPACE);
    };
    if (!inWord(index)) return index;
    for (int k = index - 1; k >= 0; --k) {
        if (!inWord(k)) return k + 1;
    }
    // A word longer than the line breaks where it overflows.
    return index;
}

// Returns how many nodes from index from on may move up into room. Mode 0 takes what fits, mode 1
// runs through the first break character, mode 2 goes back to the last break once the room is
// passed, and mode 4 runs on to the first break past the room. Spaces and marks that may hang are
// added after a break where the mode allows it.
int TETypesetter::CountNodesThatFit(TLLine* next, int room, int from, int mode) {
    if (!next || !next->m_pNodes || room <= 0 || from < 0 || from >= next->GetCharCount()) return 0;
    const TLCharNodeArray* nodes = next->m_pNodes;
    const int total = int(nodes->GetSize());
    TLPage* page = next->GetPage();
    const bool vertical = m_bVertical != 0;
    int count = 0, sum = 0, lastBreak = 0;
    bool sawBreak = false;
    auto charSpace = [this](const TLCharNode& node) {
        return m_pTextAtts ? int(m_pTextAtts->GetAtOrDefault(node.attr).m_nCharSpace) : 0;
    };
    TE::CharMeasurer chars(m_pDoc);
    for (int k = from; k < total; ++k) {
        const TLCharNode& node = nodes->GetAt(k);
        ++count;
        int width = 0, spacing = 0;
        bool isBreak = false;
        if (IsAnchorOrNote(node)) {
            width = TE::MeasureNode(m_pDoc, page, &node, vertical);
            chars.Forget();
            spacing = charSpace(node);
        } else if (TE::IsFieldNode(&node)) {
            // A field goes up whole or not at all.
            const int end = TE::FindFieldEnd(nodes, k);
            int fieldWidth = 0;
            for (int j = k; j < end; ++j) {
                const TLCharNode& part = nodes->GetAt(j);
                const int w = TE::MeasureNode(m_pDoc, page, &part, vertical);
                // Parts without width, such as controls, bring no character spacing with them.
                fieldWidth += w + (w > 0 ? charSpace(part) : 0);
            }
            chars.Forget();
            // count already includes the field's first node, so one is taken off to leave the
            // whole field behind.
            if (sum + fieldWidth > room) return count - 1;
            sum += fieldWidth;
            // With k at 4 and end at 9 the field has five nodes: one is counted already and four
            // are added here. k goes to 8, and the loop's step takes it to 9.
            count += end - k - 1;
            k = end - 1;
            continue;
        } else if (TLCharNodeArray::IsPlainNode(&node)) {
            static const TLTextAtt s_noAtt{};
            const TLTextAtt& att = m_pTextAtts ? m_pTextAtts->GetAtOrDefault(node.attr) : s_noAtt;
            const WORD code = node.GetCode();
            if (node.kind == NODE_CHAR && (node.flags & (NODE_FIELD_PAGE | NODE_FIELD_DATE))) {
                width = TE::FormatFieldText(m_pDoc, page, &att, &node);
                chars.Forget();
            } else {
                width = chars.Measure(&att, code, &node);
            }
            spacing = att.m_nCharSpace;
            if (IsWordBreakChar(code, FALSE)) {
                isBreak = true;
                sawBreak = true;
                // Set before the width is added, so in mode 2 a break character that itself
                // overflows still belongs to the line.
                lastBreak = count;
                // A line feed ends the count in every mode, before any width is compared with the
                // room.
                if (code == CODE_LINEEND) return count;
                if (code == CODE_TAB) {
                    if (mode == 1) return count;
                    spacing = 0;
                } else if (code == CODE_SPACE) {
                    if (mode == 1) return count + TE::CountHangingNodes(nodes, from + count, 0);
                    spacing = att.m_nWordSpace;
                } else if (mode == 1) {
                    return count;
                }
            }
        }
        sum += width;
        if (mode == 4 && isBreak && sum > room) return count + TE::CountHangingNodes(nodes, from + count, 0);
        if (mode == 2 && sum > room) return lastBreak + TE::CountHangingNodes(nodes, from + lastBreak, 0);
        if (mode == 0) {
            if (sum == room) return count;
            if (sum > room) return count - 1;
        }
        // Spacing is added after the tests, so the space behind the last character cannot push it
        // out. Three characters of 100 with spacing 10 come to 320, not 330, and fit a room of
        // 320.
        sum += spacing;
    }
    // The nodes ran out before the room did. Mode 2 still ends at its last break: "ab cd" gives 3.
    return (mode == 2 && sawBreak) ? lastBreak : count;
}
