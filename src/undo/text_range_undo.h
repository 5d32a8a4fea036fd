// The records of the character primitives: typed characters and inserted strings (8218, 8219),
// removed characters (8222) and replaced characters (8524).
#pragma once

#include <memory>
#include <vector>

#include "model/context/text_pos.h"
#include "undo/table_kept_sizes.h"
#include "undo/undo_manager.h"

class TLCharNodeArray;
class TLLine;

// The per-line fields of a paragraph.
struct TLParaFields {
    WORD m_nParaAtt = 0;
    WORD m_nStyleId = 1;
    WORD m_nNoteNumber = 0;
};

// The two paragraphs a removed line feed joined: the one it ended and the one after it. The joined
// paragraph keeps the fields of one of them (an empty one gives its own away).
struct TLJoinedPara {
    TLParaFields upper;
    TLParaFields lower;
};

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
    // Text in a table cell: the sizes of the cells of the cell's rows that the next application puts
    // back (those from before the edit while it is in force), then those of the rows holding the
    // table in the tables around it.
    TLKeptTableSizes m_cellSizes;
    // While the record holds the nodes: per line feed among them, in text order, the fields the
    // paragraph after it had before the two were joined. Putting the nodes back restores them.
    std::vector<TLJoinedPara> m_joined;
    // The fields of the paragraph the line feeds joined, as it stood when the nodes were put back;
    // taking them out again gives the joined paragraph these, as the keys that joined it left it.
    bool m_bJoinedFields = false;
    TLParaFields m_joinedFields;
};

// Code UNDO_REPLACE_TEXT: the run out of the document, and how many nodes each side holds.
class TLUndoTextReplace : public TLUndoRecord {
  public:
    ~TLUndoTextReplace() override;

    TLTextPos m_pos;
    int m_nRemoved = 0;
    int m_nInserted = 0;
    TLCharNodeArray* m_pRemoved = nullptr;  // owned
    // Per line feed among the nodes out of the document, in text order, the fields the paragraph
    // after it had before the two were joined.
    std::vector<TLJoinedPara> m_joined;
    // The joined paragraph's fields while the line feeds were out, given back when they go out again.
    bool m_bJoinedFields = false;
    TLParaFields m_joinedFields;
};

// For every line feed among the count nodes from (line, index): the fields of the paragraph that
// follows it, appended to out in text order. Taken before the nodes leave the text.
void KeepJoinedParas(TLLine* line, int index, int count, std::vector<TLJoinedPara>* out);

// After a line feed was removed at (line, index): the lines of the lower paragraph, up to the line
// that ends with a line feed, take the line's paragraph attribute index. A one-line paragraph whose
// line still carries both paragraph flags and whose index is below 2 gives its own away instead:
// nothing changes.
void GiveJoinedLinesParaAtt(TLLine* line, WORD index);

// The fields of the paragraph that holds the line: those of its first line, found by the text (the
// line after a line feed starts a paragraph), so that stale line flags do not mislead.
TLParaFields ParaFieldsAt(TLLine* line);
// Every line of the paragraph that holds the line, from its first line to the one that ends with a
// line feed, takes the fields. The last line given them; the first in *firstOut when asked.
TLLine* GiveParaFields(TLLine* line, const TLParaFields& fields, TLLine** firstOut = nullptr);
