// The document's insertion point and text selection: the caret line and index, the selection anchor,
// the column-selection flag, the attribute the next typed character gets, the system caret's
// geometry and the IME mode. The model and the layout read and move its position (model/context/
// caret*.cpp); showing, moving, selecting, typing and deleting belong to the editing code, which
// defines those members (editing/caret_*.cpp, delete_*.cpp, bullet_keys.cpp).
#pragma once

#include "model/format/text_att.h"
#include "platform/win/types.h"

class TLFrame;
class TLLine;
class TLLineList;
class TLPage;
class TLTalOp;
struct TLCharNode;
class TLCharNodeArray;

enum TLCaretState {
    CARET_OFF = 0,
    CARET_SHOWN = 1,
    CARET_SELECTION = 2,
    CARET_FRAMES = 4,  // frames are selected; the caret keeps a text position and is not shown
};

// The x (frame twips) that vertical moves aim for; -1 takes the caret's current x. Horizontal moves,
// insertions and deletions set it to -1.
extern int g_nRememberedCaretX;
// 1 when the moving end of the selection is its start (it was extended backwards).
extern BOOL g_bExtendingSelection;
// Typing replaces the characters at the caret.
extern BOOL g_bOverwrite;
// 1 while the syllable the IME is composing stands in the text before the caret.
extern BOOL g_bImeComposing;

class TLCaret {
  public:
    TLCaret();
    ~TLCaret();
    TLCaret(const TLCaret&) = delete;
    TLCaret& operator=(const TLCaret&) = delete;

    // Position, anchor, geometry, saved frame and pending notes cleared, state 0; the IME mode re-read.
    void Reset();
    // The context whose view shows the caret; with redraw the selection marking moves from the old
    // owner's view to the new one's.
    void SetOwner(TLTalOp* op, BOOL bRedraw);
    void SetCurrentAtt(const TLTextAtt* att);
    // The current attribute's index in the document's table (found or added).
    WORD GetCurrentAttIndex();

    // state 255 keeps the current state. A line outside any frame shows the unexpected-error box 1001
    // and resets the caret; a null line resets it.
    void SetPosition(TLLine* line, WORD index, BYTE state, BOOL loadAttribute, BOOL notify);
    // The caret at index 0 of the frame's first line, state 1; with notify the table engine hears of
    // it. A frame without a line shows the unexpected-error box 1000 and resets the caret, as a null
    // frame does (without the box).
    void SetToFrameStart(TLFrame* frame, BOOL notify);
    // Sets the selection anchor when the position is valid, else clears it.
    void SetAnchor(TLLine* line, WORD index);
    void SetFrame(TLFrame* frame);
    // After relayout or undo: the index clamped into the line, the saved frame values refreshed,
    // state 1 and the caret shown. Nothing without a laid-out caret line.
    void RestoreAfterLayout();
    // Hides the caret or erases the selection marking, keeps the frame values, turns the caret off and
    // returns the old state.
    BYTE Deactivate();

    // The frame whose line list holds the caret's line; nullptr when the caret is off.
    TLFrame* GetLineFrame() const;
    // The page of the caret's frame, nullptr when the caret is off.
    TLPage* GetCurrentPage() const;
    // A selection that holds at least one character.
    BOOL HasSelection() const;
    static BOOL IsTextCharNode(const TLCharNode* node);
    // The attribute index of the node at index, 0 past the end.
    static WORD GetNodeAttIndex(const TLCharNodeArray* nodes, int index);

    // The attribute of the character the caret follows becomes the current one (editing code).
    void LoadCurrentAtt();
    // The table engine hears which cell holds the caret.
    void SyncTableCell();
    // The note areas reflow from the pending note numbers, which are cleared.
    void ReflowPendingNotes();
    // Inverts the selection marking while a selection is shown.
    void UpdateMS();

