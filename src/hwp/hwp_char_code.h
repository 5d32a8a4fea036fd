// HWP character codes to the document's code: KS X 1001 double-byte characters and single bytes.
#pragma once

#include "platform/win/types.h"

// One converted character: lead 0 is the single byte trail, else the pair lead, trail.
struct HwpCharPair {
    BYTE lead;
    BYTE trail;
};

const int kHwpJohabCount = 2350;
// The Johab codes of the KS X 1001 syllables in KS order (sorted ascending as well).
extern const WORD g_HwpJohabTable[kHwpJohabCount];

// The HWP code as one character of the document.
HwpCharPair ConvertHwpChar(WORD code);
// A Johab syllable (lead * 256 + trail) as its KS X 1001 pair; FALSE, and the pair unchanged, when
// KS X 1001 has no such syllable.
BOOL JohabToKs(HwpCharPair* pair);
