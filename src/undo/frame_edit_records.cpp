// The records of the attribute, border, flip, stacking and group edits of the selected frames. They
// are not kept yet: the makers return none, and AddUndoOrReset then clears the history, so that no
// older entry is undone over a change it does not know.
#include "undo/undo_manager.h"

TLUndoRecord* TLUndoManager::MakeGrapAttRecord(TLSelectionSet*) {
    return nullptr;
}

TLUndoRecord* TLUndoManager::MakeFrameBorderRecord(TLSelectionSet*) {
    return nullptr;
}

TLUndoRecord* TLUndoManager::MakeFlipRecord(TLSelectionSet*, int, int) {
    return nullptr;
}

TLUndoRecord* TLUndoManager::MakeZOrderRecord(TLSelectionSet*) {
    return nullptr;
}

TLUndoRecord* TLUndoManager::MakeGroupRecord(TLFrame*) {
    return nullptr;
}

TLUndoRecord* TLUndoManager::MakeUngroupRecord(TLSelectionSet*) {
    return nullptr;
}

void TLUndoManager::AddUndoOrReset(int code, TLUndoRecord* record) {
    if (record && IsRecording(TRUE) && AddUndo(code, record)) return;
    delete record;
    Reset();
}
