// Table edits undone through the running program: a block chosen by keys merged by the command
// posted to the main frame, a row added by Tab in the last cell, both taken back by Ctrl+Z from
// the keyboard and brought again by Redo.
#include <gtest/gtest.h>

#include <string>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/undo_redo_steps.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

class TableUndoE2E : public WithUndoRedoSteps<ShellFixture> {
  protected:
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }
    // Merge state and span of a cell: "state bottom right".
    static std::string MergeOf(int row, int col) {
        TLCell* cell = Tables()->GetCell(row, col);
        if (!cell) return "none";
        return std::to_string(cell->m_nMergeState) + " " + std::to_string(cell->m_nMergeBottom) + " " +
               std::to_string(cell->m_nMergeRight);
    }
    static int TopCode() {
        const TLUndoEntry* top = Doc()->m_pUndoManager->GetUndoTop();
        return top ? top->code : 0;
    }
};

TEST_F(TableUndoE2E, CtrlZTakesBackAMergeAndAnAddedRow) {
    Then([] {
        InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
        Doc()->m_pUndoManager->Reset();
        ASSERT_GE(Tables()->SetCaretToCell(0, 0), 0);
        PressChord({VK_CONTROL, VK_SHIFT}, VK_RIGHT);
        PressChord({VK_CONTROL, VK_SHIFT}, VK_RIGHT);
    });
    Then([this] {
        ASSERT_EQ(Tables()->m_bBlock, 1);
        PostCommand(ID_CELL_MERGE);
    });
    Then([] {
        EXPECT_EQ(MergeOf(0, 0), "2 0 2");
        EXPECT_EQ(TopCode(), UNDO_MERGE_CELLS);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([this] {
        EXPECT_EQ(MergeOf(0, 0), "0 0 0");
        EXPECT_EQ(MergeOf(0, 2), "0 0 0");
        EXPECT_EQ(Doc()->m_pUndoManager->GetRedoCount(), 1);
        PostCommand(ID_EDIT_REDO);
    });
    Then([this] {
        EXPECT_EQ(MergeOf(0, 0), "2 0 2");
        // Tab in the last cell adds a row.
        ASSERT_GE(Tables()->SetCaretToCell(2, 2), 0);
        PostChar('\t');
    });
    Then([] {
        EXPECT_EQ(Tables()->m_nTotalRows, 4);
        EXPECT_EQ(TopCode(), UNDO_APPEND_ROW);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        EXPECT_EQ(Tables()->m_nTotalRows, 3);
        EXPECT_EQ(Doc()->m_pUndoManager->GetUndoCount(), 1);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        EXPECT_EQ(MergeOf(0, 0), "0 0 0");
        EXPECT_FALSE(Doc()->m_pUndoManager->CanUndo());
    });
}

// Shift+Delete takes a whole line of a cell's text out, and the row shrinks; Ctrl+Z puts the line
// back and the row grows again, byte for byte.
TEST_F(TableUndoE2E, ALineDeletedInACellComesBackWithItsRowHeight) {
    static undoprop::Snapshot before;
    Then([] {
        InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
        ASSERT_NE(Tables()->SetCaretToCell(1, 2), 0);
    });
    Then([this] {
        for (char ch : std::string("ab\nc\nnote")) ch == '\n' ? PostKey(VK_RETURN) : PostChar(WCHAR(ch));
        PostKey(VK_UP);
    });
    Then([] {
        Doc()->m_pUndoManager->Reset();
        before = undoprop::Take(Doc());
        PressChord({VK_SHIFT}, VK_DELETE);
    });
    ThenUndoAndRedo(&before);
    EXPECT_EQ(Run(), 0);
}
