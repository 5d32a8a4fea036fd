// A table dropped in the text where it no longer fits on the page is split over two pages: its
// parts are never selected as frames, and the history, which cannot take the split parts back as
// the one frame it recorded, is cleared.
#include <gtest/gtest.h>

#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"
#include "tables/table.h"
#include "tables/table_row.h"
#include "undo/undo_manager.h"

using SplitTableDrop = TableShellFixture;

TEST_F(SplitTableDrop, ACopyDroppedWhereItSplitsIsNotLeftSelected) {
    static TLFrame* table;
    Then([this] {
        View()->SetTextEditMode(TRUE);
        for (int i = 0; i < 40; ++i) {
            PostChar('a');
            PostKey(VK_RETURN);
        }
    });
    Then([] { PressChord({VK_CONTROL}, VK_HOME); });
    Then([] {
        TLTableOP* tables = InsertTableAtCaret(View(), Op(), Doc(), 10, 2);
        table = tables->GetRow(0)->m_pTable->m_pFrame;
        ASSERT_EQ(tables->GetRow(9)->m_pTable->m_pFrame, table);
        // The table selected at its anchor, as a press on it selects it; the copy dropped at the
        // start of the last line of page 1, with less room below it than the table needs.
        TLPosition anchor;
        ASSERT_TRUE(TE::GetAnchorPositionInPage(Doc(), table->m_nId, &anchor, ANCHOR_SEARCH_ALL));
        ASSERT_TRUE(Op()->SelectInlineFrameAt(anchor.m_pLine, anchor.m_nIndex));
        TLLine* last = anchor.m_pLine;
        while (last->NextInFlow() && last->NextInFlow()->GetFrame()->m_pPage == table->m_pPage)
            last = last->NextInFlow();
        ASSERT_NE(last->NextInFlow(), nullptr);
        ASSERT_TRUE(Doc()->m_pUndoManager->CanUndo());
        TLTalOp::SetDropPosition(last, 0);
        UINT keys = MK_CONTROL;
        ASSERT_EQ(Op()->DropText(nullptr, &keys, FALSE, nullptr), 1);
        TLFrame* copy = nullptr;
        for (TLLine* l = last; l && !copy; l = l->NextInFlow())
            for (int i = 0; i < l->GetCharCount() && !copy; ++i)
                if (l->GetNodeAt(i)->IsFrameAnchor()) copy = Doc()->FindAnchoredFrame(l->GetNodeAt(i)->value);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->m_nKind, FRAME_TABLE);
        // Split: the copy's first part stays on page 1, its rows go on on page 2.
        const auto* part = static_cast<TLTable*>(copy->m_pContent);
        EXPECT_LT(part->m_nRows, 10);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), nullptr);
        EXPECT_NE(Op()->m_pCaret->m_nState, CARET_FRAMES);
        EXPECT_FALSE(Doc()->m_pUndoManager->CanUndo());
    });
    EXPECT_EQ(Run(), 0);
}
