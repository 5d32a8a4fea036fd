/*
 * Reads table cells from their stored bytes and derives a grid from their right and bottom edges.
 * The constructor gathers the edges once; the lookups then search the sorted lists, by exact edge
 * or by containing span.
 */
#include "hwp/hwp_table_grid.h"

#include <algorithm>
#include <set>

#include "model/base/byte_order.h"

HwpBoxCell HwpBoxCell::FromBytes(const BYTE* cell) {
    HwpBoxCell c;
    c.fillColor = GetW(cell + 2);
    c.x = GetW(cell + 4);
    c.y = GetW(cell + 6);
    c.width = GetW(cell + 8);
    c.height = GetW(cell + 10);
    for (int i = 0; i < 4; ++i) c.border[i] = cell[20 + i];
    c.fillRatio = cell[24];
    c.diagonal = cell[25];
    return c;
}

void HwpBorderLine(int kind, int* width, int* style) {
    static const int kWidths[5] = {0, 1, 3, 1, 1};
    static const int kStyles[5] = {0, 0, 0, 1, 5};
    const bool known = kind >= 0 && kind <= 4;
    *width = known ? kWidths[kind] : 0;
    *style = known ? kStyles[kind] : 0;
}

int HwpDiagonalKind(int kind) {
    return kind == 1 ? 2 : kind == 2 ? 1 : kind;
}

HwpTableGrid::HwpTableGrid(const std::vector<HwpBoxCell>& cells) {
    // Sorted sets: one insertion per cell stays cheap for the largest boxes.
    std::set<int> rows;
    std::set<int> columns;
    for (const HwpBoxCell& cell : cells) {
        rows.insert(cell.Bottom());
        columns.insert(cell.Right());
    }
    // Without cells both lists stay empty, Rows and Columns give -1, and Fits refuses the grid.
    if (cells.empty()) return;
    rows.insert(0);
    columns.insert(0);
    m_rows.assign(rows.begin(), rows.end());
    m_columns.assign(columns.begin(), columns.end());
}

bool HwpTableGrid::Fits() const {
    const int rows = Rows();
    const int columns = Columns();
    // The cell limit binds on its own: at 255 columns at most 257 rows fit.
    return rows >= 1 && columns >= 1 && rows <= kHwpMaxTableRows && columns <= kHwpMaxTableColumns &&
           1ll * rows * columns <= kHwpMaxTableCells;
}

int HwpTableGrid::IndexOf(const std::vector<int>& edges, int v) {
    const auto it = std::lower_bound(edges.begin(), edges.end(), v);
    return it != edges.end() && *it == v ? int(it - edges.begin()) : -1;
}

int HwpTableGrid::Holding(const std::vector<int>& edges, int v) {
    if (edges.size() < 2) return -1;
    // With edges 0, 100, 250, the value 100 lies in span 1, since an edge belongs to the span it
    // opens; 250 is brought back from 2 to 1, and a negative value goes to span 0.
    const auto it = std::upper_bound(edges.begin(), edges.end(), v);
    const int index = int(it - edges.begin()) - 1;
    return std::clamp(index, 0, int(edges.size()) - 2);
}
