#include <gtest/gtest.h>

#include <vector>

#include "common/text_doc.h"
#include "model/context/tal_op.h"
#include "undo/att_undo.h"
#include "undo/undo_drivers.h"

namespace {

// One page of body text; the context is the document's own.
struct AttDoc : TextDoc {
    explicit AttDoc(std::initializer_list<const char*> texts) {
        page = AddPage();
        body = AddBody(page, texts);
        op = doc.m_pTalOp.get();
        manager = doc.m_pUndoManager.get();
    }
    TLLine* Line(int n) const {
        TLLine* line = body->GetFirstLine();
        while (n-- > 0) line = line->NextInFlow();
        return line;
    }
    TLPage* page;
    TLFrame* body;
    TLTalOp* op;
    TLUndoManager* manager;
};

std::vector<WORD> Atts(const TLLine* line) {
    std::vector<WORD> out;
    for (int i = 0; i < line->GetCharCount(); ++i) out.push_back(line->GetNodeAt(i)->attr);
    return out;
}

void SetAtts(TLLine* line, const std::vector<WORD>& atts) {
    for (size_t i = 0; i < atts.size(); ++i) line->m_pNodes->ElementAt(INT_PTR(i)).attr = atts[i];
}

// The undo lays the text out again, which may break it into other lines: what the text holds is
// compared along the flow.
std::vector<WORD> FlowAtts(TLFrame* body) {
    std::vector<WORD> out;
    for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow()) {
        const std::vector<WORD> atts = Atts(line);
        out.insert(out.end(), atts.begin(), atts.end());
    }
    return out;
}

// The paragraph attribute index of every node's line.
std::vector<WORD> NodeParaAtts(TLFrame* body) {
    std::vector<WORD> out;
    for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow())
        out.insert(out.end(), size_t(line->GetCharCount()), line->m_nParaAtt);
    return out;
}

// How many nodes of the flow come before the position.
int FlowOffset(TLFrame* body, const TLLine* at, int index) {
    int n = 0;
    for (TLLine* line = body->GetFirstLine(); line && line != at; line = line->NextInFlow())
        n += line->GetCharCount();
    return n + index;
}

std::vector<WORD> ParaAtts(TLFrame* body) {
    std::vector<WORD> out;
    for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow())
        out.push_back(line->m_nParaAtt);
    return out;
}

}  // namespace

TEST(CharAttUndo, MixedWordOverALineEndComesBackAndGoesAgain) {
    AttDoc d({"xab", "cd\n"});
    TLLine *l0 = d.Line(0), *l1 = d.Line(1);
    SetAtts(l0, {4, 1, 2});
    SetAtts(l1, {1, 3, 5});
    ASSERT_TRUE(undodrv::ApplyCharAtt(d.op, l0, 1, l1, 2, 7));
    EXPECT_EQ(Atts(l0), (std::vector<WORD>{4, 7, 7}));
    EXPECT_EQ(Atts(l1), (std::vector<WORD>{7, 7, 7}));  // the line feed went with the selection

    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(FlowAtts(d.body), (std::vector<WORD>{4, 1, 2, 1, 3, 5}));
    // The range is selected again.
    TLCaret* caret = d.doc.m_pCaret.get();
    EXPECT_EQ(CARET_SELECTION, caret->m_nState);
    EXPECT_EQ(1, FlowOffset(d.body, caret->m_pAnchorLine, caret->m_nAnchorIndex));
    EXPECT_EQ(5, FlowOffset(d.body, caret->m_pLine, caret->m_nIndex));

    ASSERT_TRUE(d.manager->Redo(d.op));
    EXPECT_EQ(FlowAtts(d.body), (std::vector<WORD>{4, 7, 7, 7, 7, 7}));
    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(FlowAtts(d.body), (std::vector<WORD>{4, 1, 2, 1, 3, 5}));
}

