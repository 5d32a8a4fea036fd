// Frames attached to table cells: their place in percent of the cell, one entry per frame, the
// cell found under a point and the cell holding a frame.
#include <gtest/gtest.h>

#include "common/table_frame.h"
#include "tables/cell_frames.h"
#include "tables/table_attach.h"
#include "tables/table_create.h"
#include "tables/table_op.h"

namespace {

struct AttachDoc : TextDoc {
    AttachDoc() {
        page = AddPage();
        SetTableOpOwner(doc.m_pTableOP.get(), doc.m_pTalOp.get());
        table = CreateTableFrameInRect(&doc, page, u"attach", 6, 1000, 1000, 5000, 2600, 2, 2);
        box = AddTextBox(page, {"x\n"});
    }
    TLCell* Cell(int r, int c) { return TableOf(table)->GetCell(r, c); }
    void PlaceBox(int x, int y) { box->m_rect = {x, y, x + 500, y + 300}; }
    TLPage* page;
    TLFrame* table;
    TLFrame* box;
};

}  // namespace

TEST(CellFrames, AttachedFramesKeepTheirPlaceInPercent) {
    struct Case {
        const char* what;
        int x, y;           // the frame's corner from the cell's top-left
        int width, height;  // of cell (1, 0)
        int attached, offsetX, offsetY;
    };
    const Case cases[] = {
        {"a quarter across, half down", 500, 400, 2000, 800, 1, 25, 50},
        {"truncated toward zero", 333, 1, 2000, 800, 1, 16, 0},
        {"a cell of no width or height", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttachDoc d;
        TLCell* cell = d.Cell(1, 0);
        cell->m_nWidth = c.width;
        cell->m_nHeight = c.height;
        d.PlaceBox(cell->m_nX + c.x, cell->m_nY + c.y);
        EXPECT_EQ(AttachFrameToCell(d.box), c.attached);
        if (!c.attached) continue;
        ASSERT_NE(cell->m_pAttach, nullptr);
        const TLTableAttach* entry = cell->m_pAttach->GetFirst();
        EXPECT_EQ(entry->m_nFrameId, int(d.box->m_nId));
        EXPECT_EQ(entry->m_nOffsetX, c.offsetX);
        EXPECT_EQ(entry->m_nOffsetY, c.offsetY);
    }
}

TEST(CellFrames, OneEntryPerFrameFoundAndDetached) {
    AttachDoc d;
    TLCell* cell = d.Cell(0, 1);
    d.PlaceBox(cell->m_nX, cell->m_nY);
    EXPECT_EQ(FindCellAtPoint(d.page, {cell->m_nX, cell->m_nY}), cell);
    EXPECT_EQ(FindCellAtPoint(d.page, {cell->m_nX + cell->m_nWidth, cell->m_nY}),
              nullptr);  // right of the table
    EXPECT_EQ(AttachFrameToCell(d.box), 1);
    EXPECT_EQ(AttachFrameToCell(d.box), 0);
    EXPECT_EQ(cell->m_nAttachCount, 1);
    EXPECT_EQ(cell->m_pAttach->GetCount(), 1);
    EXPECT_EQ(FindCellHoldingFrame(d.page, int(d.box->m_nId)), cell);
    EXPECT_EQ(DetachFrameFromCell(d.box), 1);
    EXPECT_EQ(cell->m_nAttachCount, 0);
    EXPECT_EQ(FindCellHoldingFrame(d.page, int(d.box->m_nId)), nullptr);
    EXPECT_EQ(DetachFrameFromCell(d.box), 0);
    // A point outside every cell attaches nothing.
    d.PlaceBox(100, 100);
    EXPECT_EQ(AttachFrameToCell(d.box), 0);
}
