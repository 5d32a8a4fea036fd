// Dragging selected text with the pen in the running program: Korean text typed through the input
// method is selected by a drag, dragged to the end of the line and back by one undo, and copied with
// Ctrl; the highlight follows the text on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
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
    // The client point in the middle of the caret's height at index of the first line.
    static POINT ClientAt(WORD index) {
        TLCaret* caret = Caret();
        TLLine* keptLine = caret->m_pLine;
        const WORD keptIndex = caret->m_nIndex;
        caret->SetPosition(FirstLine(), index, 255, FALSE, FALSE);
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
