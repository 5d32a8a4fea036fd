/*
 * Writes a number as decimal digits, Roman numerals or a sequence of letters or symbols.
 * FormatNumber picks the way by scheme, builds the text in a shared scratch buffer and copies it
 * to the caller. The symbol schemes are driven by the rows of kSchemes: FormatSymbolSequence
 * splits the value into digits and GetSchemeSymbol turns each into one or two bytes. The name
 * functions at the end serve a separate list that pairs display names with schemes.
 */
#include "model/base/number_format.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// The scheme number is the index into kSchemes, so the order of the rows matters. Width is the
// bytes per symbol, and a null symbols pointer means that the codes come from kRunStart.
struct SchemeRow {
    int divisor;
    bool positional;  // place-value digits with a zero; else bijective digits 1..divisor
    int width;
    const char* symbols;
};

// Rows 0..2 are never consulted: those schemes are formatted by FormatNumber itself.
const SchemeRow kSchemes[NUMFMT_LAST_SCHEME + 1] = {
    {0, false, 0, ""},
    {0, false, 0, ""},
    {0, false, 0, ""},
    {26, false, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {26, false, 1, "abcdefghijklmnopqrstuvwxyz"},
    // 가나다라마바사아자차카타파하
    {14, false, 2,
     "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6\xB9\xD9\xBB\xE7\xBE\xC6\xC0\xDA\xC2\xF7\xC4\xAB\xC5\xB8"
     "\xC6\xC4\xC7\xCF"},
    // ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎ
    {14, false, 2,
     "\xA4\xA1\xA4\xA4\xA4\xA7\xA4\xA9\xA4\xB1\xA4\xB2\xA4\xB5\xA4\xB7\xA4\xB8\xA4\xBA\xA4\xBB\xA4\xBC"
     "\xA4\xBD\xA4\xBE"},
    // ○一二三四五六七八九
    {10, true, 2, "\xA1\xDB\xEC\xE9\xEC\xA3\xDF\xB2\xDE\xCC\xE7\xE9\xD7\xBF\xF6\xD2\xF8\xA2\xCE\xFA"},
    {15, false, 2, nullptr},  // ①..⑮: 0xA8E7 onward
    {26, false, 2, nullptr},  // ⓐ..ⓩ: 0xA8CD onward
    {14, false, 2, nullptr},  // ㉮..㉻: 0xA8BF onward
    {14, false, 2, nullptr},  // ㉠..㉭: 0xA8B1 onward
    {26, false, 2, nullptr},  // ⒜..⒵: 0xA9CD onward
    {14, false, 2, nullptr},  // ㈎..㈛: 0xA9BF onward
    {14, false, 2, nullptr},  // ㈀..㈍: 0xA9B1 onward
    // 영일이삼사오육칠팔구
    {10, true, 2, "\xBF\xB5\xC0\xCF\xC0\xCC\xBB\xEF\xBB\xE7\xBF\xC0\xC0\xB0\xC4\xA5\xC6\xC8\xB1\xB8"},
};

// First codes of the symbol rows that are runs of consecutive codes (schemes 8..14).
const WORD kRunStart[] = {0xA8E7, 0xA8CD, 0xA8BF, 0xA8B1, 0xA9CD, 0xA9BF, 0xA9B1};

struct NameRow {
    LPCWSTR name;
    int scheme;
};

// Row numbers are positions in this list, not scheme numbers: row 5 stands for scheme 15.
// GetNumberFormatNameCount can cut the list to its first three rows, so their order counts too.
const NameRow kNames[] = {
    {u"1, 2, 3, 4, ...", NUMFMT_DECIMAL},
    {u"A, B, C, D, ...", 3},
    {u"a, b, c, d, ...", 4},
    {u"가,나,다,라, ...", 5},
    {u"ㄱ,ㄴ,ㄷ,ㄹ, ...", 6},
    {u"일,이,삼,사, ...", 15},
    {u"번호 없음", NUMFMT_NONE},
};

const int kScratchSize = 128;
// Shared by every FormatNumber call, so two threads must not format at the same time.
char g_szNumberScratch[kScratchSize + 1];

void AppendRomanDigit(char*& p, int digit, char one, char five, char ten) {
    // Each pattern spells a digit with 1, 5 and T for the one, five and ten letters. For the tens
    // place, 9 is "1T" and becomes XC.
    static const char* const kPatterns[10] = {"", "1", "11", "111", "15", "5", "51", "511", "5111", "1T"};
    for (const char* c = kPatterns[digit]; *c; ++c) *p++ = *c == '1' ? one : *c == '5' ? five : ten;
}

}  // namespace

