// Capturing and restoring the cell snapshots of the table records.
#include "undo/table_cell_grid.h"

#include <algorithm>
#include <new>
#include <unordered_set>
#include <utility>

#include "model/base/mem_helpers.h"
#include "model/context/deep_copy.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/line_list.h"
#include "shapes/template.h"
#include "tables/table_op.h"
#include "tables/table_row.h"
#include "undo/frame_undo_steps.h"

// An item whose shape was handed to a frame holds null here, so only a copy that was not restored
// is deleted.
TLUndoCellLinesItem::~TLUndoCellLinesItem() {
    delete shape;
}

TLUndoCellContentItem::~TLUndoCellContentItem() {
    delete lines;
}

// A table of 3 rows and 4 columns gives {0, 0, 2, 3}. With no rows the bottom is -1, so Rows() is
// 0 and CaptureCellGrid refuses the range.
TLCellRange WholeTableRange(const TLTableOP* engine) {
    return {0, 0, engine->m_nTotalRows - 1, engine->m_nCols - 1};
}

namespace {

// The variant's alternative of the kind made current, of n items.
template <class Items, size_t... Kind>
void EmplaceKind(Items* items, TLCellGridKind kind, size_t n, std::index_sequence<Kind...>) {
    ((kind == TLCellGridKind(Kind) ? (void)items->template emplace<Kind>(n) : void()), ...);
}

}  // namespace

// The range {2, 1, 4, 3} makes 3 * 3 = 9 items, and a reversed range makes none. The enum value
// picks the variant's alternative by its index, so TLCellGridKind and the variant's type list must
// keep the same order. The items are built in place at their final number, since the kinds that
// own objects cannot be copied.
TLUndoCellGrid::TLUndoCellGrid(const TLCellRange& range, TLCellGridKind kind) : m_range(range) {
    const size_t n = size_t(std::max(0, range.Rows())) * size_t(std::max(0, range.Cols()));
    EmplaceKind(&m_items, kind, n, std::make_index_sequence<std::variant_size_v<decltype(m_items)>>());
    m_found.resize(n);
}

// The element is indexed in its concrete vector and only then turned into a base pointer, because
// item sizes differ by kind. The vectors do not grow after construction, so the pointer holds as
// long as the grid does.
TLUndoCellItem* TLUndoCellGrid::Item(size_t i) const {
    return std::visit([i](auto& items) -> TLUndoCellItem* { return i < items.size() ? &items[i] : nullptr; },
                      m_items);
}

TLUndoCellItem* TLUndoCellGrid::At(int row, int col) const {
    // The bounds are tested before IndexOf, whose casts to size_t would turn a negative offset
    // into a huge index. In the range {2, 1, 4, 3} the cell (3, 2) gets index 1 * 3 + 1 = 4.
    if (row < m_range.top || row > m_range.bottom || col < m_range.left || col > m_range.right)
        return nullptr;
    const size_t i = IndexOf(row, col);
    return m_found[i] ? Item(i) : nullptr;
}

// Unlike At, this does not check the position: the caller must stay inside the range, as the walk
// of ForEachRangeCell does.
TLUndoCellItem* TLUndoCellGrid::Fill(int row, int col) {
    const size_t i = IndexOf(row, col);
    m_found[i] = true;
    return Item(i);
}

