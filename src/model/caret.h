// The caret's state, which the model and the layout read and move: position, selection anchor, the
// column-selection flag and the operation context. Showing, moving and typing belong to the editing
// code, which defines those members (IsInputPending in editing/caret_input.cpp).
#pragma once

#include "platform/win/types.h"

class TLFrame;
class TLLine;
class TLPage;
class TLTalOp;

enum TLCaretState {
    CARET_OFF = 0,
    CARET_SHOWN = 1,
    CARET_SELECTION = 2,
};

class TLCaret {
  public:
    // state 255 keeps the current state.
    void SetPosition(TLLine* line, WORD index, BYTE state, BOOL loadAttribute, BOOL notify);
    // Minimal until the editing code owns it: the caret at index 0 of the frame's first line, shown;
    // with notify the table engine hears of it. A frame without a line shows the unexpected-error
    // box 1000 and turns the caret off, as a null frame does (without the box).
    void SetToFrameStart(TLFrame* frame, BOOL notify);
    // Sets the selection anchor when the position is valid, else clears it.
    void SetAnchor(TLLine* line, WORD index);
    // Inverts the selection marking while a selection is shown; there is no view to draw on yet, so
    // only the number of inversions is kept.
    void UpdateMS();
    // Minimal until the editing code draws the caret: only whether it is hidden is kept.
    void Hide() { m_bHidden = TRUE; }
    void Show() { m_bHidden = FALSE; }
    // 1 when a key, character or composition message waits in the queue (nothing is removed).
    static BOOL IsInputPending();
    // The context the caret belongs to; the marking is not moved between views here.
    void SetOwner(TLTalOp* op, BOOL bRedraw);
    // The frame whose line list holds the caret's line; nullptr when the caret is off.
    TLFrame* GetLineFrame() const;
    // Hides the caret or the selection marking and turns the caret off.
    void Deactivate();
    // The page of the caret's frame, nullptr when the caret is off.
    TLPage* GetCurrentPage() const;
    // The editing code defines these three (editing/caret_input.cpp): the attribute before the caret
    // becomes the current one; the table engine hears which cell holds the caret; the note areas
    // reflow from the pending note numbers, which are cleared.
    void LoadCurrentAtt();
    void SyncTableCell();
    void ReflowPendingNotes();
    // Deletes the text between anchor and caret (editing/text_blocks.cpp), recorded as one block
    // when undo is wanted; the caret ends where the text was. 0 when there was no selection or the
    // text could not be deleted.
    BOOL DeleteSelectedText(BOOL undo);
    // After a hard break the caret or the anchor standing at the end of the line moves to the start
    // of the next line, where typing continues.
    static void WrapPastLineEnd(TLCaret* caret, TLLine* line);

    BYTE m_nState = CARET_OFF;
    TLLine* m_pLine = nullptr;
    WORD m_nIndex = 0;
    TLLine* m_pAnchorLine = nullptr;
    WORD m_nAnchorIndex = 0;
    BOOL m_bColumnSel = FALSE;
    TLTalOp* m_pOp = nullptr;
    int m_nMarkingInversions = 0;
    BOOL m_bHidden = FALSE;
    // Notes to reflow from after a deletion took notes out: the number before the first one taken,
    // 0 when none.
    WORD m_nPendingFootnote = 0;
    WORD m_nPendingEndnote = 0;
};
