// Moving the cursor and caret cells of a table split over two parts with a merged area.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "common/engine_doc.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "tables/table_op.h"

namespace {

// A 3 x 3 table anchored in the body text: rows 0 and 1 in the first part, row 2 in the second;
// cells (0, 1) to (1, 2) merged.
struct SplitCursorTable : EngineDoc {
    SplitCursorTable() {
        first = AddPart(2, 7, body->GetFirstLine(), 3);
        AddPart(1, 7, body->GetFirstLine()->m_pNext, 3);
        MergeArea(TableOf(first), 0, 1, 1, 2);
    }
    TLFrame* first;
};

}  // namespace

TEST(CellCursor, MovesFollowMergedAreasAcrossParts) {
    SplitCursorTable t;
    ASSERT_EQ(t.engine->SetCurrentTable(7, t.first, 1), 1);
    ASSERT_EQ(t.engine->m_nTotalRows, 3);
    struct Case {
        int cursorRow, cursorCol, caretRow, caretCol, dir;
        int result, toCursorRow, toCursorCol, toCaretRow, toCaretCol;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 3, 1, 0, 1, 0, 1},  // right into the area: its owner
        {0, 1, 0, 1, 3, 1, 1, 0, 1, 0},  // right past an area in the last column: next row
        {1, 0, 1, 0, 3, 1, 1, 1, 0, 1},  // into the area from below its owner
        {1, 1, 0, 1, 5, 1, 2, 1, 2, 1},  // down below the area, into the second part
        {2, 1, 2, 1, 4, 1, 0, 1, 0, 1},  // up into the area from the second part
        {2, 0, 2, 0, 2, 1, 1, 1, 0, 1},  // left from column 0: the last column of the row above
        {0, 2, 0, 1, 4, 1, 0, 0, 0, 0},  // up in row 0: the cell on the left
        {2, 1, 2, 1, 5, 1, 2, 2, 2, 2},  // down in the last row: the cell on the right
        {2, 2, 2, 2, 6, 1, 2, 0, 2, 0},  // row start
        {1, 0, 1, 0, 7, 1, 1, 1, 0, 1},  // row end: the area's owner
        {2, 2, 2, 2, 8, 1, 0, 2, 0, 1},  // column top
        {0, 0, 0, 0, 9, 1, 2, 0, 2, 0},  // column bottom over both parts
        {0, 0, 0, 0, 2, 0, 0, 0, 0, 0},  // the edges
        {2, 2, 2, 2, 3, 0, 2, 2, 2, 2}, {2, 2, 2, 2, 5, 0, 2, 2, 2, 2}, {1, 2, 0, 1, 7, 1, 1, 1, 0, 1},
    };
    for (const Case& k : cases) {
        t.engine->m_nAnchorRow = k.cursorRow;
        t.engine->m_nAnchorCol = k.cursorCol;
        t.engine->m_nCurRow = k.caretRow;
        t.engine->m_nCurCol = k.caretCol;
        TLCell* caret = t.engine->GetCell(k.caretRow, k.caretCol);
        const int got = t.engine->MoveCellCursor(caret, k.dir);
        SCOPED_TRACE(testing::Message()
                     << "from (" << k.cursorRow << ", " << k.cursorCol << ") dir " << k.dir);
        EXPECT_EQ(got, k.result);
        EXPECT_EQ(t.engine->m_nAnchorRow, k.toCursorRow);
        EXPECT_EQ(t.engine->m_nAnchorCol, k.toCursorCol);
        EXPECT_EQ(t.engine->m_nCurRow, k.toCaretRow);
        EXPECT_EQ(t.engine->m_nCurCol, k.toCaretCol);
    }
}

TEST(CellCursor, SelectBlockNormalisesCornersAndClosesOverTheArea) {
    SplitCursorTable t;
    ASSERT_EQ(t.engine->SetCurrentTable(7, t.first, 1), 1);
    for (auto [a, b] : {std::pair{std::pair{2, 2}, std::pair{1, 1}}, {{1, 1}, {2, 2}}, {{2, 1}, {1, 2}}}) {
        ASSERT_EQ(t.engine->SelectBlock(a.first, a.second, b.first, b.second), 1);
        const int* r = t.engine->m_Block;
        EXPECT_EQ((std::vector<int>{r[0], r[1], r[2], r[3]}), (std::vector<int>{0, 1, 2, 2}));
    }
    // The selection set holds every cell of the block, covered ones included.
    int frames = 0;
    for (TLSelectionNode* n = t.doc.m_pTalOp->m_pSelection->GetFirst(); n;
         n = t.doc.m_pTalOp->m_pSelection->GetNext(n))
        ++frames;
    EXPECT_EQ(frames, 6);
    t.engine->ResetCurrentTable();
    EXPECT_EQ(t.engine->SelectBlock(0, 0, 1, 1), 0);
}

// Entering a cell of the current part without making its table current again leaves the engine and
// the caret as the full entry does: from every cell to every other, over both parts, into and out
// of the merged area and into the cell the caret is in already.
TEST(CellCursor, EnteringACellOfTheCurrentPartMatchesTheFullEntry) {
    SplitCursorTable t;
    const TLCaret* caret = t.doc.m_pTalOp->m_pCaret;
    const auto enter = [&](int from, int to, bool currentPart) {
        EXPECT_EQ(t.engine->SetCurrentTable(7, t.first, 1), 1);
        EXPECT_GT(t.engine->SetCaretToCell(from / 3, from % 3), 0);
        const int id = currentPart ? t.engine->SetCaretToCellOfCurrentPart(to / 3, to % 3)
                                   : t.engine->SetCaretToCell(to / 3, to % 3);
        const TLTableOP& e = *t.engine;
        return std::tuple(id, e.m_nCurRow, e.m_nCurCol, e.m_nAnchorRow, e.m_nAnchorCol, e.m_nFirstRow,
                          e.m_nTotalRows, e.m_nTableId, e.m_pPart, e.m_pFirstPart, caret->m_pLine,
                          caret->m_nIndex);
    };
    for (int from = 0; from < 9; ++from) {
        for (int to = 0; to < 9; ++to) {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            EXPECT_EQ(enter(from, to, true), enter(from, to, false));
        }
    }
}
