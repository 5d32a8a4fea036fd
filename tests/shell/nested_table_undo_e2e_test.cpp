// A table inside a cell of another table, made as a user makes it (New Table with the caret in a
// cell) and edited through the keyboard: lines typed into a cell of the inner table grow its row, the
// inner table's frame and with it the outer table's row; taking them out shrinks them all again. Undo
// and Redo give every state back byte for byte, the outer table's rows with the inner ones.
#include <gtest/gtest.h>

#include "common/undo_property.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "res/table_dialog_ids.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_walkers.h"
#include "undo/undo_manager.h"

namespace {

class NestedTableUndoE2E : public TableKeysFixture {
  protected:
    // The height of the first row of the table with the link id, found without moving the engine.
    static int FirstRowHeight(int linkId) {
        TLFrame* frame = FindTableFrameById(Doc(), linkId, ANCHOR_SEARCH_ALL);
        return frame ? static_cast<TLTable*>(frame->m_pContent)->GetRowHeight(0) : -1;
    }
    void TypeLines(int count) {
        PostChar('x');
        for (int i = 0; i < count; ++i) PostChar('\r');
    }
    void Backspace(int count) {
        for (int i = 0; i < count; ++i) PostKey(VK_BACK);
    }
    // The outer table's first row made taller than the inner table needs, as a drag of its border
    // leaves it, the caret back where it was: fitting the row to its text would lose the room.
    static void GiveOuterRowRoom(int outer, int room) {
        TLCaret* caret = Op()->m_pCaret;
        TLLine* line = caret->m_pLine;
        const WORD index = caret->m_nIndex;
        ASSERT_TRUE(Tables()->ActivateTable(outer));
        Tables()->ChangeRowHeight(0, room, FALSE);
        Tables()->RelayoutTable(Doc());
        caret->SetPosition(line, index, CARET_SHOWN, TRUE, TRUE);
        caret->Show();
    }
};

}  // namespace

TEST_F(NestedTableUndoE2E, EditsInTheInnerTableComeBackWithTheOuterRows) {
    enum Edit { TYPE_LINES, BACKSPACE, TAB };
    struct Case {
        const char* what;
        int linesBefore;  // typed into the inner table's first cell before the edit
        Edit edit;
        int room;      // the outer table's first row this much taller than its text before the edit
        int outerRow;  // 1 that row grows, -1 it shrinks
    };
    const Case cases[] = {
        {"typing grows the rows", 0, TYPE_LINES, 600, 1},
        {"deleting shrinks them", 6, BACKSPACE, 600, -1},
        {"Tab in the last cell adds an inner row", 2, TAB, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int outer = 0, inner = 0, height = 0, entries = 0;
        undoprop::Snapshot before, edited;
        Then([this] {
            View()->SetTextEditMode(TRUE);
            PostChar('a');
            NewTable();
        });
        Then([&] {
            ASSERT_NE(Tables()->GetCaretCell(), nullptr);
            outer = Tables()->m_nTableId;
            NewTable();
        });
        Then([&] {
            ASSERT_NE(Tables()->GetCaretCell(), nullptr);
            inner = Tables()->m_nTableId;
            ASSERT_NE(inner, outer);
            // The new table stands in the outer table's first cell.
            TLFrame* frame = FindTableFrameById(Doc(), inner, ANCHOR_SEARCH_ALL);
            ASSERT_NE(frame, nullptr);
            WORD index = 0;
            TLLine* anchor = GetTableAnchorPosition(inner, frame, &index);
            ASSERT_NE(anchor, nullptr);
            ASSERT_EQ(anchor->GetFrame()->m_nKind, FRAME_CELL);
            if (c.linesBefore) TypeLines(c.linesBefore);
        });
        Then([&] {
            if (c.room) GiveOuterRowRoom(outer, c.room);
        });
        Then([&] {
            // The new tables' cells settle in the first whole layout; the history starts after it.
            undoprop::Take(Doc());
            History()->Reset();
            before = undoprop::Take(Doc());
            height = FirstRowHeight(outer);
            switch (c.edit) {
                case TYPE_LINES:
                    TypeLines(6);
                    break;
                case BACKSPACE:
                    Backspace(7);
                    break;
                case TAB:
                    ASSERT_TRUE(Tables()->ActivateTable(inner));
                    ASSERT_GE(Tables()->SetCaretToCell(1, 1), 0);
                    PostChar('\t');
                    break;
            }
        });
        // Undo and Redo as the user gives them, each state compared once the view has drawn it.
        Then([&] {
            edited = undoprop::Take(Doc());
            const int now = FirstRowHeight(outer);
            if (c.outerRow > 0)
                EXPECT_GT(now, height);
            else
                EXPECT_LT(now, height);
            entries = History()->GetUndoCount();
            EXPECT_GE(entries, 1);
            for (int i = 0; i < entries; ++i) PressChord({VK_CONTROL}, 'Z');
        });
        Then([&] {
            EXPECT_FALSE(History()->CanUndo());
            EXPECT_EQ(FirstRowHeight(outer), height);
            EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
            for (int i = 0; i < entries; ++i) PostCommand(ID_EDIT_REDO);
        });
        Then([&] {
            EXPECT_FALSE(History()->CanRedo());
            EXPECT_EQ(undoprop::Compare(edited, undoprop::Take(Doc())), "");
        });
        EXPECT_EQ(Run(), 0);
    }
}
