// Undo of table edits on large tables anchored in the body text: the merge states of a whole table
// taken and written back (what every merge, and every row or column insertion, records and
// restores), undo of a merge over the whole table, undo of a block of rows inserted in the
// middle of a long table split over many pages, and the records that keep the size of every cell
// (the table lock, rows moved) made, undone and redone. The edits go through the table commands.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/page_array.h"
#include "tables/cell_range_ops.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/table_cell_grid.h"
#include "undo/table_cell_undo.h"
#include "undo/undo_manager.h"

namespace {

// A new document whose first paragraph anchors a table of rows x cols, laid out, with an empty
// history; engine is null when the table could not be made.
struct TableInText {
    TableInText(int rows, int cols) {
        if (!doc.OnNewDocument()) return;
        op = doc.m_pTalOp.get();
        doc.m_pCaret->SetPosition(doc.GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
        op->DoInsertString("a table follows\n", 16, TRUE);
        doc.m_pCaret->SetPosition(doc.GetFirstTextLine(), 15, CARET_SHOWN, FALSE, FALSE);
        // As the New Table command makes it at the caret.
        TLTableOP* made = op->SetActive();
        WCHAR name[32] = {};
        int number = 0;
        made->MakeTableName(name, &number);
        made->m_nNewRows = rows;
        made->m_nNewCols = cols;
        made->CreateTable(&doc, 1);
        if (!made->ActivateTable(number) || made->m_nTotalRows != rows || made->m_nCols != cols) return;
        tableId = number;
        engine = made;
        doc.m_pUndoManager->Reset();
    }

    // The rows and columns selected as the engine's block.
    void Select(int top, int left, int bottom, int right) {
        engine->ActivateTable(tableId);
        engine->SelectBlock(top, left, bottom, right);
    }
    // Whether the table was made; the state is told the error when not.
    bool Made(benchmark::State& state) {
        if (!engine) state.SkipWithError("no table");
        return engine != nullptr;
    }
    TLUndoManager* Manager() { return doc.m_pUndoManager.get(); }
    // While the state runs: undo of the history's last entry (timed), then its redo (not timed).
    // back tells whether the undo gave the table back as it was; on a failure the error is given.
    template <class Back>
    void UndoTimedRedoNot(benchmark::State& state, Back back) {
        UndoAndRedo(state, /*redoTimed=*/false, back);
    }
    // The same, or with the redo timed and the undo not.
    template <class Back>
    void UndoAndRedo(benchmark::State& state, bool redoTimed, Back back) {
        for (auto _ : state) {
            if (redoTimed) state.PauseTiming();
            const int undone = Manager()->Undo(op);
            if (!redoTimed) state.PauseTiming();
            const bool ok = undone && engine->ActivateTable(tableId) && back();
            if (redoTimed) state.ResumeTiming();
            const int redone = Manager()->Redo(op);
            if (!redoTimed) state.ResumeTiming();
            if (!ok || !redone) {
                state.SkipWithError("not undone and redone");
                return;
            }
        }
    }
    int Parts() {
        int parts = 0;
        for (TLTable* part = engine->FindPart(tableId, 0); part; part = engine->NextPart(part)) ++parts;
        return parts;
    }

    CTalDoc doc;
    TLTalOp* op = nullptr;
    TLTableOP* engine = nullptr;
    int tableId = 0;
};

// The tables merged whole: a small one and one of 200 x 50 cells.
void MergedTableSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"rows", "cols"})->Args({20, 5})->Args({200, 50})->Unit(benchmark::kMillisecond);
}

// The merge record of a block over the whole table (its snapshot of every cell) and the snapshot
// written back into the cells.
void MergeSnapshotAndRestore(benchmark::State& state) {
    const int rows = int(state.range(0)), cols = int(state.range(1));
    TableInText table(rows, cols);
    if (!table.Made(state)) return;
    table.Select(0, 0, rows - 1, cols - 1);
    for (auto _ : state) {
        std::unique_ptr<TLUndoRecord> record(TLUndoManager::MakeMergeRecord(table.op));
        auto* merge = dynamic_cast<TLUndoTableMerge*>(record.get());
        if (!merge) {
            state.SkipWithError("no record");
            return;
        }
        RestoreCellGrid(table.engine, merge->m_pGrid.get(), GRID_MERGE);
        state.PauseTiming();
        record.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(rows * cols);
}
BENCHMARK(MergeSnapshotAndRestore)->Apply(MergedTableSizes);

// A merge of the whole table through the command, then its undo (timed: the states written back
// and the table laid out again) and redo (not timed).
void UndoWholeTableMerge(benchmark::State& state) {
    const int rows = int(state.range(0)), cols = int(state.range(1));
    TableInText table(rows, cols);
    if (!table.Made(state)) return;
    table.Select(0, 0, rows - 1, cols - 1);
    if (!table.engine->MergeCells(&table.doc, FALSE) || table.Manager()->GetUndoCount() != 1) {
        state.SkipWithError("not merged");
        return;
    }
    TLTableOP* engine = table.engine;
    table.UndoTimedRedoNot(state, [engine] {
        const TLCell* corner = engine->GetCell(0, 0);
        return corner && !corner->IsMerged();
    });
    state.counters["cells"] = double(rows * cols);
    state.counters["parts"] = double(table.Parts());
}
BENCHMARK(UndoWholeTableMerge)->Apply(MergedTableSizes);

// inserted rows put in after the block of as many rows in the middle of the table through the
// insert command; then their undo (timed) and redo (not timed).
void UndoRowInsert(benchmark::State& state) {
    const int rows = int(state.range(0)), inserted = int(state.range(1));
    constexpr int kCols = 5;
    TableInText table(rows, kCols);
    if (!table.Made(state)) return;
    const int top = rows / 2 - inserted / 2;
    table.Select(top, 0, top + inserted - 1, kCols - 1);
    if (!table.engine->InsertCell(&table.doc, CELLS_ROWS, INSERT_AFTER) ||
        table.engine->m_nTotalRows != rows + inserted || table.Manager()->GetUndoCount() != 1) {
        state.SkipWithError("not inserted");
        return;
    }
    TLTableOP* engine = table.engine;
    table.UndoTimedRedoNot(state, [engine, rows] { return engine->m_nTotalRows == rows; });
    state.counters["parts"] = double(table.Parts());
    state.counters["pages"] = double(table.doc.m_pBodyPages->GetCount());
}
BENCHMARK(UndoRowInsert)
    ->ArgNames({"rows", "inserted"})
    ->Args({100, 10})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond);

