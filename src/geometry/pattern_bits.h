// The 8 x 8 monochrome patterns that pens, fills, shadows, arrow heads and hatch paths paint with:
// a table for the screen and one for printers, whose light tones 2 to 6 differ from the screen's.
#pragma once

#include <array>

#include "platform/win/types.h"

// The bits of one pattern as a one-bit device bitmap wants them: 8 rows, top row first, each its
// pattern byte (most significant bit leftmost) followed by a zero byte of padding.
using TLPatternBits = std::array<BYTE, 16>;

// Patterns 0 to 62 exist on the screen, 0 to 15 on a printer; a printer asked for 16 or more gets
// the screen's pattern.
constexpr int kScreenPatternCount = 63;
constexpr int kPrinterPatternCount = 16;

// True for a pattern number the screen table holds.
constexpr bool IsPatternIndex(int index) {
    return index >= 0 && index < kScreenPatternCount;
}

// The bits of pattern index for the screen or a printer. An index outside the screen table gives
// false and leaves *bits alone: there is no pattern to paint.
bool MakePatternBrushBits(int index, bool printing, TLPatternBits* bits);

// A pattern brush of that pattern (nullptr for an index outside the table); the caller deletes it.
// Its 0 bits paint in the context's text colour, its 1 bits in the background colour.
HBRUSH CreatePatternIndexBrush(int index, bool printing);
