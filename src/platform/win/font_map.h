// Which installed font stands for a face name the program asks for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

struct FontMapEntry {
    const char16_t* m_pszFace;  // the name the program uses
    const char* m_pszFamily;    // the fontconfig family preferred for it
    const char* m_pszFallback;  // used when the preferred family is not installed
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;
    bool m_bSymbol;  // single-byte symbol codes go through FontMapSymbolChar
};

// Every face name the table knows, in table order.
const std::vector<FontMapEntry>& FontMapEntries();
// The entry for a face name (case-insensitive), or null.
const FontMapEntry* FontMapFind(std::u16string_view face);
// The Korean family that carries characters a face lacks.
const char* FontMapCjkFamily(bool serif);
// The Unicode character that a symbol face's code (0x20..0xFF, or 0xF020..0xF0FF) stands for.
char32_t FontMapSymbolChar(std::u16string_view face, char32_t code);
