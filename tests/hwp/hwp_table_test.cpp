// HWP boxes opened through the document template: tables with their grid from the cells' edges,
// merged cells, sizes, borders, diagonals, fills and cell texts; text boxes and equations; the
// caret after each; tables that cannot be made and damaged boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/hwp_table_writer.h"
#include "common/scoped_state.h"
#include "drawing/draw_obj.h"
#include "hwp/hwp_open.h"
#include "hwp/hwp_shapes.h"
#include "hwp/hwp_table_grid.h"
#include "hwp/hwp_table_ops.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"
#include "model/format/grap_att.h"
#include "platform/win/rect.h"
#include "shapes/template.h"
#include "shell/tal_app.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

using hwptest::Box;
using hwptest::BoxCell;
using hwptest::Document;
using hwptest::Para;

const int kV = hwptest::kV300;

// A paragraph holding the box between two texts.
Para BoxPara(const Box& box, const std::string& before = "", const std::string& after = "") {
    Para p;
    if (!before.empty()) p.Text(before);
    hwptest::AddBox(p, box, kV);
    if (!after.empty()) p.Text(after);
    return p.End();
}

// The texts of the text boxes in the list, in its order.
std::vector<std::string> TextBoxTexts(const TLFrameList* list) {
    std::vector<std::string> texts;
    for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
        if (f->m_nKind == FRAME_TEXTBOX) texts.push_back(HwpFlowText(f->GetFirstLine()));
    return texts;
}

class HwpTable : public HwpOpenTest {
  protected:
    CTalDoc* OpenBoxes(const std::vector<Para>& paras) {
        Document d;
        d.version = kV;
        CTalDoc* doc = Open(d.Bytes(paras));
        EXPECT_NE(doc, nullptr);
        if (doc) LayOutWholeDocument(doc);
        EXPECT_TRUE(m_boxes.Boxes().empty());
        EXPECT_EQ(UndoCount(doc), 0);
        return doc;
    }
};

}  // namespace

// The grid from the cells' edges: boundaries ascending and unique from 0, one column more for
// right edges one unit apart; a cell whose left edge is no boundary goes to the column it starts in.
TEST(HwpTableGrid, BoundariesFromCellEdges) {
    auto cell = [](int x, int y, int w, int h) {
        BoxCell c;
        c.x = x, c.y = y, c.width = w, c.height = h;
        return HwpBoxCell::FromBytes(reinterpret_cast<const BYTE*>(c.Bytes().data()));
    };
    struct Case {
        const char* name;
        std::vector<HwpBoxCell> cells;
        std::vector<int> rows, columns;
    } cases[] = {
        {"2 x 2 equal",
         {cell(0, 0, 100, 50), cell(100, 0, 100, 50), cell(0, 50, 100, 50), cell(100, 50, 100, 50)},
         {0, 50, 100},
         {0, 100, 200}},
        {"one cell over two of three columns",
         {cell(0, 0, 200, 50), cell(200, 0, 100, 50), cell(0, 50, 100, 50), cell(100, 50, 100, 50),
          cell(200, 50, 100, 50)},
         {0, 50, 100},
         {0, 100, 200, 300}},
        {"right edges one unit apart",
         {cell(0, 0, 100, 50), cell(0, 50, 101, 50)},
         {0, 50, 100},
         {0, 100, 101}},
    };
    for (const Case& c : cases) {
        const HwpTableGrid grid(c.cells);
        EXPECT_EQ(grid.RowEdges(), c.rows) << c.name;
        EXPECT_EQ(grid.ColumnEdges(), c.columns) << c.name;
        EXPECT_TRUE(grid.Fits()) << c.name;
    }
    const HwpTableGrid grid({cell(0, 0, 100, 50), cell(30, 50, 70, 50)});
    EXPECT_EQ(grid.ColumnOf(30), -1);
    EXPECT_EQ(grid.ColumnHolding(30), 0);
    EXPECT_FALSE(HwpTableGrid({}).Fits());
    // 300 columns: beyond the engine.
    std::vector<HwpBoxCell> wide;
    for (int i = 0; i < 300; ++i) wide.push_back(cell(i * 10, 0, 10, 10));
    EXPECT_FALSE(HwpTableGrid(wide).Fits());
}

