// Undo and redo of table edits give back the document byte for byte: seeded runs of merges,
// unmerges, diagonals, border presets, size changes, inserted, deleted and moved rows and columns,
// locks, title rows, typing in cells (with line ends, which grow rows), Tab in the last cell and
// splits, each made through the table engine's command on a table anchored in the body text (one
// of five rows, or one that runs over two pages); other tables inserted in the text
// around it; and Delete and paste over a block of cells that hold a text box and a table of their
// own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "split_dialog.h"
#include "tables/cell_range_ops.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo_drivers.h"

namespace {

// The kinds that edit the one table; kInsertTable puts another table into the body text; Delete
// and paste over a block are the last two.
const int kSplit = 14;
const int kEditKinds = 15;
const int kInsertTable = 15;
const int kClearBlock = 16;
const int kPasteBlock = 17;

// The document a run starts from: the table's rows, whether two of its cells hold frames (a text box
// placed in one's text, a table made in another's), and whether rows are left alone by the kinds
// that insert or delete rows or columns.
struct TableDoc {
    int rows = 5;
    bool framesInCells = false;
    bool columnsOnly = false;
};

class TableEditRun {
  public:
    explicit TableEditRun(unsigned seed, std::vector<int> kinds = {}, TableDoc table = {})
        : m_rng(seed), m_history(&m_doc, nullptr), m_kinds(std::move(kinds)), m_table(table) {
        if (m_kinds.empty())
            for (int k = 0; k < kEditKinds; ++k) m_kinds.push_back(k);
    }

    bool Setup() {
        if (!m_doc.OnNewDocument()) return false;
        m_op = m_doc.m_pTalOp.get();
        m_history = undoprop::History(&m_doc, m_op);
        TLLine* body = m_doc.GetFirstTextLine();
        m_doc.m_pCaret->SetPosition(body, 0, CARET_SHOWN, FALSE, FALSE);
        m_op->DoInsertString("a table follows\n", 16, TRUE);
        m_engine = m_op->SetActive();
        WCHAR name[32] = {};
        int number = 0;
        m_engine->MakeTableName(name, &number);
        TLPosition pos(m_doc.GetFirstTextLine(), 15);
        if (!m_engine->InsertTable(&m_doc, name, number, m_table.rows, 4, &pos)) return false;
        m_tableId = number;
        if (!m_engine->ActivateTable(m_tableId)) return false;
        // Something to merge over and to unmerge.
        const int area[4] = {1, 1, 2, 2};
        m_engine->UpdateRangeFrameRects(&m_doc, area);
        if (m_table.framesInCells && !PutFramesInCells()) return false;
        // The table placed once the text around it is laid out, as every later edit leaves it.
        m_engine->RelayoutTable(&m_doc);
        m_engine->m_pPart->InvalidateAll(&m_doc);
        undoprop::LayOutWhole(&m_doc);
        m_history.Baseline();
        return true;
    }

