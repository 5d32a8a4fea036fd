// The records of the character primitives: typed characters and inserted strings (8218, 8219),
// removed characters (8222) and replaced characters (8524).
#pragma once

#include "model/text_pos.h"
#include "undo/undo_manager.h"

class TLCharNodeArray;

// Codes UNDO_TYPING, UNDO_INSERT_LINES and UNDO_REMOVE_CHARS. For typing and strings the characters
// are in the document after recording and after redo, in the record after undo; for a removal the
// other way round.
class TLUndoTextRange : public TLUndoRecord {
  public:
    ~TLUndoTextRange() override;

    TLTextPos m_pos;
    int m_nCount = 0;
    BOOL m_bForward = TRUE;                 // removal: by Delete or overwrite, not Backspace
    TLCharNodeArray* m_pRemoved = nullptr;  // owned
};

// Code UNDO_REPLACE_TEXT: the run out of the document, and how many nodes each side holds.
class TLUndoTextReplace : public TLUndoRecord {
  public:
    ~TLUndoTextReplace() override;

    TLTextPos m_pos;
    int m_nRemoved = 0;
    int m_nInserted = 0;
    TLCharNodeArray* m_pRemoved = nullptr;  // owned
};
