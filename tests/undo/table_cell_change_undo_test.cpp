// Split cells, and frames attached to table cells or detached from them, undo and redo byte for byte
// with the caret, block or frames selected as the command left them.
#include <gtest/gtest.h>

#include <vector>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "split_dialog.h"
#include "tables/table_attach.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

struct CellChangeDoc {
    CTalDoc doc;
    TLTalOp* op = nullptr;
    TLTableOP* engine = nullptr;
    undoprop::History history{&doc, nullptr};

    bool Setup() {
        if (!doc.OnNewDocument()) return false;
        op = doc.m_pTalOp.get();
        history = undoprop::History(&doc, op);
        doc.m_pCaret->SetPosition(doc.GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
        op->DoInsertString("a table follows\n", 16, TRUE);
        engine = op->SetActive();
        WCHAR name[32] = {};
        int number = 0;
        engine->MakeTableName(name, &number);
        TLPosition pos(doc.GetFirstTextLine(), 15);
        if (!engine->InsertTable(&doc, name, number, 4, 4, &pos) || !engine->ActivateTable(number))
            return false;
        tableId = number;
        const int area[4] = {0, 2, 1, 3};
        engine->UpdateRangeFrameRects(&doc, area);
        engine->RelayoutTable(&doc);
        undoprop::LayOutWhole(&doc);
        engine->LeaveTable(nullptr);
        return true;
    }
    // A text box whose top-left corner is that of the cell: it is attached at 0 percent, so that
    // laying the table out again leaves it where it is.
    TLFrame* BoxOnCell(int row, int col) {
        if (!engine->ActivateTable(tableId)) return nullptr;
        TLCell* cell = engine->GetCell(row, col);
        engine->LeaveTable(nullptr);
        if (!cell) return nullptr;
        TLFrame* frame = doc.NewFrame(FRAME_TEXTBOX);
        const RECT r = {cell->m_nX, cell->m_nY, cell->m_nX + 600, cell->m_nY + 300};
        frame->SetRect(&r, TRUE);
        doc.m_pBodyPages->GetPage(1)->AddObjectFrame(frame);
        doc.CreateEmptyLineList(frame, FALSE);
        return frame;
    }
    void Select(const std::vector<TLFrame*>& frames) {
        op->m_pSelection->RemoveAll();
        for (TLFrame* f : frames) op->m_pSelection->Add(f);
        doc.m_pCaret->m_nState = CARET_FRAMES;
    }
    std::vector<int> Selected() const {
        std::vector<int> ids;
        for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n; n = op->m_pSelection->GetNext(n))
            ids.push_back(int(n->m_pFrame->m_nId));
        return ids;
    }
    // The frame ids of the cell's entries in list order.
    std::vector<int> Entries(int row, int col) {
        std::vector<int> ids;
        if (!engine->ActivateTable(tableId)) return ids;
        TLCell* cell = engine->GetCell(row, col);
        if (cell && cell->m_pAttach)
            for (TLTableAttach* e = cell->m_pAttach->GetFirst(); e; e = cell->m_pAttach->GetNext(e))
                ids.push_back(e->m_nFrameId);
        engine->LeaveTable(nullptr);
        return ids;
    }
    int tableId = 0;
};

}  // namespace