// A 2 x 2 table of equal cells at the text: one table, its cells the file's sizes in twips, no
// merge, the cell texts without an added paragraph end, the insets 20, 0, 20, 0; the text after
// the table goes on behind it.
TEST_F(HwpTable, InlineTableWithItsCells) {
    Box box = hwptest::GridTable(2, 2, 1000, 500, {"a", "", "c", "d"});
    CTalDoc* doc = OpenBoxes({Para().Text("before").End(), BoxPara(box), Para().Text("after").End()});
    ASSERT_NE(doc, nullptr);
    const std::vector<TLFrame*> tables = HwpTableFrames(doc);
    ASSERT_EQ(tables.size(), 1u);
    TLTable* part = HwpTablePart(tables[0]);
    ASSERT_EQ(part->m_nRows, 2);
    ASSERT_EQ(part->m_nCols, 2);
    EXPECT_TRUE(tables[0]->GetAnchoringMode());
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            TLCell* cell = part->GetCell(r, c);
            EXPECT_EQ(cell->m_nWidth, 800) << r << c;
            EXPECT_EQ(cell->m_nHeight, 400) << r << c;
            EXPECT_FALSE(cell->IsMerged()) << r << c;
            const RECT& inset = cell->m_pFrame->m_rcInset;
            EXPECT_EQ(inset.left, 20);
            EXPECT_EQ(inset.top, 0);
            EXPECT_EQ(inset.right, 20);
            EXPECT_EQ(inset.bottom, 0);
        }
    }
    EXPECT_EQ(HwpCellText(part, 0, 0), "a\n");
    EXPECT_EQ(HwpCellText(part, 0, 1), "\n");
    EXPECT_EQ(HwpCellText(part, 1, 0), "c\n");
    EXPECT_EQ(HwpCellText(part, 1, 1), "d\n");
    // The table's paragraph (its anchor) is followed by the next paragraph, no blank line between.
    EXPECT_EQ(HwpBodyText(doc), "before\n\nafter\n");
}

// A table's caption is a paragraph of its own with its number, behind an inline table and where
// a floating table stands in a sentence; the text goes on behind it.
TEST_F(HwpTable, CaptionsAreParagraphsWithTheirNumbers) {
    Box table = hwptest::GridTable(1, 1, 1000, 500, {"a"});
    table.caption = {Para().Text("표 ").Special(Para::Head(18, 4 | 7 << 16), 4).Text(" 목록").End()};
    Box floating = table;
    floating.anchor = 3;
    const struct {
        const char* name;
        std::vector<Para> paras;
        const char* text;
    } cases[] = {
        {"inline",
         {Para().Text("before").End(), BoxPara(table), Para().Text("after").End()},
         "before\n\n표 7 목록\nafter\n"},
        {"floating", {BoxPara(floating, "ab", "cd")}, "ab\n표 7 목록\ncd\n"},
    };
    for (const auto& c : cases) {
        m_boxes.Clear();
        CTalDoc* doc = OpenBoxes(c.paras);
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(HwpTableFrames(doc).size(), 1u) << c.name;
        EXPECT_EQ(HwpBodyText(doc), c.text) << c.name;
    }
}

// Cell paragraphs keep their own shapes, the first cell's too: centred text is drawn about the
// middle of each cell, inside its borders.
TEST_F(HwpTable, CellTextDrawnWithItsOwnAlignment) {
    Box box = hwptest::GridTable(1, 3, 2000, 600);
    hwptest::ParaShape centred;
    centred.alignment = 3;
    for (BoxCell& cell : box.cells) cell.text = {Para().Shape(centred).Text("가나").End()};
    CTalDoc* doc = OpenBoxes({BoxPara(box)});
    ASSERT_NE(doc, nullptr);
    TLTable* part = HwpTablePart(HwpTableFrames(doc).at(0));
    DrawIntoPageBitmap(doc, [&](HDC hdc, CDC* dc, TLDrawScale* scale) {
        DrawPageOnWhite(hdc, dc, scale, doc->m_pBodyPages->GetPage(1));
        for (int c = 0; c < 3; ++c) {
            const RECT& r = part->GetCell(0, c)->m_pFrame->m_rect;
            // The cell in pixels at 96 dpi, its borders left out.
            const int left = r.left * 96 / 1440 + 3, right = r.right * 96 / 1440 - 3;
            const int top = r.top * 96 / 1440 + 3, bottom = r.bottom * 96 / 1440 - 3;
            int first = INT_MAX, last = -1;
            for (int x = left; x <= right; ++x)
                for (int y = top; y <= bottom; ++y)
                    if (GetRValue(GetPixel(hdc, x, y)) < 128) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
            ASSERT_GE(last, first) << "no text in cell " << c;
            EXPECT_NEAR((first + last) / 2.0, (left + right) / 2.0, 3.0) << c;
        }
    });
}

