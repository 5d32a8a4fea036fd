// The pen in a table inserted at the caret, through pointer messages posted to the view: a drag over
// cells shows an inverted block, Delete empties it and Esc ends it; border drags resize columns and
// rows, and the grid comes back the same after saving and opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/afx/win_app.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"
#include "platform/win/utf.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

class TablePointerE2E : public ShellFixture {
  protected:
    static TLTableOP* InsertTable(int rows, int cols) {
        return InsertTableAtCaret(View(), Op(), Doc(), rows, cols);
    }
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }
    static TLCell* Cell(int row, int col) { return Tables()->GetCell(row, col); }
    // A page point (twips) of the cell's page in the view's client pixels.
    static POINT Client(const TLCell* cell, int x, int y) {
        Op()->DocToScreen(cell->m_pFrame->m_pPage, &x, &y);
        return POINT{x, y};
    }
    static POINT Centre(int row, int col) {
        const TLCell* c = Cell(row, col);
        return Client(c, c->m_nX + c->m_nWidth / 2, c->m_nY + c->m_nHeight / 2);
    }
    // keys: the pointer message's key bits beside the button (MK_SHIFT, MK_CONTROL).
    void Drag(POINT from, POINT to, WPARAM keys = 0) {
        CTalView* view = View();
        // The host's pointer stands where the press is, wherever an earlier test left it.
        POINT at = from;
        view->ClientToScreen(&at);
        InputMouseMove(at.x, at.y);
        view->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(from.x, from.y));
        view->PostMessage(WM_MOUSEMOVE, MK_LBUTTON | keys,
                          MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
        view->PostMessage(WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(to.x, to.y));
        view->PostMessage(WM_LBUTTONUP, keys, MAKELPARAM(to.x, to.y));
    }
    // Drags the right border of column col in row 1 by dx twips.
    void DragColumnBorder(int col, int dx, WPARAM keys = 0) {
        const TLCell* c = Cell(1, col);
        const int right = c->m_nX + c->m_nWidth;
        const int mid = c->m_nY + c->m_nHeight / 2;
        Drag(Client(c, right, mid), Client(c, right + dx, mid), keys);
    }
    static std::vector<int> Widths() {
        std::vector<int> out;
        for (int c = 0; c < Tables()->m_nCols; ++c) out.push_back(Cell(0, c)->m_nWidth);
        return out;
    }
    static int TableWidth() {
        int sum = 0;
        for (int w : Widths()) sum += w;
        return sum;
    }
    static std::vector<int> Grid() {
        std::vector<int> out;
        for (int r = 0; r < Tables()->m_nTotalRows; ++r)
            for (int c = 0; c < Tables()->m_nCols; ++c)
                for (int v :
                     {Cell(r, c)->m_nX, Cell(r, c)->m_nY, Cell(r, c)->m_nWidth, Cell(r, c)->m_nHeight})
                    out.push_back(v);
        return out;
    }
    static bool Dark(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }
};

