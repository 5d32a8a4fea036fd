// The composer under the typesetter: text pulled up from the following lines and broken again.
#include <gtest/gtest.h>

#include "files/tal_doc.h"
#include "layout/composer_fixture.h"
#include "layout/typesetter.h"

namespace {

using Texts = std::vector<std::string>;

TEST(ComposerFlowTest, TextIsPulledUpAndBrokenAgain) {
    ComposerDoc d;
    d.body->m_rect = {0, 0, 1000, 30000};
    d.SetLines({u"가나다", u"라마바사", u"아\n"});
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    EXPECT_EQ(d.Texts(), (Texts{"가나다라마", "바사아\n"}));
    for (TLLine* l = d.body->GetFirstLine(); l; l = l->NextInFlow()) EXPECT_NE(l->m_nY, -1);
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
    EXPECT_EQ(d.Texts(), (Texts{"ab ", "cdefgh", "ijklmn\n"}));
}

TEST(ComposerFlowTest, ForbiddenMarksGoDownWithTheCharacterBeforeThem) {
    ComposerDoc d;
    d.doc.m_dwFlags |= DOC_LINE_BREAK_RULES;
    d.body->m_rect = {0, 0, 650, 30000};
    d.SetLines({u"가나다)마바\n"});
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    EXPECT_EQ(d.Texts(), (Texts{"가나", "다)마", "바\n"}));
}

TEST(ComposerFlowTest, AParagraphMarkInsideALineSplitsIt) {
    ComposerDoc d;
    d.SetLines({u"ab\ncd\n"});
    TE::ReformatFrom(&d.doc, d.body->GetFirstLine());
    EXPECT_EQ(d.Texts(), (Texts{"ab\n", "cd\n"}));
}

}  // namespace
