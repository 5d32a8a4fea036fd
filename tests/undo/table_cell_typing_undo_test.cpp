// Typing in a cell of a table split over pages, and taking the characters out again, undone and
// redone byte for byte: the cell's row was made taller than its text beforehand, so that putting the
// text back must not fit the row to it, and the lines typed grow the row further (in the first part of
// two, they send rows to the second and taking them out brings the rows back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/doc_tables.h"
#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

constexpr int kCols = 3;

}  // namespace

TEST(TableCellTypingUndo, RowsComeBackAsTheyWereWhereverTheCellIs) {
    struct Case {
        const char* what;
        int rows;
        int row;
        bool merged;   // the cell owns an area of its row and the next, two columns wide
        int lineEnds;  // typed between the letters: one fits in the taller row, more grow it
    };
    for (const Case& c :
         {Case{"the first row of a short table", 10, 0, false, 1},
          Case{"a row on a later page", 80, 60, false, 4},
          // Rows going to the second part and back: relaid out from one line, the paragraph holds
          // both parts' anchors, and the rows a part gives up must go to the part right after it.
          Case{"a row of the first of two parts", 60, 3, false, 4},
          Case{"the last row of the first of two parts", 60, 38, false, 4},
          Case{"the last row", 80, 79, false, 4},
          Case{"a merged area's owner on the last page", 80, 77, true, 4}}) {
        SCOPED_TRACE(c.what);
        CTalDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        TLTalOp* op = doc.m_pTalOp.get();
        TLCaret* caret = doc.m_pCaret.get();
        const int number = InsertTableAfterText(&doc, c.rows, kCols);
        ASSERT_NE(number, 0);
        TLTableOP* engine = op->SetActive();
        ASSERT_TRUE(engine->ActivateTable(number));
        if (c.merged) {
            engine->SelectBlock(c.row, 0, c.row + 1, 1);
            ASSERT_NE(engine->MergeCells(&doc, TRUE), 0);
            engine->m_bBlock = 0;
        }
        // The cell's row and the one below taller than their texts, with no minimum height.
        engine->ChangeRowHeight(c.row, 400, FALSE);
        if (c.row + 1 < c.rows) engine->ChangeRowHeight(c.row + 1, 400, FALSE);
        // The table placed and the text around it laid out again, as an edit in a cell leaves them.
        engine->RelayoutTable(&doc);
        g_LayoutServices.ReflowAroundInlineFrame(&doc, engine->m_pFirstPart->m_pFrame);
        ASSERT_TRUE(engine->ActivateTable(number));
        TLCell* cell = engine->GetCell(c.row, 0);
        ASSERT_NE(cell, nullptr);
        TLFrame* text = cell->m_pFrame;
        // The long table goes on over later pages.
        EXPECT_EQ(TLCell::GetTable(cell) != engine->m_pFirstPart, c.row >= 60);
        undoprop::History history(&doc, op);
        history.Baseline();
        const int tall = cell->m_nHeight;

        caret->SetPosition(text->GetFirstLine(), 0, CARET_SHOWN, TRUE, TRUE);
        std::vector<WORD> keys = {'x'};
        for (int k = 0; k < c.lineEnds; ++k) keys.push_back(CODE_LINEEND);
        keys.push_back('y');
        for (WORD key : keys) {
            ASSERT_TRUE(caret->InsertChar(key, NODE_CHAR, 0, TRUE));
            history.Edited();
        }
        EXPECT_EQ(cell->m_nHeight > tall, c.lineEnds > 1);
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(caret->DeleteChar(FALSE, TRUE));
            history.Edited();
        }
        EXPECT_EQ(history.UndoAllRedoAll(), "");
        EXPECT_GE(history.GetUndone(), 2);
    }
}
