// An editing position: a line and a node index in it (index = node count is the end of the line),
// with the character moves of the editor, node searches and the document-order walk into and out of
// frames anchored in the text.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TLFrame;
class TLLine;
class TLTextAttArray;
struct TLCharNode;

// Results of the character moves.
enum TLMoveResult {
    MOVE_NONE = 0,
    MOVE_IN_LINE = 1,
    MOVE_NEXT_LINE = 2,
    MOVE_NEXT_PARA = 3,
    MOVE_OTHER_FRAME = 4,
    MOVE_OTHER_PAGE = 5,
};

#define ANY_KIND 0xFF
#define ANY_FLAGS 0xFF
#define ANY_VALUE 0xFFFF

class TLPosition : public CValueObject {
  public:
    TLPosition() = default;
    TLPosition(const TLPosition&) = default;
    TLPosition(TLLine* line, WORD index);
    TLPosition& operator=(const TLPosition&) = default;

    int Set(TLLine* line, WORD index);
    void Clear() { Set(nullptr, 0); }
    // The line is there, has a node array, and the index is within it. Lines that go away are taken
    // out of every position by their owners, so a line pointer is never stale.
    BOOL IsValid() const;
    // Same line and index, or the end of one line and the start of the next line of the flow.
    BOOL IsSame(const TLPosition& other) const;

    CTalDoc* GetDocument() const;
    TLFrame* GetFrame() const;
    TLCharNode* GetNode() const;
    // dir 1: the node just before the position; else the node just after it, looking across line
    // ends without entering frames.
    TLCharNode* GetAdjacentNode(BYTE dir) const;
    short GetPageNumber() const;
    int GetLineIndex() const;
    int GetLineOrdinal() const;

    int SetFromCaret(TLCaret* caret);
    int MoveCaretHere(TLCaret* caret);
    int InsertNodes(const TLCharNode* node);
    int DeleteNextChar();

    // After a field's end or a control mark, the position moves past the run of marks that follows.
    void SkipFieldMarks();

    int MoveToNextCharacter(BYTE enter);
    int MoveToPrevCharacter(BYTE enter);
    int MoveToWordStart();
    int MoveToWordEnd();
    int MoveToStartOfLine();
    int MoveToEndOfLine();
    int MoveToStartOfPara();
    int MoveToEndOfPara();
    int MoveToNextPara();
    int MoveToStartOfFrame(TLFrame* frame);
    int MoveToEndOfFrame(TLFrame* frame);
    int MoveToStartOfPage();
    int MoveToEndOfPage();
    int SetPositionToStartOfDoc(CTalDoc* doc);
    int SetPositionToEndOfDoc(CTalDoc* doc);
    int SetToFrameAnchor(TLFrame* frame);
    int MoveToNextNodeBy(BYTE kind, BYTE flags, WORD value, BOOL invert);
    int MoveToPrevNodeBy(BYTE kind, BYTE flags, WORD value, BOOL invert);
    int MoveToNext(int n, BOOL allNodes, BYTE enter);
    DWORD MoveToNextFieldStart();
    int FindNextPositionOfStyleID(WORD styleId, const TLTextAttArray* table);

    // The node before the position, across the line start; move steps onto it.
    TLCharNode* GetPrevNode(BOOL move);
    // The node after the one at the position, across the line end; move steps onto it.
    TLCharNode* GetNextNode(BOOL move);

    TLLine* m_pLine = nullptr;
    WORD m_nIndex = 0;
};
