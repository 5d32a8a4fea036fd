// The entry of an edit of the selected frames. A maker that returns none leaves a change that
// cannot be undone: the history is cleared, so that no older entry is undone over a change it
// does not know.
#include "undo/undo_manager.h"

void TLUndoManager::AddUndoOrReset(int code, TLUndoRecord* record) {
    if (record && IsRecording(TRUE) && AddUndo(code, record)) return;
    delete record;
    Reset();
}
