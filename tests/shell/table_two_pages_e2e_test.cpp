// Columns deleted, inserted and split and rows deleted, inserted and merged in a table that runs over
// two pages or more, through the table commands: every part of the table takes the change, no page
// keeps room the rows below could take, and Ctrl+Z and Redo give back the bytes of before and after.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/doc_tables.h"
#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "res/table_dialog_ids.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/undo_redo_steps.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"
#include "undo/undo_manager.h"

namespace {

class TableTwoPagesE2E : public WithUndoRedoSteps<ShellFixture> {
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
    // A case's table: its id, the rows of its parts and the bytes of before the case's command.
    struct CaseTable {
        int id = 0;
        std::vector<int> parts;
        undoprop::Snapshot before;
    };
    // A table of rows x 3 made at the caret, laid out over that many parts (once prepare, when given,
    // has had its step); then the history is emptied, the bytes taken and the table made current,
    // and command is given.
    void ThenOnNewTable(int rows, size_t parts, CaseTable* t, std::function<void()> command,
                        std::function<void()> prepare = nullptr) {
        Then([this, rows, t] {
            InsertTableAtCaret(View(), Op(), Doc(), rows, 3);
            t->id = Tables()->m_nTableId;
        });
        if (prepare) Then(prepare);
        Then([this, parts, t, command] {
            t->parts = PartRows(t->id);
            ASSERT_EQ(t->parts.size(), parts);
            Doc()->m_pUndoManager->Reset();
            t->before = undoprop::Take(Doc());
            ASSERT_TRUE(Tables()->ActivateTable(t->id));
            command();
        });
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
        CaseTable t;
        const int cols = c.narrowed ? 2 : 3;
        std::function<void()> narrow;
        if (c.narrowed)
            narrow = [&] {
                ASSERT_TRUE(Tables()->ActivateTable(t.id));
                Tables()->SelectBlock(0, 2, Tables()->m_nTotalRows - 1, 2);
                PostCommand(ID_CELL_DELETE);
            };
        ThenOnNewTable(
            60, 2, &t,
            [&] {
                ASSERT_EQ(PartColumns(t.id), (std::vector<int>{cols, cols}));
                Tables()->SelectBlock(0, 1, Tables()->m_nTotalRows - 1, 1);
                if (c.askSide)
                    m_driver.Queue([](HWND hDlg) {
                        DialogDriver::Click(GetDlgItem(hDlg, IDC_INSDEL_AFTER));
                        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
                    });
                PostCommand(c.command);
            },
            narrow);
        Then([&] {
            EXPECT_EQ(PartColumns(t.id), (std::vector<int>{c.cols, c.cols}));
            ASSERT_TRUE(Tables()->ActivateTable(t.id));
            EXPECT_NE(Tables()->GetCell(59, c.cols - 1), nullptr);
            EXPECT_TRUE(Doc()->m_pUndoManager->CanUndo());
        });
        ThenUndoAndRedo(&t.before, [&] { EXPECT_EQ(PartColumns(t.id), (std::vector<int>{cols, cols})); });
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
        CaseTable t;
        ThenOnNewTable(60, 2, &t, [&] {
            ASSERT_GT(t.parts[1], 2);
            Tables()->SelectBlock(0, 0, c.rows - 1, 2);
            PostCommand(ID_CELL_DELETE);
        });
        Then([&] {
            // Rows of the same height: the first part holds as many as before.
            const std::vector<int>& parts = t.parts;
            const std::vector<int> want = parts[1] > c.rows ? std::vector<int>{parts[0], parts[1] - c.rows}
                                                            : std::vector<int>{parts[0] + parts[1] - c.rows};
            EXPECT_EQ(PartRows(t.id), want);
        });
        ThenUndoAndRedo(&t.before, [&] { EXPECT_EQ(PartRows(t.id), t.parts); });
        EXPECT_EQ(Run(), 0);
    }
}

// A merged area across the page edge: a row deleted above it brings its lower row up to the first
// page, and the merged cell's frame then covers both rows.
TEST_F(TableTwoPagesE2E, AMergedAreaOverThePageEdgeCoversItsRowsOnceTheyShareAPage) {
    CaseTable t;
    int first = 0;
    ThenOnNewTable(
        60, 2, &t,
        [&] {
            ASSERT_EQ(Tables()->GetCell(first - 1, 1)->m_nMergeState, MERGE_OWNER);
            Tables()->SelectBlock(0, 0, 0, 2);
            PostCommand(ID_CELL_DELETE);
        },
        [&] {
            first = PartRows(t.id)[0];
            ASSERT_TRUE(Tables()->ActivateTable(t.id));
            Tables()->SelectBlock(first - 1, 1, first, 1);
            PostCommand(ID_CELL_MERGE);
        });
    Then([&] {
        EXPECT_EQ(PartRows(t.id)[0], first);
        ASSERT_TRUE(Tables()->ActivateTable(t.id));
        TLCell* owner = Tables()->GetCell(first - 2, 1);
        TLCell* covered = Tables()->GetCell(first - 1, 1);
        ASSERT_EQ(owner->m_nMergeState, MERGE_OWNER);
        EXPECT_EQ(owner->m_pFrame->m_rect.top, owner->m_nY);
        EXPECT_EQ(owner->m_pFrame->m_rect.bottom, covered->m_nY + covered->m_nHeight);
    });
    ThenUndoAndRedo(&t.before);
    EXPECT_EQ(Run(), 0);
}

// A table over three pages or more: rows deleted so that it needs a page less, or inserted so that
// it needs a page more. Whichever part the rows leave, the table loses its last part, as it gains one
// at its end: Ctrl+Z makes that part again under its id, or takes away the one that came, and gives
// back the bytes of before; Redo gives the edit's.
TEST_F(TableTwoPagesE2E, RowsThatTakeAPageOrAddOneComeBackByteForByte) {
    struct Case {
        const char* what;
        int tableRows;  // 43 a page
        UINT command;
        int top, bottom;  // the rows selected
        size_t parts, partsAfter;
    };
    const Case cases[] = {
        {"as many rows as the last part holds deleted from the middle part", 110, ID_CELL_DELETE, 50, 73, 3,
         2},
        {"thirty rows deleted from the top", 110, ID_CELL_DELETE, 0, 29, 3, 2},
        {"the first part's rows deleted", 110, ID_CELL_DELETE, 0, 42, 3, 2},
        {"the middle part's rows deleted", 110, ID_CELL_DELETE, 43, 85, 3, 2},
        {"the second part's rows of four deleted", 150, ID_CELL_DELETE, 43, 85, 4, 3},
        {"the first part's rows of two deleted", 60, ID_CELL_DELETE, 0, 42, 2, 1},
        {"ten rows inserted in the first part", 80, ID_CELL_INSERT, 30, 39, 2, 3},
        {"ten rows inserted in the second part", 80, ID_CELL_INSERT, 50, 59, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaseTable t;
        ThenOnNewTable(c.tableRows, c.parts, &t, [&] {
            Tables()->SelectBlock(c.top, 0, c.bottom, 2);
            if (c.command == ID_CELL_INSERT)
                m_driver.Queue([](HWND hDlg) {
                    DialogDriver::Click(GetDlgItem(hDlg, IDC_INSDEL_ROWS));
                    DialogDriver::Click(GetDlgItem(hDlg, IDC_INSDEL_AFTER));
                    DialogDriver::Click(GetDlgItem(hDlg, IDOK));
                });
            PostCommand(c.command);
        });
        Then([&] {
            const std::vector<int> rows = PartRows(t.id);
            EXPECT_EQ(rows.size(), c.partsAfter);
            // Every part but the last fills its page.
            for (size_t k = 0; k + 1 < rows.size(); ++k) EXPECT_EQ(rows[k], 43) << k;
        });
        ThenUndoAndRedo(&t.before, [&] { EXPECT_EQ(PartRows(t.id), t.parts); });
        EXPECT_EQ(Run(), 0);
    }
}

// A table made after a table of three pages: rows deleted so that the long table loses its last
// part, then Ctrl+Z. The part made again goes back before the later table in the list of anchored
// frames, where it stood (the order the list is stored in).
TEST_F(TableTwoPagesE2E, ALastPartMadeAgainStandsBeforeATableMadeLater) {
    CaseTable t;
    int later = 0;
    auto anchoredIds = [] {
        std::vector<DWORD> ids;
        TLFrameList* list = Doc()->m_pAnchoredFrames.get();
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) ids.push_back(f->m_nId);
        return ids;
    };
    std::vector<DWORD> before;
    ThenOnNewTable(
        110, 3, &t,
        [&] {
            before = anchoredIds();
            Tables()->SelectBlock(50, 0, 79, 2);
            PostCommand(ID_CELL_DELETE);
        },
        [&] {
            // The caret to the end of the body text, after the long table, and a small table there.
            TLLine* last = Doc()->GetFirstTextLine();
            while (last->NextInFlow()) last = last->NextInFlow();
            Op()->m_pCaret->SetPosition(last, WORD(last->GetCharCount() - 1), CARET_SHOWN, FALSE, FALSE);
            later = InsertTableAtCaret(View(), Op(), Doc(), 2, 2)->m_nTableId;
        });
    Then([&] {
        ASSERT_NE(later, t.id);
        EXPECT_EQ(PartRows(t.id).size(), 2u);
    });
    Then([&] { PressChord({VK_CONTROL}, 'Z'); });
    Then([&] {
        EXPECT_EQ(PartRows(t.id), t.parts);
        EXPECT_EQ(anchoredIds(), before);
    });
    EXPECT_EQ(Run(), 0);
}

// The caret's row grows onto the next page as Return is typed in its cell, and comes back as
// Backspace takes the lines out again: the part it had on that page goes, and the keys after it
// still go into the cell.
TEST_F(TableTwoPagesE2E, KeysGoOnInACellWhoseRowCameBackFromTheNextPage) {
    static int fit = 0;
    static int id = 0;
    Then([] { InsertTableAtCaret(View(), Op(), Doc(), 60, 3); });
    Then([] {
        // The rows that fit on the first page; the table made again with that many.
        fit = PartRows(Tables()->m_nTableId)[0];
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        ASSERT_EQ(Doc()->GetFirstTextLine()->FindAnchoredTable(Doc(), TRUE), nullptr);
        InsertTableAtCaret(View(), Op(), Doc(), fit, 3);
        id = Tables()->m_nTableId;
        ASSERT_EQ(PartRows(id).size(), 1u);
        ASSERT_NE(Tables()->SetCaretToCell(fit - 1, 0), 0);
    });
    Then([this] {
        for (int i = 0; i < 3; ++i) PostKey(VK_RETURN);
    });
    Then([this] {
        ASSERT_EQ(PartRows(id), (std::vector<int>{fit - 1, 1}));
        for (int i = 0; i < 3; ++i) PostKey(VK_BACK);
    });
    Then([this] {
        EXPECT_EQ(PartRows(id), (std::vector<int>{fit}));
        PostChar('a');
        PostChar('b');
    });
    Then([] {
        ASSERT_TRUE(Tables()->ActivateTable(id));
        const TLLine* line = Tables()->GetCell(fit - 1, 0)->m_pFrame->GetFirstLine();
        EXPECT_EQ(line->GetCharCount(), 3);  // "ab" and the paragraph mark
        EXPECT_EQ(Op()->m_pCaret->m_pLine, line);
    });
    EXPECT_EQ(Run(), 0);
}

// A table made and undone at the start of the body, its record freed by the next key: the line ends
// typed there push the next table over the page's foot, and their undo pulls its rows back and
// deletes its part on the next page with no current table in the engine; nothing of the freed table
// is looked at.
TEST_F(TableTwoPagesE2E, AnUndoneTableFreedByTheNextKeyIsNotLookedAtWhenAPartGoes) {
    static int fit = 0;
    static int id = 0;
    const auto tapFirstLine = [this] {
        TLPage* page = Doc()->GetCurPageArray()->GetPage(1);
        RECT body;
        page->GetBodyArea(&body);
        POINT pt = {body.left + 100, body.top + 100};
        Op()->DocPointToScreen(page, &pt);
        Tap(pt.x, pt.y);
    };
    Then([this] {
        PostChar('a');
        PostKey(VK_RETURN);
    });
    Then([] { InsertTableAtCaret(View(), Op(), Doc(), 60, 3); });
    Then([] {
        fit = PartRows(Tables()->m_nTableId)[0];
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        InsertTableAtCaret(View(), Op(), Doc(), fit, 3);
        id = Tables()->m_nTableId;
        ASSERT_EQ(PartRows(id), (std::vector<int>{fit}));
    });
    Then(tapFirstLine);
    Then([] {
        ASSERT_FALSE(Tables()->HasCurrentTable());
        InsertTableAtCaret(View(), Op(), Doc(), 2, 2);
    });
    Then([] { PressChord({VK_CONTROL}, 'Z'); });
    Then(tapFirstLine);
    Then([this] {
        PostChar('z');
        for (int i = 0; i < 3; ++i) PostKey(VK_RETURN);
    });
    Then([] {
        ASSERT_EQ(PartRows(id).size(), 2u);
        // Undone until the table fits its page again.
        for (int i = 0; i < 3; ++i) PressChord({VK_CONTROL}, 'Z');
    });
    Then([] { EXPECT_EQ(PartRows(id), (std::vector<int>{fit})); });
    EXPECT_EQ(Run(), 0);
}
