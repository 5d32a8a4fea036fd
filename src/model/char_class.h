// Line-break and width classes of text characters, read by the layout and the model.
#pragma once

#include "platform/win/types.h"

struct TLCharNode;

// A node that stands for a character of the text: kinds 0 and 7, and fields that stand for one.
BOOL IsTextCharNode(const TLCharNode* node);

// 0 for the brackets, quotes and punctuation marks that must not start or end a line (ASCII and
// KS X 1001), otherwise flags & 0x80 (the attribute asks for turned characters in vertical text).
BYTE GetCharBreakClass(WORD code, BYTE flags);
// The high byte of the node's code: not 0 for a double-byte character.
BYTE GetCharLeadByte(const TLCharNode* node);
// An ASCII letter or digit that pairs with its neighbour in vertical text (pairing bit without the
// rotate bit).
BOOL IsHalfWidthAlnum(WORD code, BYTE flags);
// ',' and '.' as the full-width marks vertical text draws them with; other codes unchanged. A '.'
// after a digit is the decimal point.
WORD MapAsciiPunctuation(WORD code, WORD prevCode);
