// The records of text blocks: a selection deleted (8225), a block inserted by paste or drop (8229)
// and a block moved by drag and drop (8521).
#pragma once

#include <vector>

#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/document/char_node_array.h"
#include "undo/held_objects.h"
#include "undo/text_range_undo.h"
#include "undo/undo_manager.h"

class TLLineList;

// Codes UNDO_DELETE_BLOCK and UNDO_INSERT_BLOCK. While the block is in the document only the
// positions matter and the held parts are empty; while it is out they hold it.
class TLUndoTextBlock : public TLUndoRecord {
  public:
    ~TLUndoTextBlock() override;

    TLTextPos m_start;
    TLTextPos m_end;
    DWORD m_nNoteValue = 0;                  // reported when the block's footnotes were taken out
    TLNoteAreaPlace m_noteArea;              // the footnote area that went with them, made again
    TLLineList* m_pLines = nullptr;          // owned
    TLLineList* m_pFootnoteLines = nullptr;  // owned
    TLLineList* m_pEndnoteLines = nullptr;   // owned
    // Notes whose text went out inside the block itself (endnote text after the body text reached
    // by the block): not in the note lists, yet counted out of the notes, and counted in again when
    // the block returns.
    WORD m_nFootnotesInBlock = 0;
    WORD m_nEndnotesInBlock = 0;
    // An endnote inserted before the first one gave that one the plain attribute and took the
    // separator's room itself, whatever attribute the old first had. While the note is in, the
    // attribute the old first had before; while it is out, the new note's: each time the note goes
    // or comes back, it is exchanged with the first endnote's, after the room has passed between
    // the two.
    bool m_bFirstEndnoteAtt = false;
    WORD m_nFirstEndnoteAtt = 0;
    TLHeldBookmarks m_bookmarks;  // lying wholly inside the block
    TLHeldFrames m_frames;        // anchored inline in the block
    // Markers of bookmarks reaching outside the block, in text order: while the block is out they
    // stand in the text just before it; each goes back at its offset in the block (counted without
    // them).
    TLCharNodeArray m_stayingMarkers;
    std::vector<DWORD> m_markerOffsets;
    // A block that ends with a line feed joins the paragraph after it to the one it starts in: the
    // fields that paragraph had, given back when the block returns.
    bool m_bParaAfter = false;
    TLParaFields m_paraAfter;
    // With it, the fields of the paragraph the block starts in: a block of one line goes back into
    // the line at its place and would take that line's fields, which the join may have made those
    // of the paragraph after (an empty paragraph deleted whole gives way to the next one).
    TLParaFields m_paraStart;
};

// Code UNDO_MOVE_TEXT: the block at its current place and where it came from.
class TLUndoTextMove : public TLUndoRecord {
  public:
    BYTE m_nKind = 2;  // 2 a text block, 4 a frame anchored inline
    TLTextPos m_blockStart;
    TLTextPos m_blockEnd;
    TLTextPos m_origin;
};
