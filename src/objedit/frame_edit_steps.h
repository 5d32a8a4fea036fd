// Steps the edits of the selected frames share: a group's child list, and the selection marks
// taken away before a change and drawn after it.
#pragma once

class CTalDoc;
class TLFrame;
class TLFrameList;
class TLSelectionSet;
class TLTalOp;

// The child list of a group frame, made when it has none; nullptr for other kinds.
TLFrameList* EnsureGroupChildList(TLFrame* group);
// The selection marks of the context's view shown anew: the area of the selected frames is
// repainted, and the view draws the marks after it paints.
void RefreshSelectionMarks(TLTalOp* op);
// The areas of the connectors tied to the selected frames and to the members of selected groups:
// a moved or resized shape takes them along where no view repaints them, before and after.
void InvalidateSelectionConnectors(CTalDoc* doc, TLSelectionSet* selection);

class TLUndoManager;
class TLUndoRecord;

// The document's undo manager when it records now, else nullptr: the makers of records are called
// only then.
TLUndoManager* GetRecordingUndoManager(TLTalOp* op);
// The record goes into the history under code; without one the history is cleared.
void CommitFrameEditUndo(TLTalOp* op, int code, TLUndoRecord* record);
