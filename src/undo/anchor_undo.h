// The undo record of the frame anchoring commands: one frame (A) was exchanged for another (B).
// Undoing puts A back in place of B, redoing puts B back in place of A; the frame that is out of the
// document belongs to the record.
#pragma once

#include "platform/win/types.h"
#include "undo/undo_manager.h"

class CTalDoc;
class TLFrame;
class TLTalOp;

// Code UNDO_EXCHANGE_FRAME.
class TLUndoAnchorRecord : public TLUndoRecord {
  public:
    TLUndoAnchorRecord(TLFrame* a, TLFrame* b, DWORD mode) : m_pFrameA(a), m_pFrameB(b), m_dwMode(mode) {}
    ~TLUndoAnchorRecord() override;

    static int Undo(TLTalOp* op, TLUndoAnchorRecord* record);
    static int Redo(TLTalOp* op, TLUndoAnchorRecord* record);
    // B back in place of A (redo) and A back in place of B (undo). When the anchor in the text
    // cannot be found nothing changes and the result is 0, so ownership always follows membership.
    int SwapIn(TLTalOp* op);
    int SwapOut(TLTalOp* op);

    TLFrame* m_pFrameA;
    TLFrame* m_pFrameB;
    DWORD m_dwMode;       // A's anchoring mode when the record was made: 0 placed on the page
    DWORD m_dwOwned = 1;  // the record owns A
};

// A record {A, B, mode} owning A; nullptr when doc, A or B is missing.
TLUndoAnchorRecord* NewAnchorUndoRecord(TLUndoManager* manager, CTalDoc* doc, TLFrame* a, TLFrame* b,
                                        DWORD mode);
