// Numbers as text in the numbering schemes of page numbers, list levels and page-number fields:
// decimal, Roman, Latin letters, Hangul syllables and consonants, CJK numerals and the circled and
// parenthesised symbol runs. All text is CP949; lengths are in bytes.
#pragma once

#include "platform/win/types.h"

enum TLNumberScheme {
    NUMFMT_DECIMAL = 0,
    NUMFMT_ROMAN_UPPER = 1,
    NUMFMT_ROMAN_LOWER = 2,
    NUMFMT_LAST_SCHEME = 15,
    NUMFMT_NONE = 16,
};

// Buffer sizes callers provide.
#define NUMFMT_OUT_SIZE 129
#define NUMFMT_ROMAN_SIZE 16

// The text of value in the scheme, NUL-terminated, at most 128 bytes; returns its length. A scheme
// outside 0..15 gives empty text. Works in one shared scratch buffer: not re-entrant.
int FormatNumber(int value, char* out, int scheme);
// Capital Roman numeral; "0" for 0 and below, values above 3999 taken as 3999.
void FormatRoman(int value, char* out);
// The text of value in scheme 3..15; empty for a value below 1 or another scheme.
int FormatSymbolSequence(int value, int scheme, char* out);
// Symbol number digit (0-based) of scheme 3..15, NUL-terminated; returns its width in bytes (1 or
// 2), 0 and empty text for a digit or scheme outside the table.
int GetSchemeSymbol(int digit, int scheme, char* out);

// The number style names the page-number dialog offers. Kind 2 offers the first three, any other kind
// all seven.
int GetNumberFormatNameCount(int kind);
// nullptr for a row outside the list.
LPCWSTR GetNumberFormatName(int row);
// The scheme a row stands for; -1 for a row outside the list.
int GetNumberFormatScheme(int row);