    // One edit of a random kind; false when it could not be made.
    bool Edit(std::string* what) {
        if (!m_engine->ActivateTable(m_tableId)) return false;
        CTalDoc* doc = &m_doc;
        TLTableOP* e = m_engine;
        const int rows = e->m_nTotalRows, cols = e->m_nCols;
        if (rows < 1 || cols < 1) return false;
        switch (m_kinds[size_t(Pick(0, int(m_kinds.size()) - 1))]) {
            case 0:
                *what = "merge";
                RandomBlock(rows, cols);
                return e->MergeCells(doc, TRUE) != 0;
            case 1:
                *what = "unmerge";
                if (Pick(0, 1)) {
                    RandomBlock(rows, cols);
                } else if (!CaretIn(Pick(0, rows - 1), Pick(0, cols - 1))) {
                    return false;
                }
                return e->UnmergeCells(doc) != 0;
            case 2:
                *what = "diagonal";
                if (Pick(0, 1))
                    RandomBlock(rows, cols);
                else if (!CaretIn(Pick(0, rows - 1), Pick(0, cols - 1)))
                    return false;
                return e->SetDiagonal(Pick(0, 3)) != 0;
            case 3:
                *what = "border preset";
                RandomBlock(rows, cols);
                return e->ApplyTablePreset(Pick(0, 14)) != 0;
            case 4: {
                *what = "equal sizes";
                RandomBlock(rows, cols);
                const int modes[] = {1, 2, 4};
                return e->EqualizeCells(doc, modes[Pick(0, 2)]) != 0;
            }
            case 5:
                *what = "largest or smallest";
                RandomBlock(rows, cols);
                return (Pick(0, 1) ? e->EnlargeCell(doc) : e->ShrinkCell(doc)) != 0;
            case 6:
                *what = "insert rows or columns";
                if (Pick(0, 1))
                    RandomBlock(rows, cols);
                else if (!CaretIn(Pick(0, rows - 1), Pick(0, cols - 1)))
                    return false;
                return e->InsertCell(doc, Pick(0, 1) && !m_table.columnsOnly ? CELLS_ROWS : CELLS_COLUMNS,
                                     Pick(0, 1) ? INSERT_BEFORE : INSERT_AFTER) != 0;
            case 7: {
                *what = "delete rows or columns";
                if (rows < 3 || cols < 2) return false;
                const int top = Pick(0, rows - 2), left = Pick(0, cols - 2);
                const int kind = Pick(0, 1) && !m_table.columnsOnly ? CELLS_ROWS : CELLS_COLUMNS;
                e->SelectBlock(top, left, top + Pick(0, 1), left);
                // Cells put back into a merged area are laid out again in their collapsed frames,
                // which leaves their lines' positions unlike the ones they were taken out with.
                const int gone[4] = {kind == CELLS_ROWS ? top : 0, kind == CELLS_ROWS ? 0 : left,
                                     kind == CELLS_ROWS ? top + 1 : rows - 1,
                                     kind == CELLS_ROWS ? cols - 1 : left};
                if (e->RangeHasMerge(gone)) return false;
                return e->DeleteCells(doc, kind) != 0;
            }
            case 8: {
                *what = "move rows";
                const int top = Pick(0, rows - 2);
                e->SelectBlock(top, 0, top + Pick(0, 1), cols - 1);
                const int target = Pick(0, rows - 1);
                return e->MoveBlock(doc, BLOCK_ROWS, target, -1) != 0;
            }
            case 9:
                *what = "lock rows";
                if (!CaretIn(Pick(0, rows - 1), Pick(0, cols - 1))) return false;
                return e->LockRows() != 0;
            case 10:
                *what = "lock table";
                if (!CaretIn(Pick(0, rows - 1), Pick(0, cols - 1))) return false;
                return e->LockTable() != 0;
            case 11:
                *what = "title row";
                if (!CaretIn(0, 0)) return false;
                return e->SetTitleRow(doc) != 0;
            case 12: {
                *what = "typing in a cell";
                // Keys as the caret takes them; a line end grows the cell's row.
                TLCell* cell = e->GetCell(Pick(0, rows - 1), Pick(0, cols - 1));
                if (!cell || cell->IsCovered() || !cell->m_pFrame) return false;
                TLCaret* caret = doc->m_pCaret.get();
                caret->SetPosition(cell->m_pFrame->GetFirstLine(), 0, CARET_SHOWN, TRUE, TRUE);
                const WORD keys[] = {'x', Pick(0, 1) ? WORD(CODE_LINEEND) : WORD('y'), 'z'};
                for (WORD key : keys)
                    if (!caret->InsertChar(key, NODE_CHAR, 0, TRUE)) return false;
                return true;
            }
            case kSplit:
                *what = "split";
                // A whole row or column in two, or the caret's cell into the rows and columns asked.
                switch (Pick(0, 2)) {
                    case 0: {
                        const int row = Pick(0, rows - 1);
                        e->SelectBlock(row, 0, row, cols - 1);
                        break;
                    }
                    case 1: {
                        const int col = Pick(0, cols - 1);
                        e->SelectBlock(0, col, rows - 1, col);
                        break;
                    }
                    default:
                        if (!CaretIn(Pick(0, rows - 1), Pick(0, cols - 1))) return false;
                        m_dialog.Answer(Pick(1, 3), Pick(1, 3));
                }
                return e->SplitCell(doc) != 0;
            case kInsertTable: {
                *what = "a table inserted";
                // In the first line's text, or at the end of the last line (a paragraph of its own).
                TLLine* line = doc->GetFirstTextLine();
                int index = Pick(0, 15);
                if (Pick(0, 1)) {
                    while (line->NextInFlow()) line = line->NextInFlow();
                    index = line->GetCharCount();
                }
                WCHAR name[32] = {};
                int number = 0;
                e->MakeTableName(name, &number);
                TLPosition pos(line, WORD(index));
                return e->InsertTable(doc, name, number, Pick(1, 3), Pick(1, 3), &pos) != 0;
            }
            case kClearBlock:
                *what = "Delete over a block";
                RandomBlock(rows, cols);
                m_doc.m_pCaret->m_nState = CARET_OFF;
                return m_op->OnDeleteKey(1) == CARET_OFF;
            case kPasteBlock: {
                *what = "paste into a block";
                // Copied as the copy command copies a block, pasted over another one.
                RandomBlock(rows, cols);
                TLClipData clip;
                clip.m_nKind = CLIP_CELLS;
                clip.m_pFrames = new TLFrameList;
                clip.m_pAnchoredFrames = new TLFrameList;
                // The frames of a copied block are placed in the document by the view, as the
                // paste begins; a block without any is pasted here.
                if (!e->CopyBlockToFrame(doc, clip.m_pFrames, &clip) || clip.m_pAnchoredFrames->GetCount())
                    return false;
                TLTable* source = static_cast<TLTable*>(clip.m_pFrames->GetFirst()->m_pContent);
                RandomBlock(rows, cols);
                return e->PasteIntoBlock(source) != 0;
            }
            default:
                *what = "Tab in the last cell";
                if (!CaretIn(rows - 1, cols - 1)) return false;
                return e->AppendRowOnTab(doc) != 0;
        }
    }