// A attached alone, then B (on A's cell) and C together, then A detached: undo puts A back in front
// of B; each state comes back byte for byte both ways.
TEST(TableCellChangeUndo, AttachAndDetachUndoAndRedoByteForByte) {
    CellChangeDoc run;
    ASSERT_TRUE(run.Setup());
    TLFrame* a = run.BoxOnCell(1, 1);
    TLFrame* b = run.BoxOnCell(1, 1);
    TLFrame* c = run.BoxOnCell(2, 2);
    ASSERT_TRUE(a && b && c);
    run.history.Baseline();
    TLUndoManager* manager = run.doc.m_pUndoManager.get();

    run.Select({a});
    ASSERT_TRUE(run.engine->AttachSelectedFrames(&run.doc));
    run.history.Edited();
    run.Select({b, c});
    ASSERT_TRUE(run.engine->AttachSelectedFrames(&run.doc));
    run.history.Edited();
    run.Select({a});
    ASSERT_TRUE(run.engine->DetachSelectedFrames(&run.doc));
    run.history.Edited();
    ASSERT_EQ(manager->GetUndoCount(), 3);
    const int ia = int(a->m_nId), ib = int(b->m_nId), ic = int(c->m_nId);
    EXPECT_EQ(run.Entries(1, 1), std::vector<int>{ib});

    ASSERT_TRUE(manager->Undo(run.op));
    EXPECT_EQ(run.Entries(1, 1), (std::vector<int>{ia, ib}));
    EXPECT_EQ(run.Entries(2, 2), std::vector<int>{ic});
    EXPECT_EQ(run.Selected(), std::vector<int>{ia});
    EXPECT_FALSE(run.engine->HasCurrentTable());
    ASSERT_TRUE(manager->Redo(run.op));

    EXPECT_EQ(run.history.UndoAllRedoAll(), "");
    EXPECT_EQ(run.history.GetUndone(), 3);
    EXPECT_EQ(run.Entries(1, 1), std::vector<int>{ib});
    EXPECT_EQ(run.Selected(), std::vector<int>{ia});
}