// Digit counts from 0, so 0 gives A in scheme 3. The out buffer needs three bytes, for a two-byte
// symbol and the ending 0. A scheme or digit out of range leaves it empty and returns 0.
int GetSchemeSymbol(int digit, int scheme, char* out) {
    out[0] = 0;
    if (scheme < 3 || scheme > NUMFMT_LAST_SCHEME) return 0;
    const SchemeRow& row = kSchemes[scheme];
    if (digit < 0 || digit >= row.divisor) return 0;
    if (row.width == 1) {
        out[0] = row.symbols[digit];
        out[1] = 0;
        return 1;
    }
    if (row.symbols) {
        out[0] = row.symbols[2 * digit];
        out[1] = row.symbols[2 * digit + 1];
    } else {
        // Scheme 8 is the first run, hence the - 8. Its digit 2 gives 0xA8E7 + 2 = 0xA8E9, stored
        // high byte first as the double-byte text expects.
        WORD code = WORD(kRunStart[scheme - 8] + digit);
        out[0] = char(code >> 8);
        out[1] = char(code & 0xFF);
    }
    out[2] = 0;
    return 2;
}

// Values below 1 give an empty string, as the lettered schemes have no sign for zero.
int FormatSymbolSequence(int value, int scheme, char* out) {
    out[0] = 0;
    if (value < 1 || scheme < 3 || scheme > NUMFMT_LAST_SCHEME) return 0;
    const SchemeRow& row = kSchemes[scheme];
    // Built from the end: the lowest digit comes first. 31 bits need at most 31 symbols.
    char buf[kScratchSize];
    int pos = kScratchSize;
    while (value != 0) {
        int q = value / row.divisor;
        int r = value % row.divisor;
        int digit;
        // Place-value digits keep zeros: in scheme 7, 10 gives remainder 0, then 1, and is written
        // 一○.
        if (row.positional) {
            digit = r;
            value = q;
        } else if (q != 0 && r == 0) {
            // Without a zero, an even division takes the last symbol and borrows one from the
            // quotient. In scheme 3, 52 is 2 * 26 + 0, so it yields Z and leaves 1, which yields
            // A: "AZ". 26 leaves 0 and ends as "Z".
            digit = row.divisor - 1;
            value = q - 1;
        } else {
            // Remainders 1 and up map to symbols from 0: 27 yields A, leaves 1 and yields A again,
            // "AA".
            digit = r - 1;
            value = q;
        }
        char sym[3];
        int n = GetSchemeSymbol(digit, scheme, sym);
        pos -= n;
        memcpy(buf + pos, sym, size_t(n));
    }
    int total = kScratchSize - pos;
    memcpy(out, buf + pos, size_t(total));
    out[total] = 0;
    return total;
}

// Zero and negative values become "0", and values above 3999 are written as 3999. 1994 gives M,
// CM, XC and IV. The longest result, for 3888, has 15 letters, so out needs 16 bytes.
void FormatRoman(int value, char* out) {
    if (value <= 0) {
        strcpy(out, "0");
        return;
    }
    if (value > 3999) value = 3999;
    char* p = out;
    for (int i = 0; i < value / 1000; ++i) *p++ = 'M';
    AppendRomanDigit(p, value / 100 % 10, 'C', 'D', 'M');
    AppendRomanDigit(p, value / 10 % 10, 'X', 'L', 'C');
    AppendRomanDigit(p, value % 10, 'I', 'V', 'X');
    *p = 0;
}

int FormatNumber(int value, char* out, int scheme) {
    // A scheme that no branch below handles leaves the scratch buffer empty, so the result is an
    // empty string and 0.
    memset(g_szNumberScratch, 0, sizeof g_szNumberScratch);
    out[0] = 0;
    if (scheme == NUMFMT_DECIMAL) {
        snprintf(g_szNumberScratch, sizeof g_szNumberScratch, "%d", value);
    } else if (scheme == NUMFMT_ROMAN_UPPER || scheme == NUMFMT_ROMAN_LOWER) {
        FormatRoman(value, g_szNumberScratch);
        if (scheme == NUMFMT_ROMAN_LOWER)
            for (char* c = g_szNumberScratch; *c; ++c)
                if (*c >= 'A' && *c <= 'Z') *c = char(*c - 'A' + 'a');
    } else if (scheme >= 3 && scheme <= NUMFMT_LAST_SCHEME) {
        FormatSymbolSequence(value, scheme, g_szNumberScratch);
    }
    size_t n = strnlen(g_szNumberScratch, kScratchSize);
    memcpy(out, g_szNumberScratch, n);
    out[n] = 0;
    return int(n);
}

int GetNumberFormatNameCount(int kind) {
    return kind == 2 ? 3 : int(std::size(kNames));
}

LPCWSTR GetNumberFormatName(int row) {
    return row >= 0 && row < int(std::size(kNames)) ? kNames[row].name : nullptr;
}

// Returns -1 for a row outside the list, where GetNumberFormatName returns nullptr.
int GetNumberFormatScheme(int row) {
    return row >= 0 && row < int(std::size(kNames)) ? kNames[row].scheme : -1;
}
