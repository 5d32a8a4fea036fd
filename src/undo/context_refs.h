// What the editing context may name of the document: the caret's two lines and its frame, the selected
// frames, the table engine's current table, and the drop and drag positions of a text drag. An undo
// or redo that takes frames or lines out of the document hands them to its record, which frees them
// when it goes (a new edit clearing the redo history, the history reset, the oldest entry dropped):
// by then nothing of the context may still reach them. The appliers let go of what they take out;
// after each applier has run, whatever it did, the manager checks the context against the document.
#pragma once

#include <functional>
#include <vector>

class TLFrame;
class TLLine;
class TLTalOp;

// A page by its number, of the body or of the master pages.
struct TLContextPage {
    bool master = false;
    int number = 0;
};

// Every reference of the context to a frame or line that is going (frameGoing for frames, lineGoing for
// lines) let go: the caret goes to home (index 0, no selection; the first text line when home is
// nullptr), a going current table is left, and a drop or drag position in going text is forgotten.
// The selection is the caller's (a record takes out the selected frames). Nothing is freed; the
// predicates are asked while the objects still live.
void LetGoOfContextRefs(TLTalOp* op, const std::function<bool(const TLFrame*)>& frameGoing,
                        const std::function<bool(const TLLine*)>& lineGoing, TLLine* home);

// The pages the context stands on: those of the caret's lines and frame, of the selected frames and
// of the current table's parts. Read before an undo or redo applies, while all of it is in the
// document (the editing code keeps it there; the check below keeps it there after the undo).
std::vector<TLContextPage> NoteContextPages(TLTalOp* op);

// LetGoOfContextRefs for every frame and line that is no longer in the document, and such frames out
// of the selection: the document is walked from its pages and the frames anchored in their text, down
// through groups, tables and text boxes. The walk looks first at the pages given (where the context
// stood before the change) and the page before each, then at the pages shown and on from them; it
// stops once it has found everything, so the pages only set where it looks first.
void KeepContextInDocument(TLTalOp* op, const std::vector<TLContextPage>& first = {});
