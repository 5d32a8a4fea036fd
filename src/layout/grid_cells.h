// Manuscript and grid paper cells for the typesetter: measuring a line cell by cell, its vertical
// place in the grid row, and where each character sits inside its cell.
#pragma once

#include "platform/win/types.h"

class TETypesetter;

namespace TE {

// Advances and heights from fromIndex on, by cells: double-byte and most single-byte characters one
// cell, lower-case letters, digits, apostrophes, full stops, commas and spaces half a cell, tabs two
// cells; then the line heights and the offset in the row. 0 when a frame anchored in the line is
// missing.
int MeasureGridLine(TETypesetter* state, WORD fromIndex);
// The vertical offset of the line in its grid row: a line lower than the cell is centred in it, a
// taller one ends 7/8 down the row.
void ComputeCellOffset(TETypesetter* state);
// Moves each character from the start of its cell to its place inside the cell: centred, brackets
// towards what they enclose, two narrow characters side by side in one cell.
void PlaceGridChars(TETypesetter* state);

}  // namespace TE
