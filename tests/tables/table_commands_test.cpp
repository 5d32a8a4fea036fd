// The table commands on a floating table: merging, unmerging, deleting and inserting rows and
// columns, locks, title rows and diagonals, the range operations under them, and splitting cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_doc.h"
#include "common/table_frame.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/settings/paper_size.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "res/string_ids.h"
#include "tables/cell_att.h"
#include "tables/cell_range_ops.h"
#include "tables/table_create.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

// A floating table of rows x cols cells, 1000 twips wide each, current in the document's engine.
struct CommandDoc : TextDoc {
    CommandDoc(int rows, int cols) {
        page = AddPage();
        engine = doc.m_pTableOP.get();
        SetTableOpOwner(engine, doc.m_pTalOp.get());
        frame = CreateTableFrameInRect(&doc, page, u"cmd", 9, 1000, 1000, 1000 + 1000 * cols,
                                       1000 + 600 * rows, rows, cols);
        engine->SetCurrentTable(9, frame, 0);
        // Round widths: the scaling of a drawn table may leave a twip off.
        const int all[4] = {0, 0, rows - 1, cols - 1};
        engine->SetRangeWidth(all, 1000);
        engine->LayoutCells(&doc, page, frame, 1000, 1000, 0);
        doc.SetModifiedFlag(FALSE);
        // Something in the history, so that a command clearing it shows.
        doc.m_pUndoManager->AddUndo(8227, new TLUndoRecord);
    }
    TLCell* Cell(int r, int c) { return engine->GetCell(r, c); }
    void Block(int top, int left, int bottom, int right) {
        engine->m_bBlock = 1;
        engine->m_Block[0] = top, engine->m_Block[1] = left, engine->m_Block[2] = bottom,
        engine->m_Block[3] = right;
    }
    // The caret shown in the cell's text, the engine's caret cell there.
    void CaretIn(int r, int c) {
        engine->m_bBlock = 0;
        engine->m_nCurRow = r, engine->m_nCurCol = c;
        doc.m_pCaret->SetPosition(Cell(r, c)->m_pFrame->GetFirstLine(), 0, CARET_SHOWN, FALSE, FALSE);
    }
    void Merge(int top, int left, int bottom, int right) {
        const int range[4] = {top, left, bottom, right};
        engine->UpdateRangeFrameRects(&doc, range);
    }
    // Merge state and the offsets of a cell as one string: "state top left bottom right".
    std::string MergeOf(int r, int c) {
        TLCell* cell = Cell(r, c);
        if (!cell) return "none";
        return std::to_string(cell->m_nMergeState) + " " + std::to_string(cell->m_nMergeTop) + " " +
               std::to_string(cell->m_nMergeLeft) + " " + std::to_string(cell->m_nMergeBottom) + " " +
               std::to_string(cell->m_nMergeRight);
    }
    std::vector<int> Widths(int r) {
        std::vector<int> widths;
        for (int c = 0; c < engine->m_nCols; ++c) widths.push_back(Cell(r, c)->m_nWidth);
        return widths;
    }
    bool HistoryEmpty() { return !doc.m_pUndoManager->CanUndo(); }
    // The action code of the newest undo entry: the command's record, or 8227 for the entry the
    // history was seeded with; 0 when it is empty.
    int TopCode() {
        const TLUndoEntry* top = doc.m_pUndoManager->GetUndoTop();
        return top ? top->code : 0;
    }
    TLPage* page;
    TLTableOP* engine;
    TLFrame* frame;
};

std::u16string TextOf(UINT id) {
    return FindResourceString(id);
}

}  // namespace

