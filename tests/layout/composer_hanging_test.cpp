// The nodes that may stand past the line end, and the bounds of fields.
#include <gtest/gtest.h>

#include <vector>

#include "layout/line_break.h"
#include "model/document/char_node_array.h"

namespace {

TLCharNode Char(WORD code, BYTE flags = 0) {
    return TLCharNode{NODE_CHAR, flags, 0, code};
}

void ComposerHangingFill(TLCharNodeArray& nodes, const std::vector<TLCharNode>& list) {
    for (const TLCharNode& n : list) nodes.Add(n);
}

TEST(ComposerHangingTest, HangingRuns) {
    const TLCharNode space = Char(' '), lineEnd = Char('\n'), letter = Char('a');
    const TLCharNode bullet = Char('1', NODE_BULLET_CHAR);
    const TLCharNode markStart{NODE_MARKER, 1, 0, 5}, markEnd{NODE_MARKER, 2, 0, 5};
    const TLCharNode fieldEnd{NODE_FIELD, 2, 0, 7};
    struct Case {
        std::vector<TLCharNode> nodes;
        int strict;
        int expected;
    } cases[] = {
        {{space, space, letter}, 1, 2},
        {{space, lineEnd, space}, 1, 2},  // the paragraph mark ends the run
        {{fieldEnd, markEnd, space, letter}, 1, 3},
        {{markStart, markEnd, letter}, 1, 2},  // a start mark hangs only before another mark
        {{markStart, letter}, 1, 0},
        {{bullet, space, letter}, 1, 2},
        {{bullet, space, letter}, 0, 0},
        {{letter, space}, 1, 0},
    };
    for (const Case& c : cases) {
        TLCharNodeArray nodes;
        ComposerHangingFill(nodes, c.nodes);
        EXPECT_EQ(TE::CountHangingNodes(&nodes, 0, c.strict), c.expected) << "case " << (&c - cases);
    }
}

TEST(ComposerHangingTest, FieldBounds) {
    const TLCharNode start{NODE_FIELD, 1, 0, 7}, end{NODE_FIELD, 2, 0, 7},
        text{NODE_FIELD, FIELD_TEXT, 0, 'x'};
    TLCharNodeArray nodes;
    ComposerHangingFill(nodes, {Char('a'), start, text, text, end, Char('b')});
    EXPECT_EQ(TE::FindFieldStart(&nodes, 3), 1);
    EXPECT_EQ(TE::FindFieldStart(&nodes, 1), 1);
    EXPECT_EQ(TE::FindFieldStart(&nodes, 0), 0);  // none: the line start
    EXPECT_EQ(TE::FindFieldEnd(&nodes, 2), 5);
    EXPECT_EQ(TE::FindFieldEnd(&nodes, 5), 6);  // none: the node count
}

}  // namespace
