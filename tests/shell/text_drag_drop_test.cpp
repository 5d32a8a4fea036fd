// Dragging selected text with the pen in the running program: Korean text typed through the input
// method is selected by a drag, dragged to the end of the line and back by one undo, and copied with
// Ctrl; the highlight follows the text on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/settings/view_option.h"
#include "objedit/text_pointer.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"
#include "undo/undo_manager.h"

namespace {

const WORD kDropGa = 0xB0A1;  // 가
const WORD kDropNa = 0xB3AA;  // 나
const WORD kDropDa = 0xB4D9;  // 다
const WORD kDropRa = 0xB6F3;  // 라
const WORD kDropMa = 0xB8B6;  // 마
const WORD kDropBa = 0xB9D9;  // 바
const WORD kDropSp = 0x20;

class TextDragDrop : public ShellFixture {
  protected:
    static TLCaret* Caret() { return Op()->m_pCaret; }
    static TLLine* FirstLine() { return Doc()->GetFirstTextLine(); }
    static void Press(UINT vk, bool ctrl = false) {
        if (ctrl) InputKey(VK_CONTROL, TRUE);
        InputKey(vk, TRUE);
        InputKey(vk, FALSE);
        if (ctrl) InputKey(VK_CONTROL, FALSE);
    }
    // "가나다 라마바" typed at the keyboard in Hangul mode; a tap at its end completes the last
    // syllable.
    void TypeText() {
        Then([] {
            View()->SetTextEditMode(TRUE);
            Caret()->SetImeMode(TRUE);
            for (const char* k = "RKSKEK FKAKQK"; *k; ++k) Press(UINT(*k));
        });
        Then([] {
            const POINT end = ClientAt(7);
            Drag(end, {});
        });
        Then([] {
            ASSERT_EQ(Codes(),
                      (std::vector<WORD>{kDropGa, kDropNa, kDropDa, kDropSp, kDropRa, kDropMa, kDropBa}));
        });
    }
    // The codes of the first line without its paragraph mark.
    static std::vector<WORD> Codes() {
        std::vector<WORD> codes;
        const TLLine* line = FirstLine();
        for (int i = 0; line && i < line->GetCharCount(); ++i) codes.push_back(line->GetNodeAt(i)->GetCode());
        if (!codes.empty() && codes.back() == 10) codes.pop_back();
        return codes;
    }
    static TLLine* Line(int n) {
        TLLine* line = FirstLine();
        while (line && n-- > 0) line = line->NextInFlow();
        return line;
    }
    // The client point in the middle of the caret's height at index of a line (the first one
    // unless given).
    static POINT ClientAt(WORD index, int line = 0) {
        TLCaret* caret = Caret();
        TLLine* keptLine = caret->m_pLine;
        const WORD keptIndex = caret->m_nIndex;
        caret->SetPosition(Line(line), index, 255, FALSE, FALSE);
        caret->ComputeRect();
        const POINT pt = {caret->m_nCaretX + 1, caret->m_nCaretY + caret->m_nCaretHeight / 2};
        caret->SetPosition(keptLine, keptIndex, 255, FALSE, FALSE);
        caret->ComputeRect();
        return pt;
    }
    static POINT Screen(POINT pt) {
        View()->ClientToScreen(&pt);
        return pt;
    }
    // A press at from, moves through the points, a release at the last one (client points).
    static void Drag(POINT from, std::initializer_list<POINT> through) {
        const POINT a = Screen(from);
        InputMouseMove(a.x, a.y);
        InputMouseButton(VK_LBUTTON, TRUE, a.x, a.y);
        POINT last = a;
        for (POINT p : through) {
            last = Screen(p);
            InputMouseMove(last.x, last.y);
        }
        InputMouseButton(VK_LBUTTON, FALSE, last.x, last.y);
    }
    static void Drag(WORD from, std::initializer_list<WORD> through) {
        std::vector<POINT> pts;
        for (WORD i : through) pts.push_back(ClientAt(i));
        const POINT a = Screen(ClientAt(from));
        InputMouseMove(a.x, a.y);
        InputMouseButton(VK_LBUTTON, TRUE, a.x, a.y);
        POINT last = a;
        for (POINT p : pts) {
            last = Screen(p);
            InputMouseMove(last.x, last.y);
        }
        InputMouseButton(VK_LBUTTON, FALSE, last.x, last.y);
    }
    static void ExpectSelection(WORD anchor, WORD index, const char* what) {
        EXPECT_EQ(Caret()->m_nState, CARET_SELECTION) << what;
        EXPECT_EQ(Caret()->m_pAnchorLine, FirstLine()) << what;
        EXPECT_EQ(Caret()->m_nAnchorIndex, anchor) << what;
        EXPECT_EQ(Caret()->m_pLine, FirstLine()) << what;
        EXPECT_EQ(Caret()->m_nIndex, index) << what;
    }
    // The share of the pixels between the characters from and to of the first line that are not
    // paper white, in the band at the top of the line that glyphs hardly reach: the highlight
    // inverts the paper there.
    double InkShare(WORD from, WORD to) const {
        const POINT a = ClientAt(from);
        const POINT b = ClientAt(to);
        const int top = Caret()->m_nCaretY + 1;
        const int bottom = top + Caret()->m_nCaretHeight / 6;
        int ink = 0, all = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = a.x + 1; x < b.x - 1; ++x, ++all)
                if (ViewPixel(x, y) != RGB(255, 255, 255)) ++ink;
        }
        return all ? double(ink) / all : 0.0;
    }
};

}  // namespace