TEST(TableCommands, MergeUnmergeAndTheirRefusals) {
    struct Case {
        const char* what;
        int block[4];
        bool refuseWhole;
        bool unevenRow1;
        int result;
        UINT message;  // 0: none
        bool modified;
    };
    const Case cases[] = {
        {"a 2 x 3 block merges", {0, 0, 1, 2}, true, false, 1, 0, true},
        {"a block over uneven columns is refused",
         {0, 0, 1, 0},
         true,
         true,
         0,
         IDS_ERR_RANGE_NOT_RECTANGULAR,
         false},
        {"the whole table is refused when asked",
         {0, 0, 3, 3},
         true,
         false,
         0,
         IDS_ERR_WHOLE_TABLE_SELECTED,
         false},
        {"the whole table merges otherwise", {0, 0, 3, 3}, false, false, 1, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CommandDoc d(4, 4);
        if (k.unevenRow1) {
            d.Cell(1, 0)->m_nWidth = 1500;
            d.Cell(1, 1)->m_nWidth = 500;
            d.engine->RelayoutTable(&d.doc);
        }
        d.Block(k.block[0], k.block[1], k.block[2], k.block[3]);
        MessageBoxRecorder boxes;
        EXPECT_EQ(d.engine->MergeCells(&d.doc, k.refuseWhole), k.result);
        ASSERT_EQ(boxes.Boxes().size(), k.message ? 1u : 0u);
        if (k.message) {
            EXPECT_EQ(boxes.Boxes()[0].text, TextOf(k.message));
            EXPECT_EQ(boxes.Boxes()[0].type, UINT(MB_ICONINFORMATION));
        }
        EXPECT_EQ(bool(d.doc.IsModified()), k.modified);
        EXPECT_EQ(d.TopCode(), k.result == 1 ? UNDO_MERGE_CELLS : UNDO_CELL_CONTENT);
    }
    CommandDoc d(4, 4);
    d.Block(0, 0, 1, 2);
    ASSERT_EQ(d.engine->MergeCells(&d.doc, TRUE), 1);
    EXPECT_EQ(d.MergeOf(0, 0), "2 0 0 1 2");
    EXPECT_EQ(d.MergeOf(1, 0), "3 -1 0 0 2");
    EXPECT_EQ(d.MergeOf(1, 2), "1 -1 -2 0 0");
    EXPECT_EQ(d.engine->m_bBlock, 0);
    // The caret stands at the start of the merged cell.
    EXPECT_EQ(d.doc.m_pCaret->m_pLine, d.Cell(0, 0)->m_pFrame->GetFirstLine());
    EXPECT_EQ(d.doc.m_pCaret->m_nIndex, 0);
    // Unmerging without a block works only from the owner.
    d.CaretIn(2, 2);
    EXPECT_EQ(d.engine->UnmergeCells(&d.doc), 0);
    d.CaretIn(0, 0);
    EXPECT_EQ(d.engine->UnmergeCells(&d.doc), 1);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(d.MergeOf(r, c), "0 0 0 0 0");
}

// A builder's merge of a range it has not selected leaves the table, the engine and the caret as
// selecting the range and merging it do; a range the merge would refuse is left as it is, without a
// message.
TEST(TableCommands, MergingAnUnselectedRangeMatchesTheCommand) {
    struct Case {
        const char* what;
        int from[2];
        int to[2];
    };
    const Case cases[] = {
        {"a block", {0, 0}, {0, 2}},
        {"corners the other way round", {3, 3}, {3, 2}},
        {"a block closed over the merged area it cuts", {2, 0}, {3, 1}},
        {"the merged area itself", {2, 2}, {1, 1}},
    };
    // Everything the merge can change, as values that two documents can share.
    const auto state = [](CommandDoc& d, int result) {
        const TLTableOP& e = *d.engine;
        const TLCaret& caret = *d.doc.m_pCaret;
        std::vector<std::string> s = {std::to_string(result), std::to_string(d.doc.IsModified())};
        for (int i = 0; i < 4; ++i)
            s.push_back(std::to_string(e.m_Block[i]) + " " + std::to_string(e.m_ShownBlock[i]));
        s.push_back(std::to_string(e.m_bBlock) + " " + std::to_string(e.m_nCurRow) + " " +
                    std::to_string(e.m_nCurCol) + " " + std::to_string(e.m_nAnchorRow) + " " +
                    std::to_string(e.m_nAnchorCol));
        s.push_back(std::to_string(caret.m_nState) + " " + std::to_string(caret.m_nIndex));
        s.push_back(d.doc.m_pTalOp->m_pSelection->GetFirst() ? "selection" : "no selection");
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                const TLFrame* f = d.Cell(r, c)->m_pFrame;
                const RECT& rc = f->m_rect;
                s.push_back(d.MergeOf(r, c) + " " + std::to_string(rc.left) + " " + std::to_string(rc.top) +
                            " " + std::to_string(rc.right) + " " + std::to_string(rc.bottom) +
                            (caret.m_pLine == f->GetFirstLine() ? " caret" : ""));
            }
        }
        return s;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CommandDoc commanded(4, 4);
        CommandDoc built(4, 4);
        for (CommandDoc* d : {&commanded, &built}) {
            d->Merge(1, 1, 2, 2);
            d->CaretIn(3, 0);
        }
        ASSERT_EQ(commanded.engine->SelectBlock(k.from[0], k.from[1], k.to[0], k.to[1]), 1);
        const int result = commanded.engine->MergeCells(&commanded.doc, FALSE);
        const int got =
            built.engine->MergeRangeOfCurrentPart(&built.doc, k.from[0], k.from[1], k.to[0], k.to[1]);
        EXPECT_EQ(state(built, got), state(commanded, result));
    }
    CommandDoc d(4, 4);
    d.Cell(1, 0)->m_nWidth = 1500;
    d.Cell(1, 1)->m_nWidth = 500;
    d.engine->RelayoutTable(&d.doc);
    d.CaretIn(3, 0);
    const std::vector<std::string> before = state(d, 0);
    MessageBoxRecorder boxes;
    EXPECT_EQ(d.engine->MergeRangeOfCurrentPart(&d.doc, 0, 0, 1, 0), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(state(d, 0), before);
}

