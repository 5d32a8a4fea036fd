// The undo manager as far as the text primitives use it: an enabled level and the recorded text
// actions, each with the place as a line-free text position and the nodes it inserted or removed.
// Applying them back belongs to the undo code.
#pragma once

#include <vector>

#include "model/char_node.h"
#include "model/text_pos.h"
#include "platform/win/types.h"

#define UNDO_TYPING 1
#define UNDO_DELETE 2

// Set while files are opened or imported: nothing is recorded.
extern BOOL g_bNoUndo;

class TLUndoManager {
  public:
    struct Entry {
        WORD code;
        TLTextPos pos;
        std::vector<TLCharNode> nodes;
    };

    void AddUndo(WORD code, const TLTextPos& pos, const TLCharNode* nodes, int count);
    void ClearHistory() { m_entries.clear(); }

    int m_nLevel = 1;  // recording happens while not 0
    std::vector<Entry> m_entries;
};
