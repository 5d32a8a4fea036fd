// A cell of a one-row table split 2 x 2 with the split dialog: each new row is at least one line of
// its text high, and text typed into a half shows and grows its row as in any row.
#include <gtest/gtest.h>

#include "model/context/caret.h"
#include "model/document/line.h"
#include "platform/win/dialog_driver.h"
#include "res/command_ids.h"
#include "res/table_dialog_ids.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"

class TableSplitRowsE2E : public TableShellFixture {
  protected:
    // Whether the cell's text has a place in its frame: its last line laid out.
    static bool TextFits(int row, int col) {
        const TLLine* last = Cell(row, col)->m_pFrame->GetLastLine();
        return last && last->m_nY != -1;
    }
    DialogDriver m_driver;
};

TEST_F(TableSplitRowsE2E, SplitRowsHoldALineAndGrowWithTypedText) {
    int rowHeight = 0;
    Then([] {
        InsertTableAtCaret(View(), Op(), Doc(), 1, 2);
        Op()->m_pCaret->SetImeMode(FALSE);
    });
    Then([this, &rowHeight] {
        rowHeight = Cell(0, 0)->m_nHeight;
        m_driver.Queue([](HWND hDlg) {
            SetDlgItemTextW(hDlg, IDC_TBL_ROWS, u"2");
            SetDlgItemTextW(hDlg, IDC_TBL_COLS, u"2");
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
        PostCommand(ID_CELL_SPLIT);
    });
    Then([&rowHeight] {
        ASSERT_EQ(Tables()->m_nTotalRows, 2);
        ASSERT_EQ(Tables()->m_nCols, 3);
        // Each half holds its empty line: no row is lower than the one it came from.
        for (int r = 0; r < 2; ++r) {
            EXPECT_GE(Cell(r, 0)->m_nHeight, rowHeight) << r;
            for (int c = 0; c < 2; ++c) EXPECT_TRUE(TextFits(r, c)) << r << c;
        }
        ASSERT_EQ(Tables()->GetCaretCell(), Cell(0, 0));
    });
    Then([this] {
        for (char ch : {'a', '\r', 'b', '\r', 'c'}) PostChar(WCHAR(ch));
    });
    Then([&rowHeight] {
        EXPECT_TRUE(TextFits(0, 0));
        EXPECT_GE(Cell(0, 0)->m_nHeight, 3 * rowHeight - 30);
        EXPECT_EQ(Cell(1, 0)->m_nY, Cell(0, 0)->m_nY + Cell(0, 0)->m_nHeight);
        EXPECT_TRUE(TextFits(1, 1));
    });
    EXPECT_EQ(Run(), 0);
}
