/*
 * Loads the overflow mark, checks its size and depth, then draws it on a red canvas and compares
 * it pixel by pixel with a bit table.
 */
#include "layout/gdi_helpers.h"
#include "platform/win/gdi.h"
#include "platform/win/res_loaders.h"
#include "res/bitmap_ids.h"

TEST(OverflowMark, LoadsAndDrawsItsPixels) {
    // One bit a pixel, rows of 16 bits, a set bit white: the mark as it was first drawn.
    static const BYTE kBits[] = {0x00, 0x00, 0x7F, 0xE0, 0x7F, 0xE0, 0x40, 0x20, 0x60, 0x60, 0x70, 0xE0,
                                 0x79, 0xE0, 0x7F, 0xE0, 0x40, 0x20, 0x7F, 0xE0, 0x7F, 0xE0, 0x00, 0x00};
    HBITMAP loaded = LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDB_OVERFLOW_MARK));
    ASSERT_NE(loaded, nullptr);
    BITMAP info{};
    GetObjectW(loaded, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 12);
    EXPECT_EQ(info.bmHeight, 12);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(loaded);

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(20, 20, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all{0, 0, 20, 20};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DrawOverflowMark(dc, 4, 3);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Each row takes two bytes, highest bit leftmost. For x 9, y 1 this reads byte 3,
            // 0xE0, shifted by 6, giving 1: white.
            bool white = (kBits[2 * y + x / 8] >> (7 - x % 8)) & 1;
            EXPECT_EQ(GetPixel(dc, 4 + x, 3 + y), white ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
        }
    // Column 16 is the first one right of the mark (4 + 12), so it must keep the red fill.
    EXPECT_EQ(GetPixel(dc, 16, 3), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteObject(red);
    DeleteDC(dc);
}
