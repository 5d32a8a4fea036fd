// Same height and smallest size over the rows of a table whose cell holds a table of its own: the
// rows keep the heights the commands give them, the inner table keeps a place that a new layout of
// the text gives it again, and Ctrl+Z gives back the document byte for byte.
#include <gtest/gtest.h>

#include <memory>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/afx/afx_ids.h"
#include "res/command_ids.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"
#include "undo/undo_manager.h"

namespace {

using TableBlockSizesE2E = TableShellFixture;

}  // namespace

TEST_F(TableBlockSizesE2E, AnInnerTableKeepsAPlaceThatLayoutAndUndoAgreeOn) {
    struct Case {
        const char* what;
        UINT command;
    };
    const Case cases[] = {{"same height", ID_CELL_SAME_HEIGHT}, {"smallest size", ID_CELL_SHRINK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct State {
            int outer = 0;
            TLFrame* inner = nullptr;
            int innerHeight = 0;
            undoprop::Snapshot before, after;
            RECT placed = {};
        };
        auto s = std::make_shared<State>();
        Then([this, s] {
            // A 3 x 3 table with a 2 x 2 table made in its middle cell: the middle row is the
            // tallest, so both commands make it lower than the inner table.
            s->outer = InsertTableAtCaret(View(), Op(), Doc(), 3, 3)->m_nTableId;
            TLFrame* cell = Cell(1, 1)->m_pFrame;
            Op()->m_pCaret->SetPosition(cell->GetFirstLine(), 0, CARET_SHOWN, FALSE, FALSE);
            s->inner = InsertTableAtCaret(View(), Op(), Doc(), 2, 2)->GetRow(0)->m_pTable->m_pFrame;
        });
        Then([this, s, c] {
            ASSERT_TRUE(Tables()->ActivateTable(s->outer));
            s->innerHeight = s->inner->m_rect.bottom - s->inner->m_rect.top;
            Doc()->m_pUndoManager->Reset();
            s->before = undoprop::Take(Doc());
            ASSERT_TRUE(Tables()->ActivateTable(s->outer));
            Tables()->SelectBlock(0, 0, 2, 2);
            PostCommand(c.command);
        });
        Then([s] {
            ASSERT_TRUE(Tables()->ActivateTable(s->outer));
            // The rows keep the command's heights, lower than the inner table.
            const TLCell* middle = Cell(1, 1);
            EXPECT_EQ(Cell(0, 1)->m_nHeight, middle->m_nHeight);
            EXPECT_EQ(Cell(2, 1)->m_nHeight, middle->m_nHeight);
            EXPECT_LT(middle->m_nHeight, s->innerHeight);
            // The inner table's line has a place in its cell, and the table stands there.
            const TLFrame* cell = middle->m_pFrame;
            const TLLine* line = cell->GetFirstLine();
            EXPECT_NE(line->m_nY, -1);
            EXPECT_GE(s->inner->m_rect.top, cell->m_rect.top);
            EXPECT_LT(s->inner->m_rect.top, cell->m_rect.bottom);
            EXPECT_GE(s->inner->m_rect.left, cell->m_rect.left);
            s->placed = s->inner->m_rect;
            // A new layout of the whole text gives it the same place.
            s->after = undoprop::Take(Doc());
            EXPECT_TRUE(EqualRect(&s->placed, &s->inner->m_rect));
            PressChord({VK_CONTROL}, 'Z');
        });
        Then([this, s] {
            EXPECT_EQ(undoprop::Compare(s->before, undoprop::Take(Doc())), "");
            PostCommand(ID_EDIT_REDO);
        });
        Then([s] {
            EXPECT_EQ(undoprop::Compare(s->after, undoprop::Take(Doc())), "");
            EXPECT_TRUE(EqualRect(&s->placed, &s->inner->m_rect));
        });
        EXPECT_EQ(Run(), 0);
    }
}
