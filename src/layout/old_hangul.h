// Old-Hangul syllables: three jamo numbers turned into the glyph codes of an old-Hangul font, either
// one precomposed glyph or three positional jamo glyphs whose shapes depend on their neighbours. The
// tables belong to the font they were made for; the mechanism takes them as data.
#pragma once

#include "platform/win/types.h"

// Entries of the three jamo maps, indexed by the input numbers of a node's value.
#define OLDHANGUL_INITIALS 92
#define OLDHANGUL_MEDIALS 68
#define OLDHANGUL_FINALS 83

struct TLOldHangulPrecomposed {
    WORD m_wBase;      // glyph code of entry 0
    WORD m_wRemapped;  // non-zero when m_pRemap holds the glyph offsets
    DWORD m_dwCount;
    const DWORD* m_pKeys;  // ascending
    const WORD* m_pRemap;
};

// The classes one output glyph's variant is chosen by.
struct TLOldHangulClassSet {
    const BYTE* m_pInitialClass;  // 256 entries each, by mapped number
    const BYTE* m_pMedialClass;
    const BYTE* m_pFinalClass;
    WORD m_nMedialClasses;
    WORD m_nFinalClasses;
};

struct TLOldHangulComposition {
    WORD m_wBase[3];  // initial, medial, final
    WORD m_wMedialSection;
    WORD m_wMedialSectionLength;    // the final section follows the medial one
    const WORD* m_pGlyphOffset[3];  // 256 entries each, by mapped number
    TLOldHangulClassSet m_set[3];
    const BYTE* m_pVariants;
    DWORD m_dwVariantCount;
};

struct TLOldHangulTables {
    const DWORD* m_pMap[3];  // OLDHANGUL_INITIALS, _MEDIALS and _FINALS entries
    const TLOldHangulPrecomposed* m_pPrecomposed;
    const TLOldHangulComposition* m_pComposition;
};

// The program's tables; nullptr while no old-Hangul font comes with it.
const TLOldHangulTables* GetOldHangulTables();

// Glyph codes of a node value (initial in bits 16-23, medial 8-15, final 0-7) in out (room for 3):
// 1 for a precomposed glyph, 3 for initial, medial and final, 0 when the tables cannot place it
// (no tables, a number beyond its map, a class combination outside the variant array).
int OldHangulToGlyphs(DWORD code, WORD* out);
int OldHangulToGlyphsWith(const TLOldHangulTables* tables, DWORD code, WORD* out);

// 1 and the glyph when the key is in the table, else 0.
int FindPrecomposedGlyph(const TLOldHangulPrecomposed* table, DWORD key, WORD* out);
WORD GetPrecomposedGlyph(const TLOldHangulPrecomposed* table, DWORD index);
// The three positional glyphs of a key; 3, or 0 when a variant index leaves the array.
int ComposeJamoGlyphs(const TLOldHangulComposition* table, DWORD key, WORD* out);