    // count edits, each checked to have left an entry (an edit that changed nothing is not one).
    std::string Edits(int count) {
        return undoprop::RunEdits(&m_doc, &m_history, &m_steps, &m_log, count, [this](std::string* what) {
            const bool made = Edit(what);
            m_engine->m_bBlock = 0;
            // Merges, diagonals and locks leave the table's frame as it was until the table is laid
            // out again, which every undo of a table edit does: each state is taken laid out.
            if (made && m_engine->ActivateTable(m_tableId)) m_engine->RelayoutTable(&m_doc);
            return made;
        });
    }

    undoprop::History& GetHistory() { return m_history; }
    const std::string& Log() const { return m_log; }
    std::string Steps() const { return undoprop::NewestFirst(m_steps); }

  private:
    int Pick(int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    void RandomBlock(int rows, int cols) {
        const int top = Pick(0, rows - 1), left = Pick(0, cols - 1);
        m_engine->SelectBlock(top, left, std::min(rows - 1, top + Pick(0, 2)),
                              std::min(cols - 1, left + Pick(0, 2)));
    }
    bool CaretIn(int row, int col) { return m_engine->SetCaretToCell(row, col) >= 0; }
    // A text box placed in the text of cell (0, 0) as the anchor command places it, a table of two
    // by two made in cell (3, 3).
    bool PutFramesInCells() {
        TLLine* first = m_engine->GetCell(0, 0)->m_pFrame->GetFirstLine();
        TLFrame* box = m_doc.NewFrame(FRAME_TEXTBOX);
        const RECT rc = {0, 0, 600, 400};
        box->SetRect(&rc, TRUE);
        box->SetPage(first->GetFrame()->m_pPage, 0);
        m_doc.CreateEmptyLineList(box, FALSE);
        m_op->AttachFrameInline(first, 0, box, TRUE);
        g_LayoutServices.RelayoutFrame(&m_doc, first, first, 1, 0, nullptr);
        WCHAR name[32] = {};
        int number = 0;
        m_engine->MakeTableName(name, &number);
        if (!m_engine->ActivateTable(m_tableId)) return false;
        TLPosition pos(m_engine->GetCell(3, 3)->m_pFrame->GetFirstLine(), 0);
        if (!m_engine->InsertTable(&m_doc, name, number, 2, 2, &pos)) return false;
        g_LayoutServices.RelayoutFrame(&m_doc, pos.m_pLine, pos.m_pLine, 1, 0, nullptr);
        return m_engine->ActivateTable(m_tableId) != 0;
    }
    CTalDoc m_doc;
    TLTalOp* m_op = nullptr;
    TLTableOP* m_engine = nullptr;
    int m_tableId = 0;
    std::mt19937 m_rng;
    undoprop::History m_history;
    std::string m_log;
    std::vector<std::string> m_steps;
    std::vector<int> m_kinds;
    TableDoc m_table;
    SplitDialogAnswered m_dialog;
};

class TableUndoPropertyKind : public ::testing::TestWithParam<std::vector<int>> {};

}  // namespace

// Each kind of edit in seeded runs of its own (sizes with typing, which makes rows unlike).
TEST_P(TableUndoPropertyKind, TwelveEditsUndoneAndRedoneByteForByte) {
    int steps = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        TableEditRun run(seed, GetParam());
        ASSERT_TRUE(run.Setup());
        const std::string edits = run.Edits(12);
        ASSERT_EQ(edits, "") << run.Log();
        steps += run.GetHistory().GetEditCount();
        EXPECT_EQ(run.GetHistory().UndoAllRedoAll(), "") << run.Steps();
    }
    EXPECT_GT(steps, 4);
}
INSTANTIATE_TEST_SUITE_P(TableUndoProperty, TableUndoPropertyKind,
                         ::testing::Values(std::vector<int>{0}, std::vector<int>{1}, std::vector<int>{2},
                                           std::vector<int>{3}, std::vector<int>{4, 12},
                                           std::vector<int>{5, 12}, std::vector<int>{6}, std::vector<int>{7},
                                           std::vector<int>{8}, std::vector<int>{9}, std::vector<int>{10},
                                           std::vector<int>{11}, std::vector<int>{12}, std::vector<int>{13},
                                           std::vector<int>{kSplit, 12}, std::vector<int>{kInsertTable, 12}));

