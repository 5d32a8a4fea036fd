// Character classes the model asks the editing code about.
#pragma once

#include "platform/win/types.h"

struct TLCharNode;

// A node that stands for a character of the text: kinds 0 and 7, and fields that stand for one.
BOOL IsTextCharNode(const TLCharNode* node);

// The line-break class of a character: 0 for brackets, quotes and the punctuation that may not start
// or end a line; otherwise flags & 0x80 (the rotate bit of vertical text).
BYTE GetCharBreakClass(WORD code, BYTE flags);
// The high byte of the node's code: not 0 for a double-byte character.
BYTE GetCharLeadByte(const TLCharNode* node);
// An ASCII letter or digit that pairs with its neighbour in vertical text (pairing bit without the
// rotate bit).
BOOL IsHalfWidthAlnum(WORD code, BYTE flags);
// ',' and '.' as the full-width marks vertical text draws them with; other codes unchanged. A '.'
// after a digit is the decimal point.
WORD MapAsciiPunctuation(WORD code, WORD prevCode);
