#include <gtest/gtest.h>

#include "geometry/pattern_bits.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"

namespace {

std::array<BYTE, 8> PatternRows(int index, bool printing) {
    TLPatternBits bits;
    bits.fill(0xEE);
    EXPECT_TRUE(MakePatternBrushBits(index, printing, &bits)) << index;
    std::array<BYTE, 8> rows{};
    for (int r = 0; r < 8; ++r) {
        rows[size_t(r)] = bits[size_t(r) * 2];
        EXPECT_EQ(bits[size_t(r) * 2 + 1], 0) << "padding of row " << r << " of " << index;
    }
    return rows;
}

}  // namespace

TEST(PatternBits, ScreenAndPrinterTables) {
    using Rows = std::array<BYTE, 8>;
    const Rows checker{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    struct Case {
        int index;
        bool printing;
        Rows rows;
    };
    const Case cases[] = {
        {0, false, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {1, false, {}},
        {0, true, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {1, true, {}},
        {4, false, checker},
        {6, true, checker},
        {6, false, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
        {2, true, {0x7F, 0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF}},
        {5, true, {0xED, 0x6F, 0x7B, 0xDB, 0xDE, 0xF6, 0xB7, 0xBD}},
        {7, true, {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},  // 7 to 15 are the screen's
        {15, true, {0x7F, 0xBE, 0xDD, 0xEB, 0xF7, 0xEB, 0xDD, 0xBE}},
        {20, true, {0xC5, 0x8B, 0x19, 0xB8, 0x47, 0x26, 0x74, 0xE8}},  // beyond the printer's table
        {20, false, {0xC5, 0x8B, 0x19, 0xB8, 0x47, 0x26, 0x74, 0xE8}},
        {62, false, {0xD7, 0xF7, 0xE6, 0x1B, 0xD8, 0x67, 0xEF, 0xEB}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(PatternRows(k.index, k.printing), k.rows) << k.index << " " << k.printing;
}

// Stored pattern numbers are bytes a damaged file can fill with anything: those outside the table
// give no pattern, and the caller's block stays as it was.
TEST(PatternBits, NumbersOutsideTheTableGiveNoPattern) {
    for (int index : {-1, -128, 63, 64, 127}) {
        for (bool printing : {false, true}) {
            TLPatternBits bits;
            bits.fill(0xEE);
            EXPECT_FALSE(MakePatternBrushBits(index, printing, &bits)) << index;
            EXPECT_EQ(bits[0], 0xEE) << index;
            EXPECT_EQ(CreatePatternIndexBrush(index, printing), nullptr) << index;
        }
    }
}

// The brush paints the pattern's 0 bits in the text colour and its 1 bits in the background, on
// the printer's table when the context prints.
TEST(PatternBits, BrushPaintsThePatternOfTheDevice) {
    const COLORREF kInk = RGB(0, 0, 255), kPaper = RGB(255, 0, 0);
    for (bool printing : {false, true}) {
        HDC dc = GdiCreateRecordingDC(16, 16);
        GdiSetDeviceInfo(dc, 96, 96, printing);
        HBRUSH brush = CreatePatternIndexBrush(6, GdiIsPrinting(dc) != FALSE);
        ASSERT_NE(brush, nullptr);
        SetTextColor(dc, kInk);
        SetBkColor(dc, kPaper);
        RECT all{0, 0, 16, 16};
        FillRect(dc, &all, brush);
        // Row 0 of the screen's pattern 6 is 88 (dots at x 0 and 4), of the printer's 55.
        const char* expected = printing ? "IPIPIPIP" : "PIIIPIII";
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(GetPixel(dc, x, 0), expected[x] == 'P' ? kPaper : kInk) << printing << " x " << x;
        DeleteObject(brush);
        DeleteDC(dc);
    }
}
