// HWP character codes to the document's code: KS X 1001 double-byte characters and single bytes.
#pragma once

#include "platform/win/types.h"

// One converted character: lead 0 is the single byte trail, else the pair lead, trail.
struct HwpCharPair {
    BYTE lead;
    BYTE trail;
};

// The mark the document draws for a character it has no code for (〓): what an HWP code becomes that
// stands for no character of the document's code page.
const WORD kHwpNoCharCode = 0xA1EB;

const int kHwpJohabCount = 2350;
// The Johab codes of the KS X 1001 syllables in KS order (sorted ascending as well).
extern const WORD g_HwpJohabTable[kHwpJohabCount];

// The HWP code as one character of the document.
HwpCharPair ConvertHwpChar(WORD code);
// A Johab syllable (lead * 256 + trail) as its KS X 1001 pair; FALSE, and the pair unchanged, when
// KS X 1001 has no such syllable.
BOOL JohabToKs(HwpCharPair* pair);
// A Unicode character as the document's code page holds it; FALSE when it does not (hwp_symbol_code.cpp).
BOOL HwpUnicodeToKs(WORD unicode, HwpCharPair* out);
// A code of the HWP set's own symbol area below its KS symbol rows; FALSE when it stands for no
// character the document's code page holds.
BOOL HwpSymbolToKs(WORD code, HwpCharPair* out);
