// A table step undone while a drawing tool is chosen: the view goes back to frame selection with
// the tool given up, and the table shows the undone step.
#include <gtest/gtest.h>

#include "model/context/tal_op.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"

using TableUndoModeE2E = TableShellFixture;

TEST_F(TableUndoModeE2E, UndoWithADrawingToolChosenGoesBackToFrameSelection) {
    Then([] { InsertTableAtCaret(View(), Op(), Doc(), 2, 2); });
    Then([] { HostDrag(OnScreen(Centre(0, 0)), OnScreen(Centre(1, 0))); });
    Then([this] {
        ASSERT_EQ(Tables()->m_bBlock, 1);
        PostCommand(ID_CELL_MERGE);
    });
    Then([this] {
        ASSERT_EQ(Cell(0, 0)->m_nMergeState, MERGE_OWNER);
        // The rectangle tool.
        PostCommand(ID_TOOL_FIRST + 1);
    });
    Then([] {
        ASSERT_NE(Op()->m_nMode, MODE_SELECT);
        ASSERT_NE(Op()->m_nMode, MODE_TEXT);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        EXPECT_EQ(Cell(0, 0)->m_nMergeState, MERGE_NONE);
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(Op()->m_nTool, 0);
    });
    EXPECT_EQ(Run(), 0);
}
