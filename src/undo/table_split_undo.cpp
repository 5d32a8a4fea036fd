// Building and applying the record of a cell split.
#include "undo/table_split_undo.h"

#include <new>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "tables/cell_range_ops.h"
#include "tables/table_op.h"

// Makes a cell split reversible by running its list of single row and column insertions backwards
// to undo it and forwards to redo it. The record is made before the split, and its maker hands out
// the step list for the split to fill. Each application captures the grids of the whole table,
// changes the rows and columns, writes the kept grids back and keeps the captured ones, so the two
// sets trade places. The detached lists belong to the record while the split is undone, and are
// freed with it.
TLUndoTableSplit::~TLUndoTableSplit() {
    for (TLTableRow* list : m_detached) DeleteRowList(list);
}

// On success *steps points into the record itself, so it is good only while the record lives; on
// failure it stays null.
TLUndoRecord* TLUndoManager::MakeSplitCellsRecord(TLTalOp* op, TLCellSplitSteps** steps) {
    *steps = nullptr;
    TLTableOP* engine = RecordingTableEngine(op);
    auto* record = engine ? NewTableRecord<TLUndoTableSplit>(engine, UNDO_SPLIT_CELLS) : nullptr;
    if (!record) return nullptr;
    // The command splits the block when there is one, else the caret's cell.
    if (engine->m_bBlock) {
        record->m_bBlock = 1;
        record->m_block = TLCellRange::Of(engine->m_Block);
    } else {
        record->m_bCaret = 1;
        record->m_nRow = engine->m_nCurRow;
        record->m_nCol = engine->m_nCurCol;
    }
    const TLCellRange whole = WholeTableRange(engine);
    record->m_pMerge = CaptureCellGrid(engine, whole, GRID_MERGE);
    record->m_pSizes = CaptureCellGrid(engine, whole, GRID_RECTS);
    if (!record->m_pMerge || !record->m_pSizes) {
        delete record;
        return nullptr;
    }
    *steps = &record->m_steps;
    return record;
}

namespace {

TLTableOP* OpenSplit(TLTalOp* op, TLUndoTableSplit* record) {
    TLTableOP* engine = OpenRecordedTable(op, record->m_nTableId);
    return engine && record->m_pMerge && record->m_pSizes ? engine : nullptr;
}

}  // namespace

int TLUndoManager::UndoSplitCells(TLUndoManager*, TLTalOp* op, TLUndoTableSplit* record) {
    TLTableOP* engine = OpenSplit(op, record);
    // A list in m_detached means inserted cells are already out, and detaching again would take
    // cells that the split never added.
    if (!engine || !record->m_detached.empty()) return 0;
    // The grids of now are taken before the rows go, while they still match the table.
    const TLCellRange whole = WholeTableRange(engine);
    std::unique_ptr<TLUndoCellGrid> merge = CaptureCellGrid(engine, whole, GRID_MERGE);
    std::unique_ptr<TLUndoCellGrid> sizes = CaptureCellGrid(engine, whole, GRID_RECTS);
    if (!merge || !sizes) return 0;
    ReleaseCaretFromRange(engine, whole);
    const std::vector<TLCellSplitStep>& steps = record->m_steps.steps;
    // Each step put one row or column in behind its index, and later steps may have shifted
    // earlier ones, hence the reverse order. Two row steps at index 2 leave the second row at 3
    // and the first at 4; undo takes row 3 twice, and m_detached holds the second, then the first.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        TLTableRow* list =
            step->column ? engine->DetachColumns(step->index + 1, 1) : engine->DetachRows(step->index + 1, 1);
        if (!list) return 0;
        record->m_detached.push_back(list);
    }
    RestoreCellGrid(engine, record->m_pMerge.get(), GRID_MERGE);
    RestoreCellGrid(engine, record->m_pSizes.get(), GRID_RECTS);
    record->m_pMerge = std::move(merge);
    record->m_pSizes = std::move(sizes);
    engine->RelayoutTable(op->m_pDoc);
    if (record->m_bCaret)
        EndWithCaretIn(engine, record->m_nRow, record->m_nCol);
    else if (record->m_bBlock)
        SelectCellRange(engine, record->m_block);
    return 1;
}

int TLUndoManager::RedoSplitCells(TLUndoManager*, TLTalOp* op, TLUndoTableSplit* record) {
    TLTableOP* engine = OpenSplit(op, record);
    // One list for each step means the split is undone in full, and that back() below finds a list
    // at every step.
    if (!engine || record->m_detached.size() != record->m_steps.steps.size()) return 0;
    std::unique_ptr<TLUndoCellGrid> merge = CaptureCellGrid(engine, WholeTableRange(engine), GRID_MERGE);
    std::unique_ptr<TLUndoCellGrid> sizes = CaptureCellGrid(engine, WholeTableRange(engine), GRID_RECTS);
    if (!merge || !sizes) return 0;
    // The lists go back in the split's order: the last detached is the first inserted.
    for (const TLCellSplitStep& step : record->m_steps.steps) {
        TLTableRow* list = record->m_detached.back();
        const int done = step.column ? engine->InsertColumns(op->m_pDoc, list, step.index, INSERT_AFTER)
                                     : engine->InsertRows(op->m_pDoc, list, step.index, INSERT_AFTER);
        if (!done) return 0;
        // Until the insertion succeeds the record owns the list. It is popped before it is freed,
        // or the destructor would free it again.
        record->m_detached.pop_back();
        DeleteRowList(list);
    }
    RestoreCellGrid(engine, record->m_pMerge.get(), GRID_MERGE);
    RestoreCellGrid(engine, record->m_pSizes.get(), GRID_RECTS);
    record->m_pMerge = std::move(merge);
    record->m_pSizes = std::move(sizes);
    engine->RelayoutTable(op->m_pDoc);
    if (record->m_bCaret) {
        EndWithCaretIn(engine, record->m_nRow, record->m_nCol);
    } else {
        EndBlock(engine);
        if (TLCaret* caret = engine->m_pOwner ? engine->m_pOwner->m_pCaret : nullptr)
            caret->m_nState = CARET_OFF;
    }
    return 1;
}
