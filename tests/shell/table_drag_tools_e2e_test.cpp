// The merge and unmerge drag tools, switched on by their commands: the merge tool merges the block a
// drag selects as the merge command does, with its messages and one undo step.
#include <gtest/gtest.h>

#include <string>

#include "objedit/track_state.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"
#include "undo/undo_manager.h"

class TableDragToolsE2E : public TableShellFixture {
  protected:
    static void Drag(int row1, int col1, int row2, int col2) {
        HostDrag(OnScreen(Centre(row1, col1)), OnScreen(Centre(row2, col2)));
    }
    static TLUndoManager* Undo() { return Doc()->m_pUndoManager.get(); }
    // A 3 x 3 table with a letter typed into its first cell, the merge tool switched on.
    void TableWithMergeTool() {
        Then([this] {
            InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
            PostChar('a');
            PostCommand(ID_CELL_MERGE_TOOL);
        });
        Then([] {
            ASSERT_TRUE(Tables()->m_bMergeTool);
            ASSERT_FALSE(Tables()->m_bUnmergeTool);
        });
    }
    std::u16string LastBox() const { return m_boxes.Boxes().empty() ? u"" : m_boxes.Boxes().back().text; }
};

TEST_F(TableDragToolsE2E, TheMergeToolMergesTheDraggedBlockAsOneUndoStep) {
    int before = 0;
    TableWithMergeTool();
    Then([&] {
        before = Undo()->GetUndoCount();
        ASSERT_GT(before, 0);
        Drag(0, 0, 1, 1);
    });
    Then([&] {
        EXPECT_EQ(Cell(0, 0)->m_nMergeState, MERGE_OWNER);
        EXPECT_EQ(Cell(1, 1)->m_nMergeState, MERGE_COVERED);
        EXPECT_EQ(Tables()->m_bBlock, 0);
        // Recorded: the history before it is kept.
        ASSERT_EQ(Undo()->GetUndoCount(), before + 1);
        EXPECT_EQ(Undo()->GetUndoTop()->code, UNDO_MERGE_CELLS);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        EXPECT_EQ(Cell(0, 0)->m_nMergeState, MERGE_NONE);
        EXPECT_EQ(Cell(1, 1)->m_nMergeState, MERGE_NONE);
        EXPECT_EQ(Undo()->GetUndoCount(), before);
        // The tools switch each other off; a second command switches its tool off.
        PostCommand(ID_CELL_UNMERGE_TOOL);
    });
    Then([this] {
        EXPECT_FALSE(Tables()->m_bMergeTool);
        EXPECT_TRUE(Tables()->m_bUnmergeTool);
        PostCommand(ID_CELL_UNMERGE_TOOL);
    });
    Then([] { EXPECT_FALSE(Tables()->m_bUnmergeTool); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableDragToolsE2E, TheMergeToolRefusesTheWholeTableAndABlockThatIsNoRectangle) {
    int before = 0;
    TableWithMergeTool();
    Then([&] {
        before = Undo()->GetUndoCount();
        Drag(0, 0, 2, 2);
    });
    Then([&] {
        EXPECT_EQ(LastBox(), u"전체 셀 범위 지정시에는 동작하지 않습니다.");
        EXPECT_EQ(Cell(0, 0)->m_nMergeState, MERGE_NONE);
        EXPECT_EQ(Undo()->GetUndoCount(), before);
        // Row 1's border between the first two columns moved right: the first column's cells of
        // rows 0 and 1 no longer end at one edge.
        const int row1[4] = {1, 0, 1, 0};
        const int next[4] = {1, 1, 1, 1};
        Tables()->ChangeRangeWidth(row1, 300);
        Tables()->ChangeRangeWidth(next, -300);
        Tables()->UpdateLayout();
        m_boxes.Clear();
        // Upwards: a press where the last one was would be a double tap.
        Drag(1, 0, 0, 0);
    });
    Then([&] {
        ASSERT_EQ(Tables()->m_bBlock, 1);
        EXPECT_EQ(LastBox(), u"범위 지정된 영역이 직사각형을 이루어야 동작이 가능합니다.");
        EXPECT_EQ(Cell(0, 0)->m_nMergeState, MERGE_NONE);
        EXPECT_EQ(Undo()->GetUndoCount(), before);
    });
    EXPECT_EQ(Run(), 0);
}

// A press the text pointer gets outside every frame leaves the table, and with it the drag tool
// it had armed. (The view turns a tap on empty paper into frame selection before the text pointer
// sees it, so the press is handed to the text pointer as the view hands it one.)
TEST_F(TableDragToolsE2E, APressOutsideEveryFrameLeavesTheTableAndItsTool) {
    TableWithMergeTool();
    Then([] {
        ASSERT_EQ(Op()->m_nMode, MODE_TEXT);
        // The paper's top left corner, above and left of the body.
        POINT at = {100, 100};
        Op()->DocPointToScreen(Cell(0, 0)->m_pFrame->m_pPage, &at);
        HDC dc = View()->GetViewDC();
        BYTE kind = CLICK_PRESSED;
        Op()->OnMouseDown(dc, kind, at.x, at.y, 0);
        View()->ReleaseViewDC(dc);
        EXPECT_FALSE(Tables()->m_bMergeTool);
        EXPECT_FALSE(Tables()->HasCurrentTable());
    });
    EXPECT_EQ(Run(), 0);
}
