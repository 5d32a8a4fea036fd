// Border lines of a record written into the cells of one part and into the facing borders of their
// neighbours.
#include "tables/cell_att.h"
#include "tables/table.h"

// Writes the changed line properties of an attribute record onto cell borders, keeping both cells
// of a shared edge alike. ApplyCellLines turns the side mask into single edges of the range,
// WriteEdge pairs each edge with the cell facing it, and WriteSideLine copies just the properties
// whose change flag is set, so the others keep their values. A cell outside the range can
// therefore change too, on the one border that touches it.
void WriteSideLine(TLCellLine* border, const TLSideLine& side, const TLCellAttr* attr) {
    if (attr->m_bWidthChanged) border->m_nWidth = side.m_nWidth;
    if (attr->m_bStyleChanged) border->m_nStyle = side.m_nStyle;
    if (attr->m_bCapChanged) border->m_nCap = side.m_nCap;
    if (attr->m_bColorChanged) border->m_crColor = side.m_crColor;
}

namespace {

// The cell's border on its side, and the neighbour's facing one when the neighbour exists.
void WriteEdge(TLTable* part, int row, int col, int side, int nRow, int nCol, int nSide,
               const TLSideLine& line, const TLCellAttr* attr) {
    if (TLCell* cell = part->GetCell(row, col)) WriteSideLine(&cell->m_Border[side], line, attr);
    // Rows and columns count within this part, so an edge on the part's rim has no neighbour here
    // and changes its own cell alone.
    if (nRow < 0 || nCol < 0 || nRow >= part->m_nRows || nCol >= part->m_nCols) return;
    if (TLCell* other = part->GetCell(nRow, nCol)) WriteSideLine(&other->m_Border[nSide], line, attr);
}

}  // namespace

void TLTable::ApplyCellLines(const int range[4], const TLCellAttr* attr) {
    if (!range || !attr) return;
    const int top = range[0], left = range[1], bottom = range[2], right = range[3];
    // A reversed range is dropped, while one cell (top equal to bottom, left equal to right)
    // passes.
    if (top > bottom || left > right) return;
    const int mask = attr->m_nSideMask;
    if (mask & CELLSIDE_LEFT)
        for (int r = top; r <= bottom; ++r)
            WriteEdge(this, r, left, CELL_LEFT, r, left - 1, CELL_RIGHT, attr->m_Sides[SIDELINE_LEFT], attr);
    if (mask & CELLSIDE_RIGHT)
        for (int r = top; r <= bottom; ++r)
            WriteEdge(this, r, right, CELL_RIGHT, r, right + 1, CELL_LEFT, attr->m_Sides[SIDELINE_RIGHT],
                      attr);
    if (mask & CELLSIDE_TOP)
        for (int c = left; c <= right; ++c)
            WriteEdge(this, top, c, CELL_TOP, top - 1, c, CELL_BOTTOM, attr->m_Sides[SIDELINE_TOP], attr);
    if (mask & CELLSIDE_BOTTOM)
        for (int c = left; c <= right; ++c)
            WriteEdge(this, bottom, c, CELL_BOTTOM, bottom + 1, c, CELL_TOP, attr->m_Sides[SIDELINE_BOTTOM],
                      attr);
    // Inner edges stop one column early: columns 2 to 4 have two, after 2 and after 3.
    if (mask & CELLSIDE_INNER_V)
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c < right; ++c)
                WriteEdge(this, r, c, CELL_RIGHT, r, c + 1, CELL_LEFT, attr->m_Sides[SIDELINE_INNER_V], attr);
    if (mask & CELLSIDE_INNER_H)
        for (int r = top; r < bottom; ++r)
            for (int c = left; c <= right; ++c)
                WriteEdge(this, r, c, CELL_BOTTOM, r + 1, c, CELL_TOP, attr->m_Sides[SIDELINE_INNER_H], attr);
}
