// The pen in a table inserted at the caret, through pointer messages posted to the view: a drag over
// cells shows an inverted block, Delete empties it and Esc ends it; border drags resize columns and
// rows, and the grid comes back the same after saving and opening; presses beside the table, drags
// past the view's edge, the drag tools and the split parts in a frame selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/settings/view_option.h"
#include "platform/afx/afx_ids.h"
#include "platform/afx/win_app.h"
#include "platform/win/input.h"
#include "platform/win/rect.h"
#include "platform/win/user_defs.h"
#include "platform/win/utf.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/undo_redo_steps.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"
#include "undo/undo_manager.h"

class TablePointerE2E : public WithUndoRedoSteps<TableShellFixture> {
  protected:
    static TLTableOP* InsertTable(int rows, int cols) {
        return InsertTableAtCaret(View(), Op(), Doc(), rows, cols);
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
    // The table frame alone in the frame selection, with its handles.
    static void SelectAsFrame(TLFrame* frame) {
        TLSelectionSet* set = Op()->m_pSelection;
        set->RemoveAll();
        set->Add(frame);
        frame->m_dwFlags |= FF_SELECTED;
        Op()->m_pCaret->m_nState = CARET_FRAMES;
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
        // Ctrl: the columns right of the border share the change in proportion to their widths
        // (the narrowed column 1 takes less); the table keeps its width.
        const std::vector<int> after = Widths();
        EXPECT_NEAR(after[0] - before[0], -300, 15);
        int sum = 0;
        for (int w : before) sum += w;
        EXPECT_EQ(TableWidth(), sum);
        EXPECT_GT(after[1], before[1]);
        EXPECT_GT(after[2], before[2]);
        EXPECT_LT(after[1] - before[1], after[3] - before[3]);
        EXPECT_NEAR(after[2] - before[2], after[3] - before[3], 1);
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

TEST_F(TablePointerE2E, PressesJustLeftOfAndAboveTheTableSelectRowsAndColumns) {
    Then([this] { InsertTable(3, 4); });
    Then([this] {
        // Left of the table no frame is under the pen: the row strip is there all the same.
        const TLCell* c = Cell(1, 0);
        const POINT left = Client(c, c->m_nX - 60, c->m_nY + c->m_nHeight / 2);
        Drag(left, left);
    });
    Then([this] {
        ASSERT_EQ(Tables()->m_bBlock, 1);
        const int* b = Tables()->m_Block;
        EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}), (std::vector<int>{1, 0, 1, 3}));
        EXPECT_TRUE(Dark(ViewPixel(Centre(1, 3).x, Centre(1, 3).y)));
        EXPECT_FALSE(Dark(ViewPixel(Centre(0, 0).x, Centre(0, 0).y)));
        // Above the table, dragged along the column strip from column 1 to column 2.
        const TLCell* from = Cell(0, 1);
        const TLCell* to = Cell(0, 2);
        Drag(Client(from, from->m_nX + from->m_nWidth / 2, from->m_nY - 60),
             Client(to, to->m_nX + to->m_nWidth / 2, to->m_nY - 60));
    });
    Then([this] {
        ASSERT_EQ(Tables()->m_bBlock, 1);
        const int* b = Tables()->m_Block;
        EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}), (std::vector<int>{0, 1, 2, 2}));
        // The row block is gone from the screen, the columns are shown.
        EXPECT_FALSE(Dark(ViewPixel(Centre(1, 3).x, Centre(1, 3).y)));
        EXPECT_FALSE(Dark(ViewPixel(Centre(1, 0).x, Centre(1, 0).y)));
        for (int r = 0; r < 3; ++r) {
            EXPECT_TRUE(Dark(ViewPixel(Centre(r, 1).x, Centre(r, 1).y))) << r;
            EXPECT_TRUE(Dark(ViewPixel(Centre(r, 2).x, Centre(r, 2).y))) << r;
        }
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, BlockDragPastTheViewScrollsAndTheHighlightFollows) {
    RECT client{};
    LONG scrolled = 0;
    Then([&, this] {
        InsertTable(40, 3);
        View()->GetClientRect(&client);
        ASSERT_GT(Client(Cell(39, 0), 0, Cell(39, 0)->m_nY).y, client.bottom);
        scrolled = Op()->m_ptScroll.y;
        const POINT below = {Centre(0, 1).x, client.bottom + 10};
        Drag(Centre(0, 0), below);
    });
    Then([&, this] {
        // One step on the move outside the view and one on the release.
        EXPECT_EQ(Op()->DocToScreenY(Op()->m_ptScroll.y - scrolled), 2 * 48);
        ASSERT_EQ(Tables()->m_bBlock, 1);
        const int* b = Tables()->m_Block;
        EXPECT_EQ(b[0], 0);
        EXPECT_EQ(b[1], 0);
        EXPECT_EQ(b[3], 1);
        // The block reaches the row under the pen in the scrolled view.
        const TLCell* last = Cell(b[2], 1);
        EXPECT_LE(Client(last, 0, last->m_nY).y, client.bottom + 10);
        EXPECT_GT(Client(last, 0, last->m_nY + last->m_nHeight).y, client.bottom + 10);
        // Every block cell in view is inverted once, the scrolled-in ones too; column 2 is not.
        int seen = 0;
        for (int r = 0; r <= b[2]; ++r) {
            const POINT p0 = Centre(r, 0);
            if (p0.y < client.top || p0.y >= client.bottom) continue;
            ++seen;
            EXPECT_TRUE(Dark(ViewPixel(p0.x, p0.y))) << r;
            EXPECT_TRUE(Dark(ViewPixel(Centre(r, 1).x, p0.y))) << r;
            EXPECT_FALSE(Dark(ViewPixel(Centre(r, 2).x, p0.y))) << r;
        }
        EXPECT_GT(seen, 3);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, RowBorderDraggedPastTheViewScrollsAndLandsUnderThePen) {
    RECT client{};
    LONG scrolled = 0;
    POINT drop{};
    Then([&, this] {
        InsertTable(3, 3);
        View()->GetClientRect(&client);
        scrolled = Op()->m_ptScroll.y;
        const TLCell* c = Cell(2, 1);
        const int x = c->m_nX + c->m_nWidth / 2;
        drop = {Client(c, x, 0).x, client.bottom + 5};
        Drag(Client(c, x, c->m_nY + c->m_nHeight), drop);
    });
    Then([&, this] {
        EXPECT_EQ(Op()->DocToScreenY(Op()->m_ptScroll.y - scrolled), 48);
        const TLCell* c = Cell(2, 1);
        EXPECT_NEAR(Client(c, 0, c->m_nY + c->m_nHeight).y, drop.y, 1);
        EXPECT_EQ(c->m_nMinHeight, c->m_nHeight);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, WithTheRulersShownTheFeedbackLineReachesTheClientEdge) {
    BOOL rulers = FALSE;
    POINT at{};
    COLORREF edge = 0;
    Then([&, this] {
        rulers = Op()->m_ViewOption.Get(VO_RULERS);
        InsertTable(2, 2);
    });
    for (const BOOL shown : {FALSE, TRUE}) {
        Then([&, shown] {
            Op()->m_ViewOption.Set(VO_RULERS, shown);
            Frame()->RecalcLayout();
        });
        Then([&, this] {
            // A press on row 0's bottom border and a move down: the feedback line is on screen.
            const TLCell* c = Cell(0, 1);
            const int x = c->m_nX + c->m_nWidth / 2;
            const POINT from = Client(c, x, c->m_nY + c->m_nHeight);
            at = {from.x, from.y + 20};
            edge = ViewPixel(1, at.y);
            View()->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
            View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y + 10));
            View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        });
        Then([&, shown, this] {
            EXPECT_EQ(ViewPixel(1, at.y) != edge, bool(shown)) << shown;
            View()->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        });
        Then([&, this] { EXPECT_EQ(ViewPixel(1, at.y), edge); });
    }
    Then([&] {
        Op()->m_ViewOption.Set(VO_RULERS, rulers);
        Frame()->RecalcLayout();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, TheUnmergeToolTakesApartTheAreasOfTheDraggedBlock) {
    const auto borderShown = [this](int row, int col) {
        // The right border of the cell, a pixel either side of where it maps.
        const TLCell* c = Cell(row, col);
        const POINT p = Client(c, c->m_nX + c->m_nWidth, c->m_nY + c->m_nHeight / 2);
        for (int dx = -1; dx <= 1; ++dx)
            if (Dark(ViewPixel(p.x + dx, p.y))) return true;
        return false;
    };
    Then([&, this] {
        InsertTable(3, 3);
        Tables()->m_bMergeTool = 1;
        Drag(Centre(0, 0), Centre(1, 1));
    });
    Then([&, this] {
        ASSERT_EQ(Cell(0, 0)->m_nMergeState, MERGE_OWNER);
        EXPECT_FALSE(borderShown(0, 0));
        Tables()->m_bMergeTool = 0;
        Tables()->m_bUnmergeTool = 1;
        Drag(Centre(0, 0), Centre(2, 2));
    });
    Then([&] {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(r, c)->m_nMergeState, MERGE_NONE) << r << c;
        EXPECT_TRUE(Doc()->IsModified());
        // The inner borders are drawn again and no highlight is left.
        EXPECT_TRUE(borderShown(0, 0));
        EXPECT_EQ(Tables()->m_bBlock, 0);
        EXPECT_FALSE(Dark(ViewPixel(Centre(2, 2).x, Centre(2, 2).y)));
        EXPECT_FALSE(Dark(ViewPixel(Centre(0, 0).x, Centre(0, 0).y)));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, PartsOfATableSplitOverPagesLeaveAFrameSelection) {
    Then([this] {
        InsertTable(60, 2);
        TLFrame* first = Tables()->GetRow(0)->m_pTable->m_pFrame;
        TLFrame* second = Tables()->GetRow(59)->m_pTable->m_pFrame;
        ASSERT_NE(first, second);
        TLSelectionSet* set = Op()->m_pSelection;
        // A cell's frame is no table part: it stays, and alone nothing is removed.
        set->RemoveAll();
        set->Add(Cell(0, 0)->m_pFrame);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        EXPECT_EQ(TLTalOp::UnselectLinkedTableFrames(Op()), 0);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_FRAMES);
        set->Add(first);
        set->Add(second);
        EXPECT_EQ(TLTalOp::UnselectLinkedTableFrames(Op()), 1);
        ASSERT_EQ(set->GetCount(), 1);
        EXPECT_EQ(set->GetFirstFrame(), Cell(0, 0)->m_pFrame);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_OFF);
        set->RemoveAll();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TablePointerE2E, ADragThatLeavesItsCellBeforeAnyTextIsSelectedSelectsNoText) {
    Then([this] {
        InsertTable(2, 2);
        Op()->m_pCaret->SetImeMode(FALSE);
        for (char ch : std::string("abcdef")) PostChar(WCHAR(ch));
    });
    Then([] {
        // Straight into the next cell and back into the start cell.
        const TLCell* c = Cell(0, 0);
        const POINT a = Client(c, c->m_nX + 200, c->m_nY + c->m_nHeight / 2);
        const POINT b = Centre(0, 1);
        View()->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
        View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x + 20, a.y));
        View()->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(a.x + 20, a.y));
    });
    Then([] {
        EXPECT_NE(Op()->m_pCaret->m_nState, CARET_SELECTION);
        EXPECT_EQ(Tables()->m_bBlock, 0);
    });
    EXPECT_EQ(Run(), 0);
}

// A part of a table split over pages, in a frame selection: dragging its top-right handle leaves
// every part's columns as they were, both parts alike, with nothing to undo and nothing changed.
TEST_F(TablePointerE2E, TheHandlesOfOnePartOfASplitTableResizeNothing) {
    struct Kept {
        int id = 0;
        TLFrame* first = nullptr;
        RECT rect = {};
        std::vector<std::vector<int>> widths;  // per part, the first row's
        int undo = 0;
    };
    auto partWidths = [] {
        std::vector<std::vector<int>> out;
        for (TLFrame* f :
             {Tables()->GetRow(0)->m_pTable->m_pFrame, Tables()->GetRow(59)->m_pTable->m_pFrame}) {
            std::vector<int> w;
            auto* part = static_cast<TLTable*>(f->m_pContent);
            for (int c = 0; c < part->m_nCols; ++c) w.push_back(part->GetCell(0, c)->m_nWidth);
            out.push_back(w);
        }
        return out;
    };
    auto kept = std::make_shared<Kept>();
    Then([this, kept] {
        kept->id = InsertTable(60, 3)->m_nTableId;
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([this, kept, partWidths] {
        ASSERT_TRUE(Tables()->ActivateTable(kept->id));
        kept->first = Tables()->GetRow(0)->m_pTable->m_pFrame;
        ASSERT_NE(kept->first, Tables()->GetRow(59)->m_pTable->m_pFrame);
        kept->rect = kept->first->m_rect;
        kept->widths = partWidths();
        ASSERT_EQ(kept->widths[0], kept->widths[1]);
        kept->undo = Doc()->m_pUndoManager->GetUndoCount();
        Doc()->SetModifiedFlag(FALSE);
        // The part in the frame selection (a press on it selects nothing; the selection stands as
        // a part that split while it was selected leaves it).
        SelectAsFrame(kept->first);
        int x = kept->rect.right, y = kept->rect.top;
        Op()->DocToScreen(kept->first->m_pPage, &x, &y);
        Drag({x, y}, {x + 40, y});
    });
    Then([kept, partWidths] {
        ASSERT_TRUE(Tables()->ActivateTable(kept->id));
        EXPECT_EQ(partWidths(), kept->widths);
        EXPECT_TRUE(EqualRect(&kept->first->m_rect, &kept->rect));
        EXPECT_EQ(Doc()->m_pUndoManager->GetUndoCount(), kept->undo);
        EXPECT_FALSE(Doc()->IsModified());
    });
    EXPECT_EQ(Run(), 0);
}

// A table in the text resized by its bottom-right handle in a frame selection; Ctrl+Z gives back
// the stored document byte for byte (the table's painted extent and the frame's flags included), and
// Redo the resized one.
TEST_F(TablePointerE2E, UndoOfAHandleResizeGivesBackTheTableByteForByte) {
    auto before = std::make_shared<undoprop::Snapshot>();
    auto table = std::make_shared<TLFrame*>(nullptr);
    auto rect = std::make_shared<RECT>();
    Then([this, table] {
        *table = InsertTable(3, 3)->GetRow(0)->m_pTable->m_pFrame;
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([this, table, before, rect] {
        SelectAsFrame(*table);
        Doc()->m_pUndoManager->Reset();
        *before = undoprop::Take(Doc());
        *rect = (*table)->m_rect;
        int x = rect->right, y = rect->bottom;
        Op()->DocToScreen((*table)->m_pPage, &x, &y);
        Drag({x, y}, {x - 37, y + 23});
    });
    Then([table, rect] {
        EXPECT_NE((*table)->m_rect.right, rect->right);
        ASSERT_EQ(Doc()->m_pUndoManager->GetUndoCount(), 1);
    });
    ThenUndoAndRedo(before.get());
    EXPECT_EQ(Run(), 0);
}

// Ctrl shares a drag past the table's right edge among the columns right of the border: the table
// keeps its width whatever rows the text in a narrowed column makes, and undo and redo give back
// each state byte for byte.
TEST_F(TablePointerE2E, ACtrlDragPastTheRightEdgeKeepsTheWidthAndUndoesExactly) {
    auto before = std::make_shared<undoprop::Snapshot>();
    auto width = std::make_shared<int>();
    Then([] {
        InsertTable(4, 5);
        for (int i = 0; i < 9; ++i) PressKey(VK_TAB);
    });
    Then([this] {
        for (char ch : std::string("ccvmaf.swei6zkl wraps in its cell")) PostChar(WCHAR(ch));
    });
    Then([this, before, width] {
        ASSERT_EQ(Op()->m_pCaret->m_pLine->GetFrame(), Cell(1, 4)->m_pFrame);
        *width = TableWidth();
        // From the right border of the middle column to 400 twips past the table's right edge.
        const TLCell* c = Cell(1, 2);
        const TLCell* last = Cell(1, 4);
        const int mid = c->m_nY + c->m_nHeight / 2;
        const POINT from = Client(c, c->m_nX + c->m_nWidth, mid);
        const POINT to = Client(c, last->m_nX + last->m_nWidth + 400, mid);
        Doc()->m_pUndoManager->Reset();
        *before = undoprop::Take(Doc());
        Drag(from, to, MK_CONTROL);
    });
    Then([width] {
        EXPECT_EQ(TableWidth(), *width);
        for (int w : Widths()) EXPECT_GE(w, 120);  // the least width a drag leaves a cell
        ASSERT_EQ(Doc()->m_pUndoManager->GetUndoCount(), 1);
    });
    ThenUndoAndRedo(before.get());
    EXPECT_EQ(Run(), 0);
}

// A table of 60 rows split over two pages: a drag from the next-to-last row of the
// first page to the first row of the second selects those three rows, in both parts, whichever way
// the pen crosses the page edge: through the gap between the pages, or through the text below the
// first part. The block is inverted on both pages, and Delete empties only its cells.
TEST_F(TablePointerE2E, ADragOverThePageEdgeSelectsTheRowsItCrosses) {
    m_cyScreen = 2600;  // both pages in the view
    struct Case {
        const char* what;
        bool throughText;  // the pen passes the body text under the first part
    };
    const Case cases[] = {{"through the gap", false}, {"through the text under the part", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = std::make_shared<int>(0);  // the rows of the first part
        Then([this] {
            Op()->m_pCaret->SetImeMode(FALSE);
            InsertTable(60, 3);
        });
        Then([this, first] {
            *first = Tables()->GetRow(0)->m_pTable->m_nRows;
            ASSERT_GT(*first, 2);
            ASSERT_LT(*first, 60);
            // A mark in the cells beside the block and in one of it.
            for (int row : {*first - 3, *first - 2, *first + 1}) {
                Op()->m_pCaret->SetFrame(Cell(row, 1)->m_pFrame);
                Op()->m_pCaret->SetPosition(Cell(row, 1)->m_pFrame->GetFirstLine(), 0, CARET_SHOWN, FALSE,
                                            FALSE);
                Op()->DoInsertString("x", 1, TRUE);
            }
        });
        Then([this, first, c] {
            const POINT from = Centre(*first - 2, 1);
            const POINT to = Centre(*first, 1);
            const TLFrame* part = Tables()->GetRow(0)->m_pTable->m_pFrame;
            int x = (part->m_rect.left + part->m_rect.right) / 2, y = part->m_rect.bottom + 60;
            Op()->DocToScreen(part->m_pPage, &x, &y);
            const POINT via = c.throughText ? POINT{x, y} : POINT{(from.x + to.x) / 2, (from.y + to.y) / 2};
            POINT at = from;
            View()->ClientToScreen(&at);
            InputMouseMove(at.x, at.y);
            View()->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
            View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 5, from.y + 3));
            View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(via.x, via.y));
            View()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
            View()->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        });
        Then([this, first] {
            TLTableOP* tables = Tables();
            ASSERT_EQ(tables->m_bBlock, 1);
            const int* b = tables->m_Block;
            EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}),
                      (std::vector<int>{*first - 2, 1, *first, 1}));
            EXPECT_NE(Op()->m_pCaret->m_nState, CARET_SELECTION);
            for (int row = *first - 3; row <= *first + 1; ++row) {
                const POINT p = Centre(row, 1);
                EXPECT_EQ(Dark(ViewPixel(p.x, p.y)), row >= *first - 2 && row <= *first) << row;
            }
            PostKey(VK_DELETE);
        });
        Then([this, first] {
            EXPECT_EQ(Tables()->m_nTotalRows, 60);
            EXPECT_EQ(LineText(Cell(*first - 3, 1)->m_pFrame->GetFirstLine()), "x\n");
            EXPECT_EQ(LineText(Cell(*first - 2, 1)->m_pFrame->GetFirstLine()), "\n");
            EXPECT_EQ(LineText(Cell(*first + 1, 1)->m_pFrame->GetFirstLine()), "x\n");
            PostKey(VK_ESCAPE);
        });
        EXPECT_EQ(Run(), 0);
    }
}
