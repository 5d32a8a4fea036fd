// A table drawn with the pen, selected as a frame and resized by a handle: its rows and columns
// follow the frame, and undo gives the old size back.
#include <gtest/gtest.h>

#include <vector>

#include "common/undo_property.h"

#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/afx_ids.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

struct TableGrid {
    RECT frame;
    std::vector<int> widths;   // row 0
    std::vector<int> heights;  // column 0
};

TableGrid GridOf(const TLFrame* frame) {
    TableGrid g{frame->m_rect, {}, {}};
    auto* part = static_cast<TLTable*>(frame->m_pContent);
    for (int c = 0; c < part->m_nCols; ++c) g.widths.push_back(part->GetCell(0, c)->m_nWidth);
    for (int r = 0; r < part->m_nRows; ++r) g.heights.push_back(part->GetCell(r, 0)->m_nHeight);
    return g;
}

}  // namespace

class TableHandleResizeE2E : public ShellFixture {
  protected:
    // A drag between two client points of the view, through the host's pointer.
    static void Drag(POINT from, POINT to) {
        View()->ClientToScreen(&from);
        View()->ClientToScreen(&to);
        HostDrag(from, to);
    }
    static TLFrame* DrawnTable() {
        TLPage* page = Doc()->m_pBodyPages->GetPage(1);
        for (TLFrame* f = page->m_pObjectFrames->GetFirst(); f; f = page->m_pObjectFrames->GetNext(f))
            if (f->m_nKind == FRAME_TABLE) return f;
        return nullptr;
    }
    static RECT ClientRect(const TLFrame* frame) {
        RECT r = frame->m_rect;
        Op()->DocRectToScreen(frame->m_pPage, &r);
        return r;
    }
};

TEST_F(TableHandleResizeE2E, TheBottomRightHandleScalesRowsAndColumnsAndUndoGivesThemBack) {
    TableGrid drawn;
    undoprop::Snapshot before;
    Then([] {
        Op()->m_ptScroll = {0, 0};
        Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        View()->Invalidate();
        TLTableOP* tables = Op()->SetActive();
        tables->m_nNewRows = 2;
        tables->m_nNewCols = 2;
        tables->CreateTable(Doc(), 2);
    });
    Then([] { Drag({150, 150}, {350, 230}); });
    Then([this, &drawn] {
        TLFrame* table = DrawnTable();
        ASSERT_NE(table, nullptr);
        drawn = GridOf(table);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([this] {
        // Inside the table the pen writes; just below its bottom line it takes the frame.
        const RECT r = ClientRect(DrawnTable());
        Tap((r.left + r.right) / 2, r.bottom + 5);
    });
    Then([&before] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), DrawnTable());
        before = undoprop::Take(Doc());
        // The bottom-right handle: twice as wide, one and a half times as high.
        const RECT r = ClientRect(DrawnTable());
        Drag({r.right, r.bottom}, {r.right + (r.right - r.left), r.bottom + (r.bottom - r.top) / 2});
    });
    Then([this, &drawn] {
        const TableGrid resized = GridOf(DrawnTable());
        EXPECT_EQ(resized.frame.left, drawn.frame.left);
        EXPECT_EQ(resized.frame.top, drawn.frame.top);
        for (size_t c = 0; c < drawn.widths.size(); ++c)
            EXPECT_NEAR(resized.widths[c], 2 * drawn.widths[c], 15);
        for (size_t r = 0; r < drawn.heights.size(); ++r)
            EXPECT_NEAR(resized.heights[r], drawn.heights[r] * 3 / 2, 15);
        // The frame is the grid.
        EXPECT_EQ(resized.frame.right - resized.frame.left, resized.widths[0] + resized.widths[1]);
        EXPECT_EQ(resized.frame.bottom - resized.frame.top, resized.heights[0] + resized.heights[1]);
        PostCommand(ID_EDIT_UNDO);
    });
    Then([&drawn, &before] {
        // The stored document as it was: the table's painted extent as kept, not worked out again
        // from its cells (which fall short of the drawn frame by the rounding of their widths).
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
        // Back to the drawn size, give or take the rounding of the scaling.
        const TableGrid undone = GridOf(DrawnTable());
        EXPECT_EQ(undone.frame.left, drawn.frame.left);
        EXPECT_EQ(undone.frame.top, drawn.frame.top);
        for (size_t c = 0; c < drawn.widths.size(); ++c) EXPECT_NEAR(undone.widths[c], drawn.widths[c], 2);
        for (size_t r = 0; r < drawn.heights.size(); ++r) EXPECT_NEAR(undone.heights[r], drawn.heights[r], 2);
    });
    EXPECT_EQ(Run(), 0);
}