TEST_F(TextDragDrop, ASelectionDraggedToTheEndMovesAndOneUndoBringsItBackCtrlCopies) {
    TypeText();
    // Press before 나, drag past 다, release: 나다 is selected and highlighted.
    Then([] { Drag(1, {2, 3}); });
    Then([this] {
        ExpectSelection(1, 3, "drag selection");
        EXPECT_GT(InkShare(1, 3), 0.5);
        EXPECT_LT(InkShare(4, 7), 0.5);
        Drag(2, {5, 7});
    });
    Then([this] {
        EXPECT_EQ(Codes(),
                  (std::vector<WORD>{kDropGa, kDropSp, kDropRa, kDropMa, kDropBa, kDropNa, kDropDa}));
        ExpectSelection(5, 7, "dropped");
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoTop()->code, UNDO_MOVE_TEXT);
        // The highlight went with the text.
        EXPECT_GT(InkShare(5, 7), 0.5);
        EXPECT_LT(InkShare(1, 4), 0.5);
        Press('Z', true);
    });
    Then([] {
        EXPECT_EQ(Codes(),
                  (std::vector<WORD>{kDropGa, kDropNa, kDropDa, kDropSp, kDropRa, kDropMa, kDropBa}));
        ExpectSelection(1, 3, "undone");
        // Ctrl held at the release copies.
        InputKey(VK_CONTROL, TRUE);
        Drag(1, {5, 7});  // not where the last drag started: that would be a double tap
        InputKey(VK_CONTROL, FALSE);
    });
    Then([this] {
        EXPECT_EQ(Codes(), (std::vector<WORD>{kDropGa, kDropNa, kDropDa, kDropSp, kDropRa, kDropMa, kDropBa,
                                              kDropNa, kDropDa}));
        ExpectSelection(7, 9, "copied");
        EXPECT_EQ(Op()->GetUndoManager()->GetUndoTop()->code, UNDO_INSERT_BLOCK);
        EXPECT_GT(InkShare(7, 9), 0.5);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TextDragDrop, APressOnTheSelectionReleasedWhereItWasLeavesACaretAndOutsideTheViewDropsNothing) {
    TypeText();
    Then([] { Drag(1, {3}); });
    Then([] {
        ExpectSelection(1, 3, "selected");
        Drag(2, {});
    });
    Then([this] {
        EXPECT_EQ(Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(Caret()->m_nIndex, 2);
        EXPECT_LT(InkShare(1, 3), 0.5);  // the highlight is gone
        Drag(4, {6});
    });
    Then([] {
        ExpectSelection(4, 6, "selected again");
        // The drop target is the program's view under the point, none over the main window's bars.
        EXPECT_EQ(Op()->GetDropTargetView(View(), ClientAt(3)), View());
        EXPECT_EQ(Op()->GetDropTargetView(View(), POINT{ClientAt(3).x, -20}), nullptr);
        // Let go above the view, over the main window's bars.
        Drag(ClientAt(5), {ClientAt(3), POINT{ClientAt(3).x, -20}});
    });
    Then([] {
        EXPECT_EQ(Codes(),
                  (std::vector<WORD>{kDropGa, kDropNa, kDropDa, kDropSp, kDropRa, kDropMa, kDropBa}));
        ExpectSelection(4, 6, "kept");
    });
    EXPECT_EQ(Run(), 0);
}

// A column block goes line by line into the lines from the drop on, copied without Ctrl, one undo
// step per line.
TEST_F(TextDragDrop, AColumnBlockIsAlwaysCopiedOneUndoStepPerLine) {
    static auto Lines = [] {
        std::vector<std::string> texts;
        for (TLLine* l = FirstLine(); l; l = l->NextInFlow()) {
            std::string t;
            for (int i = 0; i < l->GetCharCount(); ++i) t += char(l->GetNodeAt(i)->GetCode());
            texts.push_back(t);
        }
        return texts;
    };
    static int before = 0;
    Then([] {
        View()->SetTextEditMode(TRUE);
        Caret()->SetImeMode(FALSE);
        for (const char* k = "ABCD\rEFGH\rIJKL"; *k; ++k) Press(*k == '\r' ? UINT(VK_RETURN) : UINT(*k));
    });
    Then([] {
        ASSERT_EQ(Lines(), (std::vector<std::string>{"abcd\n", "efgh\n", "ijkl\n"}));
        InputKey(VK_MENU, TRUE);
        Drag(ClientAt(1, 0), {ClientAt(2, 1), ClientAt(3, 1)});
        InputKey(VK_MENU, FALSE);
    });
    Then([] {
        ASSERT_TRUE(Caret()->m_bColumnSel);
        before = Op()->GetUndoManager()->GetUndoCount();
        Drag(ClientAt(2, 1), {ClientAt(1, 2), ClientAt(1, 2)});
    });
    Then([] {
        const std::vector<std::string> lines = Lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "abcd\n");
        EXPECT_EQ(lines[1], "efgh\n");
        EXPECT_EQ(lines[2].substr(0, 6), "ibcjkl");
        const TLUndoManager* undo = Op()->GetUndoManager();
        EXPECT_EQ(undo->GetUndoCount(), before + 2);
        EXPECT_EQ(undo->GetUndoTop()->code, UNDO_INSERT_BLOCK);
        EXPECT_EQ(Caret()->m_nState, CARET_SHOWN);
        EXPECT_FALSE(Caret()->m_bColumnSel);
    });
    EXPECT_EQ(Run(), 0);
}

// While the selection is dragged the cursor says move or copy. Within an eighth of an inch of the
// border the view scrolls an eighth of an inch a move, and goes on while the pointer stays there,
// until it can go no further; across only when the view is not fitted to its width.
TEST_F(TextDragDrop, TheDragShowsMoveOrCopyAndScrollsAtTheBorder) {
    static RECT client;
    static POINT scroll;
    TypeText();
    Then([] { Drag(1, {3}); });
    Then([this] {
        ExpectSelection(1, 3, "selected");
        const POINT a = Screen(ClientAt(2));
        InputMouseMove(a.x, a.y);
        InputMouseButton(VK_LBUTTON, TRUE, a.x, a.y);
        const POINT b = Screen(ClientAt(5));
        InputMouseMove(b.x, b.y);
    });
    Then([this] {
        EXPECT_EQ(g_TextPointer.mode, TEXT_POINTER_DRAGGING);
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_DRAG_MOVE));
        InputKey(VK_CONTROL, TRUE);
        const POINT b = Screen(ClientAt(6));
        InputMouseMove(b.x, b.y);
    });
    Then([this] {
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_DRAG_COPY));
        InputKey(VK_CONTROL, FALSE);
    });
    Then([this] {
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_DRAG_MOVE));
        View()->GetClientRect(&client);
        scroll = Op()->m_ptScroll;
        const POINT p = Screen(POINT{client.right / 2, client.bottom - 5});
        InputMouseMove(p.x, p.y);
    });
    Then([] {
        EXPECT_EQ(Op()->m_ptScroll.x, scroll.x);
        EXPECT_GT(Op()->m_ptScroll.y, scroll.y);
        // In steps of an eighth of an inch: the last one may stop short at the end.
        const int step = Op()->ScreenToDocY(12);
        EXPECT_GE(Op()->m_ptScroll.y - scroll.y, 2 * step);
        // Near the right border a view fitted to its width does not scroll.
        Op()->m_ViewOption.Set(VO_FIT_MODE, 1);
        scroll = Op()->m_ptScroll;
        const POINT p = Screen(POINT{client.right - 5, client.bottom / 2});
        InputMouseMove(p.x, p.y);
    });
    Then([] {
        EXPECT_EQ(Op()->m_ptScroll.x, scroll.x);
        EXPECT_EQ(Op()->m_ptScroll.y, scroll.y);
        Op()->m_ViewOption.Set(VO_FIT_MODE, 0);
        const POINT p = Screen(POINT{client.right - 5, client.bottom / 2});
        InputMouseMove(p.x, p.y + 1);
    });
    Then([] {
        EXPECT_GT(Op()->m_ptScroll.x, scroll.x);
        EXPECT_EQ(Op()->m_ptScroll.y, scroll.y);
        // Let go over the desk beside the page: nothing is dropped there.
        const POINT p = Screen(POINT{client.right - 5, client.bottom / 2});
        InputMouseButton(VK_LBUTTON, FALSE, p.x, p.y + 1);
    });
    Then([] {
        EXPECT_EQ(Codes(),
                  (std::vector<WORD>{kDropGa, kDropNa, kDropDa, kDropSp, kDropRa, kDropMa, kDropBa}));
    });
    EXPECT_EQ(Run(), 0);
}