    // The system caret of the owner's view: computed from the caret line, created and shown.
    void ComputeRect();
    void Show();
    void Hide();
    void CreateSystemCaret(HWND hwnd);
    // 1 when the IME of the main window converts to Hangul.
    static BOOL GetImeMode();
    void SetImeMode(BOOL hangul);
    void ToggleImeMode();
    void RefreshImeMode();
    // 1 when a key, character or composition message waits in the queue (nothing is removed).
    static BOOL IsInputPending();
    // The same, or a mouse button or command message.
    static BOOL IsUserInputPending();
    // A movement key (the low word of lParam is the repeat count): arrows with the frame's axes,
    // Home, End, Page Up, Page Down, Insert. Without a caret the arrows scroll the view.
    void OnKeyDown(UINT vk, LPARAM lParam);
    // Moves (editing/caret_move*.cpp). Each ends with the caret shown and scrolled into view; bShow
    // 0 moves the caret alone (selection extension). 0 when the caret could not move.
    int MoveCharLeft(BOOL bShow);
    int MoveCharRight(BOOL bShow);
    int StepCharLeft();
    int StepCharRight();
    int MoveLineUp(BOOL bShow);
    int MoveLineDown(BOOL bShow);
    int MoveLineStart();
    int MoveLineEnd();
    int MovePageUp();
    int MovePageDown();
    int MoveDocStart();
    int MoveDocEnd();
    int MoveParaStart();
    int MoveParaEnd();
    int MoveWordLeft();
    int MoveWordRight();
    // Puts the caret on the text under a page point of the frame (state 1; shown with bShow); state
    // 0 when no text lies there.
    int SetFromPoint(TLFrame* frame, POINT point, BOOL bShow);
    int SetFromXY(TLFrame* frame, int x, int y, BOOL bShow) {
        return SetFromPoint(frame, POINT{x, y}, bShow);
    }
    // The text position nearest to a point in frame twips: the line whose band holds it (else the
    // nearest laid-out line) and the index nearest along it. 0 without laid-out lines.
    BOOL FindPositionAt(TLFrame* frame, int x, int y, TLLine** line, WORD* index);
    // The index of line nearest to x (frame twips); ties go left.
    WORD GetIndexAtX(TLLine* line, int x);
    // Selections (editing/caret_select*.cpp).
    int ExtendSelection(UINT vk);
    void NormalizeSelection();
    void KeepSelectionInNote();
    int SelectAll();
    int SelectFrameText();
    // The span of line a column selection covers.
    void GetLineSelSpan(TLLine* line, WORD* from, WORD* to);
    // In a text selection, appends to dest a copy of every selected line holding its selected span
    // (editing/caret_copy.cpp).
    void CopySelectedLines(TLLineList* dest);
    void SetDocumentModified(BOOL modified);

    // Deletes the text between anchor and caret (editing/text_blocks.cpp), recorded as one block
    // when undo is wanted; the caret ends where the text was. 0 when there was no selection or the
    // text could not be deleted.
    BOOL DeleteSelectedText(BOOL undo);
    // The typesetter refilled line: a caret, an anchor or a drag source after its last node moves
    // to the start of the next line.
    static void WrapPastLineEnd(TLCaret* caret, TLLine* line);

    // --- typing ---
    // A typed code (from the view's WM_CHAR): Backspace deletes (repeat times), Tab and Enter and
    // printable codes are inserted; control codes are dropped. Without a text caret only Backspace
    // acts, on the selected frames.
    void OnChar(WORD code, WORD repeat, BOOL bUndo);
    // One character node at the caret after the input checks, overwrite mode, the selection's
    // deletion and the rules for Enter and word wrap; relayout, caret shown. 1 inserted, 0 refused.
    int InsertChar(WORD code, BYTE kind, BYTE flags, BOOL bUndo);
    // A node whose value is not a character code (value, kind, flags) at the caret.
    int InsertNodeValue(DWORD value, BYTE kind, BYTE flags, BOOL bUndo);
    // bReplaceAtCaret: overwrite mode, the character at the caret goes before a new one comes.
    // Otherwise the double-byte character before the caret takes the code in place (the IME's
    // syllable in composition). 1 done or nothing to do, 0 refused.
    int OverwriteChar(WORD code, BOOL bReplaceAtCaret, BOOL bUndo);
    // Whether input may go at the caret; with bMessages a refusal says why.
    BOOL CanInputHere(BOOL bMessages);
    // 1 unless a block selection holds unequal numbers of field starts and ends.
    BOOL AreFieldMarksBalanced();
    // Whether Tab (bTab) or Backspace at the caret changes a bullet level rather than typing.
    BOOL TabChangesBulletLevel(BOOL bTab);
    BOOL ChangeBulletLevelByKey(BOOL bTab);
    // A line feed that also breaks the column (page) at the caret of body text. 1 inserted.
    int InsertColumnBreak();
    int InsertPageBreak();
    // The pair around the selection (trimmed of blanks), or at the caret with the caret between.
    int InsertBracketPair(WORD open, WORD close);
    // The full-width form of a typed bracket or quote when smart punctuation is on.
    WORD MapTypedPunctuation(WORD code);

