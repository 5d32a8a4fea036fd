// Manuscript-paper cells for the typesetter: measuring a line cell by cell and centring it in its
// grid row. Minimal: the editing engine's manuscript rules (bracket and punctuation placement,
// automatic indents) are not here; every character takes a cell, narrow ones half a cell.
#pragma once

class TETypesetter;

namespace TE {

// Fills advances, spacings and heights from index from on, one cell (or half a cell for lower-case
// letters, digits, apostrophes, '.', ',' and spaces) per character, and the ascent; 0 on failure.
int MeasureLineRun(TETypesetter* state, int from);
// The offset that centres the line in its grid row.
void ComputeCellOffset(TETypesetter* state);

}  // namespace TE
