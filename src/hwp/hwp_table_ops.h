// The table steps the HWP importer builds its tables with, on the active view's table engine: each
// does one step as the table commands would and clears the undo history where the step could have
// recorded. Without an active context each does nothing and returns 0 (-1 for those that return an
// identifier). Rows and columns are counted from 0; lengths are twips.
#pragma once

#include <vector>

#include "platform/win/types.h"

// A table of rows x columns: inline at the caret, or floating over the rectangle on the caret's
// page. The new current table's identifier, -1 when the engine has none afterwards.
int HwpCreateTableAt(BOOL inlineTable, int rows, int columns, int left, int top, int right, int bottom);
// The identifier of the table's (first) frame, -1 when there is none.
int HwpFindTableFrame(int tableId);
// The table becomes the engine's current table; 1 when it did.
int HwpSetCurrentTable(int tableId);
// The caret at the start of the cell (its merge owner's); the cell frame's identifier, -1 on failure.
int HwpSetCaretToCell(int row, int column);
int HwpSelectAllCells();
// The block from its first to its last column and row.
int HwpSelectCells(int firstColumn, int firstRow, int lastColumn, int lastRow);
// The text insets of the selected block's cells.
int HwpSetCellMargins(int left, int top, int right, int bottom);
// Every cell's text insets, set as HwpSelectAllCells and then HwpSetCellMargins set them, and the
// engine left as the caret's next move into a cell would leave it after them, the block ended: for
// a step followed by that move.
int HwpSetAllCellMargins(int left, int top, int right, int bottom);
// The block selected and merged into one cell.
int HwpMergeCells(int firstColumn, int firstRow, int lastColumn, int lastRow);
// The caret cell's width and/or height, the table laid out again.
int HwpSetCellSize(BOOL setWidth, BOOL setHeight, int width, int height);
// Every cell of the current table sized from the column widths and row heights (a row's height is
// its cells' least height), merged areas spanning theirs; FALSE when the arrays do not fit the table.
int HwpSetCellRects(const std::vector<int>& columnWidths, const std::vector<int>& rowHeights);
// The block's border lines on the sides of the mask (1 left, 2 right, 4 top, 8 bottom; 15 all):
// width index and style.
int HwpSetCellBorders(int sides, int width, int style);
// The cell's diagonal kind (0 none, 1 top-right to bottom-left, 2 top-left to bottom-right, 3 both).
int HwpSetCellDiagonal(int column, int row, int kind);

// One cell's graphics: its four sides' lines (left, right, top, bottom), diagonal and fill. A
// merged cell's lines go along its whole area, to its last row and column.
struct HwpCellGraphics {
    int row = 0;
    int column = 0;
    int lastRow = -1;
    int lastColumn = -1;
    int width[4] = {};
    int style[4] = {};
    int diagonal = 0;
    BOOL filled = FALSE;
    COLORREF fill = 0;
};
// The records applied to the current table's cells; 0 when a cell is missing (the ones before it
// keep theirs).
int HwpSetCellGraphics(const std::vector<HwpCellGraphics>& cells);
// The current table's rows fitted to their text and the text around it laid out again.
int HwpUpdateTableLayout();
// The caret after the current inline table's anchor.
int HwpLeaveTable();
// Tables are built with the plain line layout while on; switching it off while the caret stands in
// a cell lays the current table out, and then gives 2.
int HwpSetImportingTables(BOOL on);
