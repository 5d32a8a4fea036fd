// Keeping and putting back the cell sizes of a table and of the tables that hold it in their cells.
#include "undo/table_kept_sizes.h"

#include <algorithm>
#include <utility>

#include "model/context/anchor_search.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_walkers.h"
#include "undo/table_cell_grid.h"
#include "undo/table_cell_undo.h"

TLKeptTableSize::TLKeptTableSize() = default;
TLKeptTableSize::TLKeptTableSize(int id, std::unique_ptr<TLUndoCellGrid> sizes)
    : tableId(id), grid(std::move(sizes)) {}
TLKeptTableSize::TLKeptTableSize(TLKeptTableSize&&) noexcept = default;
TLKeptTableSize& TLKeptTableSize::operator=(TLKeptTableSize&&) noexcept = default;
TLKeptTableSize::~TLKeptTableSize() = default;

namespace {

// The rows of the merged area of the cell the engine was entered at (its own row alone when
// unmerged): the only ones that its text, or a table in it, can make taller or shorter. The table
// places the rows below from their heights.
TLCellRange EnteredCellRows(const TLTableOP* engine, const TLFrame* cellFrame) {
    TLCellRange range = WholeTableRange(engine);
    range.top = engine->m_nAnchorRow;
    range.bottom = std::min(range.bottom, range.top + std::max(0, cellFrame->m_pOwnerCell->m_nMergeBottom));
    return range;
}

// The cell frame whose text holds the anchor of the table frame; nullptr for a table elsewhere.
TLFrame* HostCellFrame(int linkId, TLFrame* tableFrame) {
    WORD index = 0;
    TLLine* anchor = tableFrame ? GetTableAnchorPosition(linkId, tableFrame, &index) : nullptr;
    TLFrame* host = anchor ? anchor->GetFrame() : nullptr;
    return host && host->m_nKind == FRAME_CELL && host->m_pOwnerCell ? host : nullptr;
}

// After the sizes of the engine's current table: those of the rows of the cell holding it, and so
// on outwards. The tables outside are entered in an engine apart, so that the document's keeps its
// table, cells and block. False when a level cannot be kept.
bool AppendEnclosingTableSizes(TLTableOP* engine, TLKeptTableSizes* out) {
    int linkId = engine->m_nTableId;
    TLFrame* frame = engine->m_pPart ? engine->m_pPart->m_pFrame : nullptr;
    TLTableOP outer(engine->m_pOwner);
    for (int depth = 0; depth < kMaxTableNesting; ++depth) {
        TLFrame* host = HostCellFrame(linkId, frame);
        if (!host) return true;
        if (!outer.EnterCellFrame(host)) return false;
        std::unique_ptr<TLUndoCellGrid> grid =
            CaptureCellGrid(&outer, EnteredCellRows(&outer, host), GRID_RECTS);
        if (!grid) return false;
        out->emplace_back(outer.m_nTableId, std::move(grid));
        linkId = outer.m_nTableId;
        frame = TLCell::GetTableFrame(host->m_pOwnerCell);
    }
    return true;
}

// The first table's sizes followed by the enclosing ones; empty when any cannot be kept.
TLKeptTableSizes WithEnclosing(TLTableOP* engine, std::unique_ptr<TLUndoCellGrid> first) {
    TLKeptTableSizes kept;
    if (!first) return kept;
    kept.emplace_back(engine->m_nTableId, std::move(first));
    if (!AppendEnclosingTableSizes(engine, &kept)) kept.clear();
    return kept;
}

// The recorded table at level (0 the record's own) made current: the record's own in the context's
// engine, as its applier opens it, an enclosing one in the engine apart; nullptr when it is gone.
TLTableOP* OpenLevel(TLTalOp* op, const TLKeptTableSize& level, bool own, TLTableOP* apart) {
    if (own) return OpenRecordedTable(op, level.tableId);
    TLFrame* frame = op->m_pDoc ? FindTableFrameById(op->m_pDoc, level.tableId, ANCHOR_SEARCH_ALL) : nullptr;
    return frame && apart->SetCurrentTable(level.tableId, frame, 1) ? apart : nullptr;
}

}  // namespace

TLKeptTableSizes CaptureCellFrameTableSizes(CTalDoc* doc, TLFrame* frame, TLCellSizeScope scope) {
    if (!doc || !frame || frame->m_nKind != FRAME_CELL || !frame->m_pOwnerCell) return {};
    // The engine enters the cell as the caret's arrival there does.
    TLTableOP* engine = doc->m_pTableOP.get();
    if (!engine || !engine->EnterCellFrame(frame)) return {};
    const TLCellRange range =
        scope == SIZES_CELL_ROWS ? EnteredCellRows(engine, frame) : WholeTableRange(engine);
    return WithEnclosing(engine, CaptureCellGrid(engine, range, GRID_RECTS));
}

TLKeptTableSizes CaptureWholeTableSizes(TLTableOP* engine) {
    return WithEnclosing(engine, CaptureCellGrid(engine, WholeTableRange(engine), GRID_RECTS));
}

TLKeptTableSizes CaptureRecordedTableSizes(TLTalOp* op, const TLKeptTableSizes& kept) {
    TLKeptTableSizes now;
    for (size_t i = 0; op && i < kept.size(); ++i) {
        TLTableOP apart(op);
        TLTableOP* engine = OpenLevel(op, kept[i], i == 0, &apart);
        std::unique_ptr<TLUndoCellGrid> grid =
            engine && kept[i].grid ? CaptureCellGrid(engine, kept[i].grid->Range(), GRID_RECTS) : nullptr;
        if (!grid) return {};
        now.emplace_back(kept[i].tableId, std::move(grid));
    }
    return now;
}

void RestoreRecordedTableSizes(TLTalOp* op, TLKeptTableSizes* kept, TLKeptTableSizes now) {
    if (!op || kept->empty() || now.size() != kept->size()) return;
    // Innermost first: placing a table again lays out the text of the cell holding it, which fits
    // that cell's row before its own sizes go back.
    for (size_t i = 0; i < kept->size(); ++i) {
        TLTableOP apart(op);
        TLTableOP* engine = OpenLevel(op, (*kept)[i], i == 0, &apart);
        if (!engine) return;
        RestoreCellGrid(engine, (*kept)[i].grid.get(), GRID_RECTS);
        engine->RelayoutTable(op->m_pDoc);
    }
    *kept = std::move(now);
}
