// The record of a block of text a paste or a drop inserted (8229): only its two ends, while the
// block is in the document.
#include <new>

#include "undo/text_block_undo.h"
#include "undo/undo_manager.h"

void TLUndoManager::RecordInsertedBlock(const TLTextPos* start, const TLTextPos* end) {
    // A change the history does not hold makes the entries below it wrong.
    if (!start || !end || !IsRecording(TRUE)) {
        Reset();
        return;
    }
    TLUndoTextBlock* record = new (std::nothrow) TLUndoTextBlock;
    if (!record) {
        Reset();
        return;
    }
    record->m_start = *start;
    record->m_end = *end;
    if (!AddUndo(UNDO_INSERT_BLOCK, record)) {
        delete record;
        Reset();
    }
}
