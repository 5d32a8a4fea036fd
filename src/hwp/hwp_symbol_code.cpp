// The HWP set's own codes below its KS symbol rows: Latin letters, modifier letters, Greek and
// Cyrillic in blocks that follow Unicode at a fixed distance, punctuation, arrows and mathematical
// signs at their Unicode values, and shapes, circled letters, circled digits and marks of the HWP
// set's own. Characters the code page lacks take the KS X 1001 character that looks most like them.
#include "hwp/hwp_char_code.h"
#include "platform/win/codepage.h"

namespace {

// A block of HWP codes that holds the Unicode characters from `unicode` on, in their order.
struct UnicodeBlock {
    WORD first;
    WORD last;
    WORD unicode;
};
const UnicodeBlock kUnicodeBlocks[] = {
    {0x00A1, 0x017F, 0x00A1},  // Latin-1 signs and letters, Latin Extended-A
    {0x0400, 0x04FF, 0x0250},  // IPA and spacing modifier letters
    {0x0500, 0x058F, 0x0370},  // Greek
    {0x0700, 0x07FF, 0x0400},  // Cyrillic
    {0x2000, 0x2057, 0x2000},  // punctuation
    {0x205B, 0x23FF, 0x205B},  // letterlike signs, arrows, mathematical and technical signs
};

struct OwnSymbol {
    WORD code;
    WORD ks;
};
// Codes of the HWP set's own, each with its KS X 1001 character.
const OwnSymbol kOwnSymbols[] = {
    {0x007F, 0xA2AE},                                                        // inverted exclamation mark
    {0x1FC0, 0xA1A2}, {0x1FC1, 0xA1A3}, {0x1FC2, 0xA1A8}, {0x1FD1, 0xA1EB},  // 、 。 〃 〓
    {0x2058, 0xA1E2}, {0x2059, 0xA1E4}, {0x205A, 0xA1DB},                    // △ ▽ ○
    {0x2512, 0xA2DA}, {0x2520, 0xA2DB}, {0x2524, 0xA2DC}, {0x251A, 0xA2DD},  // ♭ ♩ ♪ ♬
    {0x2530, 0xA1DC}, {0x2543, 0xA1DD}, {0x2584, 0xA2D0}, {0x2586, 0xA2D1},  // ● ◎ ☜ ☞
};

// Runs of circled letters: HWP codes from `first` stand for the KS codes from `ks`.
struct OwnRun {
    WORD first;
    WORD count;
    WORD ks;
};
const OwnRun kOwnRuns[] = {
    {0x2C21, 26, 0xA8CD},  // circled a..z
    {0x2C40, 14, 0xA8B1},  // circled consonants
    {0x2B80, 14, 0xA8BF},  // circled consonants with a
    {0x2E01, 15, 0xA8E7},  // circled digits 1..15
};

// Shapes of 0x2F00..0x2F6F beyond a shape's outline and fill, by their Unicode character.
const UnicodeBlock kShapeVariants[] = {
    {0x2F08, 0x2F08, 0x25AA}, {0x2F11, 0x2F11, 0x25E6}, {0x2F14, 0x2F14, 0x25E6},
    {0x2F17, 0x2F17, 0x2022}, {0x2F67, 0x2F67, 0x25B8},
};

// Characters the code page lacks, each with the character of the code page drawn most like it: a
// single byte below 0x100, else a KS X 1001 pair.
struct Nearest {
    WORD unicode;
    WORD ks;
};
const Nearest kNearest[] = {
    {0x2002, ' '},    {0x2003, ' '},    {0x2004, ' '},    {0x2005, ' '},    {0x2006, ' '},
    {0x2007, ' '},    {0x2008, ' '},    {0x2009, ' '},    {0x200A, ' '},    {0x2010, '-'},
    {0x2011, '-'},    {0x2012, '-'},    {0x2013, '-'},    {0x2014, 0xA1AA},  // dashes; — as ―
    {0x2016, 0xA1AB},                                                        // ‖ as ∥
    {0x2022, 0xA1DC}, {0x2024, 0xA1A4}, {0x2027, 0xA1A4}, {0x2219, 0xA1A4},  // the bullet as ●, dots as ·
    {0x22C5, 0xA1A4}, {0x30FB, 0xA1A4}, {0x2039, '<'},    {0x203A, '>'},    {0x2043, '-'},
    {0x2044, '/'},    {0x2212, '-'},    {0x2215, '/'},    {0x21B3, 0xA6A6},  // ↳ as └
    {0x2223, 0xA6A2},                                                        // ∣ as │
    {0x25AA, 0xA1E1}, {0x25B8, 0xA2BA}, {0x25E6, 0xA1C6},                    // ▪ ▸ ◦ as ■ ▶ °
};

// The shapes of 0x2F00..0x2F6F, sixteen codes to a shape: its outline at 0, filled at 6.
const WORD kShapeOutlines[7] = {0xA1E0, 0, 0xA1DE, 0xA1E2, 0xA1E4, 0xA2B7, 0xA2B9};
const WORD kShapeFilled[7] = {0xA1E1, 0, 0xA1DF, 0xA1E3, 0xA1E5, 0xA2B8, 0xA2BA};

HwpCharPair Pair(WORD ks) {
    return HwpCharPair{BYTE(ks >> 8), BYTE(ks & 0xFF)};
}

}  // namespace

BOOL HwpUnicodeToKs(WORD unicode, HwpCharPair* out) {
    const WCHAR wide = WCHAR(unicode);
    char bytes[2] = {};
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, 0, &wide, 1, bytes, 2, nullptr, &usedDefault);
    if (usedDefault || n < 1) {
        for (const Nearest& near : kNearest) {
            if (near.unicode == unicode) {
                *out = near.ks < 0x100 ? HwpCharPair{0, BYTE(near.ks)} : Pair(near.ks);
                return TRUE;
            }
        }
        return FALSE;
    }
    *out = n == 1 ? HwpCharPair{0, BYTE(bytes[0])} : HwpCharPair{BYTE(bytes[0]), BYTE(bytes[1])};
    return TRUE;
}

BOOL HwpSymbolToKs(WORD code, HwpCharPair* out) {
    for (const OwnSymbol& s : kOwnSymbols) {
        if (s.code == code) {
            *out = Pair(s.ks);
            return TRUE;
        }
    }
    for (const OwnRun& run : kOwnRuns) {
        if (code >= run.first && code < run.first + run.count) {
            *out = Pair(WORD(run.ks + code - run.first));
            return TRUE;
        }
    }
    if (code >= 0x2F00 && code <= 0x2F6F) {
        const int shape = (code - 0x2F00) >> 4;
        const int variant = code & 0x0F;
        for (const UnicodeBlock& v : kShapeVariants)
            if (v.first == code) return HwpUnicodeToKs(v.unicode, out);
        const WORD ks = variant == 0 ? kShapeOutlines[shape] : variant == 6 ? kShapeFilled[shape] : 0;
        if (ks == 0) return FALSE;
        *out = Pair(ks);
        return TRUE;
    }
    for (const UnicodeBlock& block : kUnicodeBlocks)
        if (code >= block.first && code <= block.last)
            return HwpUnicodeToKs(WORD(block.unicode + code - block.first), out);
    return FALSE;
}
