#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/png_io.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"

// Every cursor loads, 32 x 32 with its hot spot inside and a picture that shows.
TEST(Cursors, EveryIdLoadsWithItsHotSpot) {
    for (UINT id = IDCUR_FIRST_CURSOR; id <= IDCUR_LAST_CURSOR; ++id) {
        EXPECT_NE(LoadCursorW(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCEW(id)), nullptr) << id;
        const ResCursor* c = FindResourceCursor(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->cx, 32);
        EXPECT_EQ(c->cy, 32);
        int shown = 0;
        for (int i = 0; i < 32 * 4; ++i)
            for (int b = 0; b < 8; ++b) shown += !((c->andMask[i] >> b) & 1);
        EXPECT_GT(shown, 20) << id;
    }
    struct Hot {
        UINT id;
        int x, y;
    };
    for (Hot h : {Hot{IDCUR_IBEAM, 15, 23}, Hot{IDCUR_MOVE_ANCHORED, 11, 10}, Hot{IDCUR_CROSS_LINE, 3, 3},
                  Hot{IDCUR_ARROW_MOVE, 1, 1}}) {
        const ResCursor* c = FindResourceCursor(h.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->xHotspot, h.x) << h.id;
        EXPECT_EQ(c->yHotspot, h.y) << h.id;
    }
    // The I-beam is drawn through its hot spot's column.
    const ResCursor* ibeam = FindResourceCursor(IDCUR_IBEAM);
    EXPECT_FALSE((ibeam->andMask[16 * 4 + 15 / 8] >> (7 - 15 % 8)) & 1);
}

// A contact sheet of the cursors (cursors.png in the test's directory) on a grey ground, for review.
TEST(Cursors, ContactSheet) {
    constexpr int kCell = 34, kColumns = 11;
    const int count = IDCUR_LAST_CURSOR - IDCUR_FIRST_CURSOR + 1;
    const int rows = (count + kColumns - 1) / kColumns;
    HBITMAP sheet = CreateBitmap(kColumns * kCell, rows * kCell, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, sheet);
    RECT all{0, 0, kColumns * kCell, rows * kCell};
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    for (int n = 0; n < count; ++n) {
        const ResCursor* c = FindResourceCursor(UINT(IDCUR_FIRST_CURSOR + n));
        ASSERT_NE(c, nullptr);
        int left = (n % kColumns) * kCell + 1, top = (n / kColumns) * kCell + 1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                int at = y * 4 + x / 8, bit = 7 - x % 8;
                bool a = (c->andMask[at] >> bit) & 1, x1 = (c->xorMask[at] >> bit) & 1;
                if (a && !x1) continue;
                COLORREF color = a ? RGB(127, 127, 127) : x1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
                SetPixel(dc, left + x, top + y, color);
            }
        SetPixel(dc, left + c->xHotspot, top + c->yHotspot, RGB(255, 0, 0));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    const GdiSurface* surface = GdiGetBitmapSurface(sheet);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(WriteSurfacePng(*surface, "cursors.png"));
    DeleteObject(sheet);
}
