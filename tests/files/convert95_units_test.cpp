// Units, colours and attribute records of 95/4.5 documents in the current generation's terms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "files/convert95_units.h"
#include "model/base/byte_order.h"

TEST(Convert95Units, LengthsAndColours) {
    const struct {
        // The plain int signature lets one table hold all the integer conversions. Results are
        // rounded to the nearest twip: 1 mm is 56.69 and gives 57, 2 mm is 113.39 and gives 113.
        int (*fn)(int);
        int in;
        int out;
    } cases[] = {
        {Mm95ToTwips, 1, 57},
        {Mm95ToTwips, 2, 113},
        {Mm95ToTwips, 4, 227},
        {Mm95ToTwips, 15, 850},
        {Mm95ToTwips, 20, 1134},
        {Mm95ToTwips, 50, 2835},
        {Pt95ToTwips, 10, 6},
        {Pt95ToTwips, 20, 11},
        {Pt95ToTwips, 40, 23},
        {Pt95ToTwips, 60, 34},
        {Dots95ToTwips, 300, 1440},
        {CharUnit95ToTwips, 30, 576},
        {CharUnit95ToTwipsRounded, 1, 19},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;
    // Half a millimetre is 28.35 twips, rounded to 28.
    EXPECT_EQ(FloatMm95ToTwips(0.5f), 28);
    // Damaged lengths: none rather than an undefined conversion.
    for (float mm : {NAN, INFINITY, 1e30f, -1e30f}) EXPECT_EQ(FloatMm95ToTwips(mm), 0) << mm;
    EXPECT_EQ(Colour16(0), 0xFFFFFFu);
    EXPECT_EQ(Colour16(3), 0x0000FFu);
    EXPECT_EQ(Colour16(14), 0x800000u);
    // Indices outside the table, 16 above and -1 below, both give 1.
    EXPECT_EQ(Colour16(16), 1u);
    EXPECT_EQ(Colour16(-1), 1u);
}

namespace {

// Builds a 39-byte source record. Tabs are words from offset 11, so ten of them fill the bytes up
// to 30, just before the sides at 31; pass no more than ten. Tabs left out stay zero.
std::vector<BYTE> Para95(BYTE align, std::vector<int> tabs, BYTE sides = 0, BYTE lineKind = 0) {
    std::vector<BYTE> p(39, 0);
    p[0] = align;
    for (size_t i = 0; i < tabs.size(); ++i) PutW(p.data() + 11 + 2 * i, WORD(tabs[i]));
    p[31] = sides;
    p[34] = lineKind;
    return p;
}

// The target starts zeroed, so a zero found in it can also mean the conversion left that field
// alone.
std::vector<BYTE> ParaOf(const std::vector<BYTE>& src) {
    std::vector<BYTE> dst(96, 0);
    ConvertParaAtt95(src.data(), dst.data());
    return dst;
}

}  // namespace

TEST(Convert95Units, ParagraphAttributes) {
    // Alignment, border sides and line kinds.
    const struct { BYTE align, out; } aligns[] = {{0, 0x40}, {4, 0x44}, {5, 3}, {6, 0xC3}, {7, 0}};
    for (const auto& a : aligns) EXPECT_EQ(ParaOf(Para95(a.align, {}))[0], a.out) << int(a.align);
    EXPECT_EQ(ParaOf(Para95(0, {}, 9))[68], 47);
    // Sides value 10 gives 0 and is not held at the result for 9.
    EXPECT_EQ(ParaOf(Para95(0, {}, 10))[68], 0);
    const std::vector<BYTE> thick = ParaOf(Para95(0, {}, 0, 2));
    EXPECT_EQ(thick[69], 1);
    EXPECT_EQ(GetDw(thick.data() + 72), 23u);
    const std::vector<BYTE> dotted = ParaOf(Para95(0, {}, 0, 5));
    EXPECT_EQ(dotted[69], 7);
    EXPECT_EQ(GetDw(dotted.data() + 72), 6u);

    // Tabs: regular ones set only the interval; a change of step makes explicit stops.
    std::vector<int> regular;
    for (int i = 1; i <= 10; ++i) regular.push_back(30 * i);
    std::vector<BYTE> r = ParaOf(Para95(0, regular));
    // A zero first stop means there are no explicit stops. The even step of 30 units becomes the
    // interval, 30 * 19.2 = 576 twips.
    EXPECT_EQ(GetW(r.data() + 16), 0);
    EXPECT_EQ(GetW(r.data() + 66), 576);
    EXPECT_EQ(GetW(ParaOf(Para95(0, {})).data() + 66), 576);  // all zero: regular, interval of 30
    // 10, 30, 50 then steps of 40: stops up to the change, interval 40.
    std::vector<BYTE> c = ParaOf(Para95(0, {10, 30, 50, 90, 130, 170, 210, 250, 290, 330}));
    // The steps are 20, 20 and then 40. The stops at 10, 30 and 50 are kept as 192, 576 and 960, a
    // zero ends the list, and the step of 40 gives the interval 768.
    EXPECT_EQ(GetW(c.data() + 16), 192);
    EXPECT_EQ(GetW(c.data() + 18), 576);
    EXPECT_EQ(GetW(c.data() + 20), 960);
    EXPECT_EQ(GetW(c.data() + 22), 0);
    EXPECT_EQ(GetW(c.data() + 66), 768);
    // First step 0: no stops, 576.
    std::vector<BYTE> z = ParaOf(Para95(0, {10, 10, 50}));
    EXPECT_EQ(GetW(z.data() + 16), 0);
    EXPECT_EQ(GetW(z.data() + 66), 576);
}

TEST(Convert95Units, CharacterAttributes) {
    std::vector<BYTE> src(25, 0);
    PutW(src.data(), 3);
    PutW(src.data() + 2, 1);
    PutW(src.data() + 4, 10);
    src[15] = 1;
    src[16] = 2;
    src[17] = 3;
    src[24] = 9;
    std::vector<BYTE> dst(40, 0);
    ConvertTextAtt95(src.data(), dst.data());
    // The first two words each come out two higher: 3 becomes 5 and 1 becomes 3.
    EXPECT_EQ(GetW(dst.data()), 5);
    EXPECT_EQ(GetW(dst.data() + 2), 3);
    EXPECT_EQ(GetW(dst.data() + 4), 5);
    // The 10 at source offset 4 is scaled like the tabs, 10 * 19.2 = 192.
    EXPECT_EQ(GetW(dst.data() + 6), 192);
    // Source bytes 15, 16 and 17 are packed into one dword, the first of them lowest.
    EXPECT_EQ(GetDw(dst.data() + 28), 0x030201u);
    EXPECT_EQ(dst[15], 9);
}
