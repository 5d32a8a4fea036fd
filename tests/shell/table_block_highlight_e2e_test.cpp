// The highlight of a cell block on screen always matches the block: a repaint of the view shows it
// again, and whatever ends the block (a tap in the text, Esc) takes it away, leaving no dark cells.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/document/line.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"

class TableBlockHighlightE2E : public TableShellFixture {
  protected:
    // The cells of rows 0..1 and columns 0..1 dark (the block) and cell (2, 2) light, or all light.
    void ExpectHighlight(bool shown, const char* when) const {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) EXPECT_EQ(Dark(m_centres[r][c]), shown) << when << " " << r << c;
        EXPECT_FALSE(Dark(m_centres[2][2])) << when;
    }
    // A 3 x 3 table with the block of its first two rows and columns dragged out.
    void SelectBlock() {
        Then([this] {
            InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) m_centres[r][c] = Centre(r, c);
        });
        Then([this] { HostDrag(OnScreen(m_centres[0][0]), OnScreen(m_centres[1][1])); });
        Then([this] {
            ASSERT_EQ(Tables()->m_bBlock, 1);
            ExpectHighlight(true, "selected");
        });
    }

    POINT m_centres[3][3] = {};
};

TEST_F(TableBlockHighlightE2E, ARepaintShowsTheBlockAgainAndEscTakesItAway) {
    SelectBlock();
    Then([this] {
        View()->Invalidate();
        View()->UpdateWindow();
        ExpectHighlight(true, "repainted");
        // Half the view: the block is shown once, not inverted back where it was drawn again.
        RECT half{};
        View()->GetClientRect(&half);
        half.bottom = m_centres[0][0].y + 1;
        View()->InvalidateRect(&half);
        View()->UpdateWindow();
        ExpectHighlight(true, "half repainted");
        PostKey(VK_ESCAPE);
    });
    Then([this] {
        EXPECT_EQ(Tables()->m_bBlock, 0);
        ExpectHighlight(false, "ended");
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableBlockHighlightE2E, ATapInTheTextBelowTheTableEndsTheBlockOnScreen) {
    SelectBlock();
    Then([] {
        // Under the table lies the body text.
        const TLCell* c = Cell(2, 1);
        const POINT at = OnScreen(Client(c, c->m_nX + c->m_nWidth / 2, c->m_nY + c->m_nHeight + 600));
        HostDrag(at, at);
    });
    Then([this] {
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        EXPECT_EQ(Op()->m_pCaret->m_pLine->GetFrame()->m_nKind, FRAME_BODY);
        ExpectHighlight(false, "tapped");
        View()->Invalidate();
        View()->UpdateWindow();
        ExpectHighlight(false, "repainted");
    });
    EXPECT_EQ(Run(), 0);
}

// Commands that let go of every selection while a block is shown end the block with the current
// table: nothing of it stays dark, and a later tap in a cell of the table shows no stale block.
struct DeselectingCommands {
    const char* name;
    std::vector<UINT> commands;
};

void PrintTo(const DeselectingCommands& c, std::ostream* os) {
    *os << c.name;
}

class TableBlockDeselectE2E : public TableBlockHighlightE2E,
                              public ::testing::WithParamInterface<DeselectingCommands> {};

TEST_P(TableBlockDeselectE2E, EndsTheBlockWithTheCurrentTable) {
    SelectBlock();
    for (UINT id : GetParam().commands) Then([this, id] { PostCommand(id); });
    Then([this] {
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_EQ(Op()->m_pSelection->GetCount(), 0);
        ExpectHighlight(false, "after the commands");
        HostDrag(OnScreen(m_centres[2][2]), OnScreen(m_centres[2][2]));
    });
    Then([this] {
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        ExpectHighlight(false, "tapped in a cell");
    });
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TableBlockDeselectE2E,
    ::testing::Values(DeselectingCommands{"MasterPagesAndBack", {ID_MASTER_EDIT, ID_MASTER_EDIT}},
                      DeselectingCommands{"NewPageAfterAndBack", {ID_PAGE_INSERT_AFTER, ID_PAGE_PREV}}),
    [](const ::testing::TestParamInfo<DeselectingCommands>& info) { return std::string(info.param.name); });