TEST(TableCommands, DeletingRowsAndColumns) {
    struct Case {
        const char* what;
        int block[4];
        int kind;
        int result;
        UINT message;
        int rows, cols;
    };
    const Case cases[] = {
        {"rows of a partial block", {1, 1, 1, 1}, CELLS_ROWS, 1, 0, 3, 4},
        {"columns of a partial block", {1, 1, 2, 2}, CELLS_COLUMNS, 1, 0, 4, 2},
        {"whole rows", {1, 0, 2, 3}, CELLS_ROWS, 1, 0, 2, 4},
        {"the whole table", {0, 0, 3, 3}, CELLS_ROWS, 0, IDS_ERR_WHOLE_TABLE_SELECTED, 4, 4},
        {"neither rows nor columns", {1, 1, 1, 1}, 113, 0, 0, 4, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CommandDoc d(4, 4);
        d.Block(k.block[0], k.block[1], k.block[2], k.block[3]);
        MessageBoxRecorder boxes;
        EXPECT_EQ(d.engine->DeleteCells(&d.doc, k.kind), k.result);
        ASSERT_EQ(boxes.Boxes().size(), k.message ? 1u : 0u);
        EXPECT_EQ(d.engine->m_nTotalRows, k.rows);
        EXPECT_EQ(d.engine->m_nCols, k.cols);
        EXPECT_EQ(TableOf(d.frame)->m_nRows, k.rows);
        EXPECT_EQ(d.TopCode(), k.result == 1 ? UNDO_DELETE_CELLS : UNDO_CELL_CONTENT);
    }
    // Columns whose left edges do not line up are refused.
    CommandDoc d(4, 4);
    d.Cell(2, 0)->m_nWidth = 1500;
    d.Cell(2, 1)->m_nWidth = 500;
    d.engine->RelayoutTable(&d.doc);
    d.Block(0, 1, 1, 1);
    MessageBoxRecorder boxes;
    EXPECT_EQ(d.engine->DeleteCells(&d.doc, CELLS_COLUMNS), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, TextOf(IDS_ERR_RANGE_NOT_RECTANGULAR));
    EXPECT_EQ(d.engine->m_nCols, 4);
}

TEST(TableCommands, MergedAreasAreRepairedAfterDeletes) {
    struct Case {
        const char* what;
        int area[4];
        int block[4];
        int kind;
        std::string owner;  // merge of the area's owner afterwards
    };
    const Case cases[] = {
        {"the middle row of three", {0, 0, 2, 0}, {1, 1, 1, 1}, CELLS_ROWS, "2 0 0 1 0"},
        {"two rows of a 3 x 2 area", {0, 0, 2, 1}, {1, 2, 2, 2}, CELLS_ROWS, "0 0 0 0 0"},
        {"two columns of a 2 x 3 area", {0, 0, 1, 2}, {2, 1, 2, 2}, CELLS_COLUMNS, "2 0 0 1 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CommandDoc d(4, 4);
        d.Merge(k.area[0], k.area[1], k.area[2], k.area[3]);
        d.Block(k.block[0], k.block[1], k.block[2], k.block[3]);
        ASSERT_EQ(d.engine->DeleteCells(&d.doc, k.kind), 1);
        EXPECT_EQ(d.MergeOf(k.area[0], k.area[1]), k.owner);
    }
}

TEST(TableCommands, InsertingRowsAndColumns) {
    {
        // One row above a block cutting a two-row merged cell: the new cell is covered, the area grows.
        CommandDoc d(3, 3);
        d.Merge(0, 0, 1, 0);
        d.Block(1, 1, 1, 1);
        ASSERT_EQ(d.engine->InsertCell(&d.doc, CELLS_ROWS, INSERT_BEFORE), 1);
        EXPECT_EQ(d.engine->m_nTotalRows, 4);
        EXPECT_EQ(d.MergeOf(0, 0), "2 0 0 2 0");
        EXPECT_EQ(d.MergeOf(1, 0), "3 -1 0 1 0");
        EXPECT_EQ(d.MergeOf(2, 0), "3 -2 0 0 0");
        EXPECT_EQ(d.engine->m_bBlock, 0);
        EXPECT_EQ(d.TopCode(), UNDO_INSERT_CELLS);
    }
    {
        // Two rows after row 1 of an area over rows 1..3; before row 1 the area stays.
        CommandDoc d(5, 2);
        d.Merge(1, 0, 3, 0);
        d.Block(1, 0, 2, 1);
        ASSERT_EQ(d.engine->InsertCell(&d.doc, CELLS_ROWS, INSERT_AFTER), 1);
        EXPECT_EQ(d.engine->m_nTotalRows, 7);
        EXPECT_EQ(d.MergeOf(1, 0), "2 0 0 4 0");
    }
    {
        // Without a block shown the row goes in at the caret cell, not at an old block.
        CommandDoc d(4, 2);
        const int row0[4] = {0, 0, 0, 1}, row3[4] = {3, 0, 3, 1};
        d.engine->SetRangeHeight(row0, 777, FALSE);
        d.engine->SetRangeHeight(row3, 888, FALSE);
        d.Block(3, 0, 3, 1);
        d.CaretIn(0, 0);
        // Given rows and side without a block: nothing.
        EXPECT_EQ(d.engine->InsertCell(&d.doc, CELLS_ROWS, INSERT_AFTER), 0);
        // Through the dialog, which offers rows below.
        g_nCellInsDelKind = CELLS_ROWS;
        g_nCellInsDelSide = INSERT_AFTER;
        DialogDriver driver;
        driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDOK)); });
        ASSERT_EQ(d.engine->InsertCell(&d.doc, -1, -1), 1);
        EXPECT_EQ(driver.Started(), 1);
        EXPECT_EQ(d.engine->m_nTotalRows, 5);
        EXPECT_EQ(d.Cell(1, 0)->m_nHeight, 777);
        EXPECT_EQ(d.Cell(4, 0)->m_nHeight, 888);
        EXPECT_NE(d.Cell(1, 0)->m_pFrame, d.Cell(0, 0)->m_pFrame);
    }
    {
        // Columns right of a table that fills the paper: no room.
        CommandDoc d(2, 2);
        d.frame->m_rect.right = d.page->m_pPaper->m_nWidth;
        d.Block(0, 1, 1, 1);
        MessageBoxRecorder boxes;
        EXPECT_EQ(d.engine->InsertCell(&d.doc, CELLS_COLUMNS, INSERT_AFTER), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, TextOf(IDS_ERR_NO_ROOM_FOR_COLUMNS));
        EXPECT_EQ(d.engine->m_nCols, 2);
        EXPECT_FALSE(d.HistoryEmpty());
    }
    {
        CommandDoc d(2, 2);
        d.Block(0, 0, 1, 0);
        ASSERT_EQ(d.engine->InsertCell(&d.doc, CELLS_COLUMNS, INSERT_BEFORE), 1);
        EXPECT_EQ(d.engine->m_nCols, 3);
        EXPECT_EQ(TableOf(d.frame)->m_nCols, 3);
        EXPECT_EQ(d.frame->m_rect.right - d.frame->m_rect.left, 3000);
    }
}

