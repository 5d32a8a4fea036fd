// HWP character codes to KS X 1001: the syllables through the Johab table and the extended ones
// through Unicode, symbols of the KS rows and of the HWP set's own area, kana, Hanja, box drawing,
// and the mark for codes that stand for no character the document holds.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "hwp/hwp_char_code.h"
#include "hwp/hwp_shapes.h"

namespace {

std::string CharBytes(HwpCharPair pair) {
    std::string out;
    if (pair.lead) out += char(pair.lead);
    out += char(pair.trail);
    return out;
}

}  // namespace

TEST(HwpCharCode, ConvertsEachRange) {
    struct Case {
        WORD code;
        std::string bytes;
    } cases[] = {
        {0x8861, "\xB0\xA1"},  // first syllable
        {0xD3B7, "\xC8\xFE"},  // last syllable
        {0x4000, "\xCA\xA1"},  // first Hanja
        {0x5317, "\xFD\xFE"},  // last Hanja
        {0x3400, "\xA1\xA0"},  // a symbol row's first position lies outside the 94
        {0x3401, "\xA1\xA1"},
        {0x3760, std::string("\xAC\xA0")},
        {'A', "A"},
        {0x3010, "|"},
        {0x3011, "+"},
        {0x3003, "-"},
        {134, "\xA1\xEB"},   // a C1 control: the mark, never a lone lead byte
        {0xB1, "\xA1\xBE"},  // Latin-1 and Latin Extended-A at their Unicode values
        {0x0126, "\xA8\xA4"},
        {0xA0, " "},
        {0x7F, "\xA2\xAE"},
        {131, "'"},
        {133, " "},
        {129, "\xA1\xB0"},
        {0x3062, "\xA1\xB0"},
        {0x1F01, "\xAA\xA1"},
        {0x1F61, "\xAB\xA1"},
        {0x1F54, "\xA1\xEB"},  // no character: the mark
        {0x2F00, "\xA1\xE0"},  // a shape's outline and its fill
        {0x2F26, "\xA1\xDF"},
        {0x2F01, "\xA1\xE1"},  // a fill KS X 1001 lacks: the filled square
        {0x37C0, "\xC7\xD1"},
        {0x3C1A, "\xA2\xDF"},
        {0x37ED, "\xA6\xAC"},
        {0x37FA, "\xA1\xE0"},
        {0x3064, "  "},  // other codes of the line-drawing row: two blanks
        {0x0300, "\xA1\xEB"},
        {0x2192, "\xA1\xE6"},  // arrows and mathematical signs at their Unicode values
        {0x2260, "\xA1\xC1"},
        {0x205A, "\xA1\xDB"},  // signs of the HWP set's own
        {0x2530, "\xA1\xDC"},
        {0x2C21, "\xA8\xCD"},
        {0x2C40, "\xA8\xB1"},
        {0x2B8D, "\xA8\xCC"},
        {0x2E01, "\xA8\xE7"},  // circled digits
        {0x2E0F, "\xA8\xF5"},
        {0x2022, "\xA1\xDC"},  // signs the code page lacks: the KS character drawn most like them
        {0x2024, "\xA1\xA4"},
        {0x2013, "-"},
        {0x21B3, "\xA6\xA6"},
        {0x2F17, "\xA1\xDC"},
        {0x2F67, "\xA2\xBA"},
        {0x0488, "\xA2\xA8"},  // modifier letters, Greek, Cyrillic: Unicode a block away
        {0x0521, "\xA5\xC1"},
        {0x0559, "\xA5\xF8"},
        {0x0701, "\xAC\xA7"},
        {0x0710, "\xAC\xA1"},
        {0x5318, "\xA1\xEB"},  // extended Hanja
        {0x7FFF, "\xA1\xEB"},
        {0x3900, "\xA1\xEB"},
        {0x8541, "\xA4\xC4"},
        {0x8441 + 0x20, "\xA4\xBF"},  // lone vowel
        {0x8841, "\xA4\xA1"},         // lone initial
        {0xD041, "\xA4\xBE"},
        {0x8863, "\x81\x41"},  // syllables that KS X 1001 lacks: code page 949's extended ones
        {0x99B1, "\x8C\x63"},  // 똠
        {0x8444, "\xA4\xA3"},  // a lone final consonant
        {0xD9A1, "\xA1\xEB"},  // beyond the Hangul codes
    };
    for (const Case& c : cases) EXPECT_EQ(CharBytes(ConvertHwpChar(c.code)), c.bytes) << std::hex << c.code;
    // 13 is the single byte 13, which the importer stores as a line feed.
    EXPECT_EQ(CharBytes(ConvertHwpChar(13)), "\r");
    // No result depends on the call before it.
    ConvertHwpChar(0x8861);
    EXPECT_EQ(CharBytes(ConvertHwpChar(0x1F60)), "\xA1\xEB");
}

// Every entry of the table against iconv's Johab and CP949 tables.
TEST(HwpCharCode, JohabTableMatchesIconv) {
    iconv_t cd = iconv_open("CP949", "JOHAB");
    ASSERT_NE(cd, iconv_t(-1));
    for (int i = 0; i < kHwpJohabCount; ++i) {
        char in[2] = {char(g_HwpJohabTable[i] >> 8), char(g_HwpJohabTable[i] & 0xFF)};
        char out[4] = {};
        char* src = in;
        char* dst = out;
        size_t srcLeft = 2;
        size_t dstLeft = 4;
        ASSERT_NE(iconv(cd, &src, &srcLeft, &dst, &dstLeft), size_t(-1)) << i;
        ASSERT_EQ(dstLeft, 2u) << i;
        const HwpCharPair pair = ConvertHwpChar(g_HwpJohabTable[i]);
        EXPECT_EQ(CharBytes(pair), std::string(out, 2)) << i;
        EXPECT_EQ(pair.lead, 0xB0 + i / 94) << i;
        EXPECT_EQ(pair.trail, 0xA1 + i % 94) << i;
    }
    iconv_close(cd);
}

// Lengths, spacings and colours of the shapes.
TEST(HwpShapes, UnitsAndColours) {
    EXPECT_EQ(HwpLeading(160, 250), 120);           // 160 percent at 250
    EXPECT_EQ(HwpLeading(0x8000 + 400, 250), 120);  // a fixed height of 400
    EXPECT_EQ(HwpLeading(100, 250), 0);
    EXPECT_EQ(HwpToTwips(250), 200);
    EXPECT_EQ(HwpToTwips(-7), -5);
    EXPECT_EQ(HwpColor(4), COLORREF(0x0000FF));
    EXPECT_EQ(HwpColor(9), COLORREF(0));
    EXPECT_EQ(HwpTint(0x0000FF, 100), COLORREF(0x0000FF));
    EXPECT_EQ(HwpTint(0x0000FF, 0), COLORREF(0xFFFFFF));
    EXPECT_EQ(HwpTint(0x000000, 50), COLORREF(0x808080));
    int align = 0, a = 0, b = 0;
    HwpAlignment(5, &align, &a, &b);
    EXPECT_EQ(align, 3);
    EXPECT_EQ(b, 1);
    HwpAlignment(7, &align, &a, &b);
    EXPECT_EQ(align, 5);
    EXPECT_EQ(HwpStyleBits(0x01 | 0x02 | 0x80), WORD(0x4000 | 0x8000));
    EXPECT_EQ(HwpStyleBits(0x10), WORD(0x0F00));
    EXPECT_EQ(HwpStyleBits(0x40), WORD(0x0001));
}
