/*
 * Turns three packed jamo numbers into glyph codes in two tries: a search for one glyph of the
 * whole syllable, then a composition of three glyphs. Both use the same key, built by passing each
 * number through its map. GetOldHangulTables returns null, so OldHangulToGlyphs yields 0 for every
 * code; OldHangulToGlyphsWith does the work for tables handed to it.
 */
#include "layout/old_hangul.h"

namespace {

const DWORD kMapSizes[3] = {OLDHANGUL_INITIALS, OLDHANGUL_MEDIALS, OLDHANGUL_FINALS};

}  // namespace

const TLOldHangulTables* GetOldHangulTables() {
    // The glyph tables fit one particular old-Hangul font; none is installed with this program, so
    // old-Hangul syllables are shown by the renderer's replacement glyph.
    return nullptr;
}

int OldHangulToGlyphs(DWORD code, WORD* out) {
    return OldHangulToGlyphsWith(GetOldHangulTables(), code, out);
}

int OldHangulToGlyphsWith(const TLOldHangulTables* tables, DWORD code, WORD* out) {
    if (!tables || !out) return 0;
    const DWORD numbers[3] = {(code >> 16) & 0xFF, (code >> 8) & 0xFF, code & 0xFF};
    DWORD key = 0;
    for (int i = 0; i < 3; ++i) {
        // Node values come from files: a number beyond its map has no glyph.
        if (!tables->m_pMap[i] || numbers[i] >= kMapSizes[i]) return 0;
        // Mapped numbers 5, 2 and 1 give the key 0x050201. The mask keeps each within its byte,
        // which also bounds the 256-entry lookups in ComposeJamoGlyphs.
        key = (key << 8) | (tables->m_pMap[i][numbers[i]] & 0xFF);
    }
    if (FindPrecomposedGlyph(tables->m_pPrecomposed, key, out)) return 1;
    return ComposeJamoGlyphs(tables->m_pComposition, key, out);
}

int FindPrecomposedGlyph(const TLOldHangulPrecomposed* table, DWORD key, WORD* out) {
    // An empty table must leave here, since m_dwCount - 1 would wrap round.
    if (!table || !table->m_dwCount || !table->m_pKeys) return 0;
    DWORD lo = 0, hi = table->m_dwCount - 1;
    // Narrows until lo and hi are equal or adjacent, then tests both ends. The keys have to
    // ascend.
    while (hi - lo >= 2) {
        DWORD mid = (lo + hi) / 2;
        if (table->m_pKeys[mid] < key)
            lo = mid;
        else
            hi = mid;
    }
    DWORD index;
    if (table->m_pKeys[lo] == key)
        index = lo;
    else if (table->m_pKeys[hi] == key)
        index = hi;
    else
        return 0;
    *out = GetPrecomposedGlyph(table, index);
    return 1;
}

WORD GetPrecomposedGlyph(const TLOldHangulPrecomposed* table, DWORD index) {
    if (table->m_wRemapped && table->m_pRemap) return WORD(table->m_wBase + table->m_pRemap[index]);
    return WORD(table->m_wBase + index);
}

int ComposeJamoGlyphs(const TLOldHangulComposition* table, DWORD key, WORD* out) {
    if (!table || !table->m_pVariants) return 0;
    const BYTE jamo[3] = {BYTE(key >> 16), BYTE(key >> 8), BYTE(key)};
    const DWORD sectionStart[3] = {0, table->m_wMedialSection,
                                   DWORD(table->m_wMedialSection) + table->m_wMedialSectionLength};
    WORD glyphs[3];
    for (int g = 0; g < 3; ++g) {
        const TLOldHangulClassSet& set = table->m_set[g];
        if (!set.m_pInitialClass || !set.m_pMedialClass || !set.m_pFinalClass || !table->m_pGlyphOffset[g])
            return 0;
        DWORD ci = set.m_pInitialClass[jamo[0]];
        DWORD cm = set.m_pMedialClass[jamo[1]];
        DWORD cf = set.m_pFinalClass[jamo[2]];
        // A three-way table laid flat, the final class running fastest. With 4 medial and 2 final
        // classes, classes 1, 2, 1 give (1 * 4 + 2) * 2 + 1 = 13, plus the section's start.
        DWORD index = (ci * set.m_nMedialClasses + cm) * set.m_nFinalClasses + cf + sectionStart[g];
        if (index >= table->m_dwVariantCount) return 0;
        glyphs[g] = WORD(table->m_wBase[g] + table->m_pGlyphOffset[g][jamo[g]] + table->m_pVariants[index]);
    }
    // Written only once all three glyphs are found, so a failed call leaves out untouched.
    for (int g = 0; g < 3; ++g) out[g] = glyphs[g];
    return 3;
}
