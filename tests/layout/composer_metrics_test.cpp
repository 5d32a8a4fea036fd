// Character widths, node heights, line spacing, x positions and the order of positions.
#include <gtest/gtest.h>

#include <utility>

#include "common/composer_fixture.h"
#include "layout/text_metrics.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/font_cache.h"
#include "model/format/font_array.h"

namespace {

// The fixture gives each test its own ComposerDoc, so document flags, fonts and lines that one
// test changes don't reach the next. Att hands out a default attribute by value, and a test may
// alter its copy freely.
class ComposerMetricsTest : public ::testing::Test {
  protected:
    TLTextAtt Att() const {
        TLTextAtt att;
        TLTextAtt::SetDefault(&att);
        return att;
    }
    // The null node means that the code is measured by itself, without any node flags.
    WORD Width(const TLTextAtt& att, WORD code) { return TE::MeasureChar(&d.doc, &att, code, nullptr); }
    ComposerDoc d;
};

// With the default attribute a space takes 100, half of the 200 a double-byte character takes, and
// TS_NARROWSPACE halves that again. Once the document flag is set, the last three checks use a
// fresh Att(), so the narrow bit plays no part in them.
TEST_F(ComposerMetricsTest, SpacesAreHalfTheSizeUnlessTheDocumentMeasuresThem) {
    TLTextAtt att = Att();
    EXPECT_EQ(Width(att, ' '), 100);
    att.m_wStyle |= TS_NARROWSPACE;
    EXPECT_EQ(Width(att, ' '), 50);
    d.doc.m_dwFlags |= DOC_MEASURE_SPACES;
    EXPECT_EQ(Width(Att(), ' '), ComposerDoc::kLatinWidth);
    EXPECT_EQ(Width(Att(), '\t'), 0);
    EXPECT_EQ(Width(Att(), '\n'), 0);
}

TEST_F(ComposerMetricsTest, DoubleByteCharactersAreSquare) {
    const WORD ga = 0xB0A1;
    TLTextAtt att = Att();
    EXPECT_EQ(Width(att, ga), 200);
    att.m_byHanRatio = 50;
    EXPECT_EQ(Width(att, ga), 100);
    att.m_wStyle |= 1;  // superscript
    EXPECT_EQ(Width(att, ga), 50);
    // A ratio of 0 counts as the full width, not as no width. The superscript bit is still set
    // here, so 200 is halved to 100.
    att.m_byHanRatio = 0;
    EXPECT_EQ(Width(att, ga), 100);
    att.m_wHanSize = 5;  // never below a point
    att.m_wStyle = 0;
    EXPECT_EQ(Width(att, ga), 20);
    // A kind-7 node with flags measures its single-byte code as a double-byte character.
    const TLCharNode wide{NODE_CHAR7, 1, 0, 'A'};
    // The attribute still has size 5, so the double-byte measure ends at the same floor of 20 as
    // above.
    EXPECT_EQ(TE::MeasureChar(&d.doc, &att, 'A', &wide), 20);
}

TEST_F(ComposerMetricsTest, RasterFacesAreMeasuredInWholePoints) {
    const TLFontEntry raster = TLFontEntry::Make(u"굴림", 0, FK_RASTER);
    // Attributes name a face by its index in the document's font array, so the raster entry has to
    // be added there first.
    const WORD face = d.doc.m_pFontArray->FindOrAdd(&raster);
    TLTextAtt att = Att();
    att.m_wLatFace = face;
    const WORD w = Width(att, 'W');
    EXPECT_GT(w, 0);
    // Widths are in twips, 20 to the point, so a whole number of points leaves no remainder.
    EXPECT_EQ(w % 20, 0);
}

TEST_F(ComposerMetricsTest, LettersInMoreFontsThanTheCacheHoldsMeasureAsTheirOwnFont) {
    // The line switches between more fonts than the cache keeps, twice over, so that each font is
    // dropped and made again while the line is measured.
    const int fonts = int(TLFontCache::kMaxFonts) + 5;
    TLLine* line = d.SetLines({u""});
    TLCharNodeArray* nodes = line->EnsureNodes();
    nodes->RemoveAll();
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < fonts; ++k) {
            TLTextAtt att = Att();
            // Sizes run 200, 240, 280 and so on, which makes every k a different Latin font. The
            // double-byte size stays at its default.
            att.m_wLatSize = WORD(200 + 40 * k);
            const WORD index = d.doc.m_pTextAttArray->FindOrAdd(&att);
            for (WORD code : {WORD('W'), WORD('i'), WORD(' '), WORD(0xB0A1)})
                nodes->Add(TLCharNode{NODE_CHAR, 0, index, code});
        }
    }
    // Preparing the line fills m_Advances in one run over all nodes. The loop below measures each
    // node again by itself, and both ways must agree.
    TETypesetter& ts = d.Prepare(line, 0x7FFFFFF);
    for (int i = 0; i < nodes->GetSize(); ++i) {
        const TLCharNode& node = nodes->GetAt(i);
        const TLTextAtt& att = d.doc.m_pTextAttArray->GetAtOrDefault(node.attr);
        EXPECT_EQ(int(ts.m_Advances[i]), TE::MeasureChar(&d.doc, &att, node.GetCode(), &node)) << i;
    }
    // Each font adds four nodes, so index 4 is the 'W' of the second size, next to the 'W' of the
    // first at index 0.
    EXPECT_NE(ts.m_Advances[0], ts.m_Advances[4]);  // the sizes differ in width
}

