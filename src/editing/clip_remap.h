// Pieces of a clip's translation into a target document that its files share.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLClipData;
class TLFrame;

// The target id of the clip's style styleId: the target's style of the same name, else the style
// added there after the styles its chain of next styles leads to. 0 for an id the clip does not
// know, or when the target has no room for the style.
WORD TranslateClipStyle(const TLClipData* clip, CTalDoc* doc, WORD styleId);

// A pasted table part takes a new "table%d" name and link id from the target's table engine; a
// further part of the table pasted just before takes that table's name and link id.
void RenamePastedTable(TLClipData* clip, CTalDoc* doc, TLFrame* tableFrame);
