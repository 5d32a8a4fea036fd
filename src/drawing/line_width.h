// Line widths as the attribute dialogs and table borders give them: an index into the list of
// 0.1 mm to 5 mm, and its width in twips.
#pragma once

// The width of the index in twips; 0 for an index outside the list.
int LineWidthIndexToTwips(int index);
// The index of a width in twips (at least 0.1 mm for any width above 0); 0 for no match.
int LineWidthTwipsToIndex(int twips);
// The index of the listed width nearest to a width in twips (the thinner one of two as near); 0 only
// for no width.
int NearestLineWidthIndex(int twips);