TEST_F(ComposerMetricsTest, NodeHeightsAndLineSpacing) {
    TLLine* line = d.SetLines({u"A가"});
    EXPECT_EQ(TE::GetNodeHeight(&d.doc, line, 0), 200);
    TLTextAtt att = Att();
    att.m_wHanSize = 300;
    // Only the double-byte size is raised, so the attribute goes to node 1, the double-byte
    // character.
    line->GetNodeAt(1)->attr = d.doc.m_pTextAttArray->FindOrAdd(&att);
    EXPECT_EQ(TE::GetNodeHeight(&d.doc, line, 1), 300);
    // Index 2 is one past the last node and yields 0.
    EXPECT_EQ(TE::GetNodeHeight(&d.doc, line, 2), 0);

    TLParaAtt para;
    TLParaAtt::SetDefault(&para);
    para.m_nLineSpace = 120;
    para.m_wSpaceAfter = 400;
    d.UseParaAtt(para);
    // The 520 is the line space of 120 plus the 400 after the paragraph. Passing true leaves the
    // 400 out.
    EXPECT_EQ(TE::GetLineSpacing(&d.doc, line, false), 520);  // the paragraph's last line
    EXPECT_EQ(TE::GetLineSpacing(&d.doc, line, true), 120);
    d.doc.m_dwFlags |= DOC_PAGE_FORM;  // the form's grid places body lines
    EXPECT_EQ(TE::GetLineSpacing(&d.doc, line, false), 0);
}

TEST_F(ComposerMetricsTest, CharXOfALaidOutLine) {
    TLLine* line = d.SetLines({u"abc"});
    line->m_nY = 200;
    line->SetFlag(LF_XPOSVALID, 1);
    // Three characters need four positions, the last being the end of the line.
    for (int x : {0, 100, 200, 300}) line->m_XPos.Add(DWORD(x));
    EXPECT_EQ(TLLine::GetCharX(&d.doc, line, 1), 100);
    EXPECT_EQ(TLLine::GetCharX(&d.doc, line, 3), 300);
    EXPECT_EQ(TLLine::GetCharX(&d.doc, line, 60), 300);  // past the end: the line's end
    // A y of -1 marks a line that isn't laid out. The positions are still stored, but the answer
    // is 0.
    line->m_nY = -1;
    EXPECT_EQ(TLLine::GetCharX(&d.doc, line, 1), 0);
}

TEST_F(ComposerMetricsTest, PositionsAreOrdered) {
    d.SetLines({u"abcdefgh", u"ijk"});
    TLLine* first = d.body->GetFirstLine();
    TLLine* second = d.body->GetLastLine();
    first->m_nY = 200;
    second->m_nY = 400;
    TLLine* a = first;
    TLLine* b = first;
    WORD ia = 7, ib = 2;
    // Both lines are the same, so the indices decide. The arguments are references: a result of 1
    // means that they were swapped into order, and 0 that they were left alone.
    EXPECT_EQ(TE::OrderLinePositions(a, ia, b, ib), 1);
    EXPECT_EQ(ia, 2);
    EXPECT_EQ(ib, 7);
    EXPECT_EQ(TE::OrderLinePositions(a, ia, b, ia), 0);
    a = second;
    b = first;
    // Here the y values decide, 400 against 200, and the two pointers change places.
    EXPECT_EQ(TE::OrderLines(a, b), 1);
    EXPECT_EQ(a, first);
    // Neither laid out: the list order decides.
    first->m_nY = second->m_nY = -1;
    a = second;
    b = first;
    EXPECT_EQ(TE::OrderLines(a, b), 1);
    // The call before has already put a and b in order, so the same call now finds nothing to
    // swap.
    EXPECT_EQ(TE::OrderLines(a, b), 0);
}

TEST_F(ComposerMetricsTest, FramesOfOtherListsOnOnePageAreNotOrdered) {
    // Walking the page's body list from a note area or text box once never came to an end.
    TLLine* body = d.body->GetFirstLine();
    TLLine* note = d.AddNoteArea(d.page, {"n"})->GetFirstLine();
    TLLine* box = d.AddTextBox(d.page, {"t"})->GetFirstLine();
    // Body and note come in both orders, so that neither of them can pass as the earlier one.
    const std::pair<TLLine*, TLLine*> pairs[] = {{note, body}, {body, note}, {body, box}, {note, box}};
    for (const auto& [first, second] : pairs) {
        TLLine* a = first;
        TLLine* b = second;
        EXPECT_EQ(TE::OrderLines(a, b), 0);
        EXPECT_EQ(a, first);
        EXPECT_EQ(b, second);
    }
}

}  // namespace
