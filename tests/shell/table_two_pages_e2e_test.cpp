// Columns deleted, inserted and split and rows deleted and merged in a table that runs over two
// pages, through the table commands: every part of the table takes the change, the first page keeps
// no room the rows below could take, and Ctrl+Z and Redo give back the bytes of before and after.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
    // The row count of each part of the table.
    static std::vector<int> PartRows(int linkId) {
        std::vector<int> out;
        for (TLTable* part : TablePartsOf(Doc(), linkId)) out.push_back(part->m_nRows);
        return out;
    }
    // The edit's bytes are taken; then Ctrl+Z must give back those of before (and pass undone), and
    // Redo the edit's.
    void ThenUndoAndRedo(const undoprop::Snapshot* before, std::function<void()> undone = nullptr) {
        auto after = std::make_shared<undoprop::Snapshot>();
        Then([this, after] {
            *after = undoprop::Take(Doc());
            PressChord({VK_CONTROL}, 'Z');
        });
        Then([this, before, undone] {
            if (undone) undone();
            EXPECT_EQ(undoprop::Compare(*before, undoprop::Take(Doc())), "");
            PostCommand(ID_EDIT_REDO);
        });
        Then([after] { EXPECT_EQ(undoprop::Compare(*after, undoprop::Take(Doc())), ""); });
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

TEST_F(TableTwoPagesE2E, DeletedRowsLeaveNoRoomOnTheFirstPageAndComeBackByteForByte) {
    struct Case {
        const char* what;
        int rows;  // deleted from the top
    };
    const Case cases[] = {
        {"two rows", 2},
        {"twenty rows: the table fits on its first page", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        undoprop::Snapshot before;
        std::vector<int> parts;
        int id = 0;
        Then([&] {
            InsertTableAtCaret(View(), Op(), Doc(), 60, 3);
            id = Tables()->m_nTableId;
        });
        Then([&] {
            parts = PartRows(id);
            ASSERT_EQ(parts.size(), 2u);
            ASSERT_GT(parts[1], 2);
            Doc()->m_pUndoManager->Reset();
            before = undoprop::Take(Doc());
            ASSERT_TRUE(Tables()->ActivateTable(id));
            Tables()->SelectBlock(0, 0, c.rows - 1, 2);
            PostCommand(ID_CELL_DELETE);
        });
        Then([&] {
            // Rows of the same height: the first part holds as many as before.
            const std::vector<int> want = parts[1] > c.rows ? std::vector<int>{parts[0], parts[1] - c.rows}
                                                            : std::vector<int>{parts[0] + parts[1] - c.rows};
            EXPECT_EQ(PartRows(id), want);
        });
        ThenUndoAndRedo(&before, [&] { EXPECT_EQ(PartRows(id), parts); });
        EXPECT_EQ(Run(), 0);
    }
}

// A merged area across the page edge: a row deleted above it brings its lower row up to the first
// page, and the merged cell's frame then covers both rows.
TEST_F(TableTwoPagesE2E, AMergedAreaOverThePageEdgeCoversItsRowsOnceTheyShareAPage) {
    undoprop::Snapshot before;
    int id = 0, first = 0;
    Then([&] {
        InsertTableAtCaret(View(), Op(), Doc(), 60, 3);
        id = Tables()->m_nTableId;
    });
    Then([&] {
        first = PartRows(id)[0];
        ASSERT_TRUE(Tables()->ActivateTable(id));
        Tables()->SelectBlock(first - 1, 1, first, 1);
        PostCommand(ID_CELL_MERGE);
    });
    Then([&] {
        Doc()->m_pUndoManager->Reset();
        before = undoprop::Take(Doc());
        ASSERT_TRUE(Tables()->ActivateTable(id));
        ASSERT_EQ(Tables()->GetCell(first - 1, 1)->m_nMergeState, MERGE_OWNER);
        Tables()->SelectBlock(0, 0, 0, 2);
        PostCommand(ID_CELL_DELETE);
    });
    Then([&] {
        EXPECT_EQ(PartRows(id)[0], first);
        ASSERT_TRUE(Tables()->ActivateTable(id));
        TLCell* owner = Tables()->GetCell(first - 2, 1);
        TLCell* covered = Tables()->GetCell(first - 1, 1);
        ASSERT_EQ(owner->m_nMergeState, MERGE_OWNER);
        EXPECT_EQ(owner->m_pFrame->m_rect.top, owner->m_nY);
        EXPECT_EQ(owner->m_pFrame->m_rect.bottom, covered->m_nY + covered->m_nHeight);
    });
    ThenUndoAndRedo(&before);
    EXPECT_EQ(Run(), 0);
}
