// Rows added or removed through the table menu leave the caret in the table: the keys that follow go
// into the cell the command leaves current at once, and the table items stay at hand.
#include <gtest/gtest.h>

#include <vector>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "res/table_dialog_ids.h"
#include "shell/command_state.h"
#include "shell/host_drag.h"
#include "shell/table_shell_fixture.h"
#include "tables/table.h"

namespace {

const WORD kRowsCaretGa = 0xB0A1;  // 가

class TableRowsCaret : public TableShellFixture {
  protected:
    // 가 by its keys in Hangul mode.
    static void TypeGa() {
        if (!TLCaret::GetImeMode()) PressKey(VK_HANGUL);
        PressKey('R');
        PressKey('K');
    }
    static void Tap(POINT client) {
        const POINT at = OnScreen(client);
        HostDrag(at, at);
    }
    // The codes of the cell's text without its paragraph mark.
    static std::vector<WORD> CellCodes(int row, int col) {
        std::vector<WORD> codes;
        for (const TLLine* l = Cell(row, col)->m_pFrame->GetFirstLine(); l; l = l->NextInFlow())
            for (int i = 0; i < l->GetCharCount(); ++i) codes.push_back(l->GetNodeAt(i)->GetCode());
        if (!codes.empty() && codes.back() == 10) codes.pop_back();
        return codes;
    }
    // The caret is shown in the text of the cell the engine holds current.
    static void ExpectCaretInCurrentCell() {
        const TLCaret* caret = Op()->m_pCaret;
        ASSERT_EQ(caret->m_nState, CARET_SHOWN);
        ASSERT_TRUE(Tables()->HasCurrentTable());
        EXPECT_EQ(caret->m_pLine->GetFrame(), Cell(Tables()->m_nCurRow, Tables()->m_nCurCol)->m_pFrame);
        for (UINT id : {ID_CELL_INSERT, ID_CELL_SPLIT}) EXPECT_TRUE(MenuState(id).enabled) << id;
    }
    // A floating 3 x 3 table drawn on the first page, the caret in its first cell.
    void StartWithTable() {
        Then([] {
            TLTableOP* tables = Op()->SetActive();
            tables->m_nNewRows = 3;
            tables->m_nNewCols = 3;
            ASSERT_NE(Op()->CreateTable(Op()->GetCurPage(TRUE), RECT{2000, 3000, 8000, 6000}), nullptr);
            Op()->m_ptScroll = {0, 0};
            View()->Invalidate();
        });
    }
    // The insert dialog's answer: rows, below the current cell.
    void QueueRowsBelow() {
        m_driver.Queue([](HWND hDlg) {
            DialogDriver::Click(GetDlgItem(hDlg, IDC_INSDEL_ROWS));
            DialogDriver::Click(GetDlgItem(hDlg, IDC_INSDEL_AFTER));
            DialogDriver::Click(GetDlgItem(hDlg, IDOK));
        });
    }
    DialogDriver m_driver;
};

}  // namespace

TEST_F(TableRowsCaret, KeysAfterAddingARowGoIntoTheCellAndTheCommandRunsAgain) {
    StartWithTable();
    Then([this] {
        Tap(Centre(1, 1));
        QueueRowsBelow();
        PressChord({VK_CONTROL, VK_SHIFT}, 'I');
    });
    Then([] {
        EXPECT_EQ(Tables()->m_nTotalRows, 4);
        ExpectCaretInCurrentCell();
        EXPECT_EQ(Tables()->m_nCurRow, 1);
        TypeGa();
    });
    Then([this] {
        EXPECT_EQ(CellCodes(1, 1), std::vector<WORD>{kRowsCaretGa});
        // The same keys add another row.
        QueueRowsBelow();
        PressChord({VK_CONTROL, VK_SHIFT}, 'I');
    });
    Then([] {
        EXPECT_EQ(Tables()->m_nTotalRows, 5);
        EXPECT_EQ(CellCodes(1, 1), std::vector<WORD>{kRowsCaretGa});
        ExpectCaretInCurrentCell();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableRowsCaret, KeysAfterRemovingARowGoIntoTheCurrentCell) {
    StartWithTable();
    // The middle row selected by a drag across it, then removed.
    Then([] { HostDrag(OnScreen(Centre(1, 0)), OnScreen(Centre(1, 2))); });
    Then([this] {
        ASSERT_TRUE(Tables()->m_bBlock);
        PostCommand(ID_CELL_DELETE);
    });
    Then([] {
        EXPECT_EQ(Tables()->m_nTotalRows, 2);
        ExpectCaretInCurrentCell();
        TypeGa();
    });
    Then([] {
        EXPECT_EQ(CellCodes(Tables()->m_nCurRow, Tables()->m_nCurCol), std::vector<WORD>{kRowsCaretGa});
        EXPECT_FALSE(Tables()->m_bBlock);
    });
    EXPECT_EQ(Run(), 0);
}
