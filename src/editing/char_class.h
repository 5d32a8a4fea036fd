// Character classes the model asks the editing code about.
#pragma once

#include "platform/win/types.h"

struct TLCharNode;

// A node that stands for a character of the text: kinds 0 and 7, and fields that stand for one.
BOOL IsTextCharNode(const TLCharNode* node);

// 0 for the brackets, quotes and punctuation marks that must not start or end a line (ASCII and
// KS X 1001), otherwise flags & 0x80 (the attribute asks for turned characters in vertical text).
BYTE GetCharBreakClass(WORD code, BYTE flags);
