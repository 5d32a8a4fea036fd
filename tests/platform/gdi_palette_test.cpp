#include <gtest/gtest.h>

#include "platform/win/gdi.h"
#include "platform/win/gdi_palette.h"

namespace {

// The stock default palette: the 20 static colours, the 16 VGA ones around the four extra ones.
TEST(GdiPalette, DefaultPaletteHoldsTheStaticColours) {
    HPALETTE hPal = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    ASSERT_NE(hPal, nullptr);
    EXPECT_EQ(GetObjectType(hPal), static_cast<DWORD>(OBJ_PAL));
    EXPECT_EQ(GetPaletteEntries(hPal, 0, 0, nullptr), 20u);
    PALETTEENTRY e[20] = {};
    ASSERT_EQ(GetPaletteEntries(hPal, 0, 20, e), 20u);
    struct Case {
        int nEntry;
        COLORREF expected;
    };
    const Case cases[] = {{0, RGB(0, 0, 0)},        {1, RGB(128, 0, 0)},      {7, RGB(192, 192, 192)},
                          {8, RGB(192, 220, 192)},  {9, RGB(166, 202, 240)},  {10, RGB(255, 251, 240)},
                          {11, RGB(160, 160, 164)}, {12, RGB(128, 128, 128)}, {19, RGB(255, 255, 255)}};
    for (const Case& c : cases)
        EXPECT_EQ(RGB(e[c.nEntry].peRed, e[c.nEntry].peGreen, e[c.nEntry].peBlue), c.expected);
    // A range past the end is cut short; another object has no entries.
    EXPECT_EQ(GetPaletteEntries(hPal, 18, 5, e), 2u);
    EXPECT_EQ(GetPaletteEntries(hPal, 20, 1, e), 0u);
    EXPECT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(BLACK_BRUSH)), 0, 1, e), 0u);
}

}  // namespace
