// A floating table moved by the arrow keys, undone and redone through the running program: its rows
// come back as they were (a row grown by its text keeps its own minimum height, so that deleting
// the text shrinks it again), byte for byte.
#include <gtest/gtest.h>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

using FloatingTableUndoE2E = ShellFixture;

TEST_F(FloatingTableUndoE2E, AnArrowKeyMoveUndoneGivesTheRowsBackAsTheyWere) {
    static TLFrame* frame;
    int height = 0, minHeight = 0;
    undoprop::Snapshot before, moved;
    Then([this] {
        TLTableOP* tables = Op()->SetActive();
        tables->m_nNewRows = 2;
        tables->m_nNewCols = 2;
        frame = Op()->CreateTable(Op()->GetCurPage(TRUE), RECT{2000, 3000, 6000, 4000});
        ASSERT_NE(frame, nullptr);
        // Lines typed into the first cell grow its row past its minimum.
        Op()->m_pCaret->SetImeMode(FALSE);
        for (char ch : {'a', '\r', 'b', '\r', 'c'}) PostChar(WCHAR(ch));
    });
    Then([&] {
        TLCell* cell = static_cast<TLTable*>(frame->m_pContent)->GetCell(0, 0);
        height = cell->m_nHeight;
        minHeight = cell->m_nMinHeight;
        ASSERT_GT(height, minHeight);
        Doc()->m_pUndoManager->Reset();
        before = undoprop::Take(Doc());
        View()->SetFrameSelectMode();
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(frame);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        PostKey(VK_RIGHT);
    });
    Then([&] {
        ASSERT_TRUE(Doc()->m_pUndoManager->CanUndo());
        moved = undoprop::Take(Doc());
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        TLCell* cell = static_cast<TLTable*>(frame->m_pContent)->GetCell(0, 0);
        EXPECT_EQ(cell->m_nHeight, height);
        EXPECT_EQ(cell->m_nMinHeight, minHeight);
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
        PostCommand(ID_EDIT_REDO);
    });
    Then([&] {
        EXPECT_EQ(static_cast<TLTable*>(frame->m_pContent)->GetCell(0, 0)->m_nMinHeight, minHeight);
        EXPECT_EQ(undoprop::Compare(moved, undoprop::Take(Doc())), "");
    });
    EXPECT_EQ(Run(), 0);
}
