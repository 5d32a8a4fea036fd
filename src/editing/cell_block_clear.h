// Emptying the selected block of table cells as one undoable change.
#pragma once

class TLTableOP;

// Every cell of the engine's block becomes one empty paragraph and the table is laid out again. The
// old texts are kept in one record (8227) made before, with the frames anchored in them; the text
// operations the clearing runs meanwhile neither record nor clear the history.
void ClearCellBlockRecorded(TLTableOP* tables);
