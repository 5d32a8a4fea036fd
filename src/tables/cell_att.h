// The attributes of a range of cells, with flags that say which of them are applied: border lines,
// diagonal, text insets and fill.
#pragma once

#include "model/format/dbrush.h"
#include "platform/win/types.h"
#include "tables/table_cell.h"

// Sides of m_nSideMask.
enum TLCellSide {
    CELLSIDE_LEFT = 0x01,
    CELLSIDE_RIGHT = 0x02,
    CELLSIDE_TOP = 0x04,
    CELLSIDE_BOTTOM = 0x08,
    CELLSIDE_INNER_V = 0x10,
    CELLSIDE_INNER_H = 0x20,
    CELLSIDE_ALL = 0xFF,
};

// Entries of m_Sides.
enum TLSideLineIndex {
    SIDELINE_LEFT = 0,
    SIDELINE_TOP = 1,
    SIDELINE_RIGHT = 2,
    SIDELINE_BOTTOM = 3,
    SIDELINE_INNER_V = 4,
    SIDELINE_INNER_H = 5,
};

// A side line is kept as style, width, cap, colour; a cell's line as colour, style, width, cap.
struct TLSideLine {
    int m_nStyle;
    int m_nWidth;
    int m_nCap;
    COLORREF m_crColor;
};

inline TLSideLine SideLineFromCellLine(const TLCellLine& line) {
    return {line.m_nStyle, line.m_nWidth, line.m_nCap, line.m_crColor};
}

inline TLCellLine CellLineFromSideLine(const TLSideLine& side) {
    return {side.m_crColor, side.m_nStyle, side.m_nWidth, side.m_nCap};
}

struct TLCellAttr;
// A fill part of a record that changes nothing (see TLCellAttr::m_Fill).
constexpr int kCellFillKept = -2;
// The record's changed fields (width, style, cap, colour) of one side line into a cell border.
void WriteSideLine(TLCellLine* border, const TLSideLine& side, const TLCellAttr* attr);

struct TLCellAttr {
    int m_bSingleArea;   // one cell or exactly one merged area
    int m_bHasDiagonal;  // the range's top-left cell has a diagonal
    int m_bInnerV;       // 0 for a single column
    int m_bInnerH;       // 0 for a single row
    int m_nInset[4];     // text insets: left, top, right, bottom
    int m_bInsetChanged[4];
    TLCellLine m_Diagonal;
    int m_nDiagonalKind;
    int m_bDiagonalChanged;
    int m_bDiagonalColor;  // with side mask 255 the line colour goes to the diagonals too
    int m_nSideMask;
    TLSideLine m_Sides[6];
    // Without a fill mask, a pattern colour, face colour or pattern of kCellFillKept leaves each
    // cell's own as it is.
    TLDBrush m_Fill;
    int m_bWidthChanged;
    int m_bStyleChanged;
    int m_bCapChanged;
    int m_bColorChanged;
    int m_bFillChanged;

    TLCellAttr() { Clear(); }
    // Every field but the fill zero.
    void Clear();
};
