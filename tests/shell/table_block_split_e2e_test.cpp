// Split with a whole row or a whole column chosen as the block by a drag of the pen, or given back as
// the block by Ctrl+Z while the caret stood in another cell: the block's row or column is what splits,
// in two, and Ctrl+Z and Redo give the bytes of before and after it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

class TableBlockSplitE2E : public ShellFixture {
  protected:
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }
    static TLCell* Cell(int row, int col) { return Tables()->GetCell(row, col); }
    static POINT Centre(int row, int col) {
        const TLCell* c = Cell(row, col);
        int x = c->m_nX + c->m_nWidth / 2, y = c->m_nY + c->m_nHeight / 2;
        Op()->DocToScreen(c->m_pFrame->m_pPage, &x, &y);
        return POINT{x, y};
    }
    void Drag(POINT from, POINT to) {
        CTalView* view = View();
        POINT at = from;
        view->ClientToScreen(&at);
        InputMouseMove(at.x, at.y);
        view->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        view->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    // Heights of the first column's cells, widths of the first row's.
    static std::vector<int> Heights() {
        std::vector<int> out;
        for (int r = 0; r < Tables()->m_nTotalRows; ++r) out.push_back(Cell(r, 0)->m_nHeight);
        return out;
    }
    static std::vector<int> Widths() {
        std::vector<int> out;
        for (int c = 0; c < Tables()->m_nCols; ++c) out.push_back(Cell(0, c)->m_nWidth);
        return out;
    }
};

}  // namespace

TEST_F(TableBlockSplitE2E, TheBlocksRowOrColumnSplitsNotTheCaretsAndComesBack) {
    struct Case {
        const char* what;
        int caretRow, caretCol;  // where the caret stands before the drag
        int from[2], to[2];      // the cells the drag goes over
        bool column;
        int index;  // the row or column that splits
        // The block locked and the caret put back by a tap at the caret cell, then Ctrl+Z: undoing
        // the lock selects the block again while the caret's cell stays the tapped one.
        bool givenBack;
    };
    const Case cases[] = {
        {"the last row, the caret in the first", 0, 0, {2, 0}, {2, 2}, false, 2, false},
        {"the first row, the caret in the last", 2, 2, {0, 0}, {0, 2}, false, 0, false},
        {"the last column, the caret in the first", 0, 0, {0, 2}, {2, 2}, true, 2, false},
        {"the middle column, the caret in the last", 1, 2, {0, 1}, {2, 1}, true, 1, false},
        {"the last row given back by Ctrl+Z, the caret in the first", 0, 0, {2, 0}, {2, 2}, false, 2, true},
        {"the first column given back by Ctrl+Z, the caret in the last", 2, 2, {0, 0}, {2, 0}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        undoprop::Snapshot before, split;
        std::vector<int> sizes;
        Then([this] {
            InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
            // Rows of different heights: a row split gives each half its own half.
            Op()->m_pCaret->SetImeMode(FALSE);
            for (char ch : {'a', '\r', 'b', '\r', 'c'}) PostChar(WCHAR(ch));
        });
        Then([&] {
            // Taken before the drag: saving lets go of the engine's table, which the pen takes again.
            Doc()->m_pUndoManager->Reset();
            before = undoprop::Take(Doc());
            ASSERT_TRUE(Tables()->ActivateTable(1));
            ASSERT_GE(Tables()->SetCaretToCell(c.caretRow, c.caretCol), 0);
            Drag(Centre(c.from[0], c.from[1]), Centre(c.to[0], c.to[1]));
        });
        if (c.givenBack) {
            Then([&] { PostCommand(ID_TABLE_LOCK); });
            Then([&] {
                ASSERT_EQ(Tables()->m_bBlock, 1);
                const POINT at = Centre(c.caretRow, c.caretCol);
                Tap(at.x, at.y);
            });
            Then([&] {
                ASSERT_EQ(Tables()->GetCaretCell(), Cell(c.caretRow, c.caretCol));
                PressChord({VK_CONTROL}, 'Z');
            });
        }
        Then([&] {
            ASSERT_EQ(Tables()->m_bBlock, 1);
            const int* b = Tables()->m_Block;
            ASSERT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}),
                      (std::vector<int>{c.from[0], c.from[1], c.to[0], c.to[1]}));
            sizes = c.column ? Widths() : Heights();
            PostCommand(ID_CELL_SPLIT);
        });
        Then([&] {
            // The block's row or column in two halves, the others as they were. A row's upper half
            // keeps the row's text and stays as high as the text needs; the lower half's new cells
            // need one empty line, as high as the table's lowest row.
            std::vector<int> want;
            const int line = *std::min_element(sizes.begin(), sizes.end());
            for (int i = 0; i < int(sizes.size()); ++i) {
                if (i == c.index && c.column) {
                    want.push_back(sizes[i] / 2);
                    want.push_back(sizes[i] - sizes[i] / 2);
                } else if (i == c.index) {
                    want.push_back(sizes[i]);
                    want.push_back(std::max(sizes[i] / 2, line));
                } else {
                    want.push_back(sizes[i]);
                }
            }
            EXPECT_EQ(c.column ? Widths() : Heights(), want);
            ASSERT_TRUE(Doc()->m_pUndoManager->CanUndo());
            split = undoprop::Take(Doc());
            PressChord({VK_CONTROL}, 'Z');
        });
        Then([&] {
            EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
            PostCommand(ID_EDIT_REDO);
        });
        Then([&] { EXPECT_EQ(undoprop::Compare(split, undoprop::Take(Doc())), ""); });
        EXPECT_EQ(Run(), 0);
    }
}
