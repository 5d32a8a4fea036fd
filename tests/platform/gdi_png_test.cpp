/*
 * Writes a small surface to a PNG file, reads it back and compares size and pixels, then checks
 * that a text file under the same name is refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/win/png_io.h"

TEST(GdiPng, RoundTrip) {
    GdiSurface s;
    s.Allocate(7, 5);
    // Red follows x, up to 240, and green follows y, up to 200, so no two pixels are alike and
    // swapped axes or channels would show.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            s.Row(y)[x] = static_cast<uint32_t>((x * 40) << 16 | (y * 50) << 8 | (x + y));
    std::string path = (std::filesystem::temp_directory_path() / "gdi_png_test.png").string();
    ASSERT_TRUE(WriteSurfacePng(s, path));
    GdiSurface back;
    ASSERT_TRUE(ReadSurfacePng(path, back));
    ASSERT_EQ(back.m_cx, 7);
    ASSERT_EQ(back.m_cy, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(back.Row(y)[x], s.Row(y)[x]);
    std::remove(path.c_str());

    // Something that is not a PNG is refused, not half read.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("not a png", f);
    std::fclose(f);
    EXPECT_FALSE(ReadSurfacePng(path, back));
    std::remove(path.c_str());
}