TEST(TableCommands, LocksTitleRowsDiagonalsAndSizesToggle) {
    CommandDoc d(3, 3);
    EXPECT_EQ(d.engine->LockTable(), 1);
    EXPECT_EQ(TableOf(d.frame)->m_bLocked, 1);
    // Rows cannot be locked while the whole table is.
    d.CaretIn(1, 1);
    EXPECT_EQ(d.engine->LockRows(), 0);
    EXPECT_EQ(d.engine->LockTable(), 1);
    EXPECT_EQ(TableOf(d.frame)->m_bLocked, 0);
    EXPECT_EQ(d.engine->LockRows(), 1);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(d.Cell(1, c)->m_bLocked, 1);
    EXPECT_EQ(d.Cell(0, 0)->m_bLocked, 0);
    EXPECT_EQ(d.engine->LockRows(), 1);
    EXPECT_EQ(d.Cell(1, 2)->m_bLocked, 0);
    // Title rows belong to tables in the text flow only.
    d.Block(0, 0, 0, 2);
    EXPECT_EQ(d.engine->SetTitleRow(&d.doc), 0);
    // Diagonals: kind 0 clears the line.
    d.Block(0, 0, 1, 1);
    EXPECT_EQ(d.engine->SetDiagonal(2), 1);
    EXPECT_EQ(d.Cell(1, 1)->m_nDiagonalKind, 2u);
    EXPECT_EQ(d.Cell(1, 1)->m_Diagonal.m_nWidth, 1);
    EXPECT_EQ(d.engine->SetDiagonal(0), 1);
    EXPECT_EQ(d.Cell(1, 1)->m_nDiagonalKind, 0u);
    EXPECT_EQ(d.Cell(1, 1)->m_Diagonal.m_nWidth, 0);
    // Largest and smallest over cells that are already equal: nothing, not even the modified mark.
    d.doc.SetModifiedFlag(FALSE);
    d.doc.m_pUndoManager->AddUndo(8227, new TLUndoRecord);
    EXPECT_EQ(d.engine->EnlargeCell(&d.doc), 0);
    EXPECT_EQ(d.engine->ShrinkCell(&d.doc), 0);
    EXPECT_FALSE(d.doc.IsModified());
    EXPECT_FALSE(d.HistoryEmpty());
    d.Cell(0, 0)->m_nWidth = 1400;
    d.Cell(0, 1)->m_nWidth = 600;
    EXPECT_EQ(d.engine->ShrinkCell(&d.doc), 1);
    EXPECT_EQ(d.TopCode(), UNDO_CELL_SIZE);
}

