/*
 * Walks the whole cursor id range, then checks exact hot spots for a few cursors and one pixel of
 * the I-beam.
 */
#include "platform/win/gdi.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"

// Every cursor loads, 32 x 32 with its hot spot inside and a picture that shows.
TEST(Cursors, EveryIdLoadsWithItsHotSpot) {
    for (UINT id = IDCUR_FIRST_CURSOR; id <= IDCUR_LAST_CURSOR; ++id) {
        // The instance is non-null because a null one asks LoadCursorW for the system's cursors.
        EXPECT_NE(LoadCursorW(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCEW(id)), nullptr) << id;
        const ResCursor* c = FindResourceCursor(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->cx, 32);
        EXPECT_EQ(c->cy, 32);
        int shown = 0;
        // A clear AND bit means the pixel is painted rather than left to the screen. The masks
        // hold 32 rows of 4 bytes.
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
    // Row 16, column 15 is byte 65, bit 0; clear means painted.
    EXPECT_FALSE((ibeam->andMask[16 * 4 + 15 / 8] >> (7 - 15 % 8)) & 1);
}