// The edits whose records keep the sizes of every cell of the table, so that rows fitted to their
// text again come back as they were: the table locked, and a block of rows moved.
enum SizeKeepingEdit { EDIT_LOCK_TABLE, EDIT_MOVE_ROWS };
constexpr int kSizeKeepingCols = 5;
// Rows 2 and 3, moved to the middle of the table.
constexpr int kMovedTop = 1, kMovedBottom = 2;

// Each edit on a table of 100 rows and on one of 1,000.
void SizeKeepingEdits(benchmark::internal::Benchmark* b) {
    b->ArgNames({"edit", "rows"});
    for (const int edit : {EDIT_LOCK_TABLE, EDIT_MOVE_ROWS}) b->Args({edit, 100})->Args({edit, 1000});
    b->Unit(benchmark::kMillisecond);
}

// The block each edit works on: the first row for the lock (its record keeps the block), the moved
// rows.
void SelectForEdit(TableInText* table, int edit) {
    if (edit == EDIT_LOCK_TABLE)
        table->Select(0, 0, 0, kSizeKeepingCols - 1);
    else
        table->Select(kMovedTop, 0, kMovedBottom, kSizeKeepingCols - 1);
}

// The record the command makes before it changes the table (with its snapshot of every cell's
// size); nullptr when it could not be made.
TLUndoRecord* MakeSizeKeepingRecord(TableInText* table, int edit, int rows) {
    if (edit == EDIT_LOCK_TABLE) return TLUndoManager::MakeLockTableRecord(table->op);
    return TLUndoManager::MakeMoveBlockRecord(table->op, BLOCK_ROWS, rows / 2);
}

// The edit through its command, leaving one entry; false when it did not.
bool MakeSizeKeepingEdit(TableInText* table, int edit, int rows) {
    SelectForEdit(table, edit);
    const int done = edit == EDIT_LOCK_TABLE ? table->engine->LockTable()
                                             : table->engine->MoveBlock(&table->doc, BLOCK_ROWS, rows / 2, 0);
    return done && table->Manager()->GetUndoCount() == 1;
}

// Making the record of the edit (timed), on the table as it stands before the edit.
void SizeKeepingRecord(benchmark::State& state) {
    const int edit = int(state.range(0)), rows = int(state.range(1));
    TableInText table(rows, kSizeKeepingCols);
    if (!table.Made(state)) return;
    SelectForEdit(&table, edit);
    for (auto _ : state) {
        std::unique_ptr<TLUndoRecord> record(MakeSizeKeepingRecord(&table, edit, rows));
        state.PauseTiming();
        const bool made = record != nullptr;
        record.reset();
        state.ResumeTiming();
        if (!made) {
            state.SkipWithError("no record");
            return;
        }
    }
    state.counters["cells"] = double(rows * kSizeKeepingCols);
}
BENCHMARK(SizeKeepingRecord)->Apply(SizeKeepingEdits);

// The edit through its command, then its undo and redo, one of them timed (redo tells which).
void UndoOrRedoSizeKeepingEdit(benchmark::State& state, bool redo) {
    const int edit = int(state.range(0)), rows = int(state.range(1));
    TableInText table(rows, kSizeKeepingCols);
    if (!table.Made(state)) return;
    const TLCell* moved = table.engine->GetCell(kMovedTop, 0);
    if (!MakeSizeKeepingEdit(&table, edit, rows)) {
        state.SkipWithError("not edited");
        return;
    }
    TLTableOP* engine = table.engine;
    auto back = [engine, edit, moved] {
        if (edit == EDIT_LOCK_TABLE) return engine->m_pPart && !engine->m_pPart->m_bLocked;
        return engine->GetCell(kMovedTop, 0) == moved;
    };
    table.UndoAndRedo(state, redo, back);
    state.counters["parts"] = double(table.Parts());
}
void UndoSizeKeepingEdit(benchmark::State& state) {
    UndoOrRedoSizeKeepingEdit(state, false);
}
void RedoSizeKeepingEdit(benchmark::State& state) {
    UndoOrRedoSizeKeepingEdit(state, true);
}
BENCHMARK(UndoSizeKeepingEdit)->Apply(SizeKeepingEdits);
BENCHMARK(RedoSizeKeepingEdit)->Apply(SizeKeepingEdits);

}  // namespace