// A cell over two of three columns is merged over them, its lines along the area; its neighbours
// keep their own cells.
TEST_F(HwpTable, SpanningCellMerged) {
    Box box;
    box.width = 300;
    box.height = 100;
    const int rects[][4] = {
        {0, 0, 200, 50}, {200, 0, 100, 50}, {0, 50, 100, 50}, {100, 50, 100, 50}, {200, 50, 100, 50}};
    const char* texts[] = {"wide", "r", "x", "y", "z"};
    for (int i = 0; i < 5; ++i) {
        BoxCell c;
        c.x = rects[i][0], c.y = rects[i][1], c.width = rects[i][2], c.height = rects[i][3];
        c.text = {Para().Text(texts[i]).End()};
        box.cells.push_back(c);
    }
    box.cells[0].borders[2] = 2;
    CTalDoc* doc = OpenBoxes({BoxPara(box)});
    ASSERT_NE(doc, nullptr);
    TLTable* part = HwpTablePart(HwpTableFrames(doc).at(0));
    ASSERT_EQ(part->m_nCols, 3);
    EXPECT_EQ(part->GetCell(0, 0)->m_nMergeState, MERGE_OWNER);
    EXPECT_EQ(part->GetCell(0, 0)->m_nMergeRight, 1);
    EXPECT_TRUE(part->GetCell(0, 1)->IsCovered());
    // The covered cell's frame is collapsed at its cell's corner once the table is laid out.
    const TLCell* covered = part->GetCell(0, 1);
    const RECT hidden = {covered->m_nX, covered->m_nY, covered->m_nX, covered->m_nY};
    EXPECT_TRUE(EqualRect(&covered->m_pFrame->m_rect, &hidden));
    EXPECT_GT(covered->m_nWidth, 0);
    EXPECT_FALSE(part->GetCell(0, 2)->IsMerged());
    EXPECT_FALSE(part->GetCell(1, 1)->IsMerged());
    // The wide cell's top line runs along its area; its neighbour keeps its own.
    EXPECT_EQ(part->GetCell(0, 0)->m_Border[CELL_TOP].m_nWidth, 3);
    EXPECT_EQ(part->GetCell(0, 1)->m_Border[CELL_TOP].m_nWidth, 3);
    EXPECT_EQ(part->GetCell(0, 2)->m_Border[CELL_TOP].m_nWidth, 1);
    EXPECT_EQ(HwpCellText(part, 0, 0), "wide\n");
    EXPECT_EQ(HwpCellText(part, 0, 2), "r\n");
    EXPECT_EQ(HwpCellText(part, 1, 2), "z\n");
}

