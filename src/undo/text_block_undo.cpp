// Blocks of text deleted, inserted and moved: the block cutter and the appliers.
#include "undo/text_block_undo.h"

#include "model/line_list.h"

TLUndoTextBlock::~TLUndoTextBlock() {
    delete m_pLines;
    delete m_pFootnoteLines;
    delete m_pEndnoteLines;
}

BOOL TLUndoManager::CutTextBlock(CTalDoc*, TLLine*, TLLine*, WORD, WORD, TLUndoTextBlock*) {
    return FALSE;
}

int TLUndoManager::ReinsertTextBlock(TLUndoManager*, TLTalOp*, TLUndoTextBlock*) {
    return 0;
}

int TLUndoManager::RedoDeleteBlock(TLUndoManager*, TLTalOp*, TLUndoTextBlock*) {
    return 0;
}

int TLUndoManager::UndoInsertBlock(TLUndoManager*, TLTalOp*, TLUndoTextBlock*) {
    return 0;
}

int TLUndoManager::MoveTextBack(TLUndoManager*, TLTalOp*, TLUndoTextMove*) {
    return 0;
}
