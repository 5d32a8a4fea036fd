// Typing, string insertion, removal and replacement of characters: recorders and appliers.
#include "undo/text_range_undo.h"

#include "model/char_node_array.h"

TLUndoTextRange::~TLUndoTextRange() {
    delete m_pRemoved;
}

TLUndoTextReplace::~TLUndoTextReplace() {
    delete m_pRemoved;
}

BOOL TLUndoManager::RecordTyping(CTalDoc*, TLFrame*, TLLine*, WORD, WORD) {
    return FALSE;
}

BOOL TLUndoManager::RecordInsertLines(CTalDoc*, TLFrame*, TLLine*, WORD, TLLineList*) {
    return FALSE;
}

BOOL TLUndoManager::RecordRemoveChars(CTalDoc*, TLFrame*, TLLine*, WORD, WORD, BOOL) {
    return FALSE;
}

TLUndoTextReplace* TLUndoManager::MakeReplaceTextRecord(CTalDoc*, TLLine*, WORD, WORD) {
    return nullptr;
}

int TLUndoManager::CutRecordedChars(TLUndoManager*, TLTalOp*, TLUndoTextRange*) {
    return 0;
}

int TLUndoManager::ReinsertRecordedChars(TLUndoManager*, TLTalOp*, TLUndoTextRange*) {
    return 0;
}

int TLUndoManager::SwapReplacedChars(TLUndoManager*, TLTalOp*, TLUndoTextReplace*) {
    return 0;
}
