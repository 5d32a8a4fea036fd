// The cell-block highlight, the repaint of cells and the border zones under the pointer.
#include <gtest/gtest.h>

#include "common/table_frame.h"
#include "common/view_fixture.h"
#include "drawing/paint_canvas.h"
#include "model/base/open_flags.h"
#include "model/context/tal_op.h"
#include "platform/win/rect.h"
#include "platform/win/scoped_override.h"
#include "tables/table_create.h"
#include "tables/table_op.h"

namespace {

// Checks how a selected block of cells is inverted on screen, which border zone a point falls in,
// and how much of the window a changed cell repaints. A test adds a page first and then builds the
// shared 3 x 3 table on it. The painting tests set a block, let the engine draw into a canvas and
// read back pixels and recorded PatBlt calls. The zone test works purely in document units, and
// the repaint test compares a real window's update rectangle with one worked out from the merged
// area.
constexpr int kLink = 9;

// A 3 x 3 table of 1440 x 720 cells at (1440, 1440) on page 1, current in its engine.
struct HighlightDoc {
    // Page 1 must already exist. The parameter op hides the member of the same name, so Device has
    // no usable op until the last statement stores it.
    explicit HighlightDoc(TextDoc& d, TLTalOp* op) : doc(d.doc) {
        page = d.doc.m_pBodyPages->GetPage(1);
        engine = d.doc.m_pTableOP.get();
        SetTableOpOwner(engine, op);
        table = CreateTableFrameInRect(&d.doc, page, u"mark", kLink, 1440, 1440, 1440 + 3 * 1440,
                                       1440 + 3 * 720, 3, 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Sizes are set by hand before LayoutCells, which places the cells from them: cell
                // (1, 2) comes to x = 1440 + 2 * 1440 = 4320 and y = 1440 + 720 = 2160.
                TableOf(table)->GetCell(r, c)->m_nWidth = 1440;
                TableOf(table)->GetCell(r, c)->m_nHeight = 720;
            }
        engine->LayoutCells(&d.doc, page, table, 1440, 1440, 0);
        engine->SetCurrentTable(kLink, table, 0);
        this->op = op;
    }
    // The cell's rectangle in client pixels, as the highlight covers it.
    RECT Device(int r, int c) const {
        const TLCell* cell = TableOf(table)->GetCell(r, c);
        RECT rc = {cell->m_nX, cell->m_nY, cell->m_nX + cell->m_nWidth, cell->m_nY + cell->m_nHeight};
        op->DocRectToScreen(page, &rc);
        return rc;
    }
    // Both corners are inclusive, so (0, 0, 1, 1) means four cells. This sets the range and draws
    // nothing.
    void Block(int top, int left, int bottom, int right) {
        engine->m_Block[0] = top;
        engine->m_Block[1] = left;
        engine->m_Block[2] = bottom;
        engine->m_Block[3] = right;
    }
    CTalDoc& doc;
    TLTalOp* op = nullptr;
    TLPage* page;
    TLTableOP* engine;
    TLFrame* table;
};

// The middle pixel keeps clear of the edges that neighbouring cells share.
COLORREF Centre(const PaintCanvas& c, const RECT& r) {
    return c.Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

TEST(TableHighlight, InvertBlockFlipsTheBlockAndOnlyIt) {
    TextDoc d;
    d.AddPage();
    HighlightDoc h(d, d.doc.m_pTalOp.get());
    h.Block(0, 0, 1, 1);
    PaintCanvas c(false, 500, 400);
    h.engine->InvertBlock(&c.dc);
    EXPECT_EQ(Centre(c, h.Device(0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(Centre(c, h.Device(1, 1)), RGB(0, 0, 0));
    EXPECT_EQ(Centre(c, h.Device(0, 2)), kWhite);
    EXPECT_EQ(Centre(c, h.Device(2, 0)), kWhite);
    // Inverting twice restores the pixels, so a second call with the same block takes the
    // highlight away.
    h.engine->InvertBlock(&c.dc);
    EXPECT_EQ(Centre(c, h.Device(0, 0)), kWhite);
}

TEST(TableHighlight, GrowingTheBlockInvertsOnlyTheNewCells) {
    TextDoc d;
    d.AddPage();
    HighlightDoc h(d, d.doc.m_pTalOp.get());
    PaintCanvas c(false, 500, 400);
    // With m_bBlock at 0 no block counts as shown, so the first change inverts the whole block and
    // sets the flag.
    h.engine->m_bBlock = 0;
    h.Block(0, 0, 0, 0);
    h.engine->InvertBlockChange(&c.dc);
    EXPECT_EQ(h.engine->m_bBlock, 1);
    EXPECT_EQ(c.Take({"PatBlt"}).size(), 1u);
    EXPECT_EQ(Centre(c, h.Device(0, 0)), RGB(0, 0, 0));

    h.Block(0, 0, 0, 1);
    h.engine->InvertBlockChange(&c.dc);
    const RECT added = h.Device(0, 1);
    const Lines blits = c.Take({"PatBlt"});
    ASSERT_EQ(blits.size(), 1u);
    // The new cell's box (with the region's extra pixel at its right and bottom) inverted once; the
    // pixel column it shares with the first cell was inverted with that one.
    EXPECT_EQ(blits[0], "PatBlt(" + std::to_string(added.left + 1) + ", " + std::to_string(added.top) + ", " +
                            std::to_string(added.right - added.left) + ", " +
                            std::to_string(added.bottom + 1 - added.top) + ", 0x550009)");
    EXPECT_EQ(Centre(c, h.Device(0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(Centre(c, added), RGB(0, 0, 0));
    // m_ShownBlock holds the block as last drawn, in the order of m_Block, so index 3 is its right
    // column. The next change is measured against it.
    EXPECT_EQ(h.engine->m_ShownBlock[3], 1);

    // Shrinking back gives the cell its colour again; importing draws nothing.
    h.Block(0, 0, 0, 0);
    h.engine->InvertBlockChange(&c.dc);
    EXPECT_EQ(Centre(c, added), kWhite);
    EXPECT_EQ(Centre(c, h.Device(0, 0)), RGB(0, 0, 0));
    // Empties the log of the shrinking step's PatBlt, which would otherwise be counted in the
    // check below.
    c.Take();
    const ScopedOverride importing(g_bImporting, TRUE);
    h.engine->InvertBlock(&c.dc);
    EXPECT_TRUE(c.Take({"PatBlt"}).empty());
}

TEST(TableHighlight, BorderZonesUnderThePointer) {
    TextDoc d;
    d.AddPage();
    HighlightDoc h(d, d.doc.m_pTalOp.get());
    MergeArea(TableOf(h.table), 1, 1, 2, 2);
    const TLCell* c00 = TableOf(h.table)->GetCell(0, 0);
    const int left = c00->m_nX, top = c00->m_nY, w = 1440, hgt = 720;
    // Points are in document units. The results are -1 for no hit, 0 for selecting a row, 1 for a
    // column, 2 for a bottom border, 3 for a right border, 4 for the inside and 5 for selecting
    // the cell.
    struct Case {
        const char* what;
        int x, y;
        int result, row, col;
    };
    // In the last two hits, x = left + 2 * w - 30 lies beside a line with the merged area on both
    // sides, so it counts as inside. At left + 3 * w - 30 the area ends, and the answer is the
    // covered position (1, 2), not the owner's (1, 1).
    const Case cases[] = {
        {"100 right of a left edge selects the cell", left + w + 100, top + 300, 5, 0, 1},
        {"60 right of a left edge is not yet the select zone", left + w + 60, top + 300, 4, 0, 1},
        {"30 left of a right edge", left + w - 30, top + 300, 3, 0, 0},
        {"30 above a bottom edge", left + 500, top + hgt - 30, 2, 0, 0},
        {"above row 0 selects the column", left + w + 500, top - 100, 1, 0, 1},
        {"left of column 0 selects the row", left - 100, top + hgt + 300, 0, 1, 0},
        {"inside a cell", left + 500, top + 300, 4, 0, 0},
        {"an inner edge of a merged area is no border", left + 2 * w - 30, top + hgt + 300, 4, 1, 1},
        {"the outer edge of a merged area is", left + 3 * w - 30, top + hgt + 300, 3, 1, 2},
        {"far off", left + 9000, top + 9000, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLCell* cell = nullptr;
        // Starting at -1 makes a position that was never written fail, since the hits expect 0 or
        // more.
        int pos[2] = {-1, -1};
        EXPECT_EQ(h.engine->HitTestCellBorder(h.page, &cell, pos, c.x, c.y), c.result);
        if (c.result == -1) {
            EXPECT_EQ(cell, nullptr);
            continue;
        }
        EXPECT_NE(cell, nullptr);
        EXPECT_EQ(pos[0], c.row);
        EXPECT_EQ(pos[1], c.col);
    }
}

class TableRepaint : public ViewTest {};

// Invalidating the covered cell (2, 2) has to dirty the area of its owner (1, 1), with a margin
// around it.
TEST_F(TableRepaint, ACoveredCellRepaintsItsWholeMergedArea) {
    TLTalOp* op = Show(1);
    HighlightDoc h(d, op);
    MergeArea(TableOf(h.table), 1, 1, 2, 2);
    HWND hwnd = view->m_hWnd;
    ::ValidateRect(hwnd, nullptr);
    // The update region was emptied just before, so what GetUpdateRect reports comes from this
    // call.
    h.engine->InvalidateCell(2, 2);
    RECT dirty = {};
    ASSERT_TRUE(::GetUpdateRect(hwnd, &dirty, FALSE));
    const TLCell* owner = TableOf(h.table)->GetCell(1, 1);
    // With the owner at (2880, 2160), the span of two columns and two rows plus 240 on each side
    // is 2640 to 6000 across and 1920 to 3840 down.
    RECT span = {owner->m_nX - 240, owner->m_nY - 240, owner->m_nX + 2 * 1440 + 240,
                 owner->m_nY + 2 * 720 + 240};
    op->DocRectToScreen(h.page, &span);
    ++span.right;
    ++span.bottom;
    RECT client = {};
    ::GetClientRect(hwnd, &client);
    RECT expected = {};
    // Windows keeps the update region within the client area, so the expected rectangle is clipped
    // the same way.
    IntersectRect(&expected, &span, &client);
    EXPECT_TRUE(EqualRect(&dirty, &expected))
        << dirty.left << "," << dirty.top << "," << dirty.right << "," << dirty.bottom;
}