// Border kinds 0..4 become (width, style) (0, 0), (1, 0), (3, 0), (1, 1), (1, 5); diagonals 1 and
// 2 change places; a fill ratio of 0 fills nothing, 50 the tint of the colour.
TEST_F(HwpTable, BordersDiagonalsAndFills) {
    Box box = hwptest::GridTable(1, 5, 400, 300);
    const int expected[5][2] = {{0, 0}, {1, 0}, {3, 0}, {1, 1}, {1, 5}};
    for (int k = 0; k < 5; ++k) {
        BoxCell& c = box.cells[size_t(k)];
        for (int& b : c.borders) b = k;
        c.diagonal = k < 3 ? k : 3;
        c.fillColor = 4;  // red
        c.fillRatio = k == 0 ? 0 : 50;
    }
    CTalDoc* doc = OpenBoxes({BoxPara(box)});
    ASSERT_NE(doc, nullptr);
    TLTable* part = HwpTablePart(HwpTableFrames(doc).at(0));
    ASSERT_EQ(part->m_nCols, 5);
    const int diagonals[5] = {0, 2, 1, 3, 3};
    for (int k = 0; k < 5; ++k) {
        TLCell* cell = part->GetCell(0, k);
        // Each cell's top and bottom are its own; left and right are shared with the neighbours.
        for (int side : {CELL_TOP, CELL_BOTTOM}) {
            EXPECT_EQ(cell->m_Border[side].m_nWidth, expected[k][0]) << k;
            EXPECT_EQ(cell->m_Border[side].m_nStyle, expected[k][1]) << k;
        }
        EXPECT_EQ(int(cell->m_nDiagonalKind), diagonals[k]) << k;
        TLGrapAtt att;
        cell->m_pFrame->m_pShape->GetGrapAtt(&att);
        if (k == 0) {
            EXPECT_EQ(att.m_brush.m_nFillKind, 0);
        } else {
            EXPECT_NE(att.m_brush.m_nFillKind, 0) << k;
            EXPECT_EQ(att.m_brush.m_crFace, HwpTint(HwpColor(4), 50)) << k;
        }
    }
    EXPECT_EQ(HwpTint(HwpColor(4), 50), RGB(255, 128, 128));
}

// A floating table stands where its anchor says, off the text; the caret goes back to where the
// box was, so the paragraph's text goes on there.
TEST_F(HwpTable, FloatingTableKeepsTheTextInPlace) {
    Box box = hwptest::GridTable(1, 2, 1000, 500, {"p", "q"});
    box.anchor = 3;
    box.x = 1800;
    box.y = 3600;
    CTalDoc* doc = OpenBoxes({BoxPara(box, "left ", "right")});
    ASSERT_NE(doc, nullptr);
    const std::vector<TLFrame*> tables = HwpTableFrames(doc);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_FALSE(tables[0]->GetAnchoringMode());
    EXPECT_EQ(tables[0]->m_rect.left, 1440);
    EXPECT_EQ(tables[0]->m_rect.top, 2880);
    EXPECT_EQ(HwpBodyText(doc), "left right\n");
    EXPECT_EQ(HwpCellText(HwpTablePart(tables[0]), 0, 1), "q\n");
}

// A table the engine is not asked for (more columns than it makes) leaves no table and none of
// its cells' text; the text around it stays in place.
TEST_F(HwpTable, TableThatCannotBeMade) {
    Box box = hwptest::GridTable(1, 300, 20, 300, std::vector<std::string>(300, "x"));
    CTalDoc* doc = OpenBoxes({BoxPara(box, "one ", "two"), Para().Text("three").End()});
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(HwpTableFrames(doc).empty());
    EXPECT_EQ(HwpBodyText(doc), "one two\nthree\n");
}

// A text box holds its text; an equation's text stands in the body and makes no frame; kinds
// beyond 3 are stepped over whole.
TEST_F(HwpTable, TextBoxEquationAndOtherKinds) {
    Box text = hwptest::TextBox(3600, 3600, 3000, 1000, {Para().Text("boxed").Tab().Text("t").End()});
    Box equation = text;
    equation.kind = 2;
    equation.anchor = 0;
    equation.cells[0].text = {Para().Text("x+y").End()};
    Box other = equation;
    other.kind = 7;
    CTalDoc* doc =
        OpenBoxes({BoxPara(text, "a", "b"), BoxPara(equation, "c", "d"), BoxPara(other, "e", "f")});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(HwpBodyText(doc), "ab\ncx+yd\nef\n");
    TLPage* page = doc->m_pBodyPages->GetPage(1);
    int boxes = 0;
    for (TLFrame* f = page->GetFirstObjectFrame(); f; f = page->m_pObjectFrames->GetNext(f)) {
        if (!f->GetFirstLine()) continue;
        ++boxes;
        EXPECT_EQ(HwpFlowText(f->GetFirstLine()), "boxedt\n");
        EXPECT_EQ(f->m_rect.left, 2880);
    }
    EXPECT_EQ(boxes, 1);
}

