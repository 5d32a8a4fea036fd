// Character and paragraph attribute changes: the builders and the swapping applier.
#include "undo/att_undo.h"

TLUndoCharAtt* TLUndoManager::MakeCharAttRecord(CTalDoc*, TLLine*, TLLine*, WORD, WORD) {
    return nullptr;
}

TLUndoParaAtt* TLUndoManager::MakeParaAttRecord(CTalDoc*, TLLine*, TLLine*, WORD, WORD) {
    return nullptr;
}

int TLUndoManager::SwapCharAtts(TLUndoManager*, TLTalOp*, TLUndoCharAtt*) {
    return 0;
}

int TLUndoManager::SwapParaAtts(TLUndoManager*, TLTalOp*, TLUndoParaAtt*) {
    return 0;
}
