// Snapshots of a cell range for the table records: one item per cell, row by row, of one kind
// (merge state, position and size, lock flag, diagonal, border lines, text), all in one array.
// Capturing fills a new grid from the cells; restoring writes every item back into its cell. Cells
// are found by global row and column through the table engine, never kept as pointers.
#pragma once

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

#include "platform/win/types.h"
#include "tables/table_cell.h"

class CTalDoc;
class TLCharNodeArray;
class TLLineList;
class TLTableOP;
class TLTemplate;

// A cell range: top row, left column, bottom row, right column (inclusive, global indices).
struct TLCellRange {
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;

    static TLCellRange Of(const int range[4]) { return {range[0], range[1], range[2], range[3]}; }
    void To(int range[4]) const { range[0] = top, range[1] = left, range[2] = bottom, range[3] = right; }
    int Rows() const { return bottom - top + 1; }
    int Cols() const { return right - left + 1; }
};

// The whole table of the engine now: {0, 0, rows - 1, cols - 1}.
TLCellRange WholeTableRange(const TLTableOP* engine);

struct TLUndoCellItem {
    virtual ~TLUndoCellItem() = default;
};

struct TLUndoCellMergeItem : TLUndoCellItem {
    int state = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
};

struct TLUndoCellRectItem : TLUndoCellItem {
    int y = 0, x = 0, width = 0, height = 0;
    int minHeight = 0;  // the size commands set it with the height
};

struct TLUndoCellLockItem : TLUndoCellItem {
    int locked = 0;
};

struct TLUndoCellDiagonalItem : TLUndoCellItem {
    TLCellLine line{};
    DWORD kind = 0;
};

struct TLUndoCellLinesItem : TLUndoCellItem {
    TLUndoCellLinesItem() = default;
    TLUndoCellLinesItem(const TLUndoCellLinesItem&) = delete;
    TLUndoCellLinesItem& operator=(const TLUndoCellLinesItem&) = delete;
    ~TLUndoCellLinesItem() override;
    TLCellLine border[4]{};
    RECT insets{};
    TLCellLine diagonal{};
    DWORD diagonalKind = 0;
    TLTemplate* shape = nullptr;  // the text frame's border object, owned until restored
};

struct TLUndoCellContentItem : TLUndoCellItem {
    TLUndoCellContentItem() = default;
    TLUndoCellContentItem(const TLUndoCellContentItem&) = delete;
    TLUndoCellContentItem& operator=(const TLUndoCellContentItem&) = delete;
    ~TLUndoCellContentItem() override;
    TLLineList* lines = nullptr;  // owned until restored
    // What a pasted cell brings besides its text: its own lines, diagonal and lock flag; and the
    // formula, which pasting drops and emptying clears.
    TLCellLine border[4]{};
    TLCellLine diagonal{};
    DWORD diagonalKind = 0;
    int locked = 0;
    int hasFormula = 0;
    std::vector<WCHAR> formula;  // the whole buffer, empty without one
};

// Kinds of snapshot.
enum TLCellGridKind {
    GRID_MERGE,
    GRID_RECTS,
    GRID_LOCKS,
    GRID_LINES,
    GRID_CONTENTS,
    GRID_DIAGONALS,
};

// The items of one range and one kind, row by row in one array; an item may be missing (its cell was
// not found).
class TLUndoCellGrid {
  public:
    TLUndoCellGrid(const TLCellRange& range, TLCellGridKind kind);
    TLUndoCellGrid(const TLUndoCellGrid&) = delete;
    TLUndoCellGrid& operator=(const TLUndoCellGrid&) = delete;

    const TLCellRange& Range() const { return m_range; }
    // The item of the cell at global (row, col), or nullptr outside the range or where no cell was
    // found.
    TLUndoCellItem* At(int row, int col) const;
    // The item of the cell at global (row, col) inside the range, from now on found.
    TLUndoCellItem* Fill(int row, int col);

  private:
    size_t IndexOf(int row, int col) const {
        return size_t(row - m_range.top) * size_t(m_range.Cols()) + size_t(col - m_range.left);
    }
    TLUndoCellItem* Item(size_t i) const;

    TLCellRange m_range;
    // At is asked of const grids, and restoring takes the owned objects out of the items it gives.
    mutable std::variant<std::vector<TLUndoCellMergeItem>, std::vector<TLUndoCellRectItem>,
                         std::vector<TLUndoCellLockItem>, std::vector<TLUndoCellLinesItem>,
                         std::vector<TLUndoCellContentItem>, std::vector<TLUndoCellDiagonalItem>>
        m_items;  // the alternative of the kind, indexed as TLCellGridKind
    std::vector<bool> m_found;
};

// A new grid of the kind over the range, filled from the engine's current table; nullptr when it
// cannot be made.
std::unique_ptr<TLUndoCellGrid> CaptureCellGrid(TLTableOP* engine, const TLCellRange& range,
                                                TLCellGridKind kind);
// Writes every item of the grid into its cell (the grid's range). Lines and contents move their
// owned objects into the cells; the grid keeps empty items.
void RestoreCellGrid(TLTableOP* engine, TLUndoCellGrid* grid, TLCellGridKind kind);
// Captures the kind over the grid's range (or over range when given), restores the grid and puts
// the new capture in its place: the grid then holds what the next application puts back. Nothing
// changes when the new capture cannot be made (false).
bool SwapCellGrid(TLTableOP* engine, std::unique_ptr<TLUndoCellGrid>* grid, TLCellGridKind kind,
                  const TLCellRange* range = nullptr);
// The frames that leave the document when a contents grid is restored: the anchors in the texts of
// its range's cells now (with those in the texts of the frames they anchor) that its own texts do
// not hold. A cell whose text the change did not replace keeps its frames.
void CollectLeavingAnchors(TLTableOP* engine, const TLUndoCellGrid& contents, TLCharNodeArray* anchors);
