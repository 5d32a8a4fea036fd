// A stretch of text from an anchor position forward to a current position: its state, its
// characters as codes or CP949 text, replacing them with undo, and the exchange with the caret.
#pragma once

#include "model/context/position.h"
#include "platform/afx/cstring.h"

class TLTalOp;

enum TLRangeState {
    RANGE_INVALID = 0,
    RANGE_COLLAPSED = 1,
    RANGE_EXTENDED = 2,
};

// A stretch longer than this is not taken as a word string.
#define MAX_WORD_STRING 100000

class TLRange : public CValueObject {
  public:
    TLRange() = default;
    explicit TLRange(TLCaret* caret) { SetFromCaret(caret); }
    TLRange(TLLine* cur, WORD curIndex, TLLine* anchor, WORD anchorIndex) {
        Set(cur, curIndex, anchor, anchorIndex);
    }
    TLRange(const TLPosition& cur, const TLPosition& anchor) { SetPositions(cur, anchor); }
    TLRange(const TLRange&) = default;
    TLRange& operator=(const TLRange&) = default;

    void Clear();
    int GetState() const;
    BOOL IsValid() const { return m_Anchor.IsValid() && m_Current.IsValid(); }
    CTalDoc* GetDocument() const;

    // A current line of 0 clears the range; an anchor line of 0 puts the anchor on the current position.
    void Set(TLLine* cur, WORD curIndex, TLLine* anchor, WORD anchorIndex);
    void SetPositions(const TLPosition& cur, const TLPosition& anchor);
    void CopyEnds(const TLRange& src) { *this = src; }

    int SetToStartOfDoc(CTalDoc* doc);
    int SelectWholeDocument(CTalDoc* doc);
    int SelectFrame(TLFrame* frame);
    int SelectParagraph();
    void CollapseToAnchor() { m_Current = m_Anchor; }
    void CollapseToCurrent() { m_Anchor = m_Current; }

    // which 0 moves the anchor, else the current position; which 2 then collapses onto it.
    int MoveNextChar(BYTE which, BYTE enter);
    // which 1 moves the current position back unless the range is collapsed (then the anchor);
    // any other which moves the anchor; which 2 then collapses onto it.
    int MovePrevChar(BYTE which, BYTE enter);

    // Characters in the stretch (text nodes, or every node); 0 unless extended or beyond the limit.
    int CalcWordString(BOOL allNodes, BYTE enter) const;
    // At most max - 1 codes and a 0; non-text nodes give the placeholder, or nothing when it is 0.
    int GetWordString(WORD* buf, DWORD max, WORD placeholder, BYTE enter) const;
    // The same codes as text; the CP949 byte count.
    int GetWordString(CString& out, DWORD max, WORD placeholder, BYTE enter) const;
    // Replaces characters skip to end of the stretch by count codes, keeping each replaced
    // character's kind, flags and attribute; the range ends collapsed at its start.
    int InsertWordString(const WORD* text, int skip, int end, int count, BOOL allNodes, BYTE enter);
    int InsertWordString(const CString& text, int skip, int end, BOOL allNodes, BYTE enter);
    int ReplaceWordString(const WORD* text, int count, BOOL allNodes, BYTE enter);

    int ApplyToCaret(TLCaret* caret) const;
    void SetFromCaret(TLCaret* caret);
    void CommitToCaret(TLTalOp* op);
    int DrawHighlight(TLTalOp* op) const;

    TLPosition m_Anchor;
    TLPosition m_Current;
};