namespace {

// Every kind that edits the one table.
std::vector<int> MixedKinds() {
    std::vector<int> kinds;
    for (int k = 0; k < kEditKinds; ++k) kinds.push_back(k);
    return kinds;
}

// One seeded run of the kinds, undone to the start and redone to the end.
// The steps it made are added to *steps when given.
void CheckRun(unsigned seed, const std::vector<int>& kinds, int edits, TableDoc table = {},
              int* steps = nullptr) {
    SCOPED_TRACE(seed);
    TableEditRun run(seed, kinds, table);
    ASSERT_TRUE(run.Setup());
    ASSERT_EQ(run.Edits(edits), "") << run.Log();
    if (steps) *steps += run.GetHistory().GetEditCount();
    EXPECT_EQ(run.GetHistory().UndoAllRedoAll(), "") << run.Steps();
}

struct FoundRun {
    std::vector<int> kinds;
    unsigned seed;
    int edits;
};

class TableUndoFoundRun : public ::testing::TestWithParam<FoundRun> {};

}  // namespace

// Runs that once came back unlike: a table's painted extent stored from before rows went in or
// before the typesetter moved it (merge after an insertion, merge after a deletion); the lines of
// cells that went into a merged area laid out in their collapsed frames one way on the edit and
// another on redo (insertion into a merged area, unmerges around insertions); the frames of covered
// cells in a part's last row grown to the row's height by the typesetter (deletion before merges).
// Undo of rows moved across a merged area never ended: the area reached past the table.
TEST_P(TableUndoFoundRun, UndoneAndRedoneByteForByte) {
    CheckRun(GetParam().seed, GetParam().kinds, GetParam().edits);
}
INSTANTIATE_TEST_SUITE_P(TableUndoProperty, TableUndoFoundRun,
                         ::testing::Values(FoundRun{{0, 6}, 15, 2}, FoundRun{{0, 6}, 13, 2},
                                           FoundRun{{1, 6}, 18, 10}, FoundRun{{0, 7}, 18, 10},
                                           FoundRun{{0, 7}, 12, 10}, FoundRun{{0, 8}, 8, 10}));

// A table over two pages: columns inserted and cells, rows and columns split, in every part at
// once.
TEST(TableUndoPropertyTwoPages, ColumnsOfEveryPartUndoneAndRedoneByteForByte) {
    int steps = 0;
    for (unsigned seed = 1; seed <= 3; ++seed) CheckRun(seed, {6, kSplit}, 8, {60, false, true}, &steps);
    EXPECT_GT(steps, 6);
}

// Rows inserted, deleted and moved and typing that grows rows in a table over two pages: rows move
// between the parts, and a second part of two rows goes and comes back; undo gives back the parts
// as they were.
TEST(TableUndoPropertyTwoPages, RowsMovingBetweenPartsUndoneAndRedoneByteForByte) {
    int steps = 0;
    for (int rows : {60, 44})
        for (unsigned seed = 1; seed <= 3; ++seed)
            CheckRun(seed, {6, 7, 8, 12}, 8, {rows, false, false}, &steps);
    EXPECT_GT(steps, 12);
}

// Delete and paste over blocks whose cells hold a text box and a table: the frames leave with the
// texts and come back with them.
TEST(TableUndoPropertyBlocks, DeleteAndPasteUndoneAndRedoneByteForByte) {
    int steps = 0;
    for (unsigned seed = 1; seed <= 4; ++seed)
        CheckRun(seed, {kClearBlock, kPasteBlock, 12}, 12, {5, true, false}, &steps);
    EXPECT_GT(steps, 8);
}

// Runs mixing the kinds. TAL_TABLE_UNDO_SEEDS=first-last runs those seeds instead of the first
// six, for a longer soak.
TEST(TableUndoPropertyMixed, TwentyEditsUndoneAndRedoneByteForByte) {
    for (unsigned seed : undoprop::SeedRange("TAL_TABLE_UNDO_SEEDS", 1, 6)) CheckRun(seed, MixedKinds(), 20);
}
