#include "undo/undo_manager.h"

#include "model/document.h"

BOOL g_bNoUndo = FALSE;

void TLUndoManager::AddUndo(WORD code, const TLTextPos& pos, const TLCharNode* nodes, int count) {
    m_entries.push_back(Entry{code, pos, std::vector<TLCharNode>(nodes, nodes + count), {0, 0}});
    m_bReplaceTop = FALSE;
}

void TLUndoManager::AddUndoReplaceable(WORD code, const POINT& offset) {
    if (m_bReplaceTop && !m_entries.empty()) m_entries.pop_back();
    Entry entry;
    entry.code = code;
    entry.offset = offset;
    m_entries.push_back(entry);
    m_bReplaceTop = TRUE;
}

void TLUndoManagerDeleter::operator()(TLUndoManager* manager) const {
    delete manager;
}

std::unique_ptr<TLUndoManager, TLUndoManagerDeleter> NewUndoManager() {
    return std::unique_ptr<TLUndoManager, TLUndoManagerDeleter>(new TLUndoManager);
}
