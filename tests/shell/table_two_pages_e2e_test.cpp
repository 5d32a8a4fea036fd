// Columns deleted, inserted and split in a table that runs over two pages, through the table
// commands: every part of the table takes the change, and Ctrl+Z and Redo give back the bytes of
// before and after.
#include <gtest/gtest.h>

#include <vector>

#include "common/doc_tables.h"
#include "common/undo_property.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "res/table_dialog_ids.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"
#include "undo/undo_manager.h"

namespace {

class TableTwoPagesE2E : public ShellFixture {
  protected:
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }
    // Per part of the table: its column count, or -1 when a row of it holds another number of
    // cells.
    static std::vector<int> PartColumns(int linkId) {
        std::vector<int> out;
        for (TLTable* part : TablePartsOf(Doc(), linkId)) {
            int cols = part->m_nCols;
            for (TLTableRow* row = TLTableRowList::GetFirst(part->m_pRows); row;
                 row = TLTableRowList::GetNext(part->m_pRows, row)) {
                int cells = 0;
                for (TLCell* c = TLTableRow::GetFirstCell(row->m_pCells); c && c != row->m_pCells;
                     c = c->m_pNext)
                    ++cells;
                if (cells != part->m_nCols) cols = -1;
            }
            out.push_back(cols);
        }
        return out;
    }
    DialogDriver m_driver;
};

}  // namespace

TEST_F(TableTwoPagesE2E, ColumnCommandsChangeEveryPartAndComeBackByteForByte) {
    struct Case {
        const char* what;
        bool narrowed;  // the last column deleted first: a table as wide as its text takes no more
        UINT command;
        bool askSide;  // the insert dialog asks where the columns go
        int cols;      // columns afterwards
    };
    const Case cases[] = {
        {"delete the middle column", false, ID_CELL_DELETE, false, 2},
        {"insert a column after it", true, ID_CELL_INSERT, true, 3},
        {"split it in two", false, ID_CELL_SPLIT, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        undoprop::Snapshot before, after;
        int id = 0;
        Then([&] {
            InsertTableAtCaret(View(), Op(), Doc(), 60, 3);
            id = Tables()->m_nTableId;
        });
        if (c.narrowed)
            Then([&] {
                ASSERT_TRUE(Tables()->ActivateTable(id));
                Tables()->SelectBlock(0, 2, Tables()->m_nTotalRows - 1, 2);
                PostCommand(ID_CELL_DELETE);
            });
        const int cols = c.narrowed ? 2 : 3;
        Then([&] {
            ASSERT_EQ(PartColumns(id), (std::vector<int>{cols, cols}));
            Doc()->m_pUndoManager->Reset();
            before = undoprop::Take(Doc());
            ASSERT_TRUE(Tables()->ActivateTable(id));
            Tables()->SelectBlock(0, 1, Tables()->m_nTotalRows - 1, 1);
            if (c.askSide)
                m_driver.Queue([](HWND hDlg) {
                    DialogDriver::Click(GetDlgItem(hDlg, IDC_INSDEL_AFTER));
                    DialogDriver::Click(GetDlgItem(hDlg, IDOK));
                });
            PostCommand(c.command);
        });
        Then([&] {
            EXPECT_EQ(PartColumns(id), (std::vector<int>{c.cols, c.cols}));
            ASSERT_TRUE(Tables()->ActivateTable(id));
            EXPECT_NE(Tables()->GetCell(59, c.cols - 1), nullptr);
            ASSERT_TRUE(Doc()->m_pUndoManager->CanUndo());
            after = undoprop::Take(Doc());
            PressChord({VK_CONTROL}, 'Z');
        });
        Then([&] {
            EXPECT_EQ(PartColumns(id), (std::vector<int>{cols, cols}));
            EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
            PostCommand(ID_EDIT_REDO);
        });
        Then([&] {
            EXPECT_EQ(PartColumns(id), (std::vector<int>{c.cols, c.cols}));
            EXPECT_EQ(undoprop::Compare(after, undoprop::Take(Doc())), "");
        });
        EXPECT_EQ(Run(), 0);
    }
}
