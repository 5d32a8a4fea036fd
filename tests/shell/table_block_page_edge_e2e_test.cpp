// The first drag over the page edge of a table split over two pages, in a window that shows the end
// of the first part and the start of the second: what the screen shows is the block and nothing else,
// as a full repaint draws it.
#include <gtest/gtest.h>

#include <vector>

#include "common/view_pixels.h"
#include "model/context/caret.h"
#include "platform/win/input.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"
#include "tables/table.h"
#include "tables/table_row.h"

namespace {

class TableBlockPageEdge : public TableShellFixture {};

}  // namespace

TEST_F(TableBlockPageEdge, TheFirstDragOverThePageEdgeShowsTheBlockOnly) {
    int first = 0;  // the rows of the first part
    Then([] {
        Op()->m_pCaret->SetImeMode(FALSE);
        InsertTableAtCaret(View(), Op(), Doc(), 60, 3);
    });
    Then([&first] {
        first = Tables()->GetRow(0)->m_pTable->m_nRows;
        ASSERT_GT(first, 2);
        ASSERT_LT(first, 60);
    });
    // The wheel brings the last rows of page 1 and the first of page 2 into the view, a notch at a
    // time until the last row of page 1 stands in the window's upper half.
    for (int i = 0; i < 40; ++i)
        Then([&first] {
            RECT client;
            ::GetClientRect(View()->m_hWnd, &client);
            if (Centre(first - 1, 0).y < client.bottom / 2) return;
            POINT at = {200, 200};
            View()->ClientToScreen(&at);
            InputMouseWheel(-WHEEL_DELTA, at.x, at.y);
        });
    Then([&first] {
        const POINT from = Centre(first - 2, 0);
        const POINT to = Centre(first + 1, 1);
        RECT client;
        ::GetClientRect(View()->m_hWnd, &client);
        ASSERT_GT(from.y, 0);
        ASSERT_LT(to.y, client.bottom);
        // Pressed, moved in eight steps through the gap between the pages, released.
        const POINT a = OnScreen(from), z = OnScreen(to);
        InputMouseMove(a.x, a.y);
        InputMouseButton(VK_LBUTTON, TRUE, a.x, a.y);
        for (int i = 1; i <= 8; ++i) InputMouseMove(a.x + (z.x - a.x) * i / 8, a.y + (z.y - a.y) * i / 8);
        InputMouseButton(VK_LBUTTON, FALSE, z.x, z.y);
    });
    std::vector<uint32_t> shown;
    Then([this, &first, &shown] {
        const int* b = Tables()->m_Block;
        EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}), (std::vector<int>{first - 2, 0, first + 1, 1}));
        // Dark are the block's cells, and only they, on both pages.
        RECT client;
        ::GetClientRect(View()->m_hWnd, &client);
        for (int row = first - 6; row <= first + 4; ++row)
            for (int col = 0; col < 3; ++col) {
                const POINT p = Centre(row, col);
                if (p.y < 0 || p.y >= client.bottom) continue;
                const bool inBlock = row >= first - 2 && row <= first + 1 && col <= 1;
                EXPECT_EQ(Dark(p), inBlock) << "row " << row << " col " << col;
            }
        shown = ShownClientPixels(View()->m_hWnd);
        View()->Invalidate();
        View()->UpdateWindow();
    });
    Then([&shown] {
        const std::vector<uint32_t> whole = ShownClientPixels(View()->m_hWnd);
        ASSERT_EQ(shown.size(), whole.size());
        int differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += shown[i] != whole[i];
        EXPECT_EQ(differ, 0);
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run(), 0);
}
