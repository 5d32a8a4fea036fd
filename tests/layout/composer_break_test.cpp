// Where the composer breaks a line: forbidden line starts and ends, hanging punctuation, word
// protection, over-long words, leading and trailing spaces.
#include <gtest/gtest.h>

#include "common/composer_fixture.h"
#include "model/document/document.h"

namespace {

class ComposerBreakTest : public ::testing::Test {
  protected:
    ComposerDoc d;
};

struct BreakCase {
    const char16_t* text;
    int width;
    DWORD docFlags;
    int expected;
};

TEST_F(ComposerBreakTest, ForbiddenStartsAndEndsWithTheRulesOnAndOff) {
    const BreakCase cases[] = {
        // ')' may not start a line: the character in front of it goes down with it.
        {u"가나다)마바", 650, DOC_LINE_BREAK_RULES, 2},
        {u"가나다)마바", 650, 0, 3},
        // The full-width closing parenthesis likewise, after a run of two of them.
        {u"가나）)마", 650, DOC_LINE_BREAK_RULES, 1},
        // '(' may not end a line: it goes down with what follows.
        {u"가나(다라", 650, DOC_LINE_BREAK_RULES, 2},
        {u"가나(다라", 650, 0, 3},
        // A line made of forbidden marks only cannot move them: the overflow point stays.
        {u"가)))))", 650, DOC_LINE_BREAK_RULES, 5},
    };
    for (const BreakCase& c : cases) {
        d.doc.m_dwFlags = c.docFlags;
        d.SetLines({c.text});
        EXPECT_EQ(d.Break(c.width), c.expected)
            << std::string(WideToCp949(c.text)) << " flags " << c.docFlags;
    }
}

TEST_F(ComposerBreakTest, TheRulesLeaveABreakAtTheFirstNode) {
    // Node 0 has no node in front of it: the rules once looked one node before the array.
    d.doc.m_dwFlags = DOC_LINE_BREAK_RULES;
    TLLine* line = d.SetLines({u"가나다"});
    EXPECT_EQ(d.Prepare(line, 650).ApplyLineBreakRules(0), 0);
}

TEST_F(ComposerBreakTest, OneHangingMarkStaysPastTheMargin) {
    const BreakCase cases[] = {
        {u"가나다.", 650, DOC_HANGING_PUNCT, 4},  // the whole line stays
        {u"가나다.", 650, 0, 3},
        {u"가나다..", 650, DOC_HANGING_PUNCT, 4},  // the second mark goes down
        {u"가나다,라", 650, DOC_HANGING_PUNCT, 4},
    };
    for (const BreakCase& c : cases) {
        d.doc.m_dwFlags = c.docFlags;
        d.SetLines({c.text});
        EXPECT_EQ(d.Break(c.width), c.expected)
            << std::string(WideToCp949(c.text)) << " flags " << c.docFlags;
    }
    // The hanging mark keeps its width: the line ends past the margin.
    d.doc.m_dwFlags = DOC_HANGING_PUNCT;
    d.SetLines({u"가나다."});
    d.Break(650);
    EXPECT_EQ(d.X(4), 700);
}

TEST_F(ComposerBreakTest, WordProtectionMovesWholeWordsButBreaksOverlongOnes) {
    TLParaAtt para;
    TLParaAtt::SetDefault(&para);
    para.m_byParaFlags |= PA_ENGPROTECT | PA_HANPROTECT;
    struct Case {
        const char16_t* text;
        bool protect;
        int expected;
    } cases[] = {
        {u"ab cdefgh", true, 3},    // "cdefgh" goes down whole
        {u"ab cdefgh", false, 6},   // broken where it overflows
        {u"abcdefghij", true, 6},   // longer than the line: broken where it overflows
        {u"가 나다라마", true, 2},  // Hangul words with the Hangul bit
        {u"가 나다라마", false, 3}, {u"가나다", true, 3},
    };
    for (const Case& c : cases) {
        d.doc.m_dwFlags = 0;
        d.SetLines({c.text});
        TLParaAtt att = para;
        if (!c.protect) att.m_byParaFlags &= BYTE(~(PA_ENGPROTECT | PA_HANPROTECT));
        d.UseParaAtt(att);
        EXPECT_EQ(d.Break(650), c.expected) << std::string(WideToCp949(c.text)) << " protect " << c.protect;
    }
}

TEST_F(ComposerBreakTest, AFirstNodeWiderThanTheLineStaysWithTheSpacesAfterIt) {
    d.SetLines({u"가나"});
    EXPECT_EQ(d.Break(150), 1);
    d.SetLines({u"가  나"});
    EXPECT_EQ(d.Break(150), 3);
    // The spaces take no room.
    EXPECT_EQ(d.X(3), d.X(1));
}

TEST_F(ComposerBreakTest, TrailingSpacesHangAndLeadingSpacesOfAWrappedLineTakeNoRoom) {
    d.SetLines({u"ab   cd"});
    EXPECT_EQ(d.Break(250), 5);
    EXPECT_EQ(d.X(3), 300);  // the first space overflows and hangs
    EXPECT_EQ(d.X(5), 300);  // the others take nothing

    // A line that continues its paragraph starts at its first non-space.
    d.SetLines({u"xy", u"  cd"});
    EXPECT_EQ(d.Break(1000), 4);
    EXPECT_EQ(d.X(2), 0);
    EXPECT_EQ(d.X(3), 100);
    // A paragraph's first line keeps its spaces.
    d.SetLines({u"  cd"});
    d.Break(1000);
    EXPECT_EQ(d.X(2), 200);
}

TEST_F(ComposerBreakTest, ALineThatFitsIsNotBroken) {
    d.SetLines({u"가나다라"});
    EXPECT_EQ(d.Break(800), 4);
    EXPECT_EQ(d.X(4), 800);
    // A paragraph mark ends the line wherever it stands.
    d.SetLines({u"ab\ncd"});
    EXPECT_EQ(d.Break(1000), 3);
}

}  // namespace
