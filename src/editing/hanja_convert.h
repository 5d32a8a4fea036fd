// Hanja conversion: which nodes may be converted, and the chooser that offers a syllable's Hanja.
#pragma once

#include "platform/win/types.h"

class CTalView;
class TLCharNodeArray;

// 1 for a character node and for an extended-set character with flags 0x02.
BOOL IsConvertibleNode(const TLCharNodeArray* nodes, int index);
// The code of a convertible node (the alternate code of an extended-set character), a space for any
// other node, 0 past the end.
WORD GetConvertibleCode(const TLCharNodeArray* nodes, int index);

// Units of the chooser's result text, its final 0 included.
constexpr int kHanjaResultLength = 20;
