/*
 * Checks block transfers between device contexts and the bitmap memory behind them. The drawing
 * tests prepare source and destination pixels through GDI calls, transfer a block, then read
 * single pixels back as COLORREF values. The DIB tests also look at raw memory, where row order
 * and channel order differ from what the drawing calls show. Where a test selects its own object
 * into a DC, it selects the old one back before deleting its own.
 */
#include <gtest/gtest.h>

#include "gdi_test_canvas.h"

TEST(GdiBlt, RasterOperationsCombineSourceAndDestination) {
    struct Case {
        DWORD rop;
        COLORREF expect;
    };
    // Destination 0x0F0F0F, source 0x330033 (as COLORREF), brush 0x00FF00.
    const Case cases[] = {
        {SRCCOPY, RGB(0x33, 0x00, 0x33)},
        {SRCAND, RGB(0x03, 0x00, 0x03)},
        {SRCPAINT, RGB(0x3F, 0x0F, 0x3F)},
        {SRCINVERT, RGB(0x3C, 0x0F, 0x3C)},
        {PATCOPY, RGB(0x00, 0xFF, 0x00)},
        {PATINVERT, RGB(0x0F, 0xF0, 0x0F)},
        {DSTINVERT, RGB(0xF0, 0xF0, 0xF0)},
        {BLACKNESS, RGB(0, 0, 0)},
        {WHITENESS, RGB(255, 255, 255)},
        // Pattern where the source is 0, destination where it is 1 (PSDPxax).
        {0xB8074A, RGB(0x03, 0xFF, 0x03)},
    };
    // Each operation works bit by bit on each channel. For red, destination 0x0F and source 0x33
    // give 0x03 with AND, 0x3F with OR and 0x3C with XOR. The canvases are made anew for each case
    // because the transfer changes the destination.
    for (const Case& k : cases) {
        TestCanvas src(4, 4), dst(4, 4);
        RECT all{0, 0, 4, 4};
        HBRUSH s = CreateSolidBrush(RGB(0x33, 0x00, 0x33));
        HBRUSH d = CreateSolidBrush(RGB(0x0F, 0x0F, 0x0F));
        HBRUSH p = CreateSolidBrush(RGB(0x00, 0xFF, 0x00));
        FillRect(src.dc(), &all, s);
        FillRect(dst.dc(), &all, d);
        HGDIOBJ old = SelectObject(dst.dc(), p);
        // The block covers columns and rows 1 and 2, so the corners at (0, 0) and (3, 3) show
        // whether the transfer strayed outside it.
        EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 2, 2, src.dc(), 0, 0, k.rop));
        EXPECT_EQ(dst.At(1, 1), k.expect) << std::hex << k.rop;
        EXPECT_EQ(dst.At(0, 0), RGB(0x0F, 0x0F, 0x0F)) << std::hex << k.rop;
        EXPECT_EQ(dst.At(3, 3), RGB(0x0F, 0x0F, 0x0F)) << std::hex << k.rop;
        SelectObject(dst.dc(), old);
        DeleteObject(s);
        DeleteObject(d);
        DeleteObject(p);
    }
}

TEST(GdiBlt, MonochromeSourceTakesTextAndBackgroundColours) {
    // CreateBitmap rows are padded to 16 bits, hence two bytes per row, and the leftmost pixel is
    // the highest bit: 0x80 is "10" and 0x40 is "01".
    BYTE bits[4] = {0x80, 0, 0x40, 0};  // 2 x 2: row 0 "10", row 1 "01"
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, bits);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, mono);
    TestCanvas dst(2, 2);
    SetTextColor(dst.dc(), RGB(255, 0, 0));
    SetBkColor(dst.dc(), RGB(0, 0, 255));
    BitBlt(dst.dc(), 0, 0, 2, 2, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 255));  // 1 bit: background colour
    EXPECT_EQ(dst.At(1, 0), RGB(255, 0, 0));  // 0 bit: text colour
    EXPECT_EQ(dst.At(1, 1), RGB(0, 0, 255));

    // Colour to monochrome: the source DC's background colour becomes white, the rest black.
    SetBkColor(dst.dc(), RGB(0, 0, 255));
    // The colour canvas still holds the result of the first copy: blue at (0, 0) matches the
    // background colour and turns white, red at (1, 0) does not and turns black.
    BitBlt(mem, 0, 0, 2, 2, dst.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 0, 0));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(mono);
}