namespace {

// The cell's state of the kind into the item; false when memory runs out.
bool CaptureItem(TLCell* cell, TLUndoCellItem* any, TLCellGridKind kind) {
    // The casts below are unchecked, so kind must be the one the grid was constructed with.
    switch (kind) {
        case GRID_MERGE: {
            auto* item = static_cast<TLUndoCellMergeItem*>(any);
            item->state = cell->m_nMergeState;
            item->top = cell->m_nMergeTop, item->left = cell->m_nMergeLeft;
            item->bottom = cell->m_nMergeBottom, item->right = cell->m_nMergeRight;
            return true;
        }
        case GRID_RECTS: {
            auto* item = static_cast<TLUndoCellRectItem*>(any);
            item->y = cell->m_nY, item->x = cell->m_nX;
            item->width = cell->m_nWidth, item->height = cell->m_nHeight;
            item->minHeight = cell->m_nMinHeight;
            return true;
        }
        case GRID_LOCKS:
            static_cast<TLUndoCellLockItem*>(any)->locked = cell->m_bLocked;
            return true;
        case GRID_DIAGONALS: {
            auto* item = static_cast<TLUndoCellDiagonalItem*>(any);
            item->line = cell->m_Diagonal;
            item->kind = cell->m_nDiagonalKind;
            return true;
        }
        case GRID_LINES: {
            auto* item = static_cast<TLUndoCellLinesItem*>(any);
            for (int side = 0; side < 4; ++side) item->border[side] = cell->m_Border[side];
            item->diagonal = cell->m_Diagonal;
            item->diagonalKind = cell->m_nDiagonalKind;
            if (TLFrame* frame = cell->m_pFrame) {
                item->insets = frame->m_rcInset;
                // The shape is copied because the cell goes on using its own. A frame without a
                // shape leaves the item's pointer null, and restoring then takes away whatever
                // shape the frame has by that time.
                if (frame->m_pShape && !(item->shape = CopyShapeObjectWhole(frame->m_pShape))) return false;
            }
            return true;
        }
        case GRID_CONTENTS: {
            auto* item = static_cast<TLUndoCellContentItem*>(any);
            for (int side = 0; side < 4; ++side) item->border[side] = cell->m_Border[side];
            item->diagonal = cell->m_Diagonal;
            item->diagonalKind = cell->m_nDiagonalKind;
            item->locked = cell->m_bLocked;
            item->hasFormula = cell->m_bHasFormula;
            // The whole buffer of FORMULA_UNITS is copied, whatever its text. An empty vector
            // therefore means that the cell had no buffer, which differs from a buffer with blank
            // text.
            if (cell->m_pFormula) item->formula.assign(cell->m_pFormula, cell->m_pFormula + FORMULA_UNITS);
            if (TLFrame* frame = cell->m_pFrame) {
                frame->EnsureContent();
                // Without a line list the item keeps null, and RestoreItem then leaves the text of
                // the cell as it finds it.
                if (TLLineList* lines = frame->GetLineList())
                    if (!(item->lines = CopyLineList(lines))) return false;
            }
            return true;
        }
    }
    return false;
}

// The formula buffer as the item keeps it; false when memory runs out (the cell keeps its own).
bool RestoreFormula(TLCell* cell, const TLUndoCellContentItem* item) {
    WCHAR* buffer = nullptr;
    if (!item->formula.empty()) {
        // The new buffer is made before the old one is freed, so a failed allocation leaves both
        // the formula and its flag untouched.
        buffer = static_cast<WCHAR*>(CheckedCalloc(FORMULA_UNITS, sizeof(WCHAR)));
        if (!buffer) return false;
        std::copy(item->formula.begin(), item->formula.end(), buffer);
    }
    TLCell::FreeFormula(cell);
    cell->m_pFormula = buffer;
    cell->m_bHasFormula = item->hasFormula;
    return true;
}

void RestoreItem(TLCell* cell, TLUndoCellItem* any, TLCellGridKind kind) {
    switch (kind) {
        case GRID_MERGE: {
            auto* item = static_cast<TLUndoCellMergeItem*>(any);
            cell->m_nMergeState = item->state;
            cell->m_nMergeTop = item->top, cell->m_nMergeLeft = item->left;
            cell->m_nMergeBottom = item->bottom, cell->m_nMergeRight = item->right;
            return;
        }
        case GRID_RECTS: {
            auto* item = static_cast<TLUndoCellRectItem*>(any);
            cell->m_nY = item->y, cell->m_nX = item->x;
            cell->m_nWidth = item->width, cell->m_nHeight = item->height;
            cell->m_nMinHeight = item->minHeight;
            return;
        }
        case GRID_LOCKS:
            cell->m_bLocked = static_cast<TLUndoCellLockItem*>(any)->locked;
            return;
        case GRID_DIAGONALS: {
            // As it was: the engine's setter would give a cell without diagonal a line cap.
            auto* item = static_cast<TLUndoCellDiagonalItem*>(any);
            cell->m_Diagonal = item->line;
            cell->m_nDiagonalKind = item->kind;
            return;
        }
        case GRID_LINES: {
            auto* item = static_cast<TLUndoCellLinesItem*>(any);
            for (int side = 0; side < 4; ++side) cell->m_Border[side] = item->border[side];
            cell->m_Diagonal = item->diagonal;
            cell->m_nDiagonalKind = item->diagonalKind;
            if (TLFrame* frame = cell->m_pFrame) {
                frame->m_rcInset = item->insets;
                // The frame's present shape is deleted before its pointer is overwritten, and the
                // item then gives up its own so that its destructor does not delete it too. A
                // second restore from the same grid would find null here and strip the frame of
                // its shape, so a grid of this kind serves for one restore.
                delete frame->m_pShape;
                frame->m_pShape = item->shape;
                item->shape = nullptr;
            }
            return;
        }
        case GRID_CONTENTS: {
            auto* item = static_cast<TLUndoCellContentItem*>(any);
            for (int side = 0; side < 4; ++side) cell->m_Border[side] = item->border[side];
            cell->m_Diagonal = item->diagonal;
            cell->m_nDiagonalKind = item->diagonalKind;
            cell->m_bLocked = item->locked;
            RestoreFormula(cell, item);
            if (TLFrame* frame = cell->m_pFrame; frame && item->lines) {
                frame->SetLineList(item->lines);
                item->lines = nullptr;
            }
            return;
        }
    }
}

// Each cell of the range that is found, with its global position. The rows are walked once from
// the range's top, part after part.
template <class Visit>
void ForEachRangeCell(TLTableOP* engine, const TLCellRange& range, Visit visit) {
    // The walk ends early when the rows run out, and a short row ends its own columns. Cells not
    // reached are not visited, so their items stay marked as not found.
    TLTableRow* node = engine->GetRow(range.top);
    for (int row = range.top; row <= range.bottom && node; ++row) {
        // The next row is taken first: the engine's current part then follows the walk.
        TLTableRow* nextRow = row < range.bottom ? engine->GetNextRow(node) : nullptr;
        TLCell* cell = TLTableRow::GetCellAt(node, range.left);
        for (int col = range.left; col <= range.right && cell; ++col) {
            // The neighbour is fetched before the visit, so the step to it does not depend on what
            // the visit does to the cell. Past the range's right edge none is asked for.
            TLCell* next = col < range.right ? TLCell::GetNextCell(cell) : nullptr;
            visit(cell, row, col);
            cell = next;
        }
        node = nextRow;
    }
}

}  // namespace

