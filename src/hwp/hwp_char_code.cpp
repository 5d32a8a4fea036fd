#include "hwp/hwp_char_code.h"

#include <algorithm>

#include "platform/win/codepage.h"

namespace {

HwpCharPair Pair(int lead, int trail) {
    return HwpCharPair{BYTE(lead), BYTE(trail)};
}

HwpCharPair OneByte(int value) {
    return HwpCharPair{0, BYTE(value)};
}

HwpCharPair NoChar() {
    return Pair(kHwpNoCharCode >> 8, kHwpNoCharCode & 0xFF);
}

// A Hangul code outside the KS X 1001 syllables (one of the extended syllables, a lone final
// consonant) through Unicode, as the document's code page holds it; the mark when it holds none.
HwpCharPair JohabThroughUnicode(HwpCharPair pair) {
    if (pair.lead < 0x84 || pair.lead > 0xD3) return NoChar();
    const char bytes[2] = {char(pair.lead), char(pair.trail)};
    WCHAR wide = 0;
    HwpCharPair out{};
    if (MultiByteToWideChar(CP_JOHAB, MB_ERR_INVALID_CHARS, bytes, 2, &wide, 1) != 1) return NoChar();
    return HwpUnicodeToKs(wide, &out) ? out : NoChar();
}

// The box-drawing codes 0x3003..0x305F: a dash, a bar, or a cross for the rest.
HwpCharPair BoxDrawingChar(WORD code) {
    static const WORD kDashes[] = {0x3003, 0x3005, 0x3007, 0x3009, 0x300B, 0x300D, 0x3012,
                                   0x301C, 0x3027, 0x3032, 0x303D, 0x3048, 0x3053, 0x305E};
    static const WORD kBars[] = {0x3004, 0x3006, 0x3008, 0x300A, 0x300C, 0x3010, 0x301D,
                                 0x3028, 0x3033, 0x303E, 0x3049, 0x3054, 0x305F};
    for (WORD dash : kDashes)
        if (dash == code) return OneByte('-');
    for (WORD bar : kBars)
        if (bar == code) return OneByte('|');
    return OneByte('+');
}

// The logo characters and the symbols of 0x37C0..0x37FF and 0x3C17..0x3C20; FALSE for another code.
BOOL SymbolChar(WORD code, HwpCharPair* out) {
    struct Entry {
        WORD code;
        WORD ks;
    };
    static const Entry kSymbols[] = {
        {0x37C0, 0xC7D1}, {0x37C6, 0xC7D1}, {0x3C17, 0xC7D1}, {0x3C1B, 0xC7D1}, {0xD3C5, 0xC7D1},
        {0x37C1, 0xB1DB}, {0x3C18, 0xB1DB}, {0x3C1C, 0xB1DB}, {0x37C2, 0xB0FA}, {0x3C1D, 0xB0FA},
        {0x37C3, 0xC4C4}, {0x3C1E, 0xC4C4}, {0x37C4, 0xC7BB}, {0x3C1F, 0xC7BB}, {0x37C5, 0xC5CD},
        {0x3C20, 0xC5CD}, {0x3C1A, 0xA2DF}, {0x37D3, 0xA2D5}, {0x37D4, 0xA1E7}, {0x37D5, 0xA6B4},
        {0x37D6, 0xA6B4}, {0x37D9, 0xA6B4}, {0x37D7, 0xA6AF}, {0x37D8, 0xA6AF}, {0x37DB, 0xA6AF},
        {0x37DA, 0xA6AD}, {0x37E0, 0xA6AD}, {0x37E4, 0xA6AD}, {0x37E5, 0xA6AD}, {0x37DC, 0xA6B0},
        {0x37DD, 0xA6B0}, {0x37DE, 0xA6B0}, {0x37DF, 0xA1E1}, {0x37FB, 0xA1E1}, {0x37FC, 0xA1E1},
        {0x37FD, 0xA1E1}, {0x37FE, 0xA1E1}, {0x37FF, 0xA1E1}, {0x37E1, 0xA6B1}, {0x37E8, 0xA6B1},
        {0x37F3, 0xA6B1}, {0x37F4, 0xA6B1}, {0x37E2, 0xA6AE}, {0x37E9, 0xA6AE}, {0x37F5, 0xA6AE},
        {0x37F6, 0xA6AE}, {0x37E3, 0xA1DF}, {0x37E6, 0xA6B2}, {0x37E7, 0xA6B2}, {0x37EC, 0xA6B2},
        {0x37EA, 0xA6B5}, {0x37EF, 0xA6B5}, {0x37F0, 0xA6B5}, {0x37EB, 0xA6B3}, {0x37F1, 0xA6B3},
        {0x37F2, 0xA6B3}, {0x37ED, 0xA6AC}, {0x37EE, 0xA6B6}, {0x37F7, 0xA6B6}, {0x37F8, 0xA6B6},
        {0x37F9, 0xA1AD}, {0x37FA, 0xA1E0},
    };
    for (const Entry& e : kSymbols) {
        if (e.code == code) {
            *out = Pair(e.ks >> 8, e.ks & 0xFF);
            return TRUE;
        }
    }
    return FALSE;
}

// A Johab code of the HWP set: compatibility jamo, lone initial consonants, else the syllables.
HwpCharPair JohabChar(WORD code) {
    HwpCharPair pair = Pair(code >> 8, code & 0xFF);
    if (pair.trail != 0x41) {
        static const WORD kVowels[4][5] = {{0xA4BF, 0xA4C0, 0xA4C1, 0xA4C2, 0xA4C3},
                                           {0xA4C5, 0xA4C6, 0xA4C7, 0xA4C8, 0xA4C9},
                                           {0xA4CB, 0xA4CC, 0xA4CD, 0xA4CE, 0xA4CF},
                                           {0xA4D1, 0xA4D2, 0xA4D3, 0, 0}};
        static const BYTE kTrails[5] = {0x61, 0x81, 0xA1, 0xC1, 0xE1};
        if (pair.lead >= 0x84 && pair.lead <= 0x87) {
            for (int i = 0; i < 5; ++i) {
                const WORD ks = kVowels[pair.lead - 0x84][i];
                if (pair.trail == kTrails[i] && ks) return Pair(ks >> 8, ks & 0xFF);
            }
        }
        return JohabToKs(&pair) ? pair : JohabThroughUnicode(pair);
    }
    static const BYTE kInitials[] = {0x88, 0x8C, 0x90, 0x94, 0x98, 0x9C, 0xA0, 0xA4, 0xA8, 0xAC,
                                     0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC4, 0xC8, 0xCC, 0xD0};
    static const BYTE kJamo[] = {0xA1, 0xA2, 0xA4, 0xA7, 0xA8, 0xA9, 0xB1, 0xB2, 0xB3, 0xB5,
                                 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE};
    for (size_t i = 0; i < sizeof(kInitials); ++i)
        if (kInitials[i] == pair.lead) return Pair(0xA4, kJamo[i]);
    return JohabToKs(&pair) ? pair : JohabThroughUnicode(pair);
}

}  // namespace

