// The record of a table inserted at the caret (8519): where its anchor character stands and which
// frame it anchors. Undo takes the table out of the text, with the parts it was split into over
// pages, and keeps its frames; redo anchors them again. A line feed added behind the anchor, so
// that the table stood in a paragraph of its own, goes and comes with it.
#pragma once

#include <vector>

#include "model/context/text_pos.h"
#include "undo/table_cell_undo.h"
#include "undo/text_range_undo.h"

class TLFrame;

// A frame of the table while it is out of the text, with the frame that stood before it in the
// document's anchored-frame list (0 when it was the first).
struct TLParkedTableFrame {
    TLFrame* frame = nullptr;  // owned
    DWORD prevId = 0;
};

class TLUndoTableInsert : public TLUndoTableRecord {
  public:
    ~TLUndoTableInsert() override;

    TLTextPos m_anchor;
    DWORD m_nFrameId = 0;  // the table frame the anchor names
    // The table's frames in text order, only while the insertion is undone.
    std::vector<TLParkedTableFrame> m_parked;
    BOOL m_bLineFeed = FALSE;
    // The added line feed, at the anchor's place once the anchors are out.
    TLUndoTextRange m_lineFeed;
};