TEST_F(TablePointerE2E, ADragOverCellsInvertsABlockThatDeleteEmptiesAndEscEnds) {
    Then([this] {
        InsertTable(3, 4);
        Op()->m_pCaret->SetImeMode(FALSE);
        PostChar('x');
    });
    Then([this] {
        ASSERT_EQ(LineText(Cell(0, 0)->m_pFrame->GetFirstLine()), "x\n");
        EXPECT_FALSE(Dark(ViewPixel(Centre(1, 1).x, Centre(1, 1).y)));
        Drag(Centre(0, 0), Centre(1, 1));
    });
    Then([this] {
        TLTableOP* tables = Tables();
        ASSERT_EQ(tables->m_bBlock, 1);
        const int* b = tables->m_Block;
        EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}), (std::vector<int>{0, 0, 1, 1}));
        int frames = 0;
        for (TLSelectionNode* n = Op()->m_pSelection->GetFirst(); n; n = Op()->m_pSelection->GetNext(n))
            ++frames;
        EXPECT_EQ(frames, 4);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_OFF);
        // The block's cells are inverted on screen, the others not.
        EXPECT_TRUE(Dark(ViewPixel(Centre(1, 1).x, Centre(1, 1).y)));
        EXPECT_TRUE(Dark(ViewPixel(Centre(0, 1).x, Centre(0, 1).y)));
        EXPECT_FALSE(Dark(ViewPixel(Centre(2, 2).x, Centre(2, 2).y)));
        PostKey(VK_DELETE);
    });
    Then([this] {
        EXPECT_EQ(LineText(Cell(0, 0)->m_pFrame->GetFirstLine()), "\n");
        PostKey(VK_ESCAPE);
    });
    Then([] {
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        EXPECT_EQ(Op()->m_pCaret->m_pLine->GetFrame(), Cell(1, 1)->m_pFrame);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, BorderDragsResizeColumnsAndRowsAndTheGridReopens) {
    const std::u16string path = Utf8ToUtf16(m_scratch.Path("dragged.zod"));
    std::vector<int> before;
    std::vector<int> grid;
    Then([&, this] {
        InsertTable(3, 4);
        before = Grid();
        const TLCell* c = Cell(1, 0);
        const int right = c->m_nX + c->m_nWidth;
        const int mid = c->m_nY + c->m_nHeight / 2;
        Drag(Client(c, right, mid), Client(c, right + 300, mid));
    });
    Then([&, this] {
        // The border moved about 300 twips (a pixel is 15); the table kept its width.
        const int moved = Cell(0, 0)->m_nWidth - before[2];
        EXPECT_NEAR(moved, 300, 15);
        EXPECT_EQ(Cell(2, 1)->m_nWidth, before[4 + 2] - moved);
        EXPECT_EQ(Cell(2, 3)->m_nX + Cell(2, 3)->m_nWidth, before[44] + before[46]);
        // The row border of row 0 dragged 300 twips down: the new height is its minimum.
        const TLCell* c = Cell(0, 2);
        const int bottom = c->m_nY + c->m_nHeight;
        const int x = c->m_nX + c->m_nWidth / 2;
        Drag(Client(c, x, bottom), Client(c, x, bottom + 300));
    });
    Then([&, this] {
        const TLCell* c = Cell(0, 0);
        EXPECT_NEAR(c->m_nHeight - before[3], 300, 15);
        EXPECT_EQ(c->m_nMinHeight, c->m_nHeight);
        EXPECT_EQ(Cell(1, 0)->m_nY, c->m_nY + c->m_nHeight);
        // Dragged far up, the border stops at the text of the row.
        const int bottom = c->m_nY + c->m_nHeight;
        const int x = c->m_nX + c->m_nWidth / 2;
        Drag(Client(c, x, bottom), Client(c, x, c->m_nY - 600));
    });
    Then([&] {
        const TLCell* c = Cell(0, 0);
        EXPECT_EQ(c->m_nHeight, before[3]);
        grid = Grid();
        EXPECT_TRUE(Doc()->DoSave(path.c_str()));
    });
    Then([&] {
        ASSERT_TRUE(AfxGetApp()->OpenDocumentFile(path.c_str()));
        TLLine* line = Doc()->GetFirstTextLine();
        TLFrame* table = nullptr;
        for (int i = 0; line && i < line->GetCharCount() && !table; ++i)
            if (line->GetNodeAt(i)->kind == NODE_ANCHOR)
                table = Doc()->FindAnchoredFrame(line->GetNodeAt(i)->value);
        ASSERT_NE(table, nullptr);
        TLTable* part = static_cast<TLTable*>(table->m_pContent);
        std::vector<int> reopened;
        for (TLCell* c = part->GetCell(0, 0); c; c = TLCell::GetNextCell(c))
            for (int v : {c->m_nX, c->m_nY, c->m_nWidth, c->m_nHeight}) reopened.push_back(v);
        EXPECT_EQ(reopened, grid);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, ShiftResizesOneColumnCtrlSharesAndALockedTableKeepsItsSizes) {
    std::vector<int> before;
    Then([&, this] {
        InsertTable(2, 4);
        before = Widths();
        DragColumnBorder(1, -300, MK_SHIFT);
    });
    Then([&, this] {
        // Shift: only column 1 changes, the table shrinks with it.
        const std::vector<int> after = Widths();
        EXPECT_NEAR(after[1] - before[1], -300, 15);
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after[2], before[2]);
        EXPECT_EQ(TableWidth(), [&] {
            int sum = 0;
            for (int w : before) sum += w;
            return sum + after[1] - before[1];
        }());
        before = after;
        DragColumnBorder(0, -300, MK_CONTROL);
    });
    Then([&, this] {
        // Ctrl: the columns right of the border share the change by their distance to the table's
        // right edge; the table keeps its width.
        const std::vector<int> after = Widths();
        EXPECT_NEAR(after[0] - before[0], -300, 15);
        int sum = 0;
        for (int w : before) sum += w;
        EXPECT_EQ(TableWidth(), sum);
        EXPECT_GT(after[1], before[1]);
        EXPECT_GT(after[2], before[2]);
        EXPECT_GT(after[1] - before[1], after[3] - before[3]);
        before = after;
        Tables()->m_pPart->m_bLocked = 1;
        DragColumnBorder(0, 300);
    });
    Then([&] { EXPECT_EQ(Widths(), before); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, ATextDragTurnsIntoABlockAcrossCellsAndBackIntoTextInItsCell) {
    POINT a, b;
    Then([&, this] {
        InsertTable(2, 3);
        Op()->m_pCaret->SetImeMode(FALSE);
        for (char ch : std::string("abcdef")) PostChar(WCHAR(ch));
    });
    Then([&, this] {
        const TLCell* c = Cell(0, 0);
        a = Client(c, c->m_nX + 200, c->m_nY + c->m_nHeight / 2);
        b = Centre(0, 1);
        View()->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x + 10, a.y));
        View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
    });
    Then([&] {
        EXPECT_EQ(Tables()->m_bBlock, 1);
        const int* r = Tables()->m_Block;
        EXPECT_EQ((std::vector<int>{r[0], r[1], r[2], r[3]}), (std::vector<int>{0, 0, 0, 1}));
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_OFF);
        View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x + 20, a.y));
    });
    Then([&] {
        // Back in the start cell: the text selection again.
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SELECTION);
        View()->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(a.x + 20, a.y));
    });
    Then([] {
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SELECTION);
    });
    EXPECT_EQ(Run(), 0);
}