TEST(TableRangeOps, LinesOnTheEdgesOfABlock) {
    CommandDoc d(3, 4);
    TLCellAttr attr;
    attr.m_nSideMask = CELLSIDE_LEFT | CELLSIDE_RIGHT;
    attr.m_Sides[SIDELINE_LEFT] = {6, 3, 2, 0x112233};
    attr.m_Sides[SIDELINE_RIGHT] = {6, 3, 2, 0x112233};
    attr.m_bStyleChanged = attr.m_bWidthChanged = 1;
    const int block[4] = {1, 1, 1, 2};
    d.engine->ApplyBlockAttributes(block, &attr, nullptr);
    EXPECT_EQ(d.Cell(1, 1)->m_Border[CELL_LEFT].m_nStyle, 7);
    EXPECT_EQ(d.Cell(1, 0)->m_Border[CELL_RIGHT].m_nStyle, 7);
    EXPECT_EQ(d.Cell(1, 2)->m_Border[CELL_RIGHT].m_nStyle, 6);
    EXPECT_EQ(d.Cell(1, 3)->m_Border[CELL_LEFT].m_nStyle, 6);
    EXPECT_EQ(d.Cell(1, 3)->m_Border[CELL_LEFT].m_nWidth, 3);
    EXPECT_NE(d.Cell(1, 1)->m_Border[CELL_LEFT].m_crColor, COLORREF(0x112233));  // colour not flagged
    // A top line stays out of a wider cell above; inner lines of one column change nothing.
    d.Cell(0, 1)->m_nWidth = 2000;
    d.Cell(0, 2)->m_nWidth = 0;
    d.engine->RelayoutTable(&d.doc);
    const TLCellLine above = d.Cell(0, 1)->m_Border[CELL_BOTTOM];
    const TLCellLine inner = d.Cell(1, 1)->m_Border[CELL_RIGHT];
    attr.m_nSideMask = CELLSIDE_TOP | CELLSIDE_INNER_V;
    attr.m_Sides[SIDELINE_TOP] = {3, 5, 2, 0};
    attr.m_Sides[SIDELINE_INNER_V] = {4, 5, 2, 0};
    const int column[4] = {1, 1, 2, 1};
    d.engine->ApplyBlockAttributes(column, &attr, nullptr);
    EXPECT_EQ(d.Cell(1, 1)->m_Border[CELL_TOP].m_nStyle, 3);
    EXPECT_EQ(d.Cell(0, 1)->m_Border[CELL_BOTTOM].m_nStyle, above.m_nStyle);
    EXPECT_EQ(d.Cell(1, 1)->m_Border[CELL_RIGHT].m_nStyle, inner.m_nStyle);
}