std::unique_ptr<TLUndoCellGrid> CaptureCellGrid(TLTableOP* engine, const TLCellRange& range,
                                                TLCellGridKind kind) {
    if (!engine || range.Rows() < 1 || range.Cols() < 1) return nullptr;
    std::unique_ptr<TLUndoCellGrid> grid(new (std::nothrow) TLUndoCellGrid(range, kind));
    if (!grid) return nullptr;
    bool ok = true;
    ForEachRangeCell(engine, range, [&](TLCell* cell, int row, int col) {
        // The walk cannot be broken off from here, so after a failure the remaining visits do
        // nothing. The incomplete grid is then dropped, and its items free the copies already
        // made.
        if (ok && !CaptureItem(cell, grid->Fill(row, col), kind)) ok = false;
    });
    return ok ? std::move(grid) : nullptr;
}

void RestoreCellGrid(TLTableOP* engine, TLUndoCellGrid* grid, TLCellGridKind kind) {
    if (!engine || !grid) return;
    ForEachRangeCell(engine, grid->Range(), [&](TLCell* cell, int row, int col) {
        // At gives nullptr for a cell that was not found at capture, and such a cell is left alone
        // instead of being overwritten with the item's default values.
        if (TLUndoCellItem* item = grid->At(row, col)) RestoreItem(cell, item, kind);
    });
}

bool SwapCellGrid(TLTableOP* engine, std::unique_ptr<TLUndoCellGrid>* grid, TLCellGridKind kind,
                  const TLCellRange* range) {
    if (!*grid) return false;
    // The present state must be captured before the restore overwrites it. A given range affects
    // only this capture: with a grid over {0, 0, 1, 1} and the range {0, 0, 2, 1}, six cells are
    // captured while four are restored.
    std::unique_ptr<TLUndoCellGrid> now = CaptureCellGrid(engine, range ? *range : (*grid)->Range(), kind);
    if (!now) return false;
    RestoreCellGrid(engine, grid->get(), kind);
    *grid = std::move(now);
    return true;
}

// This has to run before the grid is restored: restoring replaces the cells' texts and moves the
// line lists out of the items, so neither side could be compared afterwards. The grid must be of
// the contents kind, as its items are cast to that type.
void CollectLeavingAnchors(TLTableOP* engine, const TLUndoCellGrid& contents, TLCharNodeArray* anchors) {
    CTalDoc* doc = engine && engine->m_pOwner ? engine->m_pOwner->m_pDoc : nullptr;
    if (!doc) return;
    TLCharNodeArray now, kept;
    ForEachRangeCell(engine, contents.Range(), [&](TLCell* cell, int row, int col) {
        if (cell->m_pFrame)
            TLTalOp::CollectSpecialNodesInLines(doc, cell->m_pFrame->GetLineList(), nullptr, nullptr, &now);
        if (auto* item = static_cast<TLUndoCellContentItem*>(contents.At(row, col)); item && item->lines)
            TLTalOp::CollectSpecialNodesInLines(doc, item->lines, nullptr, nullptr, &kept);
    });
    // Anchors are matched by node value, not by node address, because the grid holds copies of the
    // texts. With 5 and 7 in the cells now and 7 in the grid, only 5 is reported.
    std::unordered_set<DWORD> staying;
    for (INT_PTR i = 0; i < kept.GetSize(); ++i) staying.insert(kept.GetAt(i).value);
    // The leaving anchors are appended in the order they were collected, after whatever the
    // caller's array already holds.
    for (INT_PTR i = 0; i < now.GetSize(); ++i)
        if (!staying.count(now.GetAt(i).value)) anchors->Add(now.GetAt(i));
}
