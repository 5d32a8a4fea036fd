#include <utility>

#include "common/caret_fixture.h"
#include "platform/win/user_defs.h"

using Pos = std::pair<int, int>;

TEST(CaretMove, DownKeepsTheColumnOverShortLinesAndLeftForgetsIt) {
    CaretDoc d({"abcdef", "ab", "abcdefgh", "abcdefgh\n"});
    d.Put(0, 5);
    d.caret->MoveLineDown(TRUE);
    EXPECT_EQ(d.At(), Pos(1, 2));  // the short line's end
    d.caret->MoveLineDown(TRUE);
    EXPECT_EQ(d.At(), Pos(2, 5));  // back in the column of the first press
    d.caret->MoveLineDown(TRUE);
    EXPECT_EQ(d.At(), Pos(3, 5));

    d.caret->MoveCharLeft(TRUE);
    EXPECT_EQ(d.At(), Pos(3, 4));
    d.caret->MoveLineUp(TRUE);
    EXPECT_EQ(d.At(), Pos(2, 4));  // the column of the Left, not of the first Down
}

TEST(CaretMove, EndsOfTheFlow) {
    CaretDoc d({"abc", "de\n"});
    d.Put(1, 1);
    d.caret->MoveLineDown(TRUE);
    EXPECT_EQ(d.At(), Pos(1, 2));  // before the final line feed
    d.Put(0, 2);
    d.caret->MoveLineUp(TRUE);
    EXPECT_EQ(d.At(), Pos(0, 0));
    EXPECT_EQ(d.caret->MoveCharLeft(TRUE), 0);
    d.Put(1, 2);
    EXPECT_EQ(d.caret->MoveCharRight(TRUE), 0);  // on the final line feed
    EXPECT_EQ(d.At(), Pos(1, 2));
}

TEST(CaretMove, IndexAtXTakesTheNearerBoundaryAndTiesGoLeft) {
    CaretDoc d({"abcd", "ab\n"});
    TLLine* zeroWidth = d.Line(0);
    struct Case {
        int line;
        int x;
        int index;
    } cases[] = {
        {0, 150, 1},  // midway between 100 and 200
        {0, 149, 1},  {0, 151, 2},  {0, -40, 0},
        {0, 5000, 4}, {1, 5000, 2},  // never after the paragraph's line feed
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.caret->GetIndexAtX(d.Line(c.line), c.x), c.index) << c.line << " " << c.x;

    // b takes no width: the positions 100 and 200 coincide, the index before it is taken.
    zeroWidth->m_XPos.SetAt(2, 100);
    zeroWidth->m_XPos.SetAt(3, 200);
    zeroWidth->m_XPos.SetAt(4, 300);
    EXPECT_EQ(d.caret->GetIndexAtX(zeroWidth, 100), 1);
}

TEST(CaretMove, JoinedCharactersPassAsOne) {
    CaretDoc d({"abcde\n"});
    TLTextAtt joined;
    TLTextAtt::SetDefault(&joined);
    joined.m_byFlags |= 0x04;
    const WORD att = d.doc.m_pTextAttArray->FindOrAdd(&joined);
    // b and c are glued to the character after them: b, c, d form one unit.
    d.Line(0)->GetNodeAt(1)->attr = att;
    d.Line(0)->GetNodeAt(2)->attr = att;
    d.Put(0, 4);
    d.caret->MoveCharLeft(TRUE);
    EXPECT_EQ(d.At(), Pos(0, 1));
    d.caret->MoveCharRight(TRUE);
    EXPECT_EQ(d.At(), Pos(0, 4));
}

TEST(CaretMove, VerticalFrameTurnsTheArrows) {
    CaretDoc d({"abcd", "efgh\n"}, true);
    d.Put(0, 2);
    d.caret->OnKeyDown(VK_LEFT, 1);
    EXPECT_EQ(d.At(), Pos(1, 2));  // the next line, at the same place along it
    d.caret->OnKeyDown(VK_UP, 1);
    EXPECT_EQ(d.At(), Pos(1, 1));  // one character back
    d.caret->OnKeyDown(VK_DOWN, 1);
    EXPECT_EQ(d.At(), Pos(1, 2));
    d.caret->OnKeyDown(VK_RIGHT, 1);
    EXPECT_EQ(d.At(), Pos(0, 2));
}

TEST(CaretMove, RepeatedLeftStepsAsManyCharacters) {
    CaretDoc d({"ab", "cdef\n"});
    d.Put(1, 2);
    d.caret->OnKeyDown(VK_LEFT, 3);
    EXPECT_EQ(d.At(), Pos(0, 2));  // the third step crosses the line end
    d.caret->OnKeyDown(VK_LEFT, 5);
    EXPECT_EQ(d.At(), Pos(0, 0));  // stops at the start of the flow
}

TEST(CaretMove, WordsLinesAndParagraphs) {
    CaretDoc d({"one two  ", "three\n", "four\n"});
    d.Put(0, 6);
    d.caret->MoveWordLeft();
    EXPECT_EQ(d.At(), Pos(0, 4));
    d.caret->MoveWordLeft();
    EXPECT_EQ(d.At(), Pos(0, 0));
    d.caret->MoveWordRight();
    EXPECT_EQ(d.At(), Pos(0, 4));
    d.caret->MoveWordRight();
    EXPECT_EQ(d.At(), Pos(0, 9));  // no word start left in the line: its end
    d.caret->MoveLineEnd();
    EXPECT_EQ(d.At(), Pos(0, 9));
    d.caret->MoveParaEnd();
    EXPECT_EQ(d.At(), Pos(1, 5));  // before the paragraph's line feed
    d.caret->MoveParaStart();
    EXPECT_EQ(d.At(), Pos(0, 0));
    d.caret->MoveDocEnd();
    EXPECT_EQ(d.At(), Pos(2, 4));
    d.caret->MoveDocStart();
    EXPECT_EQ(d.At(), Pos(0, 0));
}

TEST(CaretMove, AMoveCollapsesTheSelectionToItsNearEnd) {
    CaretDoc d({"abcdef\n"});
    d.Put(0, 1);
    d.caret->ExtendSelection(39);
    d.caret->ExtendSelection(39);
    ASSERT_EQ(d.caret->m_nState, CARET_SELECTION);
    d.caret->MoveCharLeft(TRUE);
    EXPECT_EQ(d.caret->m_nState, CARET_SHOWN);
    EXPECT_EQ(d.At(), Pos(0, 1));  // only collapsed, not moved on

    d.caret->ExtendSelection(39);
    d.caret->MoveCharRight(TRUE);
    EXPECT_EQ(d.At(), Pos(0, 2));
}

// The arrows step over field marks as deletion does: a field's start looking forward, its end
// looking back.
TEST(CaretMove, ArrowsStepOverFieldMarks) {
    CaretDoc d({"abXc\n"});
    TLCharNode* mark = d.Line(0)->GetNodeAt(2);
    mark->kind = NODE_FIELD;
    struct Case {
        BYTE flags;
        UINT key;
        int from, to;
    } const cases[] = {
        {FIELD_START, VK_RIGHT, 2, 4},
        {FIELD_END, VK_LEFT, 4, 2},
        {FIELD_END, VK_RIGHT, 2, 3},  // an end is no step forward
    };
    for (const Case& c : cases) {
        mark->flags = c.flags;
        d.Put(0, c.from);
        d.caret->OnKeyDown(c.key, 1);
        EXPECT_EQ(d.At(), Pos(0, c.to)) << int(c.flags) << " " << c.key;
    }
}
