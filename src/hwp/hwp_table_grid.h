// An HWP table's cells as the file gives them (27 bytes each: a rectangle in HWP units from the
// table's corner, border kinds, fill and diagonal) and the row and column grid their edges make.
#pragma once

#include <vector>

#include "platform/win/types.h"

const DWORD kHwpBoxInfoSize = 84;
const DWORD kHwpBoxCellSize = 27;
// Grids the table engine is not asked to make.
const int kHwpMaxTableColumns = 255;
const int kHwpMaxTableRows = 9999;
const long long kHwpMaxTableCells = 65536;

// Box kinds (box information offset 78).
enum HwpBoxKind {
    HWP_BOX_TABLE = 0,
    HWP_BOX_TEXT = 1,
    HWP_BOX_EQUATION = 2,
    HWP_BOX_BUTTON = 3,
};

struct HwpBoxCell {
    int fillColor = 0;  // colour index
    int x = 0, y = 0, width = 0, height = 0;
    BYTE border[4] = {};  // kinds 0..4 of the sides left, right, top, bottom
    int fillRatio = 0;    // percent, 0 no fill
    int diagonal = 0;

    static HwpBoxCell FromBytes(const BYTE* cell);
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
};

// The line of an HWP border kind: width index and style (kinds beyond 4 draw nothing).
void HwpBorderLine(int kind, int* width, int* style);
// The engine's diagonal kind for the file's: 1 and 2 change places.
int HwpDiagonalKind(int kind);

// Row and column boundaries: 0 and every cell's bottom (right) edge, ascending and unique.
class HwpTableGrid {
  public:
    explicit HwpTableGrid(const std::vector<HwpBoxCell>& cells);

    int Rows() const { return int(m_rows.size()) - 1; }
    int Columns() const { return int(m_columns.size()) - 1; }
    const std::vector<int>& RowEdges() const { return m_rows; }
    const std::vector<int>& ColumnEdges() const { return m_columns; }
    // Whether the table engine can be asked for the grid.
    bool Fits() const;
    // The index of an edge among the boundaries, -1 when it is not one.
    int RowOf(int y) const { return IndexOf(m_rows, y); }
    int ColumnOf(int x) const { return IndexOf(m_columns, x); }
    // The row (column) whose span holds the edge: a cell whose top is no boundary goes to the grid
    // cell it starts in.
    int RowHolding(int y) const { return Holding(m_rows, y); }
    int ColumnHolding(int x) const { return Holding(m_columns, x); }

  private:
    static int IndexOf(const std::vector<int>& edges, int v);
    static int Holding(const std::vector<int>& edges, int v);
    std::vector<int> m_rows;
    std::vector<int> m_columns;
};
