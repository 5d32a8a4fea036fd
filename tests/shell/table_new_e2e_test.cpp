// New Table through the running program: Ctrl+Shift+N's command answered in its dialog puts the
// table at the caret with the caret in its first cell; Ctrl+Z takes it out again to the bytes of
// the document before it, Redo brings it back; Cancel changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "res/table_dialog_ids.h"
#include "shell/command_state.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

class TableNewE2E : public ShellFixture {
  protected:
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }
    static TLUndoManager* History() { return Doc()->m_pUndoManager.get(); }
    void Answer(LPCWSTR rows, LPCWSTR cols, int button) { QueueNewTableAnswer(m_driver, rows, cols, button); }
    // Some text with the caret in the middle of it, and an empty history.
    void Prepare() {
        Then([this] {
            View()->SetTextEditMode(TRUE);
            for (char c : std::string("before|after")) PostChar(WCHAR(c));
        });
        Then([] {
            TLLine* line = Doc()->GetFirstTextLine();
            Op()->m_pCaret->SetPosition(line, 7, CARET_SHOWN, TRUE, TRUE);
            History()->Reset();
        });
    }
    static int CellChars(int row, int col) {
        TLCell* cell = Tables()->GetCell(row, col);
        return cell && cell->m_pFrame ? cell->m_pFrame->GetFirstLine()->GetCharCount() : -1;
    }
    DialogDriver m_driver;
};

}  // namespace

TEST_F(TableNewE2E, TableAtTheCaretUndoneAndRedoneByteForByte) {
    undoprop::Snapshot before, inserted;
    DWORD frameId = 0;
    int tableId = 0;
    int emptyCell = 0;
    Prepare();
    Then([this, &before] {
        before = undoprop::Take(Doc());
        Answer(u"3", u"4", IDOK);
        PressChord({VK_CONTROL, VK_SHIFT}, 'N');
    });
    Then([&] {
        EXPECT_EQ(m_driver.Started(), 1);
        ASSERT_TRUE(Tables()->HasCurrentTable());
        EXPECT_EQ(Tables()->m_nTotalRows, 3);
        EXPECT_EQ(Tables()->m_nCols, 4);
        EXPECT_EQ(std::u16string(Tables()->m_pPart->m_szName), u"table1");
        EXPECT_EQ(Tables()->GetCaretCell(), Tables()->GetCell(0, 0));
        ASSERT_NE(History()->GetUndoTop(), nullptr);
        EXPECT_EQ(History()->GetUndoTop()->code, UNDO_INSERT_TABLE);
        frameId = Tables()->m_pPart->m_pFrame->m_nId;
        tableId = Tables()->m_nTableId;
        emptyCell = CellChars(0, 0);
        inserted = undoprop::Take(Doc());
        PostChar('x');
        PostChar('y');
    });
    Then([&] {
        EXPECT_EQ(CellChars(0, 0), emptyCell + 2);
        EXPECT_EQ(History()->GetUndoCount(), 2);
        PressChord({VK_CONTROL}, 'Z');
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        EXPECT_FALSE(History()->CanUndo());
        EXPECT_EQ(Doc()->FindAnchoredFrame(frameId), nullptr);
        EXPECT_FALSE(Tables()->HasCurrentTable());
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
        PostCommand(ID_EDIT_REDO);
    });
    Then([&] {
        TLFrame* table = Doc()->FindAnchoredFrame(frameId);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(static_cast<TLTable*>(table->m_pContent)->m_nRows, 3);
        EXPECT_EQ(undoprop::Compare(inserted, undoprop::Take(Doc())), "");
        PostCommand(ID_EDIT_REDO);
    });
    Then([&] {
        ASSERT_TRUE(Tables()->ActivateTable(tableId));
        EXPECT_EQ(CellChars(0, 0), emptyCell + 2);
        EXPECT_FALSE(History()->CanRedo());
    });
    EXPECT_EQ(Run(), 0);
}

