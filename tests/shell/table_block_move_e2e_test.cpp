// Selected rows or columns of a table dragged with Ctrl held onto another cell move there, stay
// selected and shown, and one undo step puts them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "platform/afx/afx_ids.h"
#include "platform/win/input.h"
#include "shell/host_drag.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"

class TableBlockMoveE2E : public TableShellFixture {
  protected:
    // A point of the cell right of its text.
    static POINT Inside(int row, int col) {
        const TLCell* c = Cell(row, col);
        return Client(c, c->m_nX + c->m_nWidth * 3 / 4, c->m_nY + c->m_nHeight / 2);
    }
    static std::string Text(int row, int col) { return LineText(Cell(row, col)->m_pFrame->GetFirstLine()); }
    static std::vector<int> Block() {
        const int* b = Tables()->m_Block;
        return {b[0], b[1], b[2], b[3]};
    }
    // Every cell is dark on screen exactly when it is in the block.
    void ExpectHighlightIsTheBlock(const char* when) const {
        View()->UpdateWindow();
        const std::vector<int> b = Block();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const bool in = Tables()->m_bBlock && r >= b[0] && r <= b[2] && c >= b[1] && c <= b[3];
                EXPECT_EQ(Dark(Inside(r, c)), in) << when << " " << r << c;
            }
    }
    // Client points of the view, through the host's pointer; with Ctrl held when asked.
    static void Drag(POINT from, POINT to, bool ctrl) {
        if (ctrl) InputKey(VK_CONTROL, TRUE);
        HostDrag(OnScreen(from), OnScreen(to));
        if (ctrl) InputKey(VK_CONTROL, FALSE);
    }
    // A 3 x 3 table whose first column reads a, b, c and whose first row reads a, x, y.
    void TypeTable() {
        Then([this] {
            InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
            Op()->m_pCaret->SetImeMode(FALSE);
            for (UINT key : {UINT('a'), UINT(VK_TAB), UINT('x'), UINT(VK_TAB), UINT('y')}) {
                if (key == VK_TAB)
                    PostKey(key);
                else
                    PostChar(WCHAR(key));
            }
            for (char ch : std::string("bc")) {
                PostKey(VK_DOWN);
                PostKey(VK_HOME);
                PostChar(WCHAR(ch));
            }
        });
    }
};

TEST_F(TableBlockMoveE2E, ARowBlockDraggedWithCtrlMovesBelowTheTargetRowAndUndoPutsItBack) {
    TypeTable();
    Then([] {
        ASSERT_EQ(Text(0, 0), "a\n");
        ASSERT_EQ(Text(1, 0), "b\n");
        ASSERT_EQ(Text(2, 0), "c\n");
        // The row strip left of the table selects row 0.
        const TLCell* c = Cell(0, 0);
        const POINT left = Client(c, c->m_nX - 60, c->m_nY + c->m_nHeight / 2);
        Drag(left, left, false);
    });
    Then([] {
        ASSERT_EQ(Block(), (std::vector<int>{0, 0, 0, 2}));
        Drag(Inside(0, 1), Inside(2, 1), true);
    });
    Then([this] {
        EXPECT_EQ(Text(0, 0), "b\n");
        EXPECT_EQ(Text(1, 0), "c\n");
        EXPECT_EQ(Text(2, 0), "a\n");
        EXPECT_EQ(Text(2, 1), "x\n");
        // The block went with its row and is shown there.
        EXPECT_EQ(Tables()->m_bBlock, 1);
        EXPECT_EQ(Block(), (std::vector<int>{2, 0, 2, 2}));
        ExpectHighlightIsTheBlock("moved");
        // The block grown from there is shown as it is.
        PressChord({VK_CONTROL, VK_SHIFT}, VK_UP);
    });
    Then([this] {
        ExpectHighlightIsTheBlock("extended");
        PostCommand(ID_EDIT_UNDO);
    });
    Then([this] {
        EXPECT_EQ(Text(0, 0), "a\n");
        EXPECT_EQ(Text(1, 0), "b\n");
        EXPECT_EQ(Text(2, 0), "c\n");
        // The row is selected where it came back to.
        EXPECT_EQ(Block(), (std::vector<int>{0, 0, 0, 2}));
        ExpectHighlightIsTheBlock("undone");
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableBlockMoveE2E, AColumnBlockMovesAndWithoutCtrlOrOntoItselfNothingMoves) {
    TypeTable();
    Then([] {
        // The column strip above the table selects column 0.
        const TLCell* c = Cell(0, 0);
        const POINT above = Client(c, c->m_nX + c->m_nWidth / 2, c->m_nY - 60);
        Drag(above, above, false);
    });
    Then([] {
        ASSERT_EQ(Block(), (std::vector<int>{0, 0, 2, 0}));
        // Onto its own cells: nothing moves and the block stays.
        Drag(Inside(0, 0), Inside(2, 0), true);
    });
    Then([] {
        EXPECT_EQ(Text(0, 0), "a\n");
        EXPECT_EQ(Tables()->m_bBlock, 1);
        Drag(Inside(1, 0), Inside(1, 2), true);
    });
    Then([this] {
        EXPECT_EQ(Text(0, 0), "x\n");
        EXPECT_EQ(Text(0, 1), "y\n");
        EXPECT_EQ(Text(0, 2), "a\n");
        EXPECT_EQ(Text(2, 2), "c\n");
        EXPECT_EQ(Block(), (std::vector<int>{0, 2, 2, 2}));
        ExpectHighlightIsTheBlock("moved");
    });
    EXPECT_EQ(Run(), 0);
}
