// Steps the appliers of the frame records share: the context they need, the view back in text
// editing without selected frames, and the frames selected again.
#pragma once

class TLFrame;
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
