#include <string>

#include "platform/win/gdi.h"
#include "platform/win/res_loaders.h"
#include "platform/win/resource.h"
#include "res/command_ids.h"

// Every toolbar has one picture a button, none of them blank (the contact sheet shows them).
TEST(ToolBars, OnePictureForEveryButton) {
    struct Case {
        UINT id;
        int buttons;
        int separators;
    };
    const Case cases[] = {{IDR_TOOLBAR_STANDARD, 17, 7},
                          {IDR_TOOLBAR_TEXT, 8, 4},
                          {IDR_TOOLBAR_TABLE, 13, 4},
                          {IDR_TOOLBAR_DRAWING, 17, 6}};
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const Case& c : cases) {
        const ResToolBar* bar = FindResourceToolBar(c.id);
        ASSERT_NE(bar, nullptr) << c.id;
        EXPECT_EQ(bar->cxImage, 16);
        EXPECT_EQ(bar->cyImage, 15);
        int separators = 0;
        for (size_t i = 0; i < bar->count; ++i) separators += bar->items[i] == 0;
        EXPECT_EQ(separators, c.separators) << c.id;
        EXPECT_EQ(int(bar->count) - separators, c.buttons) << c.id;

        HBITMAP strip = LoadBitmapW(nullptr, MAKEINTRESOURCEW(c.id));
        ASSERT_NE(strip, nullptr) << c.id;
        BITMAP info{};
        GetObjectW(strip, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 16 * c.buttons) << c.id;
        EXPECT_EQ(info.bmHeight, 15) << c.id;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, strip);
        for (int b = 0; b < c.buttons; ++b) {
            int drawn = 0;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 16; ++x) drawn += GetPixel(dc, b * 16 + x, y) != face;
            EXPECT_GT(drawn, 10) << c.id << " button " << b;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(strip);
    }
}

// The drawing tools' buttons show what they draw: tool id - 5012, so 5015 draws lines (tool 3) and
// 5016 rectangles (tool 4). A line's picture is one diagonal; a rectangle's has a long straight top.
TEST(ToolBars, TheDrawingToolButtonsShowTheirTools) {
    const ResToolBar* bar = FindResourceToolBar(IDR_TOOLBAR_DRAWING);
    ASSERT_NE(bar, nullptr);
    HBITMAP strip = LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDR_TOOLBAR_DRAWING));
    ASSERT_NE(strip, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The button's drawn pixels: how many, how many off the rising diagonal, the longest row.
    auto measure = [&](UINT id, int* drawn, int* offDiagonal, int* longestRow) {
        int button = 0;
        for (size_t i = 0; i < bar->count && bar->items[i] != id; ++i) button += bar->items[i] != 0;
        *drawn = *offDiagonal = *longestRow = 0;
        for (int y = 0; y < 15; ++y) {
            int row = 0;
            for (int x = 0; x < 16; ++x) {
                if (GetPixel(dc, button * 16 + x, y) == face) continue;
                ++*drawn;
                ++row;
                if (x + y < 14 || x + y > 16) ++*offDiagonal;
            }
            if (row > *longestRow) *longestRow = row;
        }
    };
    int drawn = 0, off = 0, longest = 0;
    measure(ID_TOOL_FIRST, &drawn, &off, &longest);
    EXPECT_GT(drawn, 8);
    EXPECT_EQ(off, 0);
    measure(ID_TOOL_FIRST + 1, &drawn, &off, &longest);
    EXPECT_GE(longest, 12);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(strip);
}