TEST(CharAttUndo, EmptyRangeOnlyPlacesTheCaret) {
    AttDoc d({"abc\n"});
    TLLine* line = d.Line(0);
    SetAtts(line, {1, 2, 3, 4});
    ASSERT_TRUE(undodrv::ApplyCharAtt(d.op, line, 1, line, 1, 9));
    ASSERT_EQ(1, d.manager->GetUndoCount());

    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(FlowAtts(d.body), (std::vector<WORD>{1, 2, 3, 4}));
    TLCaret* caret = d.doc.m_pCaret.get();
    EXPECT_EQ(CARET_SHOWN, caret->m_nState);
    EXPECT_EQ(1, FlowOffset(d.body, caret->m_pLine, caret->m_nIndex));
    EXPECT_TRUE(d.manager->CanRedo());  // the history was kept
}

TEST(ParaAttUndo, ThreeLongParagraphsKeepThreeIndices) {
    AttDoc d({"aa", "bb\n", "cc", "dd", "ee\n", "ff\n"});
    const std::vector<WORD> before{1, 1, 2, 2, 2, 3};
    int i = 0;
    for (TLLine* line = d.body->GetFirstLine(); line; line = line->NextInFlow())
        line->m_nParaAtt = before[i++];

    // From the middle of the first paragraph to the middle of the last: all three are taken.
    ASSERT_TRUE(undodrv::ApplyParaAtt(d.op, d.Line(1), d.Line(5), 9));
    EXPECT_EQ(ParaAtts(d.body), std::vector<WORD>(6, 9));
    const auto* record = static_cast<const TLUndoParaAtt*>(d.manager->GetUndoTop()->record);
    ASSERT_EQ(3, record->m_indices.GetSize());

    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(NodeParaAtts(d.body), (std::vector<WORD>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3}));
    ASSERT_TRUE(d.manager->Redo(d.op));
    EXPECT_EQ(NodeParaAtts(d.body), std::vector<WORD>(15, 9));
}

// Text changed without a record: the kept indices no longer fit the range, and nothing is written.
TEST(AttUndo, CountMismatchFailsWithoutWriting) {
    {
        AttDoc d({"ab\n", "cd\n"});
        ASSERT_TRUE(undodrv::ApplyCharAtt(d.op, d.Line(0), 1, d.Line(1), 1, 7));
        d.Line(0)->m_pNodes->InsertAt(1, TLCharNode{NODE_CHAR, 0, 2, 'z'});
        const std::vector<WORD> first = Atts(d.Line(0)), second = Atts(d.Line(1));
        EXPECT_FALSE(d.manager->Undo(d.op));
        EXPECT_EQ(Atts(d.Line(0)), first);
        EXPECT_EQ(Atts(d.Line(1)), second);
    }
    {
        AttDoc d({"aa\n", "bbbb\n"});
        d.Line(0)->m_nParaAtt = 1;
        d.Line(1)->m_nParaAtt = 2;
        ASSERT_TRUE(undodrv::ApplyParaAtt(d.op, d.Line(0), d.Line(1), 9));
        // A line that starts a paragraph of its own appears inside the second one.
        TLLine* extra = MakeLine("cc");
        extra->m_byFlags[0] |= LINE_PARA_START;
        extra->m_nParaAtt = 4;
        d.body->GetLineList()->InsertAfter(d.Line(0), extra);
        EXPECT_FALSE(d.manager->Undo(d.op));
        EXPECT_EQ(ParaAtts(d.body), (std::vector<WORD>{9, 4, 9}));
    }
}

// The range ends at a paragraph's line feed that stands alone on the paragraph's last line: the kept
// end lies at the end of the line before, and undo still finds the line feed.
TEST(CharAttUndo, LineFeedAloneOnItsLineComesBack) {
    AttDoc d({"abc", "\n"});
    TLLine *l0 = d.Line(0), *l1 = d.Line(1);
    SetAtts(l0, {1, 2, 3});
    SetAtts(l1, {4});
    ASSERT_TRUE(undodrv::ApplyCharAtt(d.op, l0, 0, l1, 0, 7));
    EXPECT_EQ(Atts(l1), (std::vector<WORD>{7}));

    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(FlowAtts(d.body), (std::vector<WORD>{1, 2, 3, 4}));
    ASSERT_TRUE(d.manager->Redo(d.op));
    EXPECT_EQ(FlowAtts(d.body), (std::vector<WORD>{7, 7, 7, 7}));
}
