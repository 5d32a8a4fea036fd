#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "layout/old_hangul.h"

namespace {

// Small tables in the layout the program's fonts come with. Input numbers map to themselves.
struct TestTables {
    std::array<DWORD, OLDHANGUL_INITIALS> initials{};
    std::array<DWORD, OLDHANGUL_MEDIALS> medials{};
    std::array<DWORD, OLDHANGUL_FINALS> finals{};
    std::vector<DWORD> keys;
    std::vector<WORD> remap;
    TLOldHangulPrecomposed precomposed{};
    std::array<WORD, 256> offsets[3]{};
    std::array<BYTE, 256> classes[3][3]{};  // by output glyph, then initial, medial, final class
    std::vector<BYTE> variants;
    TLOldHangulComposition composition{};
    TLOldHangulTables tables{};

    TestTables() {
        for (DWORD i = 0; i < initials.size(); ++i)
            initials[i] = 0x70000 | i;  // high bits are not the number
        for (DWORD i = 0; i < medials.size(); ++i) medials[i] = i;
        for (DWORD i = 0; i < finals.size(); ++i) finals[i] = i;
        // Two glyphs per jamo; the initial's variant depends on its medial's class (0 vertical,
        // 1 horizontal) and on whether a final follows; the others have one variant.
        for (int g = 0; g < 3; ++g)
            for (int n = 0; n < 256; ++n) offsets[g][n] = WORD(2 * n);
        for (int n = 0; n < 256; ++n) {
            classes[0][1][n] = n >= 10 ? 1 : 0;  // medials from 10 on are horizontal
            classes[0][2][n] = n ? 1 : 0;        // a final or none
        }
        // Initial section: 1 initial class x 2 medial classes x 2 final classes; then one variant each.
        variants = {0, 1, 1, 1, 1, 0};
        composition.m_wBase[0] = 0xE000;
        composition.m_wBase[1] = 0xE400;
        composition.m_wBase[2] = 0xE800;
        composition.m_wMedialSection = 4;
        composition.m_wMedialSectionLength = 1;
        for (int g = 0; g < 3; ++g) {
            composition.m_pGlyphOffset[g] = offsets[g].data();
            composition.m_set[g] = {classes[g][0].data(), classes[g][1].data(), classes[g][2].data(), 1, 1};
        }
        composition.m_set[0].m_nMedialClasses = 2;
        composition.m_set[0].m_nFinalClasses = 2;
        composition.m_pVariants = variants.data();
        composition.m_dwVariantCount = DWORD(variants.size());

        keys = {0x010101, 0x020304, 0x050600};
        precomposed = {0xF000, 0, DWORD(keys.size()), keys.data(), nullptr};
        tables = {{initials.data(), medials.data(), finals.data()}, &precomposed, &composition};
    }
};

TEST(GlyphsOldHangul, PrecomposedSyllablesAreFoundByBinarySearch) {
    TestTables t;
    WORD out[3] = {};
    EXPECT_EQ(OldHangulToGlyphsWith(&t.tables, 0x020304, out), 1);
    EXPECT_EQ(out[0], 0xF001);
    EXPECT_EQ(OldHangulToGlyphsWith(&t.tables, 0x050600, out), 1);
    EXPECT_EQ(out[0], 0xF002);

    // Every position of tables of one to five keys, and the keys between and around them.
    for (DWORD count = 1; count <= 5; ++count) {
        std::vector<DWORD> keys;
        for (DWORD i = 0; i < count; ++i) keys.push_back(10 * (i + 1));
        std::vector<WORD> remap = {7, 3, 9, 1, 5};
        TLOldHangulPrecomposed table{0x100, 1, count, keys.data(), remap.data()};
        for (DWORD i = 0; i < count; ++i) {
            WORD glyph = 0;
            EXPECT_EQ(FindPrecomposedGlyph(&table, keys[i], &glyph), 1) << count << " " << i;
            EXPECT_EQ(glyph, 0x100 + remap[i]);
        }
        for (DWORD key = 5; key <= 10 * count + 5; key += 10)
            EXPECT_EQ(FindPrecomposedGlyph(&table, key, out), 0);
    }
    TLOldHangulPrecomposed empty{0x100, 0, 0, nullptr, nullptr};
    EXPECT_EQ(FindPrecomposedGlyph(&empty, 0, out), 0);
}

TEST(GlyphsOldHangul, ComposedGlyphsDependOnTheirNeighbours) {
    TestTables t;
    WORD vertical[3], horizontal[3], withFinal[3];
    // Without a final the syllable still has three glyphs: the final is the one of number 0.
    ASSERT_EQ(OldHangulToGlyphsWith(&t.tables, 0x030200, vertical), 3);
    ASSERT_EQ(OldHangulToGlyphsWith(&t.tables, 0x030C00, horizontal), 3);
    ASSERT_EQ(OldHangulToGlyphsWith(&t.tables, 0x030205, withFinal), 3);
    EXPECT_EQ(vertical[0], 0xE000 + 6 + 0);
    EXPECT_EQ(horizontal[0], 0xE000 + 6 + 1);
    EXPECT_EQ(withFinal[0], 0xE000 + 6 + 1);
    EXPECT_EQ(vertical[1], 0xE400 + 4 + 1);  // medial section: variant 1
    EXPECT_EQ(vertical[2], 0xE800 + 0 + 0);
    EXPECT_EQ(withFinal[2], 0xE800 + 10 + 0);
}

TEST(GlyphsOldHangul, NumbersBeyondTheMapsHaveNoGlyphs) {
    TestTables t;
    WORD out[3] = {};
    EXPECT_EQ(OldHangulToGlyphsWith(&t.tables, DWORD(OLDHANGUL_INITIALS - 1) << 16, out), 3);
    EXPECT_EQ(OldHangulToGlyphsWith(&t.tables, DWORD(OLDHANGUL_INITIALS) << 16, out), 0);
    EXPECT_EQ(OldHangulToGlyphsWith(&t.tables, DWORD(OLDHANGUL_MEDIALS) << 8, out), 0);
    EXPECT_EQ(OldHangulToGlyphsWith(&t.tables, OLDHANGUL_FINALS, out), 0);
    EXPECT_EQ(OldHangulToGlyphsWith(&t.tables, 0xFFFFFFFF, out), 0);
    // Class counts that point past the variant array give nothing rather than a read beyond it.
    t.composition.m_set[0].m_nFinalClasses = 200;
    EXPECT_EQ(OldHangulToGlyphsWith(&t.tables, 0x030C05, out), 0);
    // The program ships no tables: every syllable takes the replacement glyph.
    EXPECT_EQ(OldHangulToGlyphs(0x010101, out), 0);
}

}  // namespace
