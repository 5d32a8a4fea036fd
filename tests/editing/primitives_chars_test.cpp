// Inserting single nodes: a run typed at one place is one undo entry, a node inserted without undo
// clears the history.
#include <gtest/gtest.h>

#include "common/edit_doc.h"
#include "undo/text_range_undo.h"

TEST(InsertChars, TypingRunsAndUnrecordedNodes) {
    EditDoc d;
    TLLine* line = d.Body({"xy\n"})->GetFirstLine();
    d.Undo()->Reset();
    auto insert = [&](int index, char c, BOOL undo) {
        const TLCharNode node{NODE_CHAR, 0, 0, DWORD(BYTE(c))};
        return TLTalOp::InsertChars(&d.doc, line, WORD(index), &node, undo);
    };
    for (int i = 0; i < 3; ++i) ASSERT_EQ(insert(1 + i, "abc"[i], TRUE), 1);
    EXPECT_EQ(d.Text(), "xabcy\n");
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.TopCode(), UNDO_TYPING);
    EXPECT_EQ(static_cast<const TLUndoTextRange*>(d.Undo()->GetUndoTop()->record)->m_nCount, 3);
    // Elsewhere (the caret moved) a new entry starts.
    ASSERT_EQ(insert(0, 'w', TRUE), 1);
    EXPECT_EQ(d.Undo()->GetUndoCount(), 2);
    // A character that came as WM_CHAR is not recorded, and nothing recorded before survives it.
    ASSERT_EQ(insert(0, 'v', FALSE), 1);
    EXPECT_EQ(d.Text(), "vwxabcy\n");
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
    EXPECT_TRUE(d.doc.IsModified());
    const TLCharNode node{NODE_CHAR, 0, 0, 'z'};
    EXPECT_EQ(TLTalOp::InsertChars(&d.doc, nullptr, 0, &node, TRUE), 0);
    EXPECT_EQ(TLTalOp::InsertChars(nullptr, line, 0, &node, TRUE), 0);
}