// Cancel uses up no name and changes nothing; twice cancelled, the next table still takes the first
// name.
TEST_F(TableNewE2E, CancelLeavesTheDocumentAndTheNames) {
    undoprop::Snapshot before;
    Prepare();
    Then([&] {
        before = undoprop::Take(Doc());
        Answer(u"2", u"2", IDCANCEL);
        PostCommand(ID_TABLE_NEW);
        Answer(u"2", u"2", IDCANCEL);
        PostCommand(ID_TABLE_NEW);
    });
    Then([&] {
        EXPECT_EQ(m_driver.Started(), 2);
        const undoprop::Snapshot now = undoprop::Take(Doc());
        EXPECT_EQ(undoprop::Compare(before, now), "");
        EXPECT_EQ(now.tableNames, before.tableNames);
        EXPECT_FALSE(History()->CanUndo());
        Answer(u"2", u"2", IDOK);
        PostCommand(ID_TABLE_NEW);
    });
    Then([] {
        ASSERT_TRUE(Tables()->HasCurrentTable());
        EXPECT_EQ(std::u16string(Tables()->m_pPart->m_szName), u"table1");
    });
    EXPECT_EQ(Run(), 0);
}

// The command is offered with a caret or in a cell, not over selected text or a cell block; with a
// text caret on the master pages it does nothing.
TEST_F(TableNewE2E, OfferedWithACaretOrInACell) {
    Prepare();
    Then([this] {
        EXPECT_TRUE(RoutedState(ID_TABLE_NEW).enabled) << "caret";
        TLLine* line = Doc()->GetFirstTextLine();
        Op()->m_pCaret->SetAnchor(line, 0);
        Op()->m_pCaret->SetPosition(line, 3, CARET_SELECTION, TRUE, TRUE);
        EXPECT_FALSE(RoutedState(ID_TABLE_NEW).enabled) << "selected text";
        // Nothing happens over selected text.
        PostCommand(ID_TABLE_NEW);
    });
    Then([this] {
        EXPECT_EQ(m_driver.Started(), 0);
        Op()->m_pCaret->SetAnchor(nullptr, 0);
        Op()->m_pCaret->SetPosition(Doc()->GetFirstTextLine(), 3, CARET_SHOWN, TRUE, TRUE);
        // Nor with a text caret while the master pages are edited.
        Doc()->m_dwFlags |= DOC_EDIT_MASTER;
        PostCommand(ID_TABLE_NEW);
    });
    Then([this] {
        EXPECT_EQ(m_driver.Started(), 0);
        Doc()->m_dwFlags &= ~DWORD(DOC_EDIT_MASTER);
        Answer(u"2", u"3", IDOK);
        PostCommand(ID_TABLE_NEW);
    });
    Then([] {
        ASSERT_NE(Tables()->GetCaretCell(), nullptr);
        EXPECT_TRUE(RoutedState(ID_TABLE_NEW).enabled) << "cell";
        Tables()->SelectBlock(0, 0, 1, 1);
        EXPECT_FALSE(RoutedState(ID_TABLE_NEW).enabled) << "block";
    });
    EXPECT_EQ(Run(), 0);
}

// The table's anchor character takes the caret's attribute, as typed text would, not its
// neighbour's.
TEST_F(TableNewE2E, TheAnchorTakesTheCaretsAttribute) {
    TLLine* line = nullptr;
    Prepare();
    Then([this] { PostCommand(ID_STYLE_BOLD); });
    Then([&, this] {
        ASSERT_TRUE(Op()->m_pCaret->m_CurrentAtt.m_wStyle & TS_BOLD);
        line = Op()->m_pCaret->m_pLine;
        Answer(u"2", u"2", IDOK);
        PostCommand(ID_TABLE_NEW);
    });
    Then([&] {
        ASSERT_TRUE(Tables()->HasCurrentTable());
        const TLCharNode* anchor = nullptr;
        for (TLLine* l = line; l && !anchor; l = l->NextInFlow())
            for (int i = 0; i < l->GetCharCount() && !anchor; ++i)
                if (l->GetNodeAt(i)->IsFrameAnchor()) anchor = l->GetNodeAt(i);
        ASSERT_NE(anchor, nullptr);
        EXPECT_TRUE(Doc()->m_pTextAttArray->GetAtOrDefault(anchor->attr).m_wStyle & TS_BOLD);
    });
    EXPECT_EQ(Run(), 0);
}
