// A table inside a cell of another table: table commands on the inner one make the outer cell's
// row follow it, growing to hold it and shrinking with it.
#include <gtest/gtest.h>

#include "model/document/line.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"

class NestedTableLayoutE2E : public TableShellFixture {
  protected:
    // The bottom of the current (inner) table.
    static int InnerBottom() {
        const TLCell* last = Cell(Tables()->m_nTotalRows - 1, 0);
        return last->m_nY + last->m_nHeight;
    }
};

TEST_F(NestedTableLayoutE2E, TheOuterRowFollowsTheInnerTableThroughItsCommands) {
    TLCell* outer = nullptr;
    Then([&] {
        InsertTableAtCaret(View(), Op(), Doc(), 1, 1);
        outer = Cell(0, 0);
        InsertTableAtCaret(View(), Op(), Doc(), 2, 2);
        ASSERT_NE(Cell(0, 0), outer);
        // The inner first row's border dragged 200 twips down.
        const TLCell* c = Cell(0, 0);
        const int x = c->m_nX + c->m_nWidth / 2;
        HostDrag(OnScreen(Client(c, x, c->m_nY + c->m_nHeight)),
                 OnScreen(Client(c, x, c->m_nY + c->m_nHeight + 200)));
    });
    Then([&] {
        ASSERT_GT(Cell(0, 0)->m_nHeight, 400);
        EXPECT_GE(outer->m_nY + outer->m_nHeight, InnerBottom());
        EXPECT_NE(outer->m_pFrame->GetLastLine()->m_nY, -1);
        // The inner second row selected beside the table and deleted.
        const TLCell* c = Cell(1, 0);
        const POINT left = Client(c, c->m_nX - 60, c->m_nY + c->m_nHeight / 2);
        HostDrag(OnScreen(left), OnScreen(left));
    });
    Then([this] {
        ASSERT_EQ(Tables()->GetBlockKind(), BLOCK_ROWS);
        PostCommand(ID_CELL_DELETE);
    });
    Then([&] {
        ASSERT_EQ(Tables()->m_nTotalRows, 1);
        // The outer row is no higher than the inner table and the outer cell's insets need.
        const int below = outer->m_nY + outer->m_nHeight - InnerBottom();
        EXPECT_GE(below, 0);
        EXPECT_LT(below, 200);
    });
    EXPECT_EQ(Run(), 0);
}
