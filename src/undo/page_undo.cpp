// Pages inserted, deleted and pasted: the builders and the appliers.
#include "undo/page_undo.h"

#include "model/page.h"

TLUndoPage::~TLUndoPage() {
    DeleteItems();
}

void TLUndoPage::DeleteItems() {
    for (TLPageItem& item : m_items) delete item.m_pPage;
    m_items.clear();
}

TLUndoPage* TLUndoManager::MakePageInsertRecord(CTalDoc*, int, int) {
    return nullptr;
}

BOOL TLUndoManager::CutPages(CTalDoc*, int, int, TLUndoPage*) {
    return FALSE;
}

BOOL TLUndoManager::SetPagePasteRange(CTalDoc*, int, int, TLUndoPage*) {
    return FALSE;
}

int TLUndoManager::UndoPageInsert(TLUndoManager*, TLTalOp*, TLUndoPage*) {
    return 0;
}

int TLUndoManager::RedoPageInsert(TLUndoManager*, TLTalOp*, TLUndoPage*) {
    return 0;
}

int TLUndoManager::RestorePages(TLUndoManager*, TLTalOp*, TLUndoPage*) {
    return 0;
}

int TLUndoManager::RemovePages(TLUndoManager*, TLTalOp*, TLUndoPage*) {
    return 0;
}