// A footnote or endnote in a table cell or a text box, where no note can stand, leaves its text in
// the paragraph it stands in: "x", the note's text and "y" stay one paragraph.
TEST_F(HwpTable, NoteInACellOrTextBoxStaysInItsParagraph) {
    const std::vector<Para> noted = {Para()
                                         .Text("x")
                                         .Note(0, {Para().Text("FN").End()}, kV)
                                         .Text("y")
                                         .Note(1, {Para().Text("EN").End()}, kV)
                                         .Text("z")
                                         .End()};
    Box table = hwptest::GridTable(1, 2, 2000, 500, {"", "b"});
    table.cells[0].text = noted;
    Box textBox = hwptest::TextBox(1800, 1800, 3000, 1000, noted);
    CTalDoc* doc = OpenBoxes({BoxPara(table), BoxPara(textBox, "a", "b")});
    ASSERT_NE(doc, nullptr);
    const std::vector<TLFrame*> tables = HwpTableFrames(doc);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(HwpCellText(HwpTablePart(tables[0]), 0, 0), "xFNyENz\n");
    EXPECT_EQ(HwpCellText(HwpTablePart(tables[0]), 0, 1), "b\n");
    EXPECT_EQ(TextBoxTexts(doc->m_pBodyPages->GetPage(1)->m_pObjectFrames),
              std::vector<std::string>{"xFNyENz\n"});
    EXPECT_EQ(HwpBodyText(doc), "\nab\n");
}

// The text behind a text box in the text of a cell goes on in that cell, and the cell after it gets
// its own.
TEST_F(HwpTable, TextBehindATextBoxInACellStaysInTheCell) {
    Box box = hwptest::TextBox(0, 0, 1500, 400, {Para().Text("boxed").End()});
    box.anchor = 0;
    Para inCell;
    inCell.Text("a");
    hwptest::AddBox(inCell, box, kV);
    inCell.Text("b");
    Box table = hwptest::GridTable(1, 2, 2000, 500, {"", "c"});
    table.cells[0].text = {inCell.End()};
    CTalDoc* doc = OpenBoxes({BoxPara(table, "", "after")});
    ASSERT_NE(doc, nullptr);
    const std::vector<TLFrame*> tables = HwpTableFrames(doc);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(HwpCellText(HwpTablePart(tables[0]), 0, 0), "ab\n");
    EXPECT_EQ(HwpCellText(HwpTablePart(tables[0]), 0, 1), "c\n");
    EXPECT_EQ(TextBoxTexts(doc->m_pAnchoredFrames.get()), std::vector<std::string>{"boxed\n"});
    EXPECT_EQ(HwpBodyText(doc), "\nafter\n");
}

// A text box whose cell has a line on every side is drawn with a border of that line; one whose
// sides have none is drawn without.
TEST_F(HwpTable, TextBoxBorderFromItsCell) {
    const Box lined = hwptest::TextBox(1800, 1800, 3600, 900, {Para().Text("직인").End()});
    Box bare = lined;
    bare.y = 3600;
    for (int& side : bare.cells[0].borders) side = 0;
    CTalDoc* doc = OpenBoxes({BoxPara(lined, "a"), BoxPara(bare, "b")});
    ASSERT_NE(doc, nullptr);
    std::vector<TLFrame*> boxes;
    TLPage* page = doc->m_pBodyPages->GetPage(1);
    for (TLFrame* f = page->GetFirstObjectFrame(); f; f = page->m_pObjectFrames->GetNext(f))
        if (f->m_nKind == FRAME_TEXTBOX) boxes.push_back(f);
    ASSERT_EQ(boxes.size(), 2u);
    std::sort(boxes.begin(), boxes.end(),
              [](TLFrame* x, TLFrame* y) { return x->m_rect.top < y->m_rect.top; });
    DrawIntoPageBitmap(doc, [&](HDC hdc, CDC* dc, TLDrawScale* scale) {
        DrawPageOnWhite(hdc, dc, scale, page);
        for (int i = 0; i < 2; ++i) {
            const RECT& r = boxes[size_t(i)]->m_rect;
            // Down the middle of the left edge: any dark pixel within a pixel of it.
            const int x = r.left * 96 / 1440, y = (r.top + r.bottom) / 2 * 96 / 1440;
            bool dark = false;
            for (int dx = -1; dx <= 1; ++dx) dark |= GetRValue(GetPixel(hdc, x + dx, y)) < 128;
            EXPECT_EQ(dark, i == 0) << i;
        }
    });
}