TEST(GdiBlt, StretchDoublesAndMirrors) {
    TestCanvas src(2, 1), dst(8, 2);
    SetPixel(src.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc(), 1, 0, RGB(0, 0, 255));
    // Two source columns spread over four, so columns 0 and 1 take source 0, and columns 2 and 3
    // take source 1.
    StretchBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dst.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(dst.At(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(dst.At(3, 0), RGB(0, 0, 255));
    // The negative width walks the source leftwards from x = 1, so column 4 takes source 1 and
    // column 5 takes source 0.
    StretchBlt(dst.dc(), 4, 1, 2, 1, src.dc(), 1, 0, -2, 1, SRCCOPY);  // mirrored
    EXPECT_EQ(dst.At(4, 1), RGB(0, 0, 255));
    EXPECT_EQ(dst.At(5, 1), RGB(255, 0, 0));
}

TEST(GdiBlt, CopyWithinOneSurfaceOverlapping) {
    TestCanvas c(6, 1);
    for (int x = 0; x < 6; ++x) SetPixel(c.dc(), x, 0, RGB(x, 0, 0));
    // Source and destination overlap by four pixels. A plain left-to-right copy would read pixels
    // it had just written and smear column 0 across the row; the result must be as if the source
    // had been read first.
    BitBlt(c.dc(), 1, 0, 5, 1, c.dc(), 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x) EXPECT_EQ(c.At(x, 0), RGB(x - 1, 0, 0));
}

TEST(GdiBlt, DibSectionSharesItsMemoryBottomUp) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 3;
    bmi.bmiHeader.biHeight = 2;  // bottom-up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    SetPixel(mem, 0, 1, RGB(1, 2, 3));  // bottom row: first in memory
    // The blue byte comes first in a 32-bit DIB pixel, so read as a little-endian integer, red 1,
    // green 2, blue 3 is 0x010203, the reverse of the COLORREF order.
    EXPECT_EQ(static_cast<uint32_t*>(bits)[0], 0x010203u);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
}

TEST(GdiBlt, DibBitsWithPaletteAndShortDataRefused) {
    // BITMAPINFO declares room for one colour only, so the header and a two-entry table are laid
    // out together here and cast below.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[2];
    } info{};
    info.h.biSize = sizeof(BITMAPINFOHEADER);
    info.h.biWidth = 2;
    info.h.biHeight = -1;  // top-down
    info.h.biPlanes = 1;
    info.h.biBitCount = 1;
    info.colors[1] = RGBQUAD{0, 0, 255, 0};  // red
    // The top two bits are 0 and 1, so the left pixel takes colour 0, black, and the right one
    // colour 1, red.
    const BYTE row[4] = {0x40, 0, 0, 0};
    auto* bmi = reinterpret_cast<BITMAPINFO*>(&info);
    HBITMAP bmp = CreateDIBitmapFromBits(bmi, row, sizeof row);
    ASSERT_TRUE(bmp);
    GdiSurface* s = GdiGetBitmapSurface(bmp);
    EXPECT_EQ(s->Row(0)[0], 0u);
    EXPECT_EQ(s->Row(0)[1], 0xFF0000u);
    DeleteObject(bmp);
    EXPECT_EQ(CreateDIBitmapFromBits(bmi, row, 3), nullptr);  // rows are padded to 4 bytes
    info.h.biClrUsed = 3;                                     // more colours than 1 bit can index
    EXPECT_EQ(CreateDIBitmapFromBits(bmi, row, sizeof row), nullptr);
}
