// The composer under the typesetter: text pulled up from the following lines and broken again.
#include <gtest/gtest.h>

#include "common/composer_fixture.h"
#include "layout/typesetter.h"
#include "model/document/document.h"

namespace {

using ComposerFlowTexts = std::vector<std::string>;

TEST(ComposerFlowTest, TextIsPulledUpAndBrokenAgain) {
    ComposerDoc d;
    d.body->m_rect = {0, 0, 1000, 30000};
    d.SetLines({u"가나다", u"라마바사", u"아\n"});
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    EXPECT_EQ(d.Texts(), (ComposerFlowTexts{"가나다라마", "바사아\n"}));
    for (TLLine* l = d.body->GetFirstLine(); l; l = l->NextInFlow()) EXPECT_NE(l->m_nY, -1);
}

TEST(ComposerFlowTest, PulledTextThatMakesTheLineTallerIsPlacedAgain) {
    ComposerDoc d;
    d.body->m_rect = {0, 0, 1000, 30000};
    d.SetLines({u"가나", u"다라\n"});
    TLTextAtt big;
    TLTextAtt::SetDefault(&big);
    big.m_wHanSize = 400;
    d.body->GetLastLine()->GetNodeAt(0)->attr = d.doc.m_pTextAttArray->FindOrAdd(&big);
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    ASSERT_EQ(d.Texts(), (ComposerFlowTexts{"가나다라\n"}));
    TLLine* first = d.body->GetFirstLine();
    EXPECT_EQ(first->m_nAscent, 400);
    EXPECT_EQ(TLLine::GetCharX(&d.doc, first, 3), 800);
}

// A full line keeps its paragraph's end (and spaces before it) hanging past the margin, whether the
// end came on that line or on a line of its own that earlier edits left after it.
TEST(ComposerFlowTest, AFullLineTakesUpTheParagraphEndLeftAloneAfterIt) {
    const struct {
        std::vector<const char16_t*> lines;
        int width;
        ComposerFlowTexts want;
    } cases[] = {
        {{u"가나다라", u"\n"}, 800, {"가나다라\n"}},
        {{u"가나다라", u"  \n"}, 800, {"가나다라  \n"}},
        {{u"가나다라\n"}, 800, {"가나다라\n"}},
        {{u"가", u"나", u"\n"}, 100, {"가", "나\n"}},
        // A line that still has words after the spaces breaks as before.
        {{u"가나다라", u" 마\n"}, 800, {"가나다라", " 마\n"}},
    };
    for (const auto& c : cases) {
        ComposerDoc d;
        d.body->m_rect = {0, 0, c.width, 30000};
        d.SetLines(c.lines);
        TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
        EXPECT_EQ(d.Texts(), c.want) << c.want.front();
    }
}

TEST(ComposerFlowTest, ProtectedWordsMoveWholeAndOverlongOnesBreak) {
    ComposerDoc d;
    d.body->m_rect = {0, 0, 650, 30000};
    d.SetLines({u"ab cdefghijklmn\n"});
    TLParaAtt para;
    TLParaAtt::SetDefault(&para);
    para.m_byParaFlags |= PA_ENGPROTECT;
    d.UseParaAtt(para);
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    EXPECT_EQ(d.Texts(), (ComposerFlowTexts{"ab ", "cdefgh", "ijklmn\n"}));
}

TEST(ComposerFlowTest, ForbiddenMarksGoDownWithTheCharacterBeforeThem) {
    ComposerDoc d;
    d.doc.m_dwFlags |= DOC_LINE_BREAK_RULES;
    d.body->m_rect = {0, 0, 650, 30000};
    d.SetLines({u"가나다)마바\n"});
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    EXPECT_EQ(d.Texts(), (ComposerFlowTexts{"가나", "다)마", "바\n"}));
}

TEST(ComposerFlowTest, SpacesAtTheBreakStayOnTheLineAndHangingMarksToo) {
    ComposerDoc d;
    d.doc.m_dwFlags |= DOC_HANGING_PUNCT | DOC_LINE_BREAK_RULES;
    d.body->m_rect = {0, 0, 800, 30000};
    d.SetLines({u"가나다라  마바사아.자\n"});
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    EXPECT_EQ(d.Texts(), (ComposerFlowTexts{"가나다라  ", "마바사아.", "자\n"}));
}

TEST(ComposerFlowTest, AParagraphMarkInsideALineSplitsIt) {
    ComposerDoc d;
    d.SetLines({u"ab\ncd\n"});
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    EXPECT_EQ(d.Texts(), (ComposerFlowTexts{"ab\n", "cd\n"}));
}

TEST(ComposerFlowTest, APageBreakAtTheEndOfTheTextRemovesTheEmptyPagesAfterIt) {
    ComposerDoc d;
    TLPage* second = d.AddPage();
    d.AddBody(second, {});
    TLLine* line = d.SetLines({u"ab\n"});
    line->GetLastNode()->flags = NODE_PAGE_BREAK;
    ASSERT_EQ(d.doc.m_pBodyPages->GetSize(), 2);
    TE::ReformatFrom(&d.doc, line);
    EXPECT_EQ(d.doc.m_pBodyPages->GetSize(), 1);
}

// "ab", a field of three letters, "cd": a field moves to the next line whole, unless it starts the
// line, when it stays and the break falls behind it.
TEST(ComposerFlowTest, FieldsAreNeverBroken) {
    const TLCharNode start{NODE_FIELD, 0x01, 0, 7}, end{NODE_FIELD, 0x02, 0, 7};
    auto content = [](char c) { return TLCharNode{NODE_FIELD, FIELD_TEXT, 0, DWORD(BYTE(c))}; };
    ComposerDoc d;
    TLLine* line = d.SetLines({u"abcd"});
    TLCharNodeArray* nodes = line->m_pNodes;
    nodes->InsertAt(2, end);
    for (char c : {'z', 'y', 'x'}) nodes->InsertAt(2, content(c));
    nodes->InsertAt(2, start);
    EXPECT_EQ(d.Break(350), 2);

    nodes->RemoveAt(0, 2);
    EXPECT_EQ(d.Break(250), 5);  // the field and the end control stay
    EXPECT_EQ(d.X(4), 300);
}

// "a" and the start of a field whose text "xy" goes on in the next line: each letter counts once.
TEST(ComposerFlowTest, AFieldThatEndsInTheNextLineTakesItsWidthOnce) {
    const TLCharNode start{NODE_FIELD, 0x01, 0, 7};
    ComposerDoc d;
    TLLine* line = d.SetLines({u"a"}, false);
    TLCharNodeArray* nodes = line->m_pNodes;
    nodes->Add(start);
    for (char c : {'x', 'y'}) nodes->Add(TLCharNode{NODE_FIELD, FIELD_TEXT, 0, DWORD(BYTE(c))});
    EXPECT_EQ(d.Break(2000), 4);
    EXPECT_EQ((std::vector<int>{d.X(0), d.X(1), d.X(2), d.X(3), d.X(4)}),
              (std::vector<int>{0, 100, 100, 200, 300}));
}

}  // namespace
