// One face of the document's font table or of the installed fonts: the LOGFONT describing it and the
// two class bytes of the installed-font scan. Stored as 96 bytes.
#pragma once

#include "platform/win/types.h"

// m_byFontKind.
#define FK_HANGUL 0x01
#define FK_TRUETYPE 0x02
#define FK_RASTER 0x08  // measured in points
#define FK_VERTICAL 0x10
#define FK_SYMBOL 0x20

#define FONTENTRY_RECORD_SIZE 96

struct TLFontEntry {
    LOGFONTW m_logFont;
    BYTE m_byCategory;
    BYTE m_byFontKind;
    BYTE m_byReserved[2];

    static void ToRecord(const TLFontEntry* entry, BYTE* body);
    static void FromRecord(TLFontEntry* entry, const BYTE* body);

    // Exact comparison of the face names.
    bool IsSameFace(const TLFontEntry& other) const;
    // A zeroed entry with the given face name (cut to 31 units).
    static TLFontEntry Make(LPCWSTR faceName, BYTE category = 0, BYTE kind = 0);
};