    // Deleting (editing/delete_*.cpp). The selection, or one node (a run of joined characters as
    // one) forward or backward, with undo when asked; a line feed joins two paragraphs. What may not
    // go with one key press is refused or selected with a beep. 1 when something changed or the
    // caret moved.
    BOOL DeleteChar(BOOL bForward, BOOL bUndo);
    // Whether the selection may be deleted: read-only documents, unbalanced field marks and the note
    // numbers of a note area refuse (the last with a box).
    BOOL CanDeleteSelection();
    // Whether the node at the caret may be deleted; refusing may select it (note references, anchors).
    BOOL CheckDeleteAtCaret();
    // Whether the node at the caret (before it with bBefore) is one the caret steps over.
    BOOL IsSkippableNode(BOOL bBefore) const;
    // One node right or left, into the next or previous line of the flow at a line's end; with bSkip
    // over the skippable nodes that follow.
    void StepRight(BOOL bSkip);
    void StepLeft(BOOL bSkip);
    // Selects the node at the caret, drawn.
    void SelectOneNode();
    // Selects the anchor node at the caret unless it stands between two parts of one split table.
    void SelectAnchorNode(const TLCharNode* node);
    // Selects from the caret to the end of the next line's bullet marks and bullet text, drawn.
    void SelectBulletRun(TLLine* next);
    // Whether the selection (a caret: the node at it) holds a node of that kind and flags.
    BOOL SelectionHasNode(BYTE kind, BYTE flags) const;
    // Shift+Delete, Ctrl+Backspace, Ctrl+Delete: the caret line, the word before and the word after
    // the caret; a selection is deleted instead.
    void DeleteCurrentLine();
    void DeleteWordBefore();
    void DeleteWordAfter();

    BYTE m_nState = CARET_OFF;
    TLLine* m_pLine = nullptr;
    WORD m_nIndex = 0;
    TLLine* m_pAnchorLine = nullptr;
    WORD m_nAnchorIndex = 0;
    BOOL m_bColumnSel = FALSE;
    int m_nBlockLeftX = 0;
    int m_nBlockRightX = 0;
    TLFrame* m_pFrame = nullptr;
    TLTalOp* m_pOp = nullptr;
    TLTextAtt m_CurrentAtt = {};
    // The system caret, client pixels.
    int m_nCaretX = 0;
    int m_nCaretY = 0;
    WORD m_nCaretWidth = 0;
    WORD m_nCaretHeight = 0;
    BOOL m_bCreated = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bImeHangul = FALSE;
    // The caret frame and line, kept for finding them again after the frames change.
    BYTE m_nSavedFrameKind = 0;
    DWORD m_nSavedFrameId = 0;
    DWORD m_nSavedLineNumber = 0;
    // Where Page Up and Page Down put the caret again after scrolling (client pixels); -1 none.
    POINT m_ptRemembered = {-1, -1};
    // How often the selection marking was inverted (the drawing follows in the owner's view).
    int m_nMarkingInversions = 0;
    // Notes to reflow from after a deletion took notes out: the number before the first one taken,
    // 0 when none.
    WORD m_nPendingFootnote = 0;
    WORD m_nPendingEndnote = 0;

  private:
    // Collapses a selection to one end (toStart) or hides the caret: the common start of a move.
    void BeginMove(BOOL toStart);
    // One character left or right, the selection collapsing first when shown.
    int MoveOneChar(BOOL bShow, BOOL bLeft);
    // Places the caret after a move, shows it and scrolls to it with the key hint.
    void EndMove(TLLine* line, WORD index, int hint);
};
