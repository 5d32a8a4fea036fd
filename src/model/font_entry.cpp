/*
 * Converts a font face to and from its fixed 96-byte record, compares faces by name and builds an
 * entry from a bare name. The record holds the LOGFONT numbers first, the face name from 28, the
 * two class bytes at 92 and 93, and two zero bytes. ToRecord and FromRecord spell out the same
 * offsets, so a change to one needs the same change in the other. Neither checks the buffer, which
 * must hold all 96 bytes.
 */
#include "model/font_entry.h"

#include <cstring>

#include "model/byte_order.h"

void TLFontEntry::ToRecord(const TLFontEntry* entry, BYTE* b) {
    const LOGFONTW& lf = entry->m_logFont;
    PutDw(b + 0, DWORD(lf.lfHeight));
    PutDw(b + 4, DWORD(lf.lfWidth));
    PutDw(b + 8, DWORD(lf.lfEscapement));
    PutDw(b + 12, DWORD(lf.lfOrientation));
    PutDw(b + 16, DWORD(lf.lfWeight));
    b[20] = lf.lfItalic;
    b[21] = lf.lfUnderline;
    b[22] = lf.lfStrikeOut;
    b[23] = lf.lfCharSet;
    b[24] = lf.lfOutPrecision;
    b[25] = lf.lfClipPrecision;
    b[26] = lf.lfQuality;
    b[27] = lf.lfPitchAndFamily;
    for (int i = 0; i < LF_FACESIZE; ++i) {
        // Each unit is stored low byte first: 0xAC00 becomes 00 AC.
        b[28 + 2 * i] = BYTE(lf.lfFaceName[i]);
        b[29 + 2 * i] = BYTE(lf.lfFaceName[i] >> 8);
    }
    b[92] = entry->m_byCategory;
    b[93] = entry->m_byFontKind;
    b[94] = b[95] = 0;
}

void TLFontEntry::FromRecord(TLFontEntry* entry, const BYTE* b) {
    LOGFONTW& lf = entry->m_logFont;
    lf.lfHeight = LONG(GetDw(b + 0));
    lf.lfWidth = LONG(GetDw(b + 4));
    lf.lfEscapement = LONG(GetDw(b + 8));
    lf.lfOrientation = LONG(GetDw(b + 12));
    lf.lfWeight = LONG(GetDw(b + 16));
    lf.lfItalic = b[20];
    lf.lfUnderline = b[21];
    lf.lfStrikeOut = b[22];
    lf.lfCharSet = b[23];
    lf.lfOutPrecision = b[24];
    lf.lfClipPrecision = b[25];
    lf.lfQuality = b[26];
    lf.lfPitchAndFamily = b[27];
    for (int i = 0; i < LF_FACESIZE; ++i) lf.lfFaceName[i] = WCHAR(b[28 + 2 * i] | b[29 + 2 * i] << 8);
    // A stored name without its terminator must not run past the field.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    entry->m_byCategory = b[92];
    entry->m_byFontKind = b[93];
    entry->m_byReserved[0] = entry->m_byReserved[1] = 0;
}

// Case counts, and the other LOGFONT fields and the class bytes do not. The comparison ends at the
// terminator, so leftovers behind it cannot make two equal names differ.
bool TLFontEntry::IsSameFace(const TLFontEntry& other) const {
    for (int i = 0; i < LF_FACESIZE; ++i) {
        if (m_logFont.lfFaceName[i] != other.m_logFont.lfFaceName[i]) return false;
        if (m_logFont.lfFaceName[i] == 0) return true;
    }
    return true;
}

TLFontEntry TLFontEntry::Make(LPCWSTR faceName, BYTE category, BYTE kind) {
    TLFontEntry entry;
    std::memset(&entry, 0, sizeof(entry));
    // At most 31 units are copied, so the last one keeps its zero from the memset and ends the
    // name. A null name gives an empty one.
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i)
        entry.m_logFont.lfFaceName[i] = faceName[i];
    entry.m_byCategory = category;
    entry.m_byFontKind = kind;
    return entry;
}
