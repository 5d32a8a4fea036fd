// Edits made the way the editing commands make them, recorded for undo: the change and the
// recorder calls its caller makes, in the caller's order. The undo tests and the exactness property
// drive the records through them. Each returns false when the edit could not be made.
#pragma once

#include <vector>

#include "platform/win/types.h"

class CTalDoc;
class TLLine;
class TLLineList;
class TLTalOp;

namespace undodrv {

// Characters (drivers_chars.cpp). Typing inserts one node per character (a '\n' is a paragraph end),
// the caret behind it; Delete removes the node at the place count times, Backspace the node before
// the place count times; a string goes in at the caret as lines; a Hanja conversion replaces count
// nodes by the given codes.
bool Type(CTalDoc* doc, TLLine* line, WORD index, const char* text);
bool DeleteForward(CTalDoc* doc, TLLine* line, WORD index, int count);
bool DeleteBackward(CTalDoc* doc, TLLine* line, WORD index, int count);
bool InsertString(TLTalOp* op, const char* text);
bool ReplaceWithHanja(CTalDoc* doc, TLLine* line, WORD index, WORD count, const std::vector<WORD>& codes);

// Blocks (drivers_blocks.cpp): deleting the text [from, to) as a selection; pasting lines at the caret.
bool DeleteBlock(TLTalOp* op, TLLine* fromLine, WORD fromIndex, TLLine* toLine, WORD toIndex);
bool PasteLines(TLTalOp* op, TLLineList* lines);

// Attributes (drivers_atts.cpp): a text-attribute index for every node of [from, to); a
// paragraph-attribute index for every paragraph touched by the lines from..to.
bool ApplyCharAtt(TLTalOp* op, TLLine* fromLine, WORD fromIndex, TLLine* toLine, WORD toIndex, WORD att);
bool ApplyParaAtt(TLTalOp* op, TLLine* fromLine, TLLine* toLine, WORD att);

// Headers and footers (drivers_header_footer.cpp): the header and footer dialog applying a new
// header (mask 1), footer (2) or both (3), with the given distance from the paper edge, to the body
// pages first..last (side -1 all, else that side of a double-sided document).
bool ApplyHeaderFooter(TLTalOp* op, int first, int last, int mask, int side, int distance);

// Pages (drivers_pages.cpp): count new pages after page `after`; deleting pages first..last.
bool InsertPages(TLTalOp* op, int after, int count);
bool DeletePages(TLTalOp* op, int first, int last);

}  // namespace undodrv
