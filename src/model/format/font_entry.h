// One face of the document's font table or of the installed fonts: the LOGFONT describing it and the
// two class bytes of the installed-font scan. Stored as 96 bytes.
#pragma once

#include "platform/win/types.h"

// m_byFontKind.
enum TLFontKind {
    FK_HANGUL = 0x01,
    FK_TRUETYPE = 0x02,
    FK_RASTER = 0x08,  // measured in points
    FK_VERTICAL = 0x10,
    FK_SYMBOL = 0x20,
};

#define FONTENTRY_RECORD_SIZE 96

// The stored LOGFONTW, 92 bytes from offset at: five i32, eight bytes and the face name in 32 UTF-16
// units. For the field walkers of model/records/record_fields.h; Lf is LOGFONTW, const when storing.
template <class Io, class Lf>
void LogFontFields(Io& io, Lf& lf, DWORD at) {
    io.I32(at, lf.lfHeight);
    io.I32(at + 4, lf.lfWidth);
    io.I32(at + 8, lf.lfEscapement);
    io.I32(at + 12, lf.lfOrientation);
    io.I32(at + 16, lf.lfWeight);
    io.U8(at + 20, lf.lfItalic);
    io.U8(at + 21, lf.lfUnderline);
    io.U8(at + 22, lf.lfStrikeOut);
    io.U8(at + 23, lf.lfCharSet);
    io.U8(at + 24, lf.lfOutPrecision);
    io.U8(at + 25, lf.lfClipPrecision);
    io.U8(at + 26, lf.lfQuality);
    io.U8(at + 27, lf.lfPitchAndFamily);
    for (DWORD i = 0; i < LF_FACESIZE; ++i) io.U16(at + 28 + 2 * i, lf.lfFaceName[i]);
}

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
