// A row border of a table in the text dragged down: the row may grow only as far as the table,
// with the spacing of the line that holds it, stays within the text area.
#include <gtest/gtest.h>

#include "layout/text_metrics.h"
#include "model/document/line.h"
#include "shell/host_drag.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"
#include "tables/table_cells.h"
#include "tables/table_walkers.h"

class TableRowLimitE2E : public TableShellFixture {
  protected:
    // The row's bottom border, pressed at the given quarter of the row's width, dragged to height
    // twips below the row's top. Presses at one place one after the other would be a double tap.
    static void DragRowTo(int row, int height, int quarter) {
        const TLCell* c = Cell(row, 0);
        const int x = c->m_nX + c->m_nWidth * quarter / 4;
        HostDrag(OnScreen(Client(c, x, c->m_nY + c->m_nHeight)), OnScreen(Client(c, x, c->m_nY + height)));
    }
};

TEST_F(TableRowLimitE2E, ARowGrowsOnlyAsFarAsTheTableAndItsLineFitTheTextArea) {
    // The whole page on the screen.
    m_cyScreen = 1300;
    int room = 0;
    int before = 0;
    TLFrame* host = nullptr;
    Then([&] {
        InsertTableAtCaret(View(), Op(), Doc(), 1, 1);
        TLFrame* table = Cell(0, 0)->m_pFrame ? GetCellTableFrame(Cell(0, 0)->m_pFrame) : nullptr;
        ASSERT_NE(table, nullptr);
        WORD index = 0;
        TLLine* anchor = GetTableAnchorPosition(Tables()->m_nTableId, table, &index);
        ASSERT_NE(anchor, nullptr);
        host = anchor->GetFrame();
        const int spacing = TE::GetLineSpacing(Doc(), anchor, false);
        ASSERT_GT(spacing, 60);
        room = host->m_rect.bottom - host->m_rect.top - spacing;
        before = Cell(0, 0)->m_nHeight;
        // Past the room by less than the line's spacing: refused.
        DragRowTo(0, room + spacing / 2, 1);
    });
    Then([&] {
        EXPECT_EQ(Cell(0, 0)->m_nHeight, before);
        DragRowTo(0, room - 30, 3);
    });
    Then([&] {
        EXPECT_NEAR(Cell(0, 0)->m_nHeight, room - 30, 15);
        const TLFrame* table = GetCellTableFrame(Cell(0, 0)->m_pFrame);
        EXPECT_LE(table->m_rect.bottom, host->m_rect.bottom);
    });
    EXPECT_EQ(Run(), 0);
}
