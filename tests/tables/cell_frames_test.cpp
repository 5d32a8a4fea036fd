// Frames attached to table cells: their place in percent of the cell, one entry per frame, the
// cell found under a point and the cell holding a frame.
#include <gtest/gtest.h>

#include "common/table_frame.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "platform/win/rect.h"
#include "shapes/linker.h"
#include "shapes/template_families.h"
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
    EXPECT_TRUE(PageHasAttachedFrames(d.page));
    EXPECT_EQ(DetachFrameFromCell(d.box), 1);
    EXPECT_EQ(cell->m_nAttachCount, 0);
    EXPECT_EQ(FindCellHoldingFrame(d.page, int(d.box->m_nId)), nullptr);
    EXPECT_FALSE(PageHasAttachedFrames(d.page));
    EXPECT_EQ(DetachFrameFromCell(d.box), 0);
    // A point outside every cell attaches nothing.
    d.PlaceBox(100, 100);
    EXPECT_EQ(AttachFrameToCell(d.box), 0);
}

namespace {

// Within one device pixel at 100 % and 96 dpi: the move goes through the view's pixels.
constexpr int kPixelTwips = 15;

void ExpectCorner(const TLFrame* frame, int x, int y) {
    EXPECT_NEAR(frame->m_rect.left, x, kPixelTwips);
    EXPECT_NEAR(frame->m_rect.top, y, kPixelTwips);
}

// Column 0 and row 1 of the table resized, the cells placed again from (left, top) on page.
void Resize(AttachDoc& d, TLPage* page, int width, int height, int left, int top) {
    for (int r = 0; r < 2; ++r) d.Cell(r, 0)->m_nWidth = width;
    for (int c = 0; c < 2; ++c) d.Cell(1, c)->m_nHeight = height;
    d.doc.m_pTableOP->LayoutCells(&d.doc, page, d.table, left, top, 0);
}

}  // namespace

TEST(CellFrames, AttachedFramesFollowTheirCells) {
    AttachDoc d;
    TLCell* cell = d.Cell(1, 0);  // 2000 x 800
    d.PlaceBox(cell->m_nX + 500, cell->m_nY + 400);
    ASSERT_EQ(AttachFrameToCell(d.box), 1);

    // The cell doubled keeps the frame at a quarter across and half down.
    Resize(d, d.page, 4000, 1600, 1000, 1000);
    ExpectCorner(d.box, cell->m_nX + 1000, cell->m_nY + 800);
    // The table moved: the frame goes with it.
    Resize(d, d.page, 4000, 1600, 2000, 3000);
    ExpectCorner(d.box, cell->m_nX + 1000, cell->m_nY + 800);

    // A selected frame is the user's to move and stays.
    const RECT before = d.box->m_rect;
    d.doc.m_pSelectionSet->Add(d.box);
    Resize(d, d.page, 2000, 800, 1000, 1000);
    EXPECT_TRUE(EqualRect(&before, &d.box->m_rect));
    d.doc.m_pSelectionSet->RemoveAll();

    // The table placed on the next page takes the frame along into that page's objects.
    TLPage* next = d.AddPage();
    Resize(d, next, 2000, 800, 1000, 1000);
    EXPECT_EQ(d.box->m_pPage, next);
    EXPECT_EQ(d.box->m_pOwnerList, next->m_pObjectFrames);
    ExpectCorner(d.box, cell->m_nX + 500, cell->m_nY + 400);
    EXPECT_EQ(cell->m_nAttachCount, 1);

    // A part moved the way the typesetter places it takes the frame to its place to the twip.
    TLTableOP::OffsetTable(&d.doc, next, d.table, d.table->m_rect.left + 333, d.table->m_rect.top + 77, 0);
    EXPECT_EQ(d.box->m_rect.left, cell->m_nX + 500);
    EXPECT_EQ(d.box->m_rect.top, cell->m_nY + 400);
}

