// Deleting at the caret: Delete and Backspace, the line and word keys, and the checks and caret
// steps they share. Each works on the caret's context and document; the caret must have a context
// (TLCaret::m_pOp) bound to a document.
#pragma once

#include "platform/win/types.h"

class TLCaret;
class TLLine;
struct TLCharNode;

// Deletes the selection, or one node (a run of joined characters as one) forward or backward,
// with undo when asked; a line feed joins two paragraphs. What may not go with one key press is
// refused or selected with a beep. 1 when something changed or the caret moved.
BOOL DeleteChar(TLCaret* caret, BOOL forward, BOOL undo);
// Whether the selection may be deleted: read-only documents, unbalanced field marks and the note
// numbers of a note area refuse (the last with a box).
BOOL CanDeleteSelection(TLCaret* caret);
// Whether the node at the caret may be deleted; refusing may select it (note references, anchors).
BOOL CheckDeleteAtCaret(TLCaret* caret);
// Whether the node at the caret (before it with before) is one the caret steps over.
BOOL IsSkippableNode(const TLCaret* caret, BOOL before);
// One node right or left, into the next or previous line of the flow at a line's end; with skip
// over the skippable nodes that follow.
void StepRight(TLCaret* caret, BOOL skip);
void StepLeft(TLCaret* caret, BOOL skip);
// Selects the node at the caret, drawn.
void SelectOneNode(TLCaret* caret);
// Selects the anchor node at the caret unless it stands between two parts of one split table.
void SelectAnchorNode(TLCaret* caret, const TLCharNode* node);
// Whether the selection (a caret: the node at it) holds a node of that kind and flags.
BOOL SelectionHasNode(const TLCaret* caret, BYTE kind, BYTE flags);
// Shift+Delete, Ctrl+Backspace, Ctrl+Delete: the caret line, the word before and the word after
// the caret; a selection is deleted instead.
void DeleteCurrentLine(TLCaret* caret);
void DeleteWordBefore(TLCaret* caret);
void DeleteWordAfter(TLCaret* caret);
// Whether every field end in [from, to) closes a field start in it and no start stays open.
BOOL FieldMarksBalanced(TLLine* from, WORD fromIndex, TLLine* to, WORD toIndex);