BOOL JohabToKs(HwpCharPair* pair) {
    if (!pair || pair->lead == 0) return FALSE;
    const WORD key = WORD(pair->lead << 8 | pair->trail);
    // The table ascends strictly: the first entry not below the key is the key's, if any is.
    const WORD* end = g_HwpJohabTable + kHwpJohabCount;
    const WORD* found = std::lower_bound(g_HwpJohabTable, end, key);
    if (found == end || *found != key) return FALSE;
    const int i = int(found - g_HwpJohabTable);
    *pair = Pair(0xB0 + i / 94, 0xA1 + i % 94);
    return TRUE;
}

HwpCharPair ConvertHwpChar(WORD c) {
    if (c < 127) return OneByte(c);
    HwpCharPair symbol{};
    // Hiragana and katakana; between them codes that stand for no character.
    if (c >= 0x1F01 && c <= 0x1F53) return Pair(0xAA, (c + 0xA0) & 0xFF);
    if (c >= 0x1F54 && c <= 0x1F60) return NoChar();
    if (c >= 0x1F61 && c <= 0x1FB6) return Pair(0xAB, (c + 0x40) & 0xFF);
    // Shapes: those KS X 1001 has as themselves, the other fills as a filled square.
    if (c >= 0x2F00 && c <= 0x2F68) return HwpSymbolToKs(c, &symbol) ? symbol : Pair(0xA1, 0xE1);
    if (c >= 0x3003 && c <= 0x305F) return BoxDrawingChar(c);
    switch (c) {
        case 129:
        case 0x3062:
            return Pair(0xA1, 0xB0);
        case 130:
        case 0x3063:
            return Pair(0xA1, 0xB1);
        case 0x3067:
            return Pair(0xA1, 0xAE);
        case 0x3068:
            return Pair(0xA1, 0xAF);
        case 0x30BB:
            return Pair(0xA1, 0xBA);
        case 0x30BD:
            return Pair(0xA1, 0xBB);
        default:
            break;
    }
    if (c >= 0x3400 && c <= 0x37B1) {
        const int r = (c - 0x3400) / 96;
        const int j = (c - 0x3400) % 96;
        return r <= 8 ? Pair(0xA1 + r, 0xA0 + j) : Pair(0xAC, 0xA0 + j);
    }
    if (((c >= 0x37C0 && c <= 0x37C6) || (c >= 0x3C17 && c <= 0x3C20 && c != 0x3C19) || c == 0xD3C5) &&
        SymbolChar(c, &symbol))
        return symbol;
    if (c == 131 || c == 132) return OneByte('\'');
    if (c >= 0x37D3 && c <= 0x37FF && SymbolChar(c, &symbol)) return symbol;
    if (c >= 0x4000 && c <= 0x5317) {
        const int n = c - 0x4000;
        return Pair(0xCA + n / 94, 0xA1 + n % 94);
    }
    // The line-drawing row's other codes are blank cells.
    if ((c >> 8) == 0x30) return Pair(0x20, 0x20);
    if (c == 133 || c == 0xA0) return OneByte(' ');
    // Letters and signs of the HWP set's own area, and codes no character stands for: a code page 949
    // lead byte on its own would take the next character with it.
    if (c <= 0x33FF) return HwpSymbolToKs(c, &symbol) ? symbol : NoChar();
    if (c == 0x8541) return Pair(0xA4, 0xC4);
    if (c == 0x8641) return Pair(0xA4, 0xCA);
    if (c == 0x8741) return Pair(0xA4, 0xD0);
    // Extended Hanja and the rest of the codes below Hangul.
    if (c >= 0x3400 && c < 0x8000) return NoChar();
    return JohabChar(c);
}