// A whole row split from a block, a plain cell split 2 x 2 through the dialog and the merged area,
// moved to (0, 3)-(1, 4) by then, split 1 x 2: each undo gives back the bytes from before with the
// block selected or the caret in its cell, each redo the bytes after it.
TEST(TableCellChangeUndo, SplitsUndoAndRedoByteForByte) {
    CellChangeDoc run;
    ASSERT_TRUE(run.Setup());
    SplitDialogAnswered dialog;
    TLTableOP* e = run.engine;
    run.history.Baseline();
    TLUndoManager* manager = run.doc.m_pUndoManager.get();

    // The table is made current again after each state is saved, as the view's commands find it.
    ASSERT_TRUE(e->ActivateTable(run.tableId));
    e->SelectBlock(3, 0, 3, 3);
    ASSERT_TRUE(e->SplitCell(&run.doc));
    run.history.Edited();
    dialog.Answer(2, 2);
    ASSERT_TRUE(e->ActivateTable(run.tableId));
    ASSERT_GE(e->SetCaretToCell(2, 1), 0);
    ASSERT_TRUE(e->SplitCell(&run.doc));
    ASSERT_EQ(e->m_nTotalRows, 6);
    ASSERT_EQ(e->m_nCols, 5);
    run.history.Edited();
    dialog.Answer(1, 2);
    ASSERT_TRUE(e->ActivateTable(run.tableId));
    ASSERT_GE(e->SetCaretToCell(0, 3), 0);
    ASSERT_TRUE(e->SplitCell(&run.doc));
    run.history.Edited();
    ASSERT_EQ(manager->GetUndoCount(), 3);

    ASSERT_TRUE(manager->Undo(run.op));
    EXPECT_EQ(e->GetCaretCell(), e->GetCell(0, 3));
    ASSERT_TRUE(manager->Undo(run.op));
    EXPECT_EQ(e->m_nTotalRows, 5);
    EXPECT_EQ(e->GetCaretCell(), e->GetCell(2, 1));
    ASSERT_TRUE(manager->Undo(run.op));
    EXPECT_EQ(e->m_bBlock, 1);
    EXPECT_EQ(std::vector<int>(e->m_Block, e->m_Block + 4), (std::vector<int>{3, 0, 3, 3}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(manager->Redo(run.op));

    EXPECT_EQ(run.history.UndoAllRedoAll(), "");
    EXPECT_EQ(run.history.GetUndone(), 3);
}

namespace {

// The caret at the start of the cell's text; false when the table or the cell is not found.
bool CaretInCell(CellChangeDoc& run, int row, int col) {
    return run.engine->ActivateTable(run.tableId) && run.engine->SetCaretToCell(row, col) >= 0;
}

struct RefitCase {
    const char* name;
    bool locked;  // the table locked before the edit
    bool (*edit)(CellChangeDoc& run);
};

}  // namespace

// A row too low for its text (two lines typed into a cell of the last row, then the last two rows
// made equal): each of these commands, or its undo, fits the rows to their texts again, which grows
// the row. Undo gives back the table as it was before the command, and redo as it was after it.
TEST(TableCellChangeUndo, CommandsThatFitRowsAgainUndoAndRedoByteForByte) {
    const RefitCase cases[] = {
        {"lock table", true,
         [](CellChangeDoc& r) { return CaretInCell(r, 1, 1) && r.engine->LockTable() != 0; }},
        {"title row", false,
         [](CellChangeDoc& r) { return CaretInCell(r, 0, 0) && r.engine->SetTitleRow(&r.doc) != 0; }},
        {"move rows", false,
         [](CellChangeDoc& r) {
             if (!r.engine->ActivateTable(r.tableId)) return false;
             r.engine->SelectBlock(2, 0, 2, 3);
             return r.engine->MoveBlock(&r.doc, BLOCK_ROWS, 0, -1) != 0;
         }},
        {"border preset", false,
         [](CellChangeDoc& r) {
             if (!r.engine->ActivateTable(r.tableId)) return false;
             r.engine->SelectBlock(2, 0, 3, 1);
             return r.engine->ApplyTablePreset(3) != 0;
         }},
        {"Tab in the last cell", false,
         [](CellChangeDoc& r) { return CaretInCell(r, 3, 3) && r.engine->AppendRowOnTab(&r.doc) != 0; }},
        {"unmerge", false,
         [](CellChangeDoc& r) { return CaretInCell(r, 0, 2) && r.engine->UnmergeCells(&r.doc) != 0; }},
    };
    for (const RefitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CellChangeDoc run;
        ASSERT_TRUE(run.Setup());
        ASSERT_TRUE(CaretInCell(run, 3, 0));
        TLCaret* caret = run.doc.m_pCaret.get();
        for (WORD key : {WORD('x'), WORD(CODE_LINEEND), WORD('z')})
            ASSERT_TRUE(caret->InsertChar(key, NODE_CHAR, 0, TRUE));
        ASSERT_TRUE(run.engine->ActivateTable(run.tableId));
        run.engine->SelectBlock(2, 0, 3, 3);
        ASSERT_TRUE(run.engine->EqualizeCells(&run.doc, 1));
        if (c.locked) {
            ASSERT_TRUE(CaretInCell(run, 0, 0) && run.engine->LockTable());
        }
        run.engine->LeaveTable(nullptr);
        run.history.Baseline();

        ASSERT_TRUE(c.edit(run));
        run.engine->LeaveTable(nullptr);
        run.history.Edited();
        EXPECT_EQ(run.history.UndoAllRedoAll(), "");
        EXPECT_EQ(run.history.GetUndone(), 1);
    }
}

// The merged 2 x 2 area split into 3 x 2: a row goes in and is halved with the one it copies, each
// half too low for a line of text. The lines that find no room are stored alike after the split,
// its undo and its redo, whatever they held before.
TEST(TableCellChangeUndo, RowsTooLowForTheirTextSplitUndoAndRedoByteForByte) {
    CellChangeDoc run;
    ASSERT_TRUE(run.Setup());
    SplitDialogAnswered dialog;
    dialog.Answer(3, 2);
    run.history.Baseline();
    ASSERT_TRUE(CaretInCell(run, 0, 2));
    ASSERT_TRUE(run.engine->SplitCell(&run.doc));
    ASSERT_EQ(run.engine->m_nTotalRows, 5);
    run.history.Edited();
    EXPECT_EQ(run.history.UndoAllRedoAll(), "");
    EXPECT_EQ(run.history.GetUndone(), 1);
}
