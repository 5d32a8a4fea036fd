// The operation context as far as the text model uses it: its document and caret, a device context
// for highlighting, scrolling to the caret, and the two text primitives of the editing code.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TLFrame;
class TLLine;
class TLPageArray;
class TLUndoManager;
struct TLCharNode;

class TLTalOp {
  public:
    // No view is attached yet: there is no device context to hand out.
    HDC GetDC() { return nullptr; }
    void ReleaseDC(HDC) {}
    void ScrollToCaret(TLLine*, WORD, int) {}
    void InvertTextRange(HDC, TLLine*, TLLine*, WORD, WORD) {}
    TLUndoManager* GetUndoManager() const;
    // The view geometry is not kept here yet: page origins and the work area stay as they are.
    void LayoutPageOrigins(TLPageArray*, int) {}
    void UpdateWorkArea() {}
    // The selection set belongs to the editing code; with none kept here there is nothing to drop.
    void DeselectAll() {}

    // Inserts one node at index (creating the line's nodes), marks the line dirty and the document
    // modified, and records the typing with undo. 0 when document or line is missing.
    static int InsertChars(CTalDoc* doc, TLLine* line, WORD index, const TLCharNode* node, BOOL undo);
    // Replaces count nodes from index, across lines, by nNodes nodes (none: deletion).
    static int ReplaceChars(CTalDoc* doc, TLLine* line, WORD index, WORD count, const TLCharNode* nodes,
                            int nNodes, BOOL undo);

    // Note, header and footer area fitting belongs to the editing code; here the areas keep their
    // size and their notes stay where they are.
    static void ReflowFootnotesIfOverflow(CTalDoc*, TLFrame*, WORD) {}
    static void ReflowFootnotesOfFrame(CTalDoc*, TLFrame*, WORD) {}
    static void FitHeaderFrame(CTalDoc*, TLFrame*) {}
    static void FitFooterFrame(CTalDoc*, TLFrame*) {}

    CTalDoc* m_pDoc = nullptr;
    TLCaret* m_pCaret = nullptr;
    int m_nTool = 0;  // the edit mode of the pointer tools
    int m_nPrevTool = 0;
};
