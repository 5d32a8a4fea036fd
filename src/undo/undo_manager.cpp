#include "undo/undo_manager.h"

BOOL g_bNoUndo = FALSE;

void TLUndoManager::AddUndo(WORD code, const TLTextPos& pos, const TLCharNode* nodes, int count) {
    m_entries.push_back(Entry{code, pos, std::vector<TLCharNode>(nodes, nodes + count)});
}
