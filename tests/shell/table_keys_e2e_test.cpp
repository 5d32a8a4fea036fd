// Keys in a table inserted at the caret, through the view's keyboard queue: Tab and Shift+Tab
// between cells, Tab in the last cell adds a row, arrows across the table's edges, cell blocks by
// keys, Esc and Home ending a block, Delete emptying it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/afx/afx_ids.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

class TableKeysE2E : public ShellFixture {
  protected:
    // A rows x cols table at the caret of the empty document, the caret in its first cell.
    static TLTableOP* InsertTable(int rows, int cols) {
        return InsertTableAtCaret(View(), Op(), Doc(), rows, cols);
    }
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }
    static TLCaret* Caret() { return Op()->m_pCaret; }
    // The table's cell (global row), through the engine.
    static TLCell* Cell(int row, int col) { return Tables()->GetCell(row, col); }
    static std::string CellText(int row, int col) {
        return LineText(Cell(row, col)->m_pFrame->GetFirstLine());
    }
    static TLFrame* CaretFrame() { return Caret()->m_pLine ? Caret()->m_pLine->GetFrame() : nullptr; }
    // Keys with modifiers through the host's keyboard, as typed.
    static void TypeChord(std::initializer_list<UINT> held, UINT vk) {
        for (UINT m : held) InputKey(m, TRUE);
        InputKey(vk, TRUE);
        InputKey(vk, FALSE);
        for (UINT m : held) InputKey(m, FALSE);
    }
    static void PostShiftTab() { TypeChord({VK_SHIFT}, VK_TAB); }
    static void PostCtrlShift(UINT vk) { TypeChord({VK_CONTROL, VK_SHIFT}, vk); }
};

