// The records of attribute changes: each keeps the attribute indices of a range as they were, and
// every application exchanges them with the current ones.
#pragma once

#include "model/context/text_pos.h"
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

// Code UNDO_PARA_ATT: one paragraph-attribute index per paragraph of the range.
class TLUndoParaAtt : public TLUndoRecord {
  public:
    TLTextPos m_start;
    TLTextPos m_end;
    CWordArray m_indices;
};
