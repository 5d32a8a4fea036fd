// Line-break and width classes of text characters, read by the layout and the model.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLLine;
struct TLCharNode;

// A node that stands for a character of the text: kinds 0 and 7, and fields that stand for one.
BOOL IsTextCharNode(const TLCharNode* node);
// A text-character node (as above) that is a paragraph mark; false for no node.
BOOL IsTextLineFeed(const TLCharNode* node);

// Whether a character lies turned in vertical text: 1 for the brackets, quotes, dashes and signs
// that follow the line's direction (ASCII and KS X 1001), 0 for 、 。 ·, otherwise flags & 0x80 (the
// attribute asks for turned characters). Word moves and the typesetter read it too.
BYTE GetCharBreakClass(WORD code, BYTE flags);
// The node at index is glued to the one after it (bit 0x04 of its attribute's flag byte; the default
// attribute's past the table): caret moves and deletion pass the pair as one.
BOOL IsJoinedCharAt(CTalDoc* doc, const TLLine* line, int index);
// The high byte of the node's code: not 0 for a double-byte character.
BYTE GetCharLeadByte(const TLCharNode* node);
// An ASCII letter or digit that pairs with its neighbour in vertical text (pairing bit without the
// rotate bit).
BOOL IsHalfWidthAlnum(WORD code, BYTE flags);
// ',' and '.' as the full-width marks vertical text draws them with; other codes unchanged. A '.'
// after a digit is the decimal point.
WORD MapAsciiPunctuation(WORD code, WORD prevCode);

// Classes of 16-bit character codes (lead byte high): the KS X 1001 Hangul syllables (lead 0xB0-0xC8),
// the KS X 1001 Hanja (lead 0xCA-0xFE), both with trail 0xA1-0xFE, and the codes of the extended sets
// (lead 0x11-0x80, trail 0x11-0xFE).
BOOL IsKsHangulCode(WORD code);
BOOL IsKsHanjaCode(WORD code);
BOOL IsExtendedCode(WORD code);