TEST_F(TableKeysE2E, TabWalksTheCellsAndAddsARowInTheLastCell) {
    Then([this] {
        TLTableOP* tables = InsertTable(3, 4);
        ASSERT_TRUE(tables->HasCurrentTable());
        EXPECT_EQ(tables->m_nTotalRows, 3);
        ASSERT_EQ(CaretFrame(), Cell(0, 0)->m_pFrame);
        Caret()->SetImeMode(FALSE);
        PostChar('a');
        PostChar('\t');
        PostChar('b');
        for (int i = 0; i < 10; ++i) PostChar('\t');  // to (2, 3)
        PostChar('z');
        PostChar('\t');
        PostChar('n');
    });
    Then([this] {
        TLTableOP* tables = Tables();
        ASSERT_TRUE(tables->HasCurrentTable());
        EXPECT_EQ(CellText(0, 0), "a\n");
        EXPECT_EQ(CellText(0, 1), "b\n");
        EXPECT_EQ(CellText(1, 0), "\n");  // Tab wrapped to the next row, typing nothing
        EXPECT_EQ(CellText(2, 3), "z\n");
        // The new row: the last row's formats, the caret in its first cell.
        EXPECT_EQ(tables->m_nTotalRows, 4);
        ASSERT_NE(Cell(3, 0), nullptr);
        EXPECT_EQ(CellText(3, 0), "n\n");
        EXPECT_EQ(CaretFrame(), Cell(3, 0)->m_pFrame);
        EXPECT_EQ(Cell(3, 0)->m_nY, Cell(2, 0)->m_nY + Cell(2, 0)->m_nHeight);
        EXPECT_EQ(Cell(3, 2)->m_nWidth, Cell(2, 2)->m_nWidth);
        EXPECT_EQ(Cell(3, 0)->m_Border[3].m_nWidth, Cell(2, 0)->m_Border[3].m_nWidth);
        PostShiftTab();
    });
    Then([] {
        // Shift+Tab: back to the end of the cell before.
        EXPECT_EQ(CaretFrame(), Cell(2, 3)->m_pFrame);
        EXPECT_EQ(Caret()->m_nIndex, 1);
        EXPECT_EQ(CellText(2, 3), "z\n");
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableKeysE2E, ArrowsAndTabLeaveAnInlineTableAtItsEdges) {
    TLLine* anchorLine = nullptr;
    Then([&] {
        InsertTable(2, 2);
        // Shift+Tab in the first cell: the caret goes before the anchor.
        PostShiftTab();
    });
    Then([&] {
        ASSERT_NE(CaretFrame(), nullptr);
        EXPECT_EQ(CaretFrame()->m_nKind, FRAME_BODY);
        anchorLine = Caret()->m_pLine;
        ASSERT_LT(Caret()->m_nIndex, anchorLine->GetCharCount());
        EXPECT_EQ(anchorLine->GetNodeAt(Caret()->m_nIndex)->kind, NODE_ANCHOR);
        EXPECT_FALSE(Tables()->HasCurrentTable());
        // Right from before the anchor enters the table's first cell.
        PostKey(VK_RIGHT);
    });
    Then([&] {
        ASSERT_TRUE(Tables()->HasCurrentTable());
        EXPECT_EQ(CaretFrame(), Cell(0, 0)->m_pFrame);
        ASSERT_GE(Tables()->SetCaretToCell(1, 1), 0);
        // Right at the end of the last cell: after the anchor.
        PostKey(VK_RIGHT);
    });
    Then([&] {
        ASSERT_NE(CaretFrame(), nullptr);
        EXPECT_EQ(CaretFrame()->m_nKind, FRAME_BODY);
        ASSERT_GT(Caret()->m_nIndex, 0);
        EXPECT_EQ(Caret()->m_pLine->GetNodeAt(Caret()->m_nIndex - 1)->kind, NODE_ANCHOR);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableKeysE2E, DownThroughAWideMergedCellKeepsTheColumn) {
    Then([] {
        TLTableOP* tables = InsertTable(3, 3);
        tables->MergeArea(Doc(), 0, 0, 2, 1);  // (0, 0)-(0, 1)
        tables->UpdateLayout();
        ASSERT_GE(tables->SetCaretToCell(0, 1), 0);
        EXPECT_EQ(CaretFrame(), Cell(0, 0)->m_pFrame);
    });
    Then([this] { PostKey(VK_DOWN); });
    Then([this] {
        EXPECT_EQ(CaretFrame(), Cell(1, 1)->m_pFrame);
        PostKey(VK_UP);
    });
    Then([this] {
        EXPECT_EQ(CaretFrame(), Cell(0, 0)->m_pFrame);
        EXPECT_EQ(Tables()->m_nAnchorCol, 1);
        PostKey(VK_DOWN);
    });
    Then([] { EXPECT_EQ(CaretFrame(), Cell(1, 1)->m_pFrame); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableKeysE2E, CtrlShiftArrowsGrowABlockAndEscOrHomeEndIt) {
    const auto block = [] {
        const int* b = Tables()->m_Block;
        return std::vector<int>{Tables()->m_bBlock, b[0], b[1], b[2], b[3]};
    };
    Then([this] {
        InsertTable(3, 4);
        ASSERT_GE(Tables()->SetCaretToCell(1, 1), 0);
        PostCtrlShift(VK_RIGHT);
        PostCtrlShift(VK_RIGHT);
    });
    Then([&, this] {
        EXPECT_EQ(block(), (std::vector<int>{1, 1, 1, 1, 3}));
        EXPECT_EQ(Caret()->m_nState, CARET_OFF);
        int frames = 0;
        for (TLSelectionNode* n = Op()->m_pSelection->GetFirst(); n; n = Op()->m_pSelection->GetNext(n))
            ++frames;
        EXPECT_EQ(frames, 3);
        for (int i = 0; i < 3; ++i) PostCtrlShift(VK_LEFT);
    });
    Then([&, this] {
        EXPECT_EQ(block(), (std::vector<int>{1, 1, 0, 1, 1}));
        // Esc: the caret at the end of the cursor cell's owner.
        PostKey(VK_ESCAPE);
    });
    Then([&, this] {
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_EQ(Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(CaretFrame(), Cell(1, 0)->m_pFrame);
        PostCtrlShift(VK_RIGHT);
        PostKey(VK_HOME);
    });
    Then([&, this] {
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_EQ(Caret()->m_nIndex, 0);
        EXPECT_EQ(CaretFrame(), Cell(1, 1)->m_pFrame);
        // Select All with a block: the whole table.
        PostCtrlShift(VK_RIGHT);
        PostCommand(ID_EDIT_SELECT_ALL);
    });
    Then([&] { EXPECT_EQ(block(), (std::vector<int>{1, 0, 0, 2, 3})); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableKeysE2E, AltCInAMergedCellSelectsTheAreaAndDeleteEmptiesIt) {
    Then([this] {
        TLTableOP* tables = InsertTable(3, 3);
        Caret()->SetImeMode(FALSE);
        PostChar('x');
        PostKey(VK_RIGHT);
        PostChar('y');
        (void)tables;
    });
    Then([this] {
        EXPECT_EQ(CellText(0, 1), "y\n");
        Tables()->MergeArea(Doc(), 0, 0, 2, 2);
        Tables()->UpdateLayout();
        ASSERT_GE(Tables()->SetCaretToCell(0, 0), 0);
        PostCommand(ID_CELL_SELECT_CURRENT);
    });
    Then([this] {
        const int* b = Tables()->m_Block;
        EXPECT_EQ(Tables()->m_bBlock, 1);
        EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}), (std::vector<int>{0, 0, 1, 1}));
        PostKey(VK_DELETE);
    });
    Then([] {
        EXPECT_EQ(CellText(0, 0), "\n");
        EXPECT_EQ(Caret()->m_nState, CARET_OFF);
        // Covered cells keep their text.
        EXPECT_EQ(CellText(0, 1), "y\n");
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableKeysE2E, TextPastedOverABlockReplacesItsText) {
    Then([this] {
        InsertTable(2, 3);
        Caret()->SetImeMode(FALSE);
        PostChar('a');
        PostChar('\t');
        PostChar('b');
    });
    Then([this] {
        ASSERT_GE(Tables()->SetCaretToCell(0, 0), 0);
        PostCtrlShift(VK_RIGHT);
    });
    Then([] {
        ASSERT_EQ(Tables()->m_bBlock, 1);
        Op()->DoInsertString("pq", 2, TRUE);
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_EQ(CellText(0, 0), "pq\n");
        EXPECT_EQ(CellText(0, 1), "\n");
        EXPECT_EQ(CaretFrame(), Cell(0, 0)->m_pFrame);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableKeysE2E, MovingTheCaretOutOfATableLeavesItAfterOrBeforeTheAnchor) {
    Then([] {
        TLTableOP* tables = InsertTable(2, 2);
        ASSERT_EQ(tables->MoveCaretOutOfTable(0), 1);
        EXPECT_FALSE(tables->HasCurrentTable());
        ASSERT_GT(Caret()->m_nIndex, 0);
        EXPECT_EQ(Caret()->m_pLine->GetNodeAt(Caret()->m_nIndex - 1)->kind, NODE_ANCHOR);
        // Without a caret cell nothing moves.
        EXPECT_EQ(tables->MoveCaretOutOfTable(1), 0);
    });
    EXPECT_EQ(Run(), 0);
}

// Down through a table over several pages: the caret follows into a row on a later page whose cell
// text nothing had laid out yet, stands on that text in the view, shown, and a key types there.
TEST_F(TableKeysE2E, DownIntoARowOnALaterPageShowsTheCaretOnItsCellText) {
    static RECT client;
    Then([this] {
        InsertTable(100, 20);
        ::GetClientRect(View()->GetSafeHwnd(), &client);
        for (int i = 0; i < 50; ++i) PostKey(VK_DOWN);
    });
    Then([this] {
        ASSERT_EQ(Tables()->m_nCurRow, 50);
        const TLCell* cell = Cell(50, 0);
        ASSERT_NE(cell->m_pFrame->m_pPage, Cell(0, 0)->m_pFrame->m_pPage);
        ASSERT_EQ(CaretFrame(), cell->m_pFrame);
        const TLCaret* caret = Caret();
        EXPECT_NE(caret->m_pLine->m_nY, -1);
        ASSERT_TRUE(caret->m_bShown);
        // In the cell's box on the screen, and inside the view.
        int left = cell->m_nX, top = cell->m_nY;
        int right = cell->m_nX + cell->m_nWidth, bottom = cell->m_nY + cell->m_nHeight;
        Op()->DocToScreen(cell->m_pFrame->m_pPage, &left, &top);
        Op()->DocToScreen(cell->m_pFrame->m_pPage, &right, &bottom);
        EXPECT_GE(caret->m_nCaretX, left);
        EXPECT_LT(caret->m_nCaretX, right);
        EXPECT_GE(caret->m_nCaretY, top);
        EXPECT_LE(caret->m_nCaretY + caret->m_nCaretHeight, bottom);
        EXPECT_GE(caret->m_nCaretY, client.top);
        EXPECT_LE(caret->m_nCaretY + caret->m_nCaretHeight, client.bottom);
        Caret()->SetImeMode(FALSE);
        PostChar('x');
    });
    Then([] {
        EXPECT_EQ(CellText(50, 0), "x\n");
        EXPECT_EQ(Caret()->m_nIndex, 1);
        EXPECT_TRUE(Caret()->m_bShown);
    });
    EXPECT_EQ(Run(), 0);
}
