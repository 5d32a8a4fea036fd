// The undo manager as far as the text primitives use it: an enabled level and the recorded text
// actions, each with the place as a line-free text position and the nodes it inserted or removed.
// Applying them back belongs to the undo code.
#pragma once

#include <vector>

#include "model/char_node.h"
#include "model/open_flags.h"
#include "model/text_pos.h"
#include "platform/win/types.h"

enum TLUndoAction {
    UNDO_TYPING = 1,
    UNDO_DELETE = 2,
    // Frames moved by the arrow keys.
    UNDO_FRAME_KEYMOVE = 8293,
};

class TLUndoManager {
  public:
    struct Entry {
        WORD code;
        TLTextPos pos;
        std::vector<TLCharNode> nodes;
        POINT offset = {0, 0};  // frame moves: the offset in twips
    };

    void AddUndo(WORD code, const TLTextPos& pos, const TLCharNode* nodes, int count);
    // A frame move; the top entry is replaced when the previous action was one too, so that
    // consecutive key moves collapse into one step.
    void AddUndoReplaceable(WORD code, const POINT& offset);
    void ClearHistory() { m_entries.clear(); }

    int m_nLevel = 1;  // recording happens while not 0
    BOOL m_bReplaceTop = FALSE;
    std::vector<Entry> m_entries;
};
