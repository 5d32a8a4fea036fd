// The editing steps the HWP importer builds its document with: each takes the active view's context
// and document, does one step with the editing engine as a user would, and clears the undo history
// where the step could have recorded. Without an active context each does nothing and returns 0
// (-1 for those that return an identifier). Frames are named by their identifier, caret places by
// (frame, line index, column), lines and columns counted from 1.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLTalOp;
struct TLTextPos;

// The active view's context and its document; null when there is none.
TLTalOp* HwpActiveOp();
CTalDoc* HwpActiveDoc();
// While an import runs, the view it builds stays the active one: the context found when it began
// answers HwpActiveOp until the scope ends, without asking the shell at every step.
class HwpActiveOpScope {
  public:
    HwpActiveOpScope();
    ~HwpActiveOpScope();
    HwpActiveOpScope(const HwpActiveOpScope&) = delete;
    HwpActiveOpScope& operator=(const HwpActiveOpScope&) = delete;

  private:
    TLTalOp* m_pBefore;
};
// The frame with that identifier in the context's document, null when none (identifiers from 1).
TLFrame* HwpFindFrameById(TLTalOp* op, int frameId);

// --- caret and text ---
// Caret to that line of the first body frame at column - 1, clamped into the line.
int HwpCaretToBodyLine(int line, int column);
int HwpCaretToDocEnd();
// Caret to the end of the body text, before the endnotes that stand behind it, found from the last
// page that has body lines.
int HwpCaretToBodyEnd();
// The caret line's index, -1 without a placed caret; the caret column + 1.
int HwpGetCaretLine();
int HwpGetCaretColumn();
// The caret's place in the body text as a paragraph and an offset, which text inserted in notes or
// behind it does not move; 0 when the caret does not stand in the body text.
int HwpGetCaretBodyPos(TLTextPos* pos);
// Caret to that place of the body text.
int HwpCaretToBodyPos(const TLTextPos& pos);
// The caret frame's identifier; -1 without a caret in text.
int HwpGetCaretFrameId();
// The kind of the caret's frame when the caret stands in text, else 0.
int HwpGetCaretFrameKind();
int HwpIsCaretPlaced();
// 1 when the caret stands in text before the first character of a paragraph.
int HwpIsCaretAtParagraphStart();
// Caret to (line, column) of the text frame with that identifier.
int HwpSetCaret(int frameId, int line, int column);
// Caret to the start of the frame's first line (which 1) or to the last character of its last line.
int HwpCaretToFrameEdge(int frameId, int which);
// CP949 text at the caret, a line feed ending a paragraph.
int HwpInsertString(const char* text, int length);
int HwpInsertCharCode(WORD code);
int HwpBackspace();
// Bit 0 clear: the right-arrow key; set: the selection extended one character right.
int HwpKeyRight(int mode);
int HwpInsertColumnBreak();
int HwpInsertPageBreak();
// A note at the caret with the text in it (null: none); the note's frame identifier, 0 when none.
int HwpInsertFootnote(const char* text);
int HwpInsertEndnote(const char* text);
// The endnotes laid out from the first on, behind the body text (held while the body was built).
void HwpLayOutEndnotes();
int HwpSetFrameSelectMode();

// --- attributes ---
// Written into the caret's current attribute: width ratio, letter spacing (twips), shading colour
// (-1 none), text colour, style bits (TLTextStyle), the faces and the size (twips).
int HwpSetCaretCharAtt(int ratio, int spacing, COLORREF shade, BOOL shaded, COLORREF text, WORD style,
                       WORD hanFace, WORD latFace, int size);
int HwpSetCaretShading(BOOL on);
// The caret paragraph's alignment (with flag B into bit 7), line spacing, spacing above and below,
// first-line, left and right indents (twips).
int HwpApplyParaAtt(int alignment, int flagA, int flagB, int leading, int above, int below, int indent,
                    int left, int right);
// The current page's columns: count columns, spacing between them (twips).
int HwpSetColumns(int columns, int spacing);
// The document's font-table entry for the face, found or added.
WORD HwpFaceIndex(LPCWSTR face);

// --- other ---
int HwpClearUndo();
int HwpHeader();
int HwpFooter();