TEST(TableRangeOps, PresetsGiveLinesOrDiagonalsToTheBlock) {
    struct Case {
        int preset;
        int left, top, innerV, innerH;  // width indices afterwards, -1 as before
        DWORD diagonal;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0}, {3, 1, 1, 1, 1, 0},      {5, 0, 0, 0, 1, 0},
        {7, 1, 0, 0, 0, 0}, {12, -1, -1, -1, -1, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.preset);
        CommandDoc d(3, 3);
        d.Block(0, 0, 1, 1);
        const int before = d.Cell(0, 0)->m_Border[CELL_LEFT].m_nWidth;
        auto expected = [before](int width) { return width < 0 ? before : width; };
        EXPECT_EQ(d.engine->ApplyTablePreset(k.preset), 1);
        EXPECT_EQ(d.Cell(0, 0)->m_Border[CELL_LEFT].m_nWidth, expected(k.left));
        EXPECT_EQ(d.Cell(0, 0)->m_Border[CELL_TOP].m_nWidth, expected(k.top));
        EXPECT_EQ(d.Cell(0, 0)->m_Border[CELL_RIGHT].m_nWidth, expected(k.innerV));
        EXPECT_EQ(d.Cell(0, 1)->m_Border[CELL_LEFT].m_nWidth, expected(k.innerV));
        EXPECT_EQ(d.Cell(0, 0)->m_Border[CELL_BOTTOM].m_nWidth, expected(k.innerH));
        EXPECT_EQ(d.Cell(1, 1)->m_nDiagonalKind, k.diagonal);
        EXPECT_EQ(d.TopCode(), UNDO_CELL_LINES);
    }
    CommandDoc d(2, 2);
    d.Block(0, 0, 0, 0);
    EXPECT_EQ(d.engine->ApplyTablePreset(15), 0);
}

TEST(TableRangeOps, RowsAndColumnsMoveDetachAndGoBack) {
    CommandDoc d(7, 2);
    auto order = [&] {
        std::vector<int> heights;
        for (int r = 0; r < d.engine->m_nTotalRows; ++r) heights.push_back(d.Cell(r, 0)->m_nMinHeight);
        return heights;
    };
    for (int r = 0; r < 7; ++r) {
        const int row[4] = {r, 0, r, 1};
        d.engine->SetRangeHeight(row, 600, FALSE);
        for (int c = 0; c < 2; ++c) d.Cell(r, c)->m_nMinHeight = r;
    }
    const int rows23[4] = {2, 0, 3, 1};
    EXPECT_EQ(d.engine->MoveRows(&d.doc, rows23, 3), 0);  // onto one of its own rows
    EXPECT_EQ(d.engine->MoveRows(&d.doc, rows23, 5), 1);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 4, 5, 2, 3, 6}));
    const int rows45[4] = {4, 0, 5, 1};
    EXPECT_EQ(d.engine->MoveRows(&d.doc, rows45, 0), 1);
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 0, 1, 4, 5, 6}));
    // Rows out and back in.
    TLTableRow* out = d.engine->DetachRows(1, 2);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(CountRowList(out), 2);
    EXPECT_EQ(d.engine->m_nTotalRows, 5);
    EXPECT_EQ(d.frame->m_rect.bottom - d.frame->m_rect.top, 5 * 600);
    EXPECT_EQ(d.engine->InsertRows(&d.doc, out, 3, INSERT_AFTER), 1);
    DeleteRowList(out);
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 4, 5, 3, 0, 6}));
    // A column out: every row loses its cell.
    TLTableRow* col = d.engine->DetachColumns(0, 1);
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(CountRowList(col), 7);
    EXPECT_EQ(d.engine->m_nCols, 1);
    DeleteRowList(col);
    int index = 0, side = 0;
    const int beyond[4] = {9, 0, 9, 0};
    d.engine->GetInsertPosition(beyond, &index, CELLS_ROWS, &side);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(side, INSERT_AFTER);
}