// Without an active view every table step does nothing and returns 0 or -1.
TEST_F(HwpTable, NoActiveViewChangesNothing) {
    CTalDoc* doc = OpenBoxes({BoxPara(hwptest::GridTable(2, 2, 1000, 500, {"a", "b", "c", "d"}))});
    ASSERT_NE(doc, nullptr);
    {
        ScopedSetter restore(g_ShellServices.GetActiveTalOp.Get(),
                             [](auto fn) { g_ShellServices.GetActiveTalOp = fn; });
        g_ShellServices.GetActiveTalOp = []() -> TLTalOp* { return nullptr; };
        EXPECT_EQ(HwpCreateTableAt(TRUE, 2, 2, 0, 0, 100, 100), -1);
        EXPECT_EQ(HwpCreateTableAt(FALSE, 2, 2, 0, 0, 100, 100), -1);
        EXPECT_EQ(HwpFindTableFrame(1), -1);
        EXPECT_EQ(HwpSetCurrentTable(1), 0);
        EXPECT_EQ(HwpSetCaretToCell(0, 0), -1);
        EXPECT_EQ(HwpSelectAllCells(), 0);
        EXPECT_EQ(HwpSelectCells(0, 0, 1, 1), 0);
        EXPECT_EQ(HwpSetCellMargins(20, 0, 20, 0), 0);
        EXPECT_EQ(HwpSetAllCellMargins(20, 0, 20, 0), 0);
        EXPECT_EQ(HwpMergeCells(0, 0, 1, 1), 0);
        EXPECT_EQ(HwpSetCellSize(TRUE, TRUE, 100, 100), 0);
        EXPECT_EQ(HwpSetCellRects({100, 100}, {100, 100}), 0);
        EXPECT_EQ(HwpSetCellBorders(15, 1, 0), 0);
        EXPECT_EQ(HwpSetCellDiagonal(0, 0, 1), 0);
        EXPECT_EQ(HwpSetCellGraphics({HwpCellGraphics{}}), 0);
        EXPECT_EQ(HwpUpdateTableLayout(), 0);
        EXPECT_EQ(HwpLeaveTable(), 0);
        EXPECT_EQ(HwpSetImportingTables(TRUE), 0);
    }
    const std::vector<TLFrame*> tables = HwpTableFrames(doc);
    ASSERT_EQ(tables.size(), 1u);
    TLTable* part = HwpTablePart(tables[0]);
    EXPECT_EQ(part->GetCell(0, 0)->m_nWidth, 800);
    EXPECT_FALSE(part->GetCell(0, 0)->IsMerged());
    EXPECT_EQ(part->GetCell(0, 0)->m_nDiagonalKind, 0u);
    EXPECT_EQ(UndoCount(doc), 0);
}

