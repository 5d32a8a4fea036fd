// Delete and paste over a block of table cells through the running program, undone and redone byte
// for byte: the frames anchored in the cells' texts (a table made in a cell, a text box placed in
// one) leave with the texts and come back with them, and a pasted cell's diagonal, lines and lock
// go again with its text.
#include <gtest/gtest.h>

#include "common/text_doc.h"
#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "platform/afx/afx_ids.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

class CellBlockUndoE2E : public TableKeysFixture {
  protected:
    // Some text, and a new table after it with the caret in its first cell.
    void StartWithTable() {
        Then([this] {
            View()->SetTextEditMode(TRUE);
            PostChar('a');
            NewTable();
        });
    }
    // A text box whose corner lies in the cell's text, placed in that text by Alt+A.
    static TLFrame* TextBoxIntoCell(int tableId, int row, int col) {
        EXPECT_TRUE(Tables()->ActivateTable(tableId));
        TLCell* cell = Tables()->GetCell(row, col);
        TLPage* page = cell->m_pFrame->m_pPage;
        const RECT rc = {cell->m_nX + 60, cell->m_nY + 60, cell->m_nX + 900, cell->m_nY + 600};
        TLFrame* box = Doc()->NewFrame(FRAME_TEXTBOX);
        page->m_pObjectFrames->AddTail(box);
        box->SetPage(page, 0);
        box->SetLineList(MakeLines({"T\n"}));
        box->SetRect(&rc, TRUE);
        View()->SetFrameSelectMode();
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(box);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        PressChord({VK_MENU}, 'A');
        return box;
    }
    // The block shown on the table, the caret off, as a drag over the cells leaves them.
    static void SelectCells(int tableId, int top, int left, int bottom, int right) {
        View()->SetTextEditMode(TRUE);
        ASSERT_TRUE(Tables()->ActivateTable(tableId));
        Tables()->SelectBlock(top, left, bottom, right);
        Op()->m_pCaret->m_nState = CARET_OFF;
    }
    static int AnchoredFrames() {
        int n = 0;
        TLFrameList* list = Doc()->m_pAnchoredFrames.get();
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(CellBlockUndoE2E, DeleteTakesTheFramesInTheCellsAlongAndUndoBringsThemBack) {
    int outer = 0, inner = 0, frames = 0;
    DWORD boxId = 0;
    undoprop::Snapshot before, cleared;
    StartWithTable();
    Then([&] {
        outer = Tables()->m_nTableId;
        NewTable();  // in the first cell
    });
    Then([&] {
        inner = Tables()->m_nTableId;
        ASSERT_NE(inner, outer);
        PostChar('x');
    });
    Then([&] { boxId = TextBoxIntoCell(outer, 1, 1)->m_nId; });
    Then([&] {
        ASSERT_NE(Doc()->FindAnchoredFrame(boxId), nullptr);
        undoprop::Take(Doc());
        History()->Reset();
        before = undoprop::Take(Doc());
        frames = AnchoredFrames();
        SelectCells(outer, 0, 0, 1, 1);
        PostKey(VK_DELETE);
    });
    Then([&] {
        EXPECT_EQ(AnchoredFrames(), frames - 2);
        EXPECT_EQ(Doc()->FindAnchoredFrame(boxId), nullptr);
        ASSERT_TRUE(History()->CanUndo());
        cleared = undoprop::Take(Doc());
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        EXPECT_NE(Doc()->FindAnchoredFrame(boxId), nullptr);
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
        PostCommand(ID_EDIT_REDO);
    });
    Then([&] { EXPECT_EQ(undoprop::Compare(cleared, undoprop::Take(Doc())), ""); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CellBlockUndoE2E, PasteUndoneGivesTheCellsTheirOwnLinesDiagonalsLocksAndFramesBack) {
    int table = 0;
    DWORD boxId = 0;
    undoprop::Snapshot before, pasted;
    StartWithTable();
    Then([&] {
        table = Tables()->m_nTableId;
        PostChar('x');
        // The copied cell: a diagonal and a lock given by their commands, a thick bottom line.
        PressChord({VK_CONTROL, VK_SHIFT}, 'D');
        PostCommand(ID_TABLE_LOCK_ROWS);
    });
    Then([&] {
        ASSERT_TRUE(Tables()->ActivateTable(table));
        TLCell* source = Tables()->GetCell(0, 0);
        ASSERT_EQ(source->m_nDiagonalKind, 2u);
        ASSERT_EQ(source->m_bLocked, 1);
        source->m_Border[3].m_nWidth = 4;
        boxId = TextBoxIntoCell(table, 1, 1)->m_nId;
    });
    Then([&] {
        ASSERT_NE(Doc()->FindAnchoredFrame(boxId), nullptr);
        undoprop::Take(Doc());
        History()->Reset();
        before = undoprop::Take(Doc());
        SelectCells(table, 0, 0, 0, 0);
        View()->SendMessage(WM_COMMAND, ID_EDIT_COPY);
        SelectCells(table, 1, 1, 1, 1);
        View()->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    });
    // Each state compared once the view has drawn it.
    Then([&] {
        ASSERT_TRUE(Tables()->ActivateTable(table));
        TLCell* target = Tables()->GetCell(1, 1);
        EXPECT_EQ(target->m_nDiagonalKind, 2u);
        EXPECT_EQ(target->m_bLocked, 1);
        EXPECT_EQ(target->m_Border[3].m_nWidth, 4);
        EXPECT_EQ(Doc()->FindAnchoredFrame(boxId), nullptr);
        ASSERT_TRUE(History()->CanUndo());
        pasted = undoprop::Take(Doc());
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        ASSERT_TRUE(Tables()->ActivateTable(table));
        TLCell* target = Tables()->GetCell(1, 1);
        EXPECT_EQ(target->m_nDiagonalKind, 0u);
        EXPECT_EQ(target->m_bLocked, 0);
        EXPECT_NE(Doc()->FindAnchoredFrame(boxId), nullptr);
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
        PostCommand(ID_EDIT_REDO);
    });
    Then([&] { EXPECT_EQ(undoprop::Compare(pasted, undoprop::Take(Doc())), ""); });
    EXPECT_EQ(Run(), 0);
}