// Connectors reach no further than their page. The table takes a shape attached to a cell to the
// next page: a connector tied to it and left behind lets it go; one attached to a cell as well
// comes along, stays tied and is routed to the shape's top point there.
TEST(CellFrames, ConnectorsTiedAcrossPagesLetGoOrComeAlong) {
    AttachDoc d;
    auto* shape = new TLStar;
    const POINT points[4] = {{250, 0}, {500, 150}, {250, 300}, {0, 150}};
    shape->ReplaceConnectionPoints(points, 4);
    for (int i = 0; i < 4; ++i) shape->m_nSideCodes[i] = i + 1;
    shape->m_rcLogical = {0, 0, 500, 300};
    d.box->SetShapeObject(shape);
    TLCell* cell = d.Cell(1, 0);
    d.PlaceBox(cell->m_nX + 500, cell->m_nY + 400);
    ASSERT_EQ(AttachFrameToCell(d.box), 1);
    const auto addConnector = [&](const RECT& rc) {
        TLFrame* f = d.doc.NewFrame(FRAME_LINKER);
        d.page->m_pObjectFrames->AddTail(f);
        f->SetPage(d.page, 0);
        f->m_rect = rc;
        auto* linker = new TLLinker;
        linker->BuildRoute(0, 0, rc.right - rc.left, rc.bottom - rc.top, FALSE);
        linker->m_nEndFrameId = d.box->m_nId;
        f->m_pContent = linker;
        shape->MapHandleCode(f->m_nId, 1);
        return f;
    };
    TLFrame* behind = addConnector({6000, 6000, 7000, 7000});
    TLCell* other = d.Cell(1, 1);
    TLFrame* along =
        addConnector({other->m_nX + 100, other->m_nY + 100, other->m_nX + 600, other->m_nY + 500});
    ASSERT_EQ(AttachFrameToCell(along), 1);

    TLPage* next = d.AddPage();
    Resize(d, next, 2000, 800, 1000, 1000);
    ASSERT_EQ(d.box->m_pPage, next);
    EXPECT_EQ(behind->m_pPage, d.page);
    EXPECT_EQ(static_cast<TLLinker*>(behind->m_pContent)->GetConnectedId(TRUE), 0u);
    ASSERT_EQ(along->m_pPage, next);
    auto* linker = static_cast<TLLinker*>(along->m_pContent);
    EXPECT_EQ(linker->GetConnectedId(TRUE), d.box->m_nId);
    POINT end;
    linker->GetEndPoint(&end);
    EXPECT_EQ(along->m_rect.left + end.x, d.box->m_rect.left + 250);
    EXPECT_EQ(along->m_rect.top + end.y, d.box->m_rect.top);
}

TEST(CellFrames, EntriesOfFramesGoneAreDroppedAndCounted) {
    AttachDoc d;
    TLCell* cell = d.Cell(0, 0);
    d.PlaceBox(cell->m_nX + 100, cell->m_nY + 100);
    ASSERT_EQ(AttachFrameToCell(d.box), 1);
    d.page->m_pObjectFrames->Remove(d.box);
    delete d.box;
    Resize(d, d.page, 2000, 800, 1000, 1000);
    EXPECT_EQ(cell->m_nAttachCount, 0);
    EXPECT_EQ(cell->m_pAttach->GetCount(), 0);
    EXPECT_EQ(MoveAttachedFrames(nullptr, d.page, cell), 0);
}

TEST(CellFrames, MovingAFrameKeepsItAttachedWhereItLands) {
    AttachDoc d;
    TLCell* from = d.Cell(1, 0);
    TLCell* to = d.Cell(0, 1);
    d.PlaceBox(from->m_nX + 300, from->m_nY + 300);
    ASSERT_EQ(AttachFrameToCell(d.box), 1);
    TLTalOp* op = d.doc.m_pTalOp.get();
    TLSelectionSet moved;
    moved.Add(d.box);
    const int dx = op->DocToScreenX(to->m_nX - from->m_nX), dy = op->DocToScreenY(to->m_nY - from->m_nY);
    op->MoveSelectedFrames(nullptr, d.page, &moved, dx, dy, 0, TRUE);
    EXPECT_EQ(FindCellHoldingFrame(d.page, int(d.box->m_nId)), to);
    EXPECT_EQ(from->m_nAttachCount, 0);
    EXPECT_EQ(to->m_nAttachCount, 1);

    // A table is never attached inside itself, though its corner lies in its own first cell.
    EXPECT_EQ(AttachFrameToCell(d.table), 0);
}
