// Positions one step from another in the text flow, shared by the caret's moves and selections.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TLLine;
struct TLCharNode;

namespace CaretSteps {

// The document of the caret's line, else of its context.
CTalDoc* DocOf(const TLCaret* caret);
// The index at the end of the line's text: before its line feed when it ends a paragraph.
WORD LineEnd(const TLLine* line);
// A node the caret steps over, looking forward or (before) backward: bookmark markers, field starts
// forward, field ends backward, and the control marks that are not shown.
BOOL IsSkippable(const TLCharNode* node, BOOL before);
// A character of a generated bullet or number.
BOOL IsBulletText(const TLCharNode* node);
// The index after the line's leading bullet marks and bullet text.
WORD BulletEnd(const TLLine* line);
// One character left (right) as the arrow keys go: joined runs and bullet text pass whole, skippable
// nodes are stepped over, line ends cross to the neighbouring line. 0 at the ends of the flow.
BOOL CharLeft(CTalDoc* doc, TLLine*& line, WORD& index);
BOOL CharRight(CTalDoc* doc, TLLine*& line, WORD& index);
// One node left (right), nothing skipped.
BOOL NodeLeft(TLLine*& line, WORD& index);
BOOL NodeRight(TLLine*& line, WORD& index);

}  // namespace CaretSteps
