// The caret and the selection in the running program as keys and taps move them: the columns that
// vertical moves keep, a tap that ends a selection, and where the highlight and the caret are drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class CaretTaps : public ShellFixture {
  protected:
    static TLCaret* Caret() { return Op()->m_pCaret; }
    static TLLine* Line(int n) {
        TLLine* line = Doc()->GetFirstTextLine();
        while (line && n-- > 0) line = line->NextInFlow();
        return line;
    }
    // Text editing on the given text (CP949), the caret at its start.
    void Start(const char* text) {
        Then([text] {
            View()->SetTextEditMode(TRUE);
            Op()->DoInsertString(text, int(strlen(text)), FALSE);
            Caret()->SetPosition(Line(0), 0, CARET_SHOWN, TRUE, FALSE);
            Caret()->Show();
        });
    }
    // A key pressed at the keyboard, with Shift held when asked.
    static void Press(UINT vk, bool shift = false) {
        if (shift) InputKey(VK_SHIFT, TRUE);
        InputKey(vk, TRUE);
        InputKey(vk, FALSE);
        if (shift) InputKey(VK_SHIFT, FALSE);
    }
    // The client point in the middle of the caret's height at (line, index); the caret goes back.
    static POINT PointAt(TLLine* line, WORD index) {
        TLCaret* caret = Caret();
        TLLine* keptLine = caret->m_pLine;
        const WORD keptIndex = caret->m_nIndex;
        caret->SetPosition(line, index, 255, FALSE, FALSE);
        caret->ComputeRect();
        const POINT pt = {caret->m_nCaretX + 1, caret->m_nCaretY + caret->m_nCaretHeight / 2};
        caret->SetPosition(keptLine, keptIndex, 255, FALSE, FALSE);
        caret->ComputeRect();
        return pt;
    }
    // How many pixels of the client rectangle are dark (text, or highlight over paper).
    int DarkPixels(const RECT& rc) const {
        int dark = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const COLORREF c = ViewPixel(x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) ++dark;
            }
        return dark;
    }
    // The client rectangle of the characters from..to of the line across the caret's height, clear
    // of a caret standing at either end.
    static RECT SpanRect(TLLine* line, WORD from, WORD to) {
        const POINT a = PointAt(line, from), b = PointAt(line, to);
        const int half = Caret()->m_nCaretHeight / 2;
        return {a.x + 2, a.y - half, b.x - 1, a.y + half};
    }
    // A tap at a client point of the view through the pointer input.
    static void TapAt(POINT pt) {
        View()->ClientToScreen(&pt);
        InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    }
};

}  // namespace

// Down keeps the column it started from until a move or a tap chooses another.
TEST_F(CaretTaps, HomeEndParagraphMovesAndTapsStartANewColumn) {
    struct Case {
        const char* name;
        std::function<void()> between;  // after the first Down
        int index;                      // on the third line after the second Down
    };
    const Case cases[] = {
        {"nothing", [] {}, 4},
        {"Home", [] { Press(VK_HOME); }, 0},
        {"End", [] { Press(VK_END); }, 8},
        {"a tap", [] { TapAt(PointAt(Line(1), 1)); }, 1},
    };
    for (const Case& c : cases) {
        Start("abcdef\nabcdefgh\nabcdefghijkl\n");
        Then([] {
            Caret()->SetPosition(Line(0), 4, CARET_SHOWN, TRUE, FALSE);
            Press(VK_DOWN);
        });
        Then([&c] {
            ASSERT_EQ(Caret()->m_pLine, Line(1)) << c.name;
            c.between();
        });
        Then([] { Press(VK_DOWN); });
        Then([&c] {
            EXPECT_EQ(Caret()->m_pLine, Line(2)) << c.name;
            EXPECT_EQ(Caret()->m_nIndex, c.index) << c.name;
        });
        EXPECT_EQ(Run(), 0) << c.name;
    }
}

// A tap after a selection made with Shift and the arrows ends it: its highlight goes.
TEST_F(CaretTaps, ATapEndsTheSelectionAndItsHighlight) {
    RECT span{};
    int plain = 0;
    Start("abcdef\n");
    Then([&] {
        span = SpanRect(Line(0), 0, 3);
        plain = DarkPixels(span);
        for (int i = 0; i < 3; ++i) Press(VK_RIGHT, true);
    });
    Then([&] {
        ASSERT_EQ(Caret()->m_nState, CARET_SELECTION);
        ASSERT_GT(DarkPixels(span), plain + (span.right - span.left) * (span.bottom - span.top) / 2);
        TapAt(PointAt(Line(0), 5));
    });
    Then([&] {
        EXPECT_EQ(Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(Caret()->m_nIndex, 5);
        EXPECT_EQ(DarkPixels(span), plain);
    });
    EXPECT_EQ(Run(), 0);
}

// The highlight covers the characters from their tops to the bottoms of their strokes, and the caret
// stands within the same line, each within a pixel (the line's twips rounded to pixels). The second
// line, where the frame's edge clips no ink.
TEST_F(CaretTaps, TheHighlightAndTheCaretCoverTheTextLine) {
    RECT area{};
    int inkTop = -1, inkBottom = -1, caretTop = 0, caretBottom = 0;
    Start("\n\xBE\xC8\xBF\xE4\n");  // 안요 on the second line
    Then([&] { TapAt(PointAt(Line(1), 0)); });
    Then([&] {
        const RECT span = SpanRect(Line(1), 0, 2);
        area = {span.left, span.top - 20, span.right, span.bottom + 20};
        for (int y = area.top; y < area.bottom; ++y) {
            if (DarkPixels({area.left, y, area.right, y + 1}) == 0) continue;
            if (inkTop < 0) inkTop = y;
            inkBottom = y;
        }
        caretTop = Caret()->m_nCaretY;
        caretBottom = caretTop + Caret()->m_nCaretHeight - 1;
        Press(VK_RIGHT, true);
        Press(VK_RIGHT, true);
    });
    Then([&] {
        ASSERT_EQ(Caret()->m_nState, CARET_SELECTION);
        ASSERT_GE(inkTop, 0);
        int top = -1, bottom = -1;
        const int width = area.right - area.left;
        for (int y = area.top; y < area.bottom; ++y) {
            if (2 * DarkPixels({area.left, y, area.right, y + 1}) <= width) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        ASSERT_GE(top, 0);
        EXPECT_LE(top, inkTop + 1) << "ink " << inkTop << "-" << inkBottom << ", highlight " << top << "-"
                                   << bottom;
        EXPECT_GE(bottom + 1, inkBottom)
            << "ink " << inkTop << "-" << inkBottom << ", highlight " << top << "-" << bottom;
        EXPECT_GE(caretTop + 1, top) << "caret " << caretTop << "-" << caretBottom;
        EXPECT_LE(caretBottom, bottom + 1) << "caret " << caretTop << "-" << caretBottom;
    });
    EXPECT_EQ(Run(), 0);
}
