// The records of attribute changes: each keeps the attribute indices of a range as they were, and
// every application exchanges them with the current ones.
#pragma once

#include <memory>
#include <vector>

#include "model/context/text_pos.h"
#include "model/format/text_att.h"
#include "platform/afx/arrays.h"
#include "undo/undo_manager.h"

// Code UNDO_CHAR_ATT: one text-attribute index per character node of [start, end).
class TLUndoCharAtt : public TLUndoRecord {
  public:
    TLTextPos m_start;
    TLTextPos m_end;
    CWordArray m_indices;
    BOOL m_bParaEnd = FALSE;  // the line feed at the end of the range changed attribute too
    WORD m_nParaEndIndex = 0;
};

// Code UNDO_PARA_ATT: one paragraph-attribute index per paragraph of the range, and when an indent
// step changed them, the paragraphs' levels.
class TLUndoParaAtt : public TLUndoRecord {
  public:
    TLTextPos m_start;
    TLTextPos m_end;
    CWordArray m_indices;
    CWordArray m_levels;  // empty when the levels were not kept
};

// Code UNDO_FRAME_CHAR_ATT: the text attributes of whole text frames (the selected frames, the cells
// of a block), one kept range per frame.
class TLUndoFramesCharAtt : public TLUndoRecord {
  public:
    std::vector<std::unique_ptr<TLUndoCharAtt>> m_frames;
};

// Code UNDO_DEFAULT_CHAR_ATT: the document's default character attribute as it was.
class TLUndoDefaultCharAtt : public TLUndoRecord {
  public:
    TLTextAtt m_att;
};