TEST(TableSplit, PlainCellsAndMergedAreas) {
    {
        // 1000 wide into 3 columns.
        CommandDoc d(2, 2);
        const int pos[2] = {0, 0};
        d.engine->SplitPlainCell(&d.doc, pos, 1, 3);
        EXPECT_EQ(d.engine->m_nCols, 4);
        EXPECT_EQ(d.Widths(0), (std::vector<int>{333, 333, 334, 1000}));
        EXPECT_EQ(d.MergeOf(1, 0), "2 0 0 0 2");
    }
    {
        // 3 x 3 split into two rows: the neighbours span both.
        CommandDoc d(3, 3);
        const int h = d.Cell(1, 1)->m_nHeight;
        const int pos[2] = {1, 1};
        d.engine->SplitPlainCell(&d.doc, pos, 2, 1);
        EXPECT_EQ(d.engine->m_nTotalRows, 4);
        EXPECT_EQ(d.MergeOf(1, 0), "2 0 0 1 0");
        EXPECT_EQ(d.MergeOf(1, 2), "2 0 0 1 0");
        EXPECT_EQ(d.MergeOf(1, 1), "0 0 0 0 0");
        EXPECT_EQ(d.MergeOf(2, 1), "0 0 0 0 0");
        EXPECT_EQ(d.Cell(1, 1)->m_nHeight, h / 2);
        EXPECT_EQ(d.Cell(2, 1)->m_nHeight, h / 2);
    }
    struct Case {
        const char* what;
        int cols;
        int into;
        std::vector<int> spans;  // column spans along row 0 from the area's left
        bool message;
    };
    const std::vector<Case> cases = {
        {"1 x 4 into 2", 4, 2, {2, 2}, false},
        {"1 x 7 into 3", 7, 3, {2, 2, 3}, false},
        {"1 x 10 into 4", 10, 4, {2, 2, 2, 2, 2}, true},
        {"1 x 4 into 3", 4, 3, {2, 1, 1}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CommandDoc d(2, k.cols);
        d.Merge(0, 0, 0, k.cols - 1);
        MessageBoxRecorder boxes;
        const int pos[2] = {0, 0};
        d.engine->SplitMergedCell(&d.doc, pos, 1, k.into);
        std::vector<int> spans;
        for (int c = 0; c < k.cols;) {
            TLCell* cell = d.Cell(0, c);
            const int span = cell->m_nMergeState == MERGE_OWNER ? cell->m_nMergeRight + 1 : 1;
            spans.push_back(span);
            c += span;
        }
        EXPECT_EQ(spans, k.spans);
        EXPECT_EQ(boxes.Boxes().size(), k.message ? 1u : 0u);
    }
    {
        // One row of two merged columns into 3 x 2: both rows go directly below the first.
        CommandDoc d(2, 2);
        const int h = d.Cell(0, 0)->m_nHeight;
        d.Merge(0, 0, 0, 1);
        const int pos[2] = {0, 0};
        d.engine->SplitMergedCell(&d.doc, pos, 3, 2);
        EXPECT_EQ(d.engine->m_nTotalRows, 4);
        EXPECT_EQ(d.Cell(0, 0)->m_nHeight, h / 2 / 2);
        EXPECT_EQ(d.Cell(1, 0)->m_nHeight, h / 2 / 2);
        EXPECT_EQ(d.Cell(2, 0)->m_nHeight, h / 2);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(d.MergeOf(r, 1), "0 0 0 0 0");
    }
    {
        // A single whole row divides in two through the command, which the history keeps.
        CommandDoc d(3, 2);
        d.Block(1, 0, 1, 1);
        d.engine->m_nCurRow = 1;
        EXPECT_EQ(d.engine->SplitCell(&d.doc), 1);
        EXPECT_EQ(d.engine->m_nTotalRows, 4);
        EXPECT_EQ(d.TopCode(), UNDO_SPLIT_CELLS);
        // A row holding a merged cell is not divided, and no message comes.
        d.Merge(0, 0, 0, 1);
        d.Block(0, 0, 0, 1);
        MessageBoxRecorder boxes;
        EXPECT_EQ(d.engine->SplitCell(&d.doc), 0);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST(TableCommands, TabInTheLastCellAppendsARowOfItsFormats) {
    struct Case {
        const char* what;
        int caretRow, caretCol;
        bool mergedLast;
        int result;
    };
    const Case cases[] = {
        {"the last cell", 2, 1, false, 1},
        {"another cell", 1, 1, false, 0},
        {"the owner of a merged last cell", 1, 1, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CommandDoc d(3, 2);
        if (k.mergedLast) d.Merge(1, 1, 2, 1);
        d.Cell(2, 0)->m_Border[CELL_LEFT].m_nStyle = 4;
        d.CaretIn(k.caretRow, k.caretCol);
        EXPECT_EQ(d.engine->AppendRowOnTab(&d.doc), k.result);
        EXPECT_EQ(d.engine->m_nTotalRows, 3 + k.result);
        EXPECT_EQ(d.TopCode(), k.result == 1 ? UNDO_APPEND_ROW : UNDO_CELL_CONTENT);
        if (!k.result) continue;
        EXPECT_EQ(d.Cell(3, 0)->m_Border[CELL_LEFT].m_nStyle, 4);
        // The new row's cells are plain; the merged area keeps its rows.
        EXPECT_EQ(d.MergeOf(3, 1), "0 0 0 0 0");
        EXPECT_GT(d.Cell(3, 0)->m_nY, d.Cell(2, 0)->m_nY);
    }
}

TEST(TableCommands, TitleRowsOfATableSplitOverTwoParts) {
    EngineDoc d;
    TLFrame* a = d.AddPart(3, 7, d.body->GetFirstLine());
    TLFrame* b = d.AddPart(3, 7, d.body->GetFirstLine()->m_pNext);
    // The first part fills its page: the second one's rows do not come up to it when the commands
    // lay the table out again.
    d.body->m_rect.bottom = d.body->m_rect.top + 2000;
    ASSERT_EQ(d.engine->SetCurrentTable(7, a, 0), 1);
    ASSERT_EQ(d.engine->m_nTotalRows, 6);
    struct Case {
        const char* what;
        int block[4];  // top -1: the caret in row block[2] instead
        int result;
        UINT message;
        int titleRows;
    };
    const Case cases[] = {
        {"the first row", {0, 0, 0, 1}, 1, 0, 1},
        {"again: the title rows go", {0, 0, 0, 1}, 1, 0, 0},
        {"not from the first cell", {1, 0, 1, 1}, 0, IDS_ERR_TITLE_ROW_FROM_FIRST_CELL, 0},
        {"the whole first part", {0, 0, 2, 1}, 0, IDS_ERR_TITLE_ROW_FROM_FIRST_CELL, 0},
        {"the caret in the second part", {-1, 0, 4, 0}, 0, IDS_ERR_TITLE_ROW_FIRST_PAGE, 0},
        {"the caret in row 1", {-1, 0, 1, 0}, 1, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(d.engine->SetCurrentTable(7, a, 0), 1);
        if (k.block[0] >= 0) {
            d.engine->m_bBlock = 1;
            std::copy(k.block, k.block + 4, d.engine->m_Block);
        } else {
            d.engine->m_bBlock = 0;
            d.engine->m_nCurRow = k.block[2];
            d.engine->m_nCurCol = 0;
            TLCell* cell = d.engine->GetCell(k.block[2], 0);
            d.doc.m_pCaret->SetPosition(cell->m_pFrame->GetFirstLine(), 0, CARET_SHOWN, FALSE, FALSE);
        }
        MessageBoxRecorder boxes;
        EXPECT_EQ(d.engine->SetTitleRow(&d.doc), k.result);
        ASSERT_EQ(boxes.Boxes().size(), k.message ? 1u : 0u);
        if (k.message) {
            EXPECT_EQ(boxes.Boxes()[0].text, TextOf(k.message));
        }
        EXPECT_EQ(TableOf(a)->m_nTitleRows, k.titleRows);
        EXPECT_EQ(TableOf(b)->m_nTitleRows, k.titleRows);
    }
    // Rows detached over both parts leave each part its rest.
    ASSERT_EQ(d.engine->SetCurrentTable(7, a, 0), 1);
    const int heightA = TableOf(a)->GetHeight();
    TLTableRow* rows = d.engine->DetachRows(2, 2);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(CountRowList(rows), 2);
    DeleteRowList(rows);
    EXPECT_EQ(TableOf(a)->m_nRows, 2);
    EXPECT_EQ(TableOf(b)->m_nRows, 2);
    EXPECT_EQ(TableOf(a)->GetHeight(), heightA - 502);
    // Columns go in only where every row has its target cell.
    const int range[4] = {0, 0, 3, 0};
    TLTableRow* column = d.engine->CopyRangeToRowList(&d.doc, a, range, TRUE, FALSE);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(d.engine->InsertColumns(&d.doc, column, 5, INSERT_AFTER), 0);
    EXPECT_EQ(TableOf(a)->m_nCols, 2);
    EXPECT_EQ(TableOf(a)->GetCell(0, 0)->m_pNext->m_pNext, TableOf(a)->GetRow(0)->m_pCells);
    DeleteRowList(column);
}