// Every cell's insets set without selecting the cells, the caret then going into a cell, leave the
// table, the engine and the caret as selecting every cell for the insets does.
TEST_F(HwpTable, AllCellMarginsAsSelectingEveryCell) {
    const auto build = [&](bool selecting) {
        std::vector<std::string> state;
        CTalDoc* doc = OpenBoxes({Para().Text("text").End()});
        if (!doc) return state;
        const int table = HwpCreateTableAt(TRUE, 3, 3, 0, 0, 0, 0);
        EXPECT_EQ(HwpSetCurrentTable(table), 1);
        EXPECT_GT(HwpSetCaretToCell(0, 0), 0);
        EXPECT_EQ(HwpMergeCells(1, 1, 2, 2), 1);
        if (selecting)
            EXPECT_TRUE(HwpSelectAllCells() && HwpSetCellMargins(20, 0, 20, 0));
        else
            EXPECT_EQ(HwpSetAllCellMargins(20, 0, 20, 0), 1);
        EXPECT_GT(HwpSetCaretToCell(1, 0), 0);
        const TLTableOP& e = *doc->m_pTableOP;
        const TLCaret& caret = *doc->m_pCaret;
        for (int i = 0; i < 4; ++i)
            state.push_back(std::to_string(e.m_Block[i]) + " " + std::to_string(e.m_ShownBlock[i]));
        state.push_back(std::to_string(e.m_bBlock) + " " + std::to_string(e.m_nCurRow) + " " +
                        std::to_string(e.m_nCurCol) + " " + std::to_string(e.m_nAnchorRow) + " " +
                        std::to_string(e.m_nAnchorCol) + " " + std::to_string(caret.m_nState));
        state.push_back(doc->m_pTalOp->m_pSelection->GetFirst() ? "selection" : "no selection");
        TLTable* part = HwpTablePart(HwpTableFrames(doc).at(0));
        for (TLCell* cell = part->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell)) {
            const RECT& inset = cell->m_pFrame->m_rcInset;
            state.push_back(std::to_string(inset.left) + " " + std::to_string(inset.top) + " " +
                            std::to_string(inset.right) + " " + std::to_string(inset.bottom) + " " +
                            std::to_string(cell->m_nMinHeight) +
                            (caret.m_pLine == cell->m_pFrame->GetFirstLine() ? " caret" : ""));
        }
        return state;
    };
    EXPECT_EQ(build(false), build(true));
}

// Each table step leaves the undo history empty, also with recording on: the table made, its
// sizes, a merge, borders, a diagonal, the layout.
TEST_F(HwpTable, StepsLeaveNoUndo) {
    CTalDoc* doc = OpenBoxes({Para().Text("text").End()});
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(g_bNoUndo);
    const int table = HwpCreateTableAt(TRUE, 2, 3, 0, 0, 0, 0);
    ASSERT_GT(table, 0);
    EXPECT_EQ(UndoCount(doc), 0);
    std::vector<std::pair<const char*, std::function<int()>>> steps = {
        {"current", [&] { return HwpSetCurrentTable(table); }},
        {"caret", [] { return HwpSetCaretToCell(0, 0) > 0 ? 1 : 0; }},
        {"rects",
         [] {
             return HwpSetCellRects({500, 600, 700}, {300, 400});
         }},
        {"size", [] { return HwpSetCellSize(TRUE, FALSE, 900, 0); }},
        {"merge", [] { return HwpMergeCells(0, 0, 1, 0); }},
        {"select", [] { return HwpSelectCells(2, 0, 2, 1); }},
        {"borders", [] { return HwpSetCellBorders(15, 3, 0); }},
        {"diagonal", [] { return HwpSetCellDiagonal(2, 1, 1); }},
        {"margins", [] { return HwpSelectAllCells() && HwpSetCellMargins(20, 0, 20, 0); }},
        {"layout", [] { return HwpUpdateTableLayout(); }},
        {"leave", [] { return HwpLeaveTable(); }},
    };
    for (auto& [name, step] : steps) {
        EXPECT_EQ(step(), 1) << name;
        EXPECT_EQ(UndoCount(doc), 0) << name;
    }
    TLTable* part = HwpTablePart(HwpTableFrames(doc).at(0));
    EXPECT_EQ(part->GetCell(0, 0)->m_nMergeState, MERGE_OWNER);
    EXPECT_EQ(part->GetCell(0, 2)->m_Border[CELL_RIGHT].m_nWidth, 3);
    EXPECT_EQ(part->GetCell(1, 2)->m_nDiagonalKind, 1u);
    EXPECT_EQ(part->GetCell(1, 1)->m_nWidth, 600);
}

