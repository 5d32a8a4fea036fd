// Node tests of the line breaking: nodes that may hang past the line end, and the bounds of fields.
#pragma once

#include "platform/win/types.h"

class TLCharNodeArray;
struct TLCharNode;

namespace TE {

// Nodes from index from on that may stand past the line end: spaces, field ends, bookmark marks
// and (bStrict) the characters of a generated bullet; a line feed is counted and ends the run.
int CountHangingNodes(const TLCharNodeArray* nodes, int from, int bStrict);
// Index of the field start control at or before index; 0 when there is none.
int FindFieldStart(const TLCharNodeArray* nodes, int index);
// Index after the field end control at or after index; the node count when there is none.
int FindFieldEnd(const TLCharNodeArray* nodes, int index);

// Field nodes: kind 4 with flags, not an inline frame's anchor.
bool IsFieldNode(const TLCharNode* node);
bool IsFieldStart(const TLCharNode* node);
bool IsFieldEnd(const TLCharNode* node);
// A character of the text with this code.
bool IsTextCode(const TLCharNode* node, WORD code);

}  // namespace TE
