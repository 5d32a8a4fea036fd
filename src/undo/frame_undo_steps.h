// Steps the appliers of the frame records share: the context they need, the view back in text
// editing without selected frames, and the frames selected again.
#pragma once

#include <vector>

class CObject;
class TLDrawObj;
class TLTemplate;
class TLFrame;
class TLLine;
class TLPage;
class TLTalOp;

// The context has a document and a selection set.
bool HasFrameUndoContext(const TLTalOp* op);
// The view switched to text editing, no frame selected.
void ClearFrameSelection(TLTalOp* op);
// frame added to the selection (nothing for nullptr or a frame already selected); the caret then
// stands for selected frames.
void SelectFrameForUndo(TLTalOp* op, TLFrame* frame);
// The selected frames' area repainted; the document marked modified when asked.
void FinishFrameUndo(TLTalOp* op, bool modified);
// Exchanges the frame fields an edit of its geometry, attributes or border may touch: rectangle,
// corners, margins, insets, pivot and flags. Links, content, shape object, page and id stay.
void SwapFrameOwnFields(TLFrame* a, TLFrame* b);
// Whether the frame is one of the frames that leave the document or lies inside one (a group member,
// a text frame anchored in them); a table's cells go with any table that goes.
bool IsFrameInFramesGoing(const TLFrame* frame, const std::vector<TLFrame*>& gone);
bool IsLineInFramesGoing(const TLLine* line, const std::vector<TLFrame*>& gone);
// The context lets go of frames that leave the document and of their text (LetGoOfContextRefs): a
// caret or selection anchor in it goes to the top of the page's body (of the document's first page
// without a page).
void LetGoOfFramesGoing(TLTalOp* op, const std::vector<TLFrame*>& gone, TLPage* page);
// A copy of a drawing object or shape object with every stored field, so that putting it in the
// frame's place gives the bytes it had (the class copies leave fields out); nullptr when its class
// cannot be copied.
TLDrawObj* CopyDrawObjWhole(const TLDrawObj* src);
TLTemplate* CopyShapeObjectWhole(const TLTemplate* src);