// Damaged boxes: a cell count beyond the item's bytes, a caption list cut short, a box of 65,535
// cells with distinct edges at the end of a file cut short, tables nested beyond the lists' depth:
// one message, nothing left.
TEST_F(HwpTable, DamagedBoxesLeaveNothing) {
    Document d;
    d.version = kV;
    std::vector<std::pair<std::string, std::string>> cases;
    Box counted = hwptest::GridTable(1, 2, 100, 100, {"a", "b"});
    counted.cellCountDelta = 40000;
    cases.push_back({"cell count beyond the bytes", d.Bytes({BoxPara(counted)})});
    const std::string whole = d.Bytes({BoxPara(hwptest::GridTable(1, 1, 100, 100, {"a"}))});
    // The last bytes are the empty caption list's end marker and the list's and document's ends.
    cases.push_back({"caption list cut short", whole.substr(0, whole.size() - 2 * 43 - 2 - 20)});
    Box many;
    for (int i = 0; i < 65535; ++i) {
        BoxCell c;
        c.x = i;
        c.y = i;
        c.width = 1;
        c.height = 1;
        many.cells.push_back(c);
    }
    const std::string big = d.Bytes({BoxPara(many)});
    cases.push_back({"65535 cells cut short", big.substr(0, big.size() - 100)});
    // Tables nested 10,000 deep: each one's single cell holds a paragraph with the next.
    std::string prefix;
    hwptest::Put8(prefix, 1);
    hwptest::Put16(prefix, 5);
    hwptest::Put16(prefix, 1);
    prefix.append(38 + 14, '\0');
    Box level = hwptest::GridTable(1, 1, 100, 100);
    const std::string item = level.Item(kV);
    // The item up to its cell's list: head, information, the cell.
    prefix += item.substr(0, 8 + 84 + 27);
    std::string suffix = hwptest::ListEnd(kV) + hwptest::EmptyParagraphList(kV);
    hwptest::Put16(suffix, 13);
    auto nested = [&](int depth) {
        std::string out = d.Front() + d.Tables();
        for (int i = 0; i < depth; ++i) out += prefix;
        out += Para().Text("x").End().Bytes(kV) + hwptest::ListEnd(kV);
        for (int i = 0; i < depth; ++i) out += suffix;
        return out + hwptest::ListEnd(kV);
    };
    cases.push_back({"nested 10000 deep", nested(10000)});
    for (const auto& [name, bytes] : cases) {
        m_boxes.Clear();
        EXPECT_EQ(Open(bytes), nullptr) << name;
        EXPECT_EQ(Texts(), std::vector<std::u16string>{u"문서를 열 수 없습니다."}) << name;
        EXPECT_EQ(HwpBodyText(RunningDocument()), "\n") << name;
        EXPECT_TRUE(HwpTableFrames(RunningDocument()).empty()) << name;
    }
    // Three deep they are tables in tables.
    m_boxes.Clear();
    CTalDoc* three = Open(nested(3));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(HwpTableFrames(three).size(), 3u);
    // Whole, the 65,535 cells make no table (their grid is beyond the engine) and the text goes on.
    m_boxes.Clear();
    CTalDoc* doc = OpenBoxes({BoxPara(many, "x", "y")});
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(HwpTableFrames(doc).empty());
    EXPECT_EQ(HwpBodyText(doc), "xy\n");
}

// A table in the last cell of another: the outer table is laid out when it is done, its row as tall
// as the inner table that grew with its lines.
TEST_F(HwpTable, TableInTheLastCellGrowsItsRow) {
    Box inner = hwptest::GridTable(1, 1, 1500, 300);
    inner.cells[0].text.clear();
    for (int i = 0; i < 8; ++i) inner.cells[0].text.push_back(Para().Text("line " + std::to_string(i)).End());
    Box outer = hwptest::GridTable(1, 2, 2000, 300, {"left"});
    Para holder;
    hwptest::AddBox(holder, inner, kV);
    outer.cells[1].text = {holder.End()};
    CTalDoc* doc = OpenBoxes({BoxPara(outer, "", "after")});
    ASSERT_NE(doc, nullptr);
    const std::vector<TLFrame*> tables = HwpTableFrames(doc);
    ASSERT_EQ(tables.size(), 2u);
    const RECT& innerRect = tables[1]->m_rect;
    const RECT& outerCell = HwpTablePart(tables[0])->GetCell(0, 1)->m_pFrame->m_rect;
    EXPECT_GE(outerCell.bottom - outerCell.top, innerRect.bottom - innerRect.top);
    EXPECT_EQ(HwpBodyText(doc), "\nafter\n");
}
